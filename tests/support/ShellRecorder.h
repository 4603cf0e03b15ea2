#pragma once

#include "Shell.h"

#include <QList>
#include <QString>

struct ShellRequest {
    using Kind = Shell::Kind;
    Kind kind = Kind::Document;
    QString target;  // the absolute path, or the link as it would be handed over
};

// While one lives, Shell notes each request that passes its checks instead of starting a
// program. Recorders nest: the newest one records, and the previous one comes back when it
// goes.
class ShellRecorder : public Shell::Desktop {
public:
    ShellRecorder();
    ~ShellRecorder() override;
    ShellRecorder(const ShellRecorder&) = delete;
    ShellRecorder& operator=(const ShellRecorder&) = delete;

    const QList<ShellRequest>& requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

    // How the desktop answers the requests from now on: opened (the default), no opener at
    // all (the request fails at once), or an opener that finds no program (a watched request
    // hears so on the event loop).
    enum class Desktop { Opens, NoOpener, NoProgram };
    void setDesktop(Desktop desktop) { m_desktop = desktop; }

    ShellResult open(Shell::Kind kind, const QString& target, const Shell::NotOpened& notOpened) override;

private:
    Shell::Desktop* m_previous = nullptr;
    QList<ShellRequest> m_requests;
    Desktop m_desktop = Desktop::Opens;
};
