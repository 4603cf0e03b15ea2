#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

// The parameters of one statement for a loop that binds many values per row: text refers to
// its bytes (UTF-8) or characters (UTF-16) instead of holding a copy in a QVariant. What a
// parameter refers to must outlive the call that binds it; keep() and scratch() hold their
// text until clear(). An empty text is bound as '' (never as NULL). clear() keeps the room,
// so a loop allocates nothing once it has run a few rows.
class SqlArgs {
public:
    void clear()
    {
        m_args.clear();
        m_scratchUsed = 0;
        m_keptUsed = 0;
    }
    qsizetype size() const { return qsizetype(m_args.size()); }

    SqlArgs& null() { return push({Kind::Null, 0, nullptr, 0}); }
    SqlArgs& integer(qint64 value) { return push({Kind::Integer, value, nullptr, 0}); }
    SqlArgs& text(QStringView text) { return push({Kind::Utf16, 0, text.data(), text.size()}); }
    SqlArgs& utf8(QByteArrayView text) { return push({Kind::Utf8, 0, text.data(), text.size()}); }
    // A text made for this row only.
    SqlArgs& keep(QString text)
    {
        if (m_keptUsed == qsizetype(m_kept.size()))
            m_kept.emplace_back();
        QString& slot = m_kept[size_t(m_keptUsed++)];
        slot = std::move(text);
        return this->text(slot);
    }
    // An empty buffer that stays until clear(), for UTF-8 made for this row; pass it to utf8().
    QByteArray& scratch()
    {
        if (m_scratchUsed == qsizetype(m_scratch.size()))
            m_scratch.emplace_back();
        QByteArray& buffer = m_scratch[size_t(m_scratchUsed++)];
        buffer.resize(0);
        return buffer;
    }

private:
    friend class Database;
    enum class Kind { Null, Integer, Utf8, Utf16 };
    struct Arg {
        Kind kind;
        qint64 integer;
        const void* data;
        qsizetype size;
    };
    SqlArgs& push(const Arg& arg)
    {
        m_args.push_back(arg);
        return *this;
    }

    std::vector<Arg> m_args;
    // Moving a QByteArray or a QString keeps its characters where they are, so the views
    // taken into them stay valid while these grow.
    std::vector<QByteArray> m_scratch;
    std::vector<QString> m_kept;
    qsizetype m_scratchUsed = 0, m_keptUsed = 0;
};
