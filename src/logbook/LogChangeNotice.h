#pragma once

#include <QObject>
#include <QString>

// Tells the open log windows that QSOs they show were changed in the log database by someone
// else (the label wizard marking cards sent, the upkeep reopening the file), so each reads its
// rows again. Whoever changes a log emits here and names no window; each window follows the
// signals that concern it.
class LogChangeNotice : public QObject {
    Q_OBJECT
public:
    static LogChangeNotice& instance();

signals:
    // Rows of the hunter's log changed.
    void hunterLogChanged();
    // Rows of the activation of `call` at `reference` changed (both compared without regard to case).
    void activationLogChanged(const QString& call, const QString& reference);
    // The log database was closed and opened again: every record set over it went with it.
    void logDatabaseReopened();
};
