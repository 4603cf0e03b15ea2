/*
 * Reads and writes text settings per application in a user-scope INI file, matching sections and
 * keys without regard to case. Each call opens its own QSettings, enters the section under its
 * stored spelling and finds the key's stored spelling among the section's keys. Changes end in
 * finish(), which syncs and turns the store's status into an error text.
 */
#include "SettingsStore.h"

#include <QCoreApplication>
#include <QSettings>

#include <memory>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(SettingsStore)
};
} // namespace

namespace {

// Each call gets its own QSettings object; nothing is kept between calls.
std::unique_ptr<QSettings> openStore(const QString& application)
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       SettingsStore::Organization, application);
}

// Returns the first stored name equal to name ignoring case, or an empty string, which callers
// read as absent. E.g. {"Callbook"} and "CALLBOOK" give "Callbook".
QString storedSpelling(const QStringList& names, const QString& name)
{
    for (const QString& stored : names) {
        if (stored.compare(name, Qt::CaseInsensitive) == 0)
            return stored;
    }
    return QString();
}

// Enters the section under its stored spelling, or under the given one when it is new.
void enterSection(QSettings& store, const QString& section)
{
    const QString stored = storedSpelling(store.childGroups(), section);
    store.beginGroup(stored.isEmpty() ? section : stored);
}

QString textOf(const QVariant& value)
{
    // A hand-edited value with an unquoted comma reads back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

SettingsResult finish(QSettings& store, const QString& application)
{
    // The status is read only after sync(), since that is when the file is written.
    store.sync();
    SettingsResult result;
    switch (store.status()) {
    case QSettings::NoError:
        break;
    case QSettings::AccessError:
        result.error = Text::tr("The settings file \"%1\" cannot be written.").arg(store.fileName());
        break;
    case QSettings::FormatError:
        result.error = Text::tr("The settings of \"%1\" in \"%2\" are damaged.")
                           .arg(application, store.fileName());
        break;
    }
    return result;
}

} // namespace

QString SettingsStore::get(const QString& application, const QString& section, const QString& key,
                           const QString& defaultValue)
{
    const auto store = openStore(application);
    enterSection(*store, section);
    const QString stored = storedSpelling(store->childKeys(), key);
    if (stored.isEmpty())
        return defaultValue;
    return textOf(store->value(stored));
}

bool SettingsStore::contains(const QString& application, const QString& section, const QString& key)
{
    const auto store = openStore(application);
    enterSection(*store, section);
    return !storedSpelling(store->childKeys(), key).isEmpty();
}

SettingsResult SettingsStore::set(const QString& application, const QString& section,
                                  const QString& key, const QString& value)
{
    // An empty key is refused before the store is even opened.
    if (key.isEmpty())
        return {Text::tr("A setting needs a name.")};
    const auto store = openStore(application);
    enterSection(*store, section);
    const QString stored = storedSpelling(store->childKeys(), key);
    // A new key keeps the caller's spelling, and an existing one keeps the stored spelling, so no
    // second case variant is added.
    store->setValue(stored.isEmpty() ? key : stored, value);
    store->endGroup();
    return finish(*store, application);
}

SettingsResult SettingsStore::remove(const QString& application, const QString& section,
                                     const QString& key)
{
    const auto store = openStore(application);
    enterSection(*store, section);
    const QString stored = storedSpelling(store->childKeys(), key);
    // An absent key succeeds without a sync.
    if (stored.isEmpty())
        return {};
    store->remove(stored);
    store->endGroup();
    return finish(*store, application);
}

QStringList SettingsStore::keys(const QString& application, const QString& section)
{
    const auto store = openStore(application);
    enterSection(*store, section);
    // Keys come back in their stored spelling, which may differ in case from what callers use.
    return store->childKeys();
}

QString SettingsStore::filePath(const QString& application)
{
    return openStore(application)->fileName();
}
