#pragma once

// What every fuzz target shares: the Qt application the readers expect, and a file holding
// the input for readers that take a path (a file of this process's own, rewritten per input).

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

#include <unistd.h>

namespace fuzz {

// The readers' own folder for this run, one per process.
inline QString scratchFolder()
{
    static const QString folder = [] {
        const QString made = QDir::tempPath() + QStringLiteral("/kestrelog-fuzz-%1").arg(::getpid());
        QDir().mkpath(made);
        return made;
    }();
    return folder;
}

inline QString scratchFile(const QString& name)
{
    return scratchFolder() + QLatin1Char('/') + name;
}

// The input as a file named `name` (the name may matter to a reader: an extension).
inline QString asFile(const uint8_t* data, size_t size, const QString& name)
{
    const QString path = scratchFile(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

inline QByteArray asBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

template <typename App = QCoreApplication>
void startApplication()
{
    static int argc = 1;
    static char name[] = "kestrelog-fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings the readers touch stay in the run's own folder.
    qputenv("XDG_CONFIG_HOME", scratchFolder().toUtf8());
    static std::unique_ptr<App> app = std::make_unique<App>(argc, argv);
}

} // namespace fuzz
