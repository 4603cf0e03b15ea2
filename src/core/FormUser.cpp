#include "FormUser.h"

#include "AppState.h"
#include "DatabaseConnections.h"
#include "LanguageText.h"
#include "ProfileStore.h"
#include "ProgramFolder.h"
#include "Prompts.h"
#include "SettingsStore.h"
#include "TypedTextRules.h"
#include "WindowRegistry.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(FormUser)
};
} // namespace

namespace {

const QString MessageTitle = QStringLiteral("Z.O.L.  Brennmoor Award");
constexpr int OwnCallLength = 15;

struct CallbookChoice {
    QString folder; // ends in the separator, as the file name is appended to it
    QString file;
};

// The name as it is on disk; a path that names no existing file chooses nothing.
CallbookChoice callbookChoiceFor(const QString& chosen)
{
    const QFileInfo info(chosen);
    const QString name = info.fileName();
    if (name.isEmpty())
        return {};
    const QFileInfo found(ProgramFolder::findCaseInsensitive(info.absolutePath(), name));
    if (!found.isFile())
        return {};
    return {chosen.left(chosen.size() - name.size()), found.fileName()};
}

} // namespace

FormUser::FormUser(QWidget* parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The own call stands on every QSL label (15 characters), in the print job's name and in
    // file names: a call's characters only, a listener's "-" among them. Every other box is
    // one line, typed or pasted.
    KeepTextToRule(ui.TextCall, StationCallText);
    LimitLength(ui.TextCall, OwnCallLength, CallLengthText(OwnCallLength), MessageTitle);
    KeepTextToRule(ui.TextLocator, UpperCaseText);
    for (QLineEdit* line : {ui.TextName, ui.TextSurname, ui.TextCity, ui.TextZipCode, ui.TextAddress, ui.TextCountry,
                            ui.TextEmail, ui.Textsmtp, ui.TextPW})
        KeepTextToRule(line);
    for (QComboBox* list : {ui.Combo1, ui.ComboLingua}) {
        list->installEventFilter(this);
        list->view()->installEventFilter(this);
    }
    load();
}

void FormUser::showModal(QWidget* parent)
{
    FormUser& form = WindowRegistry::instance<FormUser>();
    if (form.isVisible()) {
        WindowRegistry::bringForward(form);
        return;
    }
    if (parent)
        form.setParent(parent, form.windowFlags());
    form.adjustSize();
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        form.move(screen->availableGeometry().center() - form.rect().center());
    form.exec();
}

void FormUser::ApplyLanguage()
{
    ui.Label3->setText(LanguageText(63));
    ui.Label6->setText(LanguageText(64));
    ui.Label4->setText(LanguageText(65));
    ui.Label5->setText(LanguageText(66));
    ui.Label8->setText(LanguageText(67));
    ui.Frame1->setTitle(LanguageText(68));
    // Its label reads "Address" as the postal one's does; a screen reader must tell them apart.
    ui.TextEmail->setAccessibleName(Text::tr("E-mail address"));
    ui.TextCBita->setAccessibleName(Text::tr("Callbook file"));
    // An empty box would read as "no password", which the store may well hold.
    if (m_passwordUnknown) {
        //: The password box's placeholder when the stored password could not be read.
        ui.TextPW->setPlaceholderText(Text::tr("unknown"));
        ui.TextPW->setToolTip(Text::tr("The credential store could not be read at start-up. Leave the box "
                                      "empty to keep the stored password, or type it again."));
    }
}

void FormUser::load()
{
    if (OperatorProfile()) {
        const MailPasswordLookup password = NeededMailPassword();
        if (!password.warning.isEmpty())
            Prompts::current().message(password.warning, Prompts::Icon::Exclamation, Prompts::Buttons::Ok,
                                       MessageTitle);
    }
    if (const std::optional<ClassOM>& profile = OperatorProfile()) {
        // A longer call stored before shows whole; the box then takes no more.
        ShowWhole(ui.TextCall, OwnCallLength, profile->CALL_OM);
        ui.TextZipCode->setText(profile->CAP_OM);
        ui.TextCity->setText(profile->CITTA_OM);
        ui.TextSurname->setText(profile->COGNOME_OM);
        ui.TextEmail->setText(profile->EMAIL_OM);
        ui.Textsmtp->setText(profile->SMTP);
        ui.TextAddress->setText(profile->INDIRIZZO_OM);
        ui.TextLocator->setText(profile->LOCATOR_OM);
        ui.TextCountry->setText(profile->NAZIONE_OM);
        // A type that is none of the list's entries (an empty profile) leaves the first, "OM".
        const int type = ui.Combo1->findText(profile->TIPO_OM, Qt::MatchFixedString);
        if (type >= 0)
            ui.Combo1->setCurrentIndex(type);
        ui.TextName->setText(profile->NOME_OM);
        ui.TextPW->setText(profile->Password);
        m_passwordUnknown = MailPasswordUnknown() && profile->Password.isEmpty();
    }
    ui.TextCBita->setText(AppState::CallbookFile());

    for (const LanguageName& language : LanguageNames())
        ui.ComboLingua->addItem(language.name);
    ui.ComboLingua->setCurrentText(LanguageNameForBase(LanguageBase()));
    ApplyLanguage();
}

