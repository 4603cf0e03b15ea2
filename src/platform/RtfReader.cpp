/*
 * Turns RTF bytes into the text of a QTextDocument. Only bold, italic, underline, point size and
 * paragraph alignment are kept, and everything else is dropped. read checks for the "{\rtf" start,
 * clears the document and runs a Parser that walks the bytes once. In that pass a brace pushes or
 * pops a copy of the group state, control words change that state or add characters, and other
 * bytes are decoded one at a time. Text with one character format gathers in a pending string and
 * goes to the cursor in one run. That happens when the format changes, a paragraph or group ends,
 * or input runs out.
 */
#include "RtfReader.h"

#include "Windows1252.h"

#include <QFile>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace {

// Groups whose content is not text to show. A group opened by \* is skipped too, whatever
// its destination, as readers that do not know it are meant to.
const QByteArrayView SkippedDestinations[] = {
    "fonttbl", "colortbl", "stylesheet", "info", "pict", "listtable", "listoverridetable",
    "revtbl", "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping",
    "datastore", "latentstyles", "object", "header", "headerl", "headerr", "headerf",
    "footer", "footerl", "footerr", "footerf", "footnote", "pgdsctbl", "filetbl"};

// Longer words or numbers are not RTF: they are read whole but count only so far.
constexpr int MaxWordLength = 32;
// Ten digits fit a qint64, so for \fs99999999999 only the first ten digits count and the parameter
// is 9999999999.
constexpr int MaxDigits = 10;
// Past this nesting depth a '{' is only counted in m_groupsTooDeep, so m_groups stops growing
// however many braces follow.
constexpr std::size_t MaxDepth = 1000;

// The format a run of text carries; text() compares it with == to decide whether the pending run
// must be written first.
struct CharacterState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // RTF gives sizes in half points, so \fs24 becomes 12 pt in flush().
    int halfPoints = 0; // 0: the document's own size

    bool operator==(const CharacterState&) const = default;
};

// What a '{' copies and its '}' throws away. Because skipped is copied too, groups nested inside a
// hidden destination stay hidden.
struct GroupState {
    CharacterState character;
    Qt::Alignment alignment = Qt::AlignLeft;
    int fallbackLength = 1; // \ucN: characters that follow each \uN for older readers
    bool skipped = false;
};

// m_pos only moves forward in every branch, so the parse takes one pass over the input.
class Parser {
public:
    Parser(QByteArrayView rtf, QTextDocument& document)
        : m_rtf(rtf)
        , m_cursor(&document)
    {
    }

    void run()
    {
        // One edit block makes the whole import a single undo step.
        m_cursor.beginEditBlock();
        // The bottom entry is the document's own state; '}' never pops it, so state() always has a
        // group.
        m_groups.push_back(GroupState());
        while (m_pos < m_rtf.size()) {
            const char c = m_rtf[m_pos++];
            switch (c) {
            case '{':
                m_skipFallback = 0;
                // At the limit the '{' is only counted; its '}' uncounts it before any real group
                // is popped, so braces stay paired.
                if (m_groups.size() < MaxDepth)
                    m_groups.push_back(m_groups.back());
                else
                    ++m_groupsTooDeep;
                break;
            case '}':
                m_skipFallback = 0;
                if (m_groupsTooDeep > 0) {
                    --m_groupsTooDeep;
                } else if (m_groups.size() > 1) { // a stray brace keeps the document's own state
                    // The pending run is written before its group's state is discarded.
                    flush();
                    m_groups.pop_back();
                }
                break;
            case '\\':
                controlSequence();
                break;
            // Raw line breaks in the source are not paragraphs; those come from \par or a
            // backslash before the break.
            case '\r':
            case '\n':
                break;
            case '\t':
                text(QStringLiteral("\t"));
                break;
            default:
                text(Windows1252::decode(QByteArrayView(&c, 1)));
                break;
            }
        }
        // Text after the last \par still has to be written. The final block gets the alignment in
        // force at the end, since paragraph() aligns only the blocks it closes.
        flush();
        alignBlock();
        m_cursor.endEditBlock();
    }

private:
    GroupState& state() { return m_groups.back(); }

