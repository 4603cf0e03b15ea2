#include "QtTranslation.h"

#include "LanguageText.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QThread>
#include <QTranslator>

#include <memory>

namespace {

struct Installed {
    std::unique_ptr<QTranslator> translator;
    QString code;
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

} // namespace

void FollowLanguageWithQt(int languageBase)
{
    // A translator belongs to the application's thread; without an application there is nothing
    // to translate yet.
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return;
    const QString code = codeFor(languageBase);
    Installed& current = installed();
    if (current.translator && current.code == code)
        return;
    if (!current.translator && code.isEmpty())
        return;
    if (current.translator) {
        QCoreApplication::removeTranslator(current.translator.get());
        current.translator.reset();
        current.code.clear();
    }
    if (code.isEmpty())
        return;
    auto translator = std::make_unique<QTranslator>();
    // qtbase holds the standard buttons' and the file dialog's texts.
    if (!translator->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    current.translator = std::move(translator);
    current.code = code;
}

QString QtTranslationInForce()
{
    return installed().code;
}
