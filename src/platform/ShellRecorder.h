#pragma once

#include <QList>
#include <QString>

struct ShellRequest {
    enum class Kind { Document, WebLink, TextEditor };
    Kind kind = Kind::Document;
    QString target;  // the absolute path, or the link as it would be handed over
};

// While one lives, Shell notes each request that passes its checks instead of starting a
// program. Recorders nest: the newest one records, and the previous one comes back when it
// goes.
class ShellRecorder {
public:
    ShellRecorder();
    ~ShellRecorder();
    ShellRecorder(const ShellRecorder&) = delete;
    ShellRecorder& operator=(const ShellRecorder&) = delete;

    const QList<ShellRequest>& requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

private:
    friend class Shell;
    void record(ShellRequest::Kind kind, const QString& target);

    ShellRecorder* m_previous = nullptr;
    QList<ShellRequest> m_requests;
};