    // Reads what follows a backslash. A non-letter is a control symbol; otherwise letters make the
    // word, and an optional '-' with digits makes the parameter. One following space belongs to
    // the word. E.g. "\fs24 Hi" gives word fs and parameter 24, and the text starts at H.
    void controlSequence()
    {
        // A backslash at the very end of input is ignored.
        if (m_pos >= m_rtf.size())
            return;
        const char first = m_rtf[m_pos];
        if (!isLetter(first)) {
            ++m_pos;
            controlSymbol(first);
            return;
        }
        const qsizetype wordStart = m_pos;
        while (m_pos < m_rtf.size() && isLetter(m_rtf[m_pos]))
            ++m_pos;
        // Over-long words are read whole but compared by their first 32 letters, which match none
        // of the words handled below.
        const QByteArrayView word = m_rtf.sliced(wordStart, qMin<qsizetype>(m_pos - wordStart, MaxWordLength));

        bool hasParameter = false;
        bool negative = false;
        qint64 parameter = 0;
        // A '-' with no digits after it is consumed, yet hasParameter stays false.
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        const qsizetype digitsStart = m_pos;
        while (m_pos < m_rtf.size() && isDigit(m_rtf[m_pos])) {
            if (m_pos - digitsStart < MaxDigits)
                parameter = parameter * 10 + (m_rtf[m_pos] - '0');
            ++m_pos;
        }
        hasParameter = m_pos > digitsStart;
        if (negative)
            parameter = -parameter;
        // Only a single space is a delimiter; a second one is text.
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == ' ')
            ++m_pos;