ClassOM FormUser::typedProfile() const
{
    ClassOM typed;
    typed.Password = ui.TextPW->text();
    typed.SMTP = ui.Textsmtp->text();
    typed.CALL_OM = ui.TextCall->text();
    typed.NOME_OM = ui.TextName->text();
    typed.COGNOME_OM = ui.TextSurname->text();
    typed.CAP_OM = ui.TextZipCode->text();
    typed.INDIRIZZO_OM = ui.TextAddress->text();
    typed.NAZIONE_OM = ui.TextCountry->text();
    typed.LOCATOR_OM = ui.TextLocator->text();
    typed.EMAIL_OM = ui.TextEmail->text();
    typed.TIPO_OM = ui.Combo1->currentText();
    typed.CITTA_OM = ui.TextCity->text();
    return typed;
}

void FormUser::on_Command1_clicked()
{
    Prompts& prompts = Prompts::current();
    if (ui.TextCall->text().trimmed().isEmpty()) {
        prompts.message(LanguageText(4), Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        ui.TextCall->setFocus();
        return;
    }
    const ClassOM typed = typedProfile();
    const QString refusal = ProfileRefusal(TrimmedProfile(typed));
    if (!refusal.isEmpty()) {
        prompts.message(refusal, Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        (ui.TextEmail->text().contains(QLatin1Char('|')) ? ui.TextEmail : ui.Textsmtp)->setFocus();
        return;
    }
    // Yes replaces the stored profile, where there is one.
    if (prompts.message(LanguageText(5), Prompts::Icon::None, Prompts::Buttons::YesNo, MessageTitle,
                        OperatorProfile() ? std::optional(Prompts::Answer::No) : std::nullopt)
        != Prompts::Answer::Yes)
        return;

    const ProfileWriteResult written = WriteOperatorProfile(
        LogsConnection(), typed, MailPasswordUnknown() ? EmptyPassword::KeepStored : EmptyPassword::Remove);
    if (!written.ok()) {
        prompts.message(written.error, Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    OperatorProfile() = written.stored;
    if (!written.stored.Password.isEmpty())
        MailPasswordUnknown() = false;
    if (!written.passwordWarning.isEmpty())
        prompts.message(written.passwordWarning, Prompts::Icon::Exclamation, Prompts::Buttons::Ok,
                        MessageTitle);

    const SettingsResult language =
        SettingsStore::set(QStringLiteral("Kestrelog"), QStringLiteral("Settings"), QStringLiteral("Language"),
                           QString::number(LanguageBase()));
    if (!language.ok())
        prompts.message(Text::tr("The profile was stored, but the language could not be kept for the next start.")
                            + QLatin1Char('\r') + language.error,
                        Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
    accept();
}

void FormUser::on_CALLITA_clicked()
{
    const std::optional<QString> chosen = Prompts::current().openFile(
        QStringLiteral("CallBook for Z.O.L."), ProgramFolder::file(QString::fromLatin1(ProgramFolder::Callbook)),
        {});
    if (!chosen || chosen->isEmpty())
        return;
    const CallbookChoice choice = callbookChoiceFor(*chosen);
    ui.TextCBita->setText(UpperCaseText(choice.file));
    AppState::CallbookFile() = choice.file;
    AppState::CallbookFolder() = choice.folder;
}

void FormUser::on_ComboLingua_textActivated(const QString& name)
{
    if (const std::optional<int> base = LanguageBaseForName(name))
        SetLanguageBase(*base);
    ApplyLanguage();
}

bool FormUser::eventFilter(QObject* watched, QEvent* event)
{
    // The two lists take no typing: only their entries can be chosen.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool typed = !key->text().isEmpty() && key->text().front().isPrint();
        if (typed || key->key() == Qt::Key_Delete)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
