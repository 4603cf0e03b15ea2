#pragma once

#include "ClassQso.h"

#include "ui_FormModificaqso.h"

#include <QDialog>

class Database;

// Edits one QSO of the activation logs. Made anew for each QSO: set `qso`, then exec(). It
// closes only after a save that stored the change (Accepted); its close box stores nothing.
class FormModificaqso : public QDialog {
    Q_OBJECT
public:
    explicit FormModificaqso(QWidget* parent = nullptr);

    // The QSO to edit, set before showing; holds the stored values after a save.
    ClassQso qso;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on_CmdSave_clicked();

private:
    void load();

    Ui::FormModificaqso ui;
    bool m_loaded = false;
};

struct QsoUpdateOutcome {
    enum class Status { Stored, RowGone, Failed };
    Status status = Status::Failed;
    QString error; // the database's words for Failed
    bool stored() const { return status == Status::Stored; }
};

// Rewrites the row `qso.id` of tabellaqsoexp with the editable fields of `qso`; the reports,
// the reference and the expeditioner's call stay as stored. An invalid date stores none.
QsoUpdateOutcome UpdateExpeditionerQso(Database& logs, const ClassQso& qso);
