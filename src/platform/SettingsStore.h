#pragma once

#include <QString>
#include <QStringList>

struct SettingsResult {
    QString error;  // empty when the store took the change
    bool ok() const { return error.isEmpty(); }
};

// The per-user settings store: one INI file per application under the user's configuration
// folder (XDG_CONFIG_HOME/Kestrelog/<application>.ini), sections within it, values as text.
// Sections and keys are matched without regard to case, and a change is written back under
// the spelling already stored, so "Callbook" and "CallBook" name one value.
class SettingsStore {
public:
    static inline const QString Organization = QStringLiteral("Kestrelog");

    static QString get(const QString& application, const QString& section, const QString& key,
                       const QString& defaultValue = QString());
    static bool contains(const QString& application, const QString& section, const QString& key);
    static SettingsResult set(const QString& application, const QString& section,
                              const QString& key, const QString& value);
    // Removing a key that is not there succeeds.
    static SettingsResult remove(const QString& application, const QString& section,
                                 const QString& key);
    // Keys of a section as stored.
    static QStringList keys(const QString& application, const QString& section);

    // The file that holds an application's settings.
    static QString filePath(const QString& application);
};
