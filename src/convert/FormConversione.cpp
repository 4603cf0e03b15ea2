/*
 * Runs the dBASE-to-ADIF dialog. Open reuses the single registered instance and load resets it.
 * OpenDbfFile reads a table and fills the thirteen column lists. ConfirmAndConvert checks that
 * every list has a choice, and ConvertDBF_ToAdif writes the file through ConvertDbfTable. The
 * lists in m_lists stand in DbfFields order, so index i of a list, of chosenColumns and of the
 * settings keys all name the same ADIF field. m_table holds the table from OpenDbfFile until load
 * or done empties it, and m_converting keeps done from closing the window while ConvertDbfTable
 * runs.
 */
#include "FormConversione.h"

#include "BusyGuard.h"
#include "ClassOM.h"
#include "KeyboardPaths.h"
#include "LanguageText.h"
#include "ProgramFolder.h"
#include "Prompts.h"
#include "SettingsStore.h"
#include "StartUp.h"
#include "WindowRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>

namespace {
// This file's texts in the user's language.
struct Text {
    // Gives Text::tr the translation context FormConversione.
    Q_DECLARE_TR_FUNCTIONS(FormConversione)
};
} // namespace

namespace {

// Settings section whose keys are the fields' listName and whose values are the column names used
// by the last complete conversion.
const QString FieldsSection = QStringLiteral("Fields");

} // namespace

FormConversione::FormConversione(QWidget* parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    ReachToolBarByKeyboard(ui.Toolbar1);
    // Only a title and a close button: the window cannot be minimised or maximised.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    ui.Toolbar1Button1->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    ui.Toolbar1Button2->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));

    // Must follow the order of DbfField, because chosenColumns and the settings loops read list i
    // as field i.
    m_lists = {ui.ComboQSO_DATE, ui.ComboTIME_ON, ui.ComboTIME_OFF, ui.ComboCALL,     ui.ComboMODE,
               ui.ComboBAND,     ui.ComboRST_SENT, ui.ComboRST_RCVD, ui.ComboQSL_SENT, ui.ComboQSL_RCVD,
               ui.ComboZOL,      ui.ComboQTH,     ui.ComboNAME};
    QFont bold = font();
    bold.setBold(true);
    for (QComboBox* list : m_lists) {
        list->setFont(bold);
        // Each list's key presses go first to eventFilter below.
        list->installEventFilter(this);
    }
    for (QLabel* label : ui.Frame1->findChildren<QLabel*>())
        label->setFont(bold);

    connect(ui.Toolbar1Button1, &QAction::triggered, this, &FormConversione::OpenDbfFile);
    connect(ui.Toolbar1Button2, &QAction::triggered, this, &FormConversione::ConfirmAndConvert);
    adjustSize();
    // The dialog keeps the size its layout gives it.
    setFixedSize(sizeHint());
}

void FormConversione::Open(const QString& call)
{
    // One instance per run: if it is already showing, it is brought forward rather than opened a
    // second time.
    FormConversione& form = WindowRegistry::instance<FormConversione>();
    if (form.isVisible()) {
        WindowRegistry::bringForward(form);
        return;
    }
    // TheCall is set before load and exec, and exec returns only once done has closed the window.
    form.TheCall = call;
    form.load();
    form.exec();
}

void FormConversione::load()
{
    DbfPath.clear();
    DbfFolder.clear();
    m_table = DbaseTable();
    for (QComboBox* list : m_lists)
        list->clear();
    ui.Toolbar1Button1->setEnabled(true);
    // Each opening starts with no file, so conversion stays off until OpenDbfFile has read one.
    ui.Toolbar1Button2->setEnabled(false);
}

void FormConversione::done(int result)
{
    // A close asked for while ConvertDbfTable runs is ignored, so the table it reads is not
    // emptied beneath it.
    if (m_converting)
        return;
    TheCall.clear();
    m_table = DbaseTable();
    QDialog::done(result);
}

