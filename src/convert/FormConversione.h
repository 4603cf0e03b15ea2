#pragma once

#include "DbaseTable.h"
#include "DbfConversion.h"

#include "ui_FormConversione.h"

#include <QDialog>

#include <array>

class QComboBox;

// The dBASE-to-ADIF converter: the user picks a dBASE log, assigns a column to each of the
// thirteen ADIF fields and converts; the hunter ADIF file lands beside the dBASE file. Modal,
// one instance per run; each opening starts with no file.
class FormConversione : public QDialog {
    Q_OBJECT
public:
    explicit FormConversione(QWidget* parent = nullptr);

    // The call that names the file; empty means the operator's own. Emptied on closing.
    QString TheCall;

    // Sets TheCall and shows the window modal; returns once it has closed.
    static void Open(const QString& call);

    void ConvertDBF_ToAdif();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void OpenDbfFile();
    void ConfirmAndConvert();
    DbfValues chosenColumns() const;

    Ui::FormConversione ui;
    std::array<QComboBox*, DbfFieldCount> m_lists{}; // in the order of DbfFields()
    QString DbfPath;
    QString DbfFolder;
    DbaseTable m_table;
    bool m_converting = false;
};