        controlWord(word, hasParameter, parameter);
    }

    void controlSymbol(char symbol)
    {
        switch (symbol) {
        case '\'': {
            // Two hex digits; a file cut short or a bad digit gives nothing.
            if (m_pos + 2 > m_rtf.size()) {
                // With fewer than two bytes left, the rest of the input is dropped.
                m_pos = m_rtf.size();
                return;
            }
            bool ok = false;
            // E.g. \'e9 gives value 233, which is passed on as one byte.
            const int value = QByteArray(m_rtf.sliced(m_pos, 2).data(), 2).toInt(&ok, 16);
            // Both characters are consumed even when they do not parse, so a bad escape drops
            // exactly two bytes.
            m_pos += 2;
            if (!ok)
                return;
            const char byte = char(value);
            text(Windows1252::decode(QByteArrayView(&byte, 1)));
            return;
        }
        // \* hides the current group, whatever destination word follows, until its '}'.
        case '*':
            state().skipped = true;
            return;
        case '{':
        case '}':
        case '\\':
            text(QString(QLatin1Char(symbol)));
            return;
        case '~':
            text(QString(QChar(0x00A0)));
            return;
        case '_':
            text(QString(QChar(0x2011)));
            return;
        // A backslash before a raw line break is a paragraph, like \par.
        case '\r':
        case '\n':
            paragraph();
            return;
        default: // \- (optional hyphen), \| and \: show nothing
            consumeFallback();
            return;
        }
    }

    void controlWord(QByteArrayView word, bool hasParameter, qint64 parameter)
    {
        if (word == "bin") {
            // Binary data of the given length; never shown.
            const qint64 length = hasParameter && parameter > 0 ? parameter : 0;
            // The skip is capped at the bytes left: \bin5 with three bytes remaining just ends the
            // input.
            m_pos += qsizetype(qMin<qint64>(length, m_rtf.size() - m_pos));
            return;
        }
        for (const QByteArrayView destination : SkippedDestinations) {
            if (word == destination) {
                state().skipped = true;
                return;
            }
        }
        // A control word inside the fallback counts as one fallback character and is otherwise
        // dropped.
        if (consumeFallback())
            return;
        if (word == "u") {
            if (!hasParameter)
                return;
            // Values above 32767 are written as negative 16-bit numbers.
            const qint64 unit = parameter < 0 ? parameter + 65536 : parameter;
            if (unit >= 0 && unit <= 0xFFFF)
                text(QString(QChar(char16_t(unit))));
            m_skipFallback = state().fallbackLength;
            return;
        }

        // No parameter or a nonzero one turns a toggle on; \b0 turns it off.
        const bool on = !hasParameter || parameter != 0;
        CharacterState& character = state().character;
        if (word == "par") {
            paragraph();
        } else if (word == "line") {
            text(QString(QChar::LineSeparator));
        } else if (word == "tab") {
            text(QStringLiteral("\t"));
        } else if (word == "b") {
            character.bold = on;
        } else if (word == "i") {
            character.italic = on;
        } else if (word == "ul") {
            character.underline = on;
        } else if (word == "ulnone") {
            character.underline = false;
        } else if (word == "fs") {
            // No parameter or a size outside 1..3200 half points means the document's own size.
            character.halfPoints = hasParameter && parameter > 0 && parameter <= 3200 ? int(parameter) : 0;
        } else if (word == "plain") {
            character = CharacterState();
        } else if (word == "uc") {
            // A missing parameter or one outside 0..16 resets the count to 1.
            state().fallbackLength = hasParameter && parameter >= 0 && parameter <= 16 ? int(parameter) : 1;
        } else if (word == "pard") {
            state().alignment = Qt::AlignLeft;
        } else if (word == "qc") {
            state().alignment = Qt::AlignHCenter;
        } else if (word == "ql") {
            state().alignment = Qt::AlignLeft;
        } else if (word == "qr") {
            state().alignment = Qt::AlignRight;
        } else if (word == "qj") {
            state().alignment = Qt::AlignJustify;
        } else if (word == "emdash") {
            text(QString(QChar(0x2014)));
        } else if (word == "endash") {
            text(QString(QChar(0x2013)));
        } else if (word == "bullet") {
            text(QString(QChar(0x2022)));
        } else if (word == "lquote") {
            text(QString(QChar(0x2018)));
        } else if (word == "rquote") {
            text(QString(QChar(0x2019)));
        } else if (word == "ldblquote") {
            text(QString(QChar(0x201C)));
        } else if (word == "rdblquote") {
            text(QString(QChar(0x201D)));
        }
    }

    // The characters after \uN stand in for it in older readers; each text character, \'hh
    // or control word counts as one, and a brace ends them.
    bool consumeFallback()
    {
        // Each call uses up one remaining fallback character, and the caller then drops what it
        // was about to add.
        if (m_skipFallback <= 0)
            return false;
        --m_skipFallback;
        return true;
    }

    void text(const QString& characters)
    {
        // The fallback count is used up before the skipped check, so characters in a hidden group
        // still count against it.
        if (consumeFallback() || state().skipped)
            return;
        // A format change writes the old run first, so every insertText call gets one uniform
        // format.
        if (!m_pending.isEmpty() && m_pendingFormat != state().character)
            flush();
        m_pendingFormat = state().character;
        m_pending += characters;
    }

    // Writes the pending run, aligns the block just ended, then starts a new block, whose
    // alignment is set when it too ends.
    void paragraph()
    {
        if (consumeFallback() || state().skipped)
            return;
        flush();
        alignBlock();
        m_cursor.insertBlock();
    }

    void alignBlock()
    {
        QTextBlockFormat format;
        format.setAlignment(state().alignment);
        // Merging changes only the alignment of the cursor's block and keeps its other properties.
        m_cursor.mergeBlockFormat(format);
    }

    // Builds a fresh format for each run. Weight, italic and underline are always set, while size
    // is set only when given. E.g. halfPoints 25 gives 12.5 pt.
    void flush()
    {
        if (m_pending.isEmpty())
            return;
        QTextCharFormat format;
        format.setFontWeight(m_pendingFormat.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(m_pendingFormat.italic);
        format.setFontUnderline(m_pendingFormat.underline);
        if (m_pendingFormat.halfPoints > 0)
            format.setFontPointSize(m_pendingFormat.halfPoints / 2.0);
        m_cursor.insertText(m_pending, format);
        m_pending.clear();
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    QByteArrayView m_rtf;
    qsizetype m_pos = 0;
    QTextCursor m_cursor;
    // Never empty once run() starts; back() is the current group.
    std::vector<GroupState> m_groups;
    QString m_pending;
    CharacterState m_pendingFormat;
    int m_skipFallback = 0;
    qsizetype m_groupsTooDeep = 0; // groups past MaxDepth share the state of the deepest
};

// Only the opening is checked; anything that starts this way is parsed however the rest looks.
bool looksLikeRtf(QByteArrayView rtf)
{
    return rtf.startsWith("{\\rtf");
}

} // namespace

// Returns false and leaves the document untouched when the bytes are not RTF; otherwise replaces
// its contents.
bool RtfReader::read(QByteArrayView rtf, QTextDocument& document)
{
    if (!looksLikeRtf(rtf))
        return false;
    document.clear();
    Parser(rtf, document).run();
    return true;
}

bool RtfReader::readFile(const QString& path, QTextDocument& document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray rtf = file.readAll();
    // readAll reports no failure itself, so the device's error is checked before parsing.
    if (file.error() != QFileDevice::NoError)
        return false;
    return read(rtf, document);
}