void FormConversione::OpenDbfFile()
{
    // A cancelled choice leaves DbfPath empty, and ConfirmAndConvert then does nothing.
    DbfPath.clear();
    const std::optional<QString> chosen =
        Prompts::current().openFile(QStringLiteral("Import DBF file"), ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles)),
                                    {QStringLiteral("*.DBF (*.DBF *.dbf)")});
    if (!chosen || chosen->isEmpty())
        return;
    // One file per opening: the open button comes back on only when the read fails.
    ui.Toolbar1Button1->setEnabled(false);

    DbaseTable table;
    if (!table.read(*chosen)) {
        Prompts::current().message(Text::tr("The file %1 cannot be read as a dBASE table.")
                                       .arg(QDir::toNativeSeparators(*chosen)),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
        // Another file may be tried at once.
        ui.Toolbar1Button1->setEnabled(true);
        return;
    }
    DbfPath = *chosen;
    DbfFolder = QFileInfo(*chosen).absolutePath();
    m_table = std::move(table);

    // A table with no records offers no names, so every list stays unchosen and ConfirmAndConvert
    // refuses with text 105.
    if (m_table.recordCount() > 0) {
        QStringList names;
        for (const QString& name : m_table.fieldNames()) {
            if (!name.isEmpty())
                names += name;
        }
        names.sort(Qt::CaseInsensitive);
        for (QComboBox* list : m_lists) {
            list->addItems(names);
            // Index -1 leaves each list unchosen until the remembered column, if any, is applied
            // below.
            list->setCurrentIndex(-1);
        }
    }

    Prompts::current().message(LanguageText(106), Prompts::Icon::Information, Prompts::Buttons::Ok);
    ui.Toolbar1Button2->setEnabled(true);
    // A remembered column that this table lacks makes findText return -1, so that list must be
    // chosen by hand.
    for (int i = 0; i < DbfFieldCount; ++i) {
        const QString remembered = SettingsStore::get(StartUp::SettingsApplication, FieldsSection,
                                                      QString::fromLatin1(DbfFields()[i].listName));
        m_lists[i]->setCurrentIndex(remembered.isEmpty() ? -1 : m_lists[i]->findText(remembered, Qt::MatchExactly));
    }
}

void FormConversione::ConfirmAndConvert()
{
    if (DbfPath.isEmpty())
        return;
    // Every field needs a column, and the first unchosen list stops the conversion with text 105.
    for (const QComboBox* list : m_lists) {
        if (list->currentIndex() < 0) {
            Prompts::current().message(LanguageText(105), Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
            return;
        }
    }
    if (Prompts::current().message(LanguageText(104) + QLatin1Char('\r') + QDir::toNativeSeparators(DbfPath),
                                   Prompts::Icon::None, Prompts::Buttons::YesNo)
        != Prompts::Answer::Yes)
        return;
    // Off while converting. Each failure in ConvertDBF_ToAdif turns it back on, and success closes
    // the window.
    ui.Toolbar1Button2->setEnabled(false);
    ConvertDBF_ToAdif();
}

void FormConversione::ConvertDBF_ToAdif()
{
    TheCall = TheCall.trimmed();
    // An empty call falls back to the operator profile's call when a profile exists.
    if (TheCall.isEmpty() && OperatorProfile())
        TheCall = OperatorProfile()->CALL_OM.trimmed();
    // Nothing comes back when no usable call is left, for example when both the given call and the
    // profile's call are empty.
    const std::optional<QString> path = DbfOutputPath(DbfFolder, TheCall);
    if (!path) {
        Prompts::current().message(Text::tr("No ADIF file was written: the call sign is empty."),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, StartUp::MessageTitle);
        ui.Toolbar1Button2->setEnabled(true);
        return;
    }

    DbfConversionResult result;
    {
        BusyGuard busy(this);
        // Set only for the call to ConvertDbfTable. The step callback advances the busy guard
        // before each record.
        m_converting = true;
        result = ConvertDbfTable(m_table, chosenColumns(), *path, [&busy] { busy.step(); });
        m_converting = false;
    }
    // On failure the window stays open with its choices, so the user can change columns and try
    // again.
    if (!result.ok()) {
        Prompts::current().message(result.error, Prompts::Icon::Exclamation, Prompts::Buttons::Ok,
                                   StartUp::MessageTitle);
        ui.Toolbar1Button2->setEnabled(true);
        return;
    }

    // Columns are remembered only after a complete file, and the next OpenDbfFile restores them.
    const DbfValues columns = chosenColumns();
    for (int i = 0; i < DbfFieldCount; ++i)
        SettingsStore::set(StartUp::SettingsApplication, FieldsSection, QString::fromLatin1(DbfFields()[i].listName),
                           columns[i]);
    QString text = LanguageText(92) + QLatin1Char('\r') + QDir::toNativeSeparators(*path);
    // The counts are added only when records were passed over; otherwise the message is text 92
    // and the path.
    if (result.passedOver > 0)
        text += QLatin1Char('\r')
            + Text::tr("%n QSOs written.", nullptr, int(result.written)) + QLatin1Char(' ')
            + Text::tr("%n records without a date or a reference were left out.", nullptr, int(result.passedOver));
    Prompts::current().message(text, Prompts::Icon::Information, Prompts::Buttons::Ok, StartUp::MessageTitle);
    // m_converting is false again here, so done lets the window close.
    accept();
}

DbfValues FormConversione::chosenColumns() const
{
    DbfValues columns;
    // Reads each list's current text in field order; ConfirmAndConvert has checked that every list
    // is chosen before converting.
    for (int i = 0; i < DbfFieldCount; ++i)
        columns[i] = m_lists[i]->currentText();
    return columns;
}

// The lists offer only the table's columns: typed keys and Delete do nothing.
bool FormConversione::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key whose text is a printable character, such as "A", is swallowed so type-ahead
        // cannot change the choice. Arrow keys have empty text and Tab's text is not printable, so
        // both still reach the list.
        const bool typed = !key->text().isEmpty() && key->text().front().isPrint();
        if (typed || key->key() == Qt::Key_Delete)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
