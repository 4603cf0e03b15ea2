#pragma once

#include "ClassOM.h"

#include "ui_FormUser.h"

#include <QDialog>

// The operator profile editor: the station's data, the mail settings, the interface language
// and the callbook file. One instance per run, made anew each time it is shown.
class FormUser : public QDialog {
    Q_OBJECT
public:
    explicit FormUser(QWidget* parent = nullptr);

    // Shows the editor modal and returns when it closes; OperatorProfile() then holds what
    // it stored, if anything.
    static void showModal(QWidget* parent = nullptr);

    // Sets the six translated captions from the language in force.
    void ApplyLanguage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_Command1_clicked();
    void on_CALLITA_clicked();
    void on_ComboLingua_textActivated(const QString& name);

private:
    void load();
    ClassOM typedProfile() const;

    Ui::FormUser ui;
    bool m_passwordUnknown = false;
};
