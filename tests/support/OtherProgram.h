#pragma once

#include "Database.h"

#include <QString>

#include <chrono>
#include <future>
#include <thread>

// Another program's connection to a database file, in a thread of its own: it runs `begin`
// ("BEGIN EXCLUSIVE", "BEGIN IMMEDIATE"), tells `holding` whether it holds the file, keeps it
// for `held` and lets it go. The caller joins the thread.
inline std::thread HoldBriefly(const QString& path, const QString& key, const QString& begin,
                               std::chrono::milliseconds held, std::promise<bool>& holding)
{
    return std::thread([path, key, begin, held, &holding] {
        Database other;
        const bool ok = other.open(path, key) && other.execute(begin).has_value();
        holding.set_value(ok);
        if (!ok)
            return;
        std::this_thread::sleep_for(held);
        other.execute(QStringLiteral("COMMIT"));
    });
}
