/*
 * Checks that the Qt translation in force follows the program's language. Each row stores a
 * Language setting and reads it back through StartUp::ReadLanguageSetting. Some rows then switch
 * the language with SetLanguageBase. The row compares QtTranslationInForce with the expected code,
 * then reads the button texts that a message box and Qt's non-native file dialog build. All rows
 * run in one process, so each first puts the language back to English.
 */
#include "LanguageText.h"
#include "QtTranslation.h"
#include "SettingsStore.h"
#include "StartUp.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

// Qt's own dialogs speak the language the program runs in: the one read from the settings at
// start-up, and each one chosen later in the run.

namespace {

QStringList messageBoxButtons()
{
    // Built anew on each call, so the texts are those of the translation in force at that moment.
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    return {box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
            box.button(QMessageBox::Ok)->text(), box.button(QMessageBox::Cancel)->text()};
}

// Qt's own file dialog, as the program shows it where the desktop offers none.
QString fileDialogCancel()
{
    QFileDialog dialog(nullptr, QStringLiteral("t"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    // Gives an empty text when the dialog has no button box or no Cancel button, so the row fails
    // on the comparison rather than on a null pointer.
    return buttons && buttons->button(QDialogButtonBox::Cancel) ? buttons->button(QDialogButtonBox::Cancel)->text()
                                                                 : QString();
}

} // namespace

class TestQtTranslation : public QObject {
    Q_OBJECT
private slots:
    void followsTheLanguage_data();
    void followsTheLanguage();
};

void TestQtTranslation::followsTheLanguage_data()
{
    QTest::addColumn<QString>("stored");   // the setting read at start-up
    QTest::addColumn<int>("chosen");       // the language chosen later in the run
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("cancel");

    // English is compared with an empty code, both when English is stored and when nothing is.
    const QStringList english{"&Yes", "&No", "OK", "Cancel"};
    QTest::newRow("Italian at start") << "2000" << 0 << "it" << QStringList{"&Sì", "&No", "OK", "Annulla"} << "Annulla";
    QTest::newRow("French at start") << "3000" << 0 << "fr" << QStringList{"&Oui", "&Non", "OK", "Annuler"} << "Annuler";
    // Spanish is the only row whose OK button is translated too.
    QTest::newRow("Spanish at start") << "4000" << 0 << "es" << QStringList{"&Sí", "&No", "Aceptar", "Cancelar"}
                                      << "Cancelar";
    QTest::newRow("German at start") << "5000" << 0 << "de" << QStringList{"&Ja", "&Nein", "OK", "Abbrechen"}
                                     << "Abbrechen";
    QTest::newRow("English at start") << "1000" << 0 << "" << english << "Cancel";
    QTest::newRow("no setting") << "" << 0 << "" << english << "Cancel";
    QTest::newRow("Italian, then German") << "2000" << LanguageBaseGerman << "de"
                                          << QStringList{"&Ja", "&Nein", "OK", "Abbrechen"} << "Abbrechen";
    QTest::newRow("German, then English") << "5000" << LanguageBaseEnglish << "" << english << "Cancel";
}

void TestQtTranslation::followsTheLanguage()
{
    QFETCH(QString, stored);
    QFETCH(int, chosen);
    QFETCH(QString, code);
    QFETCH(QStringList, buttons);
    QFETCH(QString, cancel);

    // Each row starts from a run in English.
    SetLanguageBase(LanguageBaseEnglish);
    // Confirms the reset took hold before the row's own setting is applied; otherwise an earlier
    // row's language could pass for this one's.
    QCOMPARE(messageBoxButtons().first(), QStringLiteral("&Yes"));
    // Written before ReadLanguageSetting is called, so that call finds this row's value.
    QVERIFY(SettingsStore::set(StartUp::SettingsApplication, StartUp::SettingsSection, QStringLiteral("Language"),
                               stored).ok());
    StartUp::ReadLanguageSetting();
    // A chosen value of 0 means nothing changes after start-up, so only the last two rows switch.
    if (chosen)
        SetLanguageBase(chosen);
    QCOMPARE(QtTranslationInForce(), code);
    QCOMPARE(messageBoxButtons(), buttons);
    QCOMPARE(fileDialogCancel(), cancel);
}

QTEST_MAIN(TestQtTranslation)
#include "TestQtTranslation.moc"
