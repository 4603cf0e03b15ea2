#include "QtTranslation.h"

#include "LanguageText.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QThread>
#include <QTranslator>

#include <memory>

namespace {

struct Installed {
    std::unique_ptr<QTranslator> qt;  // Qt's own texts
    std::unique_ptr<QTranslator> own; // the program's texts
    QString qtCode;
    QString ownCode;
};

Installed& installed()
{
    static Installed current;
    return current;
}

QString codeFor(int languageBase)
{
    switch (languageBase) {
    case LanguageBaseItalian: return QStringLiteral("it");
    case LanguageBaseFrench: return QStringLiteral("fr");
    case LanguageBaseSpanish: return QStringLiteral("es");
    case LanguageBaseGerman: return QStringLiteral("de");
    default: return {};
    }
}

void replace(std::unique_ptr<QTranslator>& slot, QString& slotCode, const QString& code, const QString& file,
             const QString& folder)
{
    if (slot && slotCode == code)
        return;
    if (slot) {
        QCoreApplication::removeTranslator(slot.get());
        slot.reset();
        slotCode.clear();
    }
    if (code.isEmpty())
        return;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file, folder))
        return;
    QCoreApplication::installTranslator(translator.get());
    slot = std::move(translator);
    slotCode = code;
}

// English too has a translation of its own: the source texts' plural forms.
void followAtStart() { FollowLanguageWithQt(LanguageBase()); }

} // namespace

// The language in force before the application existed (or English) reaches the texts as soon as
// it does.
Q_COREAPP_STARTUP_FUNCTION(followAtStart)

void FollowLanguageWithQt(int languageBase)
{
    // A translator belongs to the application's thread; without an application there is nothing
    // to translate yet.
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return;
    const QString code = codeFor(languageBase);
    Installed& current = installed();
    const QString ownCode = code.isEmpty() ? QStringLiteral("en") : code;
    replace(current.own, current.ownCode, ownCode, QStringLiteral("kestrelog_") + ownCode,
            QStringLiteral(":/i18n"));
    // qtbase holds the standard buttons' and the file dialog's texts.
    replace(current.qt, current.qtCode, code, QStringLiteral("qtbase_") + code,
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QString QtTranslationInForce()
{
    return installed().qtCode;
}

QString OwnTranslationInForce()
{
    return installed().ownCode;
}
