/*
 * Turns RTF bytes into the contents of a QTextDocument: readFile loads a bounded regular file, and
 * read checks the "{\rtf" opening, clears the document and runs one Parser. The parser keeps a
 * stack of GroupState, copied on each '{' and dropped on '}', so formatting set inside a group
 * ends with it. Control words change that state or, by the group's destination, fill the font
 * table, colour table, picture or list-number buffers. Shown text gathers in m_pending, and flush
 * writes it as one run when its format changes or a paragraph, cell, picture or group ends. place
 * moves the cursor through a QTextTable as \intbl, \cell and \row arrive.
 */
#include "RtfReader.h"

#include "RegularFile.h"
#include "Windows1252.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextOption>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <array>
#include <map>
#include <new>
#include <optional>
#include <vector>

namespace {

// The rules documents are a few hundred kilobytes, pictures included.
constexpr qint64 LargestDocument = 64 * 1024 * 1024;

// Groups whose content is not text to show. A group opened by \* is skipped too, whatever
// its destination, as readers that do not know it are meant to.
const QByteArrayView SkippedDestinations[] = {
    "stylesheet", "info", "nonshppict", "listtable", "listoverridetable",
    "revtbl", "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping",
    "datastore", "latentstyles", "object", "header", "headerl", "headerr", "headerf",
    "footer", "footerl", "footerr", "footerf", "footnote", "pgdsctbl", "filetbl"};

// Longer words or numbers are not RTF: they are read whole but count only so far.
constexpr int MaxWordLength = 32;
// Only the first ten digits of a parameter count, so the value stays below 10^10 and cannot
// overflow qint64; "\fs12345678901" reads as 1234567890.
constexpr int MaxDigits = 10;
// Deeper groups are not pushed. m_groupsTooDeep counts them so their closing braces still pair up,
// and the deepest state stays in force meanwhile.
constexpr std::size_t MaxDepth = 1000;
// Example: \li720 gives a 48-pixel margin, and \picwgoal2880 a 192-pixel width.
constexpr double TwipsPerPixel = 15.0; // 1440 twips an inch, 96 pixels an inch
// Caps the \cellx edges kept per row, the tab stops kept per paragraph and the number of columns a
// table can grow to.
constexpr int MaxTableColumns = 64;

// The Symbol font's characters 0x20-0xFF in Unicode; 0: no character there.
constexpr std::array<char16_t, 224> SymbolFont = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B,
    0x002C, 0x2212, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x2245, 0x0391, 0x0392, 0x03A7,
    0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B,
    0x2234, 0x005D, 0x22A5, 0x005F, 0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3,
    0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194,
    0x2190, 0x2191, 0x2192, 0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118,
    0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4,
    0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA, 0, 0x232A, 0x222B, 0x2320,
    0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0,
};

// Wingdings' characters 0x20-0xFF as the nearest characters that the program's fonts hold;
// 0: none near enough (they show as a bullet).
constexpr std::array<char16_t, 224> WingdingsFont = {
    // 0x20
    0x0020, 0x270E, 0x2702, 0x2701, 0, 0, 0, 0, 0x260E, 0x2706, 0x2709, 0x2709, 0, 0, 0, 0,
    // 0x30
    0, 0, 0, 0, 0, 0, 0x231B, 0x2328, 0, 0, 0, 0, 0, 0, 0x2707, 0x270D,
    // 0x40
    0x270D, 0x270C, 0, 0, 0, 0x261C, 0x261E, 0x261D, 0x261F, 0x270B, 0x263A, 0, 0x2639, 0, 0x2620, 0x2690,
    // 0x50
    0x2691, 0x2708, 0x263C, 0, 0x2744, 0x271D, 0x271E, 0x271F, 0x2720, 0x2721, 0x262A, 0x262F, 0x0950, 0x2638,
    0x2648, 0x2649,
    // 0x60
    0x264A, 0x264B, 0x264C, 0x264D, 0x264E, 0x264F, 0x2650, 0x2651, 0x2652, 0x2653, 0x0026, 0x0026, 0x25CF,
    0x274D, 0x25A0, 0x25A1,
    // 0x70
    0x25FB, 0x2751, 0x2752, 0x2B27, 0x29EB, 0x25C6, 0x2756, 0x2B25, 0x2327, 0, 0x2318, 0x2740, 0x273F, 0x275D,
    0x275E, 0,
    // 0x80
    0x24EA, 0x2460, 0x2461, 0x2462, 0x2463, 0x2464, 0x2465, 0x2466, 0x2467, 0x2468, 0x2469, 0x24FF, 0x2776,
    0x2777, 0x2778, 0x2779,
    // 0x90
    0x277A, 0x277B, 0x277C, 0x277D, 0x277E, 0x277F, 0x2619, 0x2767, 0x2767, 0x2619, 0x2619, 0x2767, 0x2767,
    0x2619, 0x00B7, 0x2022,
    // 0xA0
    0x25AA, 0x25CB, 0x25CB, 0x25CB, 0x25C9, 0x25CE, 0x25CB, 0x25AA, 0x25FB, 0, 0x2726, 0x2605, 0x2736, 0x2734,
    0x2739, 0x2735,
    // 0xB0
    0x2316, 0x2316, 0x27E1, 0x2311, 0x2BD1, 0x272A, 0x2730, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xC0
    0, 0, 0, 0x2BB0, 0x2BB1, 0x2BB2, 0x2BB3, 0x2BB4, 0x2BB5, 0x2BB6, 0x2BB7, 0, 0, 0, 0, 0,
    // 0xD0
    0, 0, 0, 0, 0, 0x232B, 0x2326, 0x27A2, 0x27A2, 0x27A2, 0x27A2, 0x25C0, 0x25B6, 0x25B2, 0x25BC, 0x2190,
    // 0xE0
    0x2192, 0x2191, 0x2193, 0x2196, 0x2197, 0x2199, 0x2198, 0x2190, 0x2794, 0x2191, 0x2193, 0x2196, 0x2197,
    0x2199, 0x2198, 0x21E6,
    // 0xF0
    0x21E8, 0x21E7, 0x21E9, 0x2B04, 0x21F3, 0x2B00, 0x2B01, 0x2B03, 0x2B02, 0x25AD, 0x25AB, 0x2717, 0x2714,
    0x2612, 0x2611, 0,
};
// A counting check on the table above: an entry added or lost before these positions would shift
// them and stop the build.
static_assert(WingdingsFont[0x9F - 0x20] == 0x2022 && WingdingsFont[0xFC - 0x20] == 0x2714);

// Fonts whose characters are pictures at the places of letters: their bytes, and the
// private-use characters U+F020-U+F0FF by which word processors write them, mean something
// else than their codes say.
enum class SymbolFontKind { None, Symbol, Wingdings, OtherPictures };

// What the text of a group is: shown, or part of a table, a picture or a list number.
enum class Destination { Text, FontTable, ColourTable, Picture, ListText };

// Gathered from one \pict group: its hex text or its \bin bytes (the binary wins when both are
// present), plus the sizes and scales that its control words give. A format left empty keeps the
// picture out of the document.
struct Picture {
    QByteArray format; // "PNG", "JPEG"; empty: a kind that is not shown
    QByteArray hex;
    QByteArray binary;
    qint64 width = 0, height = 0;         // \picw, \pich: pixels
    qint64 goalWidth = 0, goalHeight = 0; // \picwgoal, \pichgoal: twips
    qint64 scaleX = 100, scaleY = 100;
};

// An entry of the font table, kept in m_fonts under its \f number; the name is built from the
// table's text up to the ';'.
struct Font {
    QString name;
    int charset = 0;
};

// The name is simplified (runs of blanks made one, ends trimmed) and compared without case, so "
// wingdings " counts as Wingdings. Only Symbol and Wingdings have tables. The other picture fonts,
// whether named here or marked by \fcharset2, show every character but the space as a bullet.
SymbolFontKind symbolFontKind(const Font& font)
{
    const QString name = font.name.simplified();
    if (name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
        return SymbolFontKind::Symbol;
    if (name.compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0)
        return SymbolFontKind::Wingdings;
    for (const char* pictures : {"Wingdings 2", "Wingdings 3", "Webdings", "StarBats", "StarSymbol", "OpenSymbol",
                                 "Zapf Dingbats", "ZapfDingbats", "Dingbats", "MT Extra", "Marlett"}) {
        if (name.compare(QLatin1String(pictures), Qt::CaseInsensitive) == 0)
            return SymbolFontKind::OtherPictures;
    }
    // \fcharset2: the symbol character set, whatever the font is called.
    return font.charset == 2 ? SymbolFontKind::OtherPictures : SymbolFontKind::None;
}

// The look-alike of a symbol font's character `code` (0x20-0xFF); a bullet for a character that
// has none, as the pictures of these fonts stand mostly at the heads of list items.
QString symbolCharacter(SymbolFontKind kind, unsigned code)
{
    // Codes outside 0x20-0xFF and zero entries stay 0 and become the bullet. The space is forced
    // through, so every kind, OtherPictures included, keeps its spaces.
    char16_t mapped = 0;
    if (code >= 0x20 && code <= 0xFF) {
        if (kind == SymbolFontKind::Symbol)
            mapped = SymbolFont[code - 0x20];
        else if (kind == SymbolFontKind::Wingdings)
            mapped = WingdingsFont[code - 0x20];
    }
    if (code == 0x20)
        mapped = 0x0020;
    return QString(QChar(mapped ? mapped : char16_t(0x2022)));
}

// The format of a run of text; text() compares it with m_pendingFormat to decide when the gathered
// run must be flushed before more is added.
struct CharacterState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 0; // 0: the document's own size
    int font = -1;      // -1: the document's default font
    int colour = 0;     // index into the colour table; 0: the automatic colour

    bool operator==(const CharacterState&) const = default;
};

// Paragraph settings, measured in twips except the tab stops, which \tx stores already in pixels;
// applyBlockFormat turns them into a QTextBlockFormat.
struct ParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    bool inTable = false;
    int leftIndent = 0, firstIndent = 0, spaceBefore = 0, spaceAfter = 0; // twips
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab; // \tqr, \tqc before the \tx they qualify
};

// Copied whole on each '{', so a nested group starts with its parent's formatting, destination and
// skipped flag. As a result, everything inside a skipped group stays skipped.
struct GroupState {
    CharacterState character;
    ParagraphState paragraph;
    int fallbackLength = 1; // \ucN: characters that follow each \uN for older readers
    bool skipped = false;
    Destination destination = Destination::Text;
};

// Reads one RTF text into a document in a single pass. It holds only a view of the bytes, so they
// must outlive run(); m_pos is never reset, so the bytes are read once.
class Parser {
public:
    Parser(QByteArrayView rtf, QTextDocument& document)
        : m_rtf(rtf)
        , m_document(document)
        , m_cursor(&document)
    {
    }

    // Dispatches on each byte: braces push and pop group state, a backslash starts a control
    // sequence, and any other byte is text for the current destination.
    void run()
    {
        m_cursor.beginEditBlock();
        // The root state is never popped, because a '}' at depth one is ignored, so state() always
        // has a group to return.
        m_groups.push_back(GroupState());
        while (m_pos < m_rtf.size()) {
            const char c = m_rtf[m_pos++];
            switch (c) {
            case '{':
                m_skipFallback = 0;
                if (m_groups.size() < MaxDepth)
                    m_groups.push_back(m_groups.back());
                else
                    ++m_groupsTooDeep;
                break;
            case '}':
                m_skipFallback = 0;
                // A brace that closes an unpushed group only lowers the count, leaving the deepest
                // state as it is.
                if (m_groupsTooDeep > 0) {
                    --m_groupsTooDeep;
                } else if (m_groups.size() > 1) { // a stray brace keeps the document's own state
                    closeGroup();
                }
                break;
            case '\\':
                controlSequence();
                break;
            // Line breaks in the file are layout only; paragraphs come from \par or from a
            // backslash placed before the break.
            case '\r':
            case '\n':
                break;
            case '\t':
                text(QStringLiteral("\t"));
                break;
            default:
                // Inside a picture only hex digits are kept; blanks and other bytes between them
                // are dropped.
                if (state().destination == Destination::Picture) {
                    if (!state().skipped && isHexDigit(c))
                        m_picture.hex += c;
                    break;
                }
                // Any other byte is a character in the current font, decoded by byteText just as a
                // \'hh byte is.
                text(byteText(static_cast<unsigned char>(c)));
                break;
            }
        }
        // Any pending text is written and the last paragraph gets its format; groups still open at
        // the end are never closed.
        flush();
        applyBlockFormat();
        m_cursor.endEditBlock();
    }

private:
    GroupState& state() { return m_groups.back(); }

    // Flushing first gives pending text the format of the group being closed. A picture, list
    // number or font entry ends only when the group being left is the outermost of its
    // destination. So in {\pict{\*\blipuid ...}...hex...} the inner group's close inserts nothing,
    // and the outer group's close inserts the picture.
    void closeGroup()
    {
        flush();
        const GroupState closed = m_groups.back();
        m_groups.pop_back();
        const Destination outer = state().destination;
        if (closed.destination == Destination::Picture && outer != Destination::Picture) {
            if (!closed.skipped)
                insertPicture();
            m_picture = Picture();
        } else if (closed.destination == Destination::ListText && outer != Destination::ListText) {
            // A list number of nothing but a tab (headings numbered "none") shows nothing.
            const QString number = m_listText;
            // The number is shown after the pop, so it takes the outer group's format and goes in
            // as ordinary text.
            m_listText.clear();
            if (!closed.skipped && !number.trimmed().isEmpty())
                text(number);
        } else if (closed.destination == Destination::FontTable && outer != Destination::FontTable) {
            m_fontEntry = -1;
        }
    }

    // Reads what follows a backslash. A non-letter is a control symbol; otherwise come letters, an
    // optional '-' and digits, and one space that only ends the word. Example: "\fs24 Hello" gives
    // word "fs" with 24, followed by "Hello" as text; "\b0" gives "b" with 0.
    void controlSequence()
    {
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
        // Letters past the 32nd are read over but are not part of the word that is compared.
        const QByteArrayView word = m_rtf.sliced(wordStart, qMin<qsizetype>(m_pos - wordStart, MaxWordLength));

        bool hasParameter = false;
        bool negative = false;
        qint64 parameter = 0;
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
        // Only one delimiting space is consumed; a second space is text.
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
                m_pos = m_rtf.size();
                return;
            }
            bool ok = false;
            // A pair that is not two hex digits gives nothing, though both bytes are passed over.
            const int value = QByteArray(m_rtf.sliced(m_pos, 2).data(), 2).toInt(&ok, 16);
            m_pos += 2;
            if (!ok)
                return;
            // The byte goes through the current font, like a raw byte of text.
            text(byteText(static_cast<unsigned char>(value)));
            return;
        }
        // This normally comes right after '{', so it marks the whole group, and every group within
        // it, as skipped.
        case '*':
            state().skipped = true;
            return;
        case '{':
        case '}':
        case '\\':
            // Escaped braces and backslashes are literal characters.
            text(QString(QLatin1Char(symbol)));
            return;
        case '~':
            text(QString(QChar(0x00A0)));
            return;
        case '_':
            text(QString(QChar(0x2011)));
            return;
        // A backslash before a line break is a paragraph mark, the same as \par.
        case '\r':
        case '\n':
            paragraph();
            return;
        default: // \- (optional hyphen), \| and \: show nothing
            consumeFallback();
            return;
        }
    }

    // The character of a byte in the current font: a symbol font has its own, any other font
    // Windows-1252.
    QString byteText(unsigned char byte)
    {
        // Control bytes below 0x20 never go through a symbol table. For the Symbol font a zero
        // entry falls back to Windows-1252. For the other symbol fonts every byte goes to
        // symbolCharacter, so an unmapped byte becomes the bullet.
        const SymbolFontKind kind = currentSymbolFont();
        if (byte >= 0x20 && kind != SymbolFontKind::None) {
            // The Symbol font keeps what its table leaves out (plain punctuation there is Windows-1252's).
            if (kind != SymbolFontKind::Symbol || SymbolFont[byte - 0x20])
                return symbolCharacter(kind, byte);
        }
        const char c = char(byte);
        return Windows1252::decode(QByteArrayView(&c, 1));
    }

    SymbolFontKind currentSymbolFont() const
    {
        // Uses the group's \f if set, else \deff; a font number the table never named counts as no
        // symbol font.
        const int font = m_groups.back().character.font >= 0 ? m_groups.back().character.font : m_defaultFont;
        const auto it = m_fonts.find(font);
        return it == m_fonts.end() ? SymbolFontKind::None : symbolFontKind(it->second);
    }

    void controlWord(QByteArrayView word, bool hasParameter, qint64 parameter)
    {
        if (word == "bin") {
            // Binary data of the given length; part of a picture or never shown.
            const qint64 length = hasParameter && parameter > 0 ? parameter : 0;
            const qsizetype taken = qsizetype(qMin<qint64>(length, m_rtf.size() - m_pos));
            if (state().destination == Destination::Picture && !state().skipped)
                m_picture.binary += m_rtf.sliced(m_pos, taken);
            m_pos += taken;
            return;
        }
        // For example, \stylesheet drops all the text of its group, subgroups included.
        for (const QByteArrayView destination : SkippedDestinations) {
            if (word == destination) {
                state().skipped = true;
                return;
            }
        }
        if (destinationWord(word, hasParameter, parameter))
            return;
        if (consumeFallback())
            return;
        if (word == "u") {
            if (!hasParameter)
                return;
            // Values above 32767 are written as negative 16-bit numbers.
            const qint64 unit = parameter < 0 ? parameter + 65536 : parameter;
            const SymbolFontKind kind = currentSymbolFont();
            if (unit >= 0xF020 && unit <= 0xF0FF && kind != SymbolFontKind::None) {
                // A symbol font's own characters, as word processors write them.
                text(symbolCharacter(kind, unsigned(unit - 0xF000)));
            } else if (unit >= 0xF020 && unit <= 0xF0FF && state().destination == Destination::ListText) {
                // A list's bullet whose font the list text does not name (LibreOffice writes
                // "\plain \u61607" there): the fallback font would draw anything.
                text(QString(QChar(char16_t(0x2022))));
            } else if (unit >= 0 && unit <= 0xFFFF) {
                text(QString(QChar(char16_t(unit))));
            }
            m_skipFallback = state().fallbackLength;
            return;
        }
        if (tableWord(word, hasParameter, parameter))
            return;

        const bool on = !hasParameter || parameter != 0;
        CharacterState& character = state().character;
        ParagraphState& paragraphState = state().paragraph;
        // Lengths in twips are clamped to ±31680; without a parameter they read as 0.
        const int twips = hasParameter ? int(std::clamp<qint64>(parameter, -31680, 31680)) : 0;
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
            // Sizes are in half points, so \fs24 becomes 12 points in flush. A size of 0, a
            // missing size or one too large falls back to the document's size.
            character.halfPoints = hasParameter && parameter > 0 && parameter <= 3200 ? int(parameter) : 0;
        } else if (word == "f") {
            // A font number that is out of range or missing makes the run use the default font.
            character.font = hasParameter && parameter >= 0 && parameter <= 0xFFFF ? int(parameter) : -1;
        } else if (word == "cf") {
            character.colour = hasParameter && parameter > 0 && parameter <= 0xFFFF ? int(parameter) : 0;
        } else if (word == "plain") {
            character = CharacterState();
        } else if (word == "deff") {
            // The default font belongs to the parser, not to a group, so it outlives the group
            // that sets it.
            m_defaultFont = hasParameter ? int(std::clamp<qint64>(parameter, -1, 0xFFFF)) : -1;
        } else if (word == "uc") {
            // A count outside 0-16, or no count at all, means 1.
            state().fallbackLength = hasParameter && parameter >= 0 && parameter <= 16 ? int(parameter) : 1;
        } else if (word == "pard") {
            // This also resets inTable, so text after \pard without \intbl leaves a table through
            // place.
            paragraphState = ParagraphState();
        } else if (word == "qc") {
            paragraphState.alignment = Qt::AlignHCenter;
        } else if (word == "ql") {
            paragraphState.alignment = Qt::AlignLeft;
        } else if (word == "qr") {
            paragraphState.alignment = Qt::AlignRight;
        } else if (word == "qj") {
            paragraphState.alignment = Qt::AlignJustify;
        } else if (word == "li") {
            paragraphState.leftIndent = twips;
        } else if (word == "fi") {
            paragraphState.firstIndent = twips;
        } else if (word == "tqr" || word == "tqc" || word == "tqdec") {
            // The type waits for the next \tx, which uses it and then resets it to left.
            paragraphState.nextTabType = word == "tqr" ? QTextOption::RightTab
                : word == "tqc"                       ? QTextOption::CenterTab
                                                      : QTextOption::DelimiterTab;
        } else if (word == "tx") {
            // Positions are stored in pixels (\tx720 becomes 48), and negative ones become 0. The
            // '.' is the decimal mark used by a \tqdec stop.
            if (paragraphState.tabs.size() < MaxTableColumns)
                paragraphState.tabs.append(QTextOption::Tab(qMax(0, twips) / TwipsPerPixel, paragraphState.nextTabType,
                                                            QLatin1Char('.')));
            paragraphState.nextTabType = QTextOption::LeftTab;
        } else if (word == "sb") {
            // Negative spacing is taken as no spacing.
            paragraphState.spaceBefore = qMax(0, twips);
        } else if (word == "sa") {
            paragraphState.spaceAfter = qMax(0, twips);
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

    // The words that open or fill the font and colour tables, pictures and list numbers.
    bool destinationWord(QByteArrayView word, bool hasParameter, qint64 parameter)
    {
        // Handles words that set a destination or that belong to the group's current one. \shppict
        // makes its group take its parent's skipped flag, undoing a \* before it, so the picture
        // inside is shown while its \nonshppict alternative stays skipped. Any word inside the
        // font table, colour table or a picture is taken here, so \f there names an entry and
        // never changes the character font.
        GroupState& group = state();
        // Parameters here are clamped to 0-1000000000, so a negative one reads as 0.
        const qint64 value = hasParameter ? std::clamp<qint64>(parameter, 0, 1000000000) : 0;
        if (word == "fonttbl") {
            group.destination = Destination::FontTable;
        } else if (word == "colortbl") {
            group.destination = Destination::ColourTable;
            // A new colour table replaces any earlier one.
            m_colours.clear();
            m_colour = {};
        } else if (word == "pict") {
            group.destination = Destination::Picture;
            m_picture = Picture();
        } else if (word == "listtext") {
            group.destination = Destination::ListText;
            m_listText.clear();
        } else if (word == "shppict") {
            // The picture as meant to be shown; readers that know it take it, \* or not.
            group.skipped = m_groups.size() > 1 && m_groups[m_groups.size() - 2].skipped;
        } else if (group.destination == Destination::FontTable) {
            // \f opens the entry whose name the following text fills; \fcharset applies only while
            // an entry is open.
            if (word == "f")
                m_fontEntry = hasParameter ? int(std::clamp<qint64>(parameter, -1, 0xFFFF)) : -1;
            else if (word == "fcharset" && m_fontEntry >= 0)
                m_fonts[m_fontEntry].charset = int(value);
        } else if (group.destination == Destination::ColourTable) {
            // Components above 255 are capped. Any word in the table, known or not, marks the
            // entry as given, while an entry with no word before its ';' is the automatic colour.
            const int component = int(qMin<qint64>(value, 255));
            if (word == "red")
                m_colour.red = component;
            else if (word == "green")
                m_colour.green = component;
            else if (word == "blue")
                m_colour.blue = component;
            m_colour.given = true;
        } else if (group.destination == Destination::Picture) {
            // Only PNG and JPEG are loaded. The other kinds named here clear the format so the
            // picture is dropped, and without any kind word the format also stays empty.
            if (word == "pngblip")
                m_picture.format = "PNG";
            else if (word == "jpegblip")
                m_picture.format = "JPEG";
            else if (word == "wmetafile" || word == "emfblip" || word == "macpict" || word == "dibitmap"
                     || word == "wbitmap" || word == "pmmetafile")
                m_picture.format.clear();
            else if (word == "picw")
                m_picture.width = value;
            else if (word == "pich")
                m_picture.height = value;
            else if (word == "picwgoal")
                m_picture.goalWidth = value;
            else if (word == "pichgoal")
                m_picture.goalHeight = value;
            else if (word == "picscalex")
                m_picture.scaleX = value > 0 ? value : 100;
            else if (word == "picscaley")
                m_picture.scaleY = value > 0 ? value : 100;
        } else {
            // Not a destination word, so the caller goes on to the fallback count and the other
            // words.
            return false;
        }
        return true;
    }

    // \trowd starts a row's cell positions, \intbl marks a paragraph as in a cell, \cell and
    // \row end them.
    bool tableWord(QByteArrayView word, bool hasParameter, qint64 parameter)
    {
        // \trowd clears the edges so the next \cellx words describe the new row; a table already
        // built keeps its widths.
        if (word == "trowd") {
            m_cellEdges.clear();
        } else if (word == "cellx") {
            // Edges past MaxTableColumns are ignored.
            if (m_cellEdges.size() < MaxTableColumns)
                m_cellEdges.push_back(hasParameter ? int(std::clamp<qint64>(parameter, 0, 31680)) : 0);
        } else if (word == "intbl") {
            state().paragraph.inTable = true;
        } else if (word == "cell") {
            // Inside a skipped group the word is taken but does nothing.
            if (state().skipped)
                return true;
            state().paragraph.inTable = true;
            // If m_cellDone is still set, the previous \cell had nothing after it and the cursor
            // is still in that cell, so this place() steps into the empty current cell. The
            // place() that follows creates the table on the first \cell, or starts the new row
            // after a \row.
            if (m_cellDone)
                place(); // an empty cell before this one
            place();
            // The cell's text is written and its block formatted before m_cellDone makes the next
            // text move on to the next cell.
            flush();
            applyBlockFormat();
            m_blockInCell = false;
            m_cellDone = true;
        } else if (word == "row") {
            // With no table open, \row does nothing.
            if (state().skipped || !m_table)
                return true;
            flush();
            m_blockInCell = false;
            // The next text or \cell appends the new row through place.
            m_rowDone = true;
            m_cellDone = false;
        } else {
            return false;
        }
        return true;
    }

    // Puts the cursor where the next text belongs: into a new table, the next cell or row,
    // or after the table once a paragraph no longer lies in one.
    void place()
    {
        // For a table paragraph, this creates the table if there is none, else steps into the next
        // row or cell as the last \row or \cell asked. For any other paragraph, it steps past an
        // open table.
        if (state().paragraph.inTable) {
            if (!m_table) {
                flush();
                applyBlockFormat();
                // One column per \cellx, and at least one; the column widths are fixed from this
                // row's edges.
                const int columns = qMax<int>(1, int(m_cellEdges.size()));
                QTextTableFormat format;
                format.setBorder(1);
                format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                format.setBorderCollapse(true);
                format.setCellPadding(3);
                format.setCellSpacing(0);
                format.setColumnWidthConstraints(columnWidths(columns));
                // insertTable leaves the cursor in the first cell.
                m_table = m_cursor.insertTable(1, columns, format);
                m_row = 0;
                m_column = 0;
                m_rowDone = m_cellDone = false;
            } else if (m_rowDone) {
                flush();
                m_blockInCell = false;
                m_table->appendRows(1);
                ++m_row;
                m_column = 0;
                // A later row with more \cellx widens the table; a row with fewer keeps the
                // existing columns.
                if (int(m_cellEdges.size()) > m_table->columns())
                    m_table->appendColumns(int(m_cellEdges.size()) - m_table->columns());
                m_cursor = m_table->cellAt(m_row, 0).firstCursorPosition();
                m_rowDone = m_cellDone = false;
            } else if (m_cellDone) {
                flush();
                m_blockInCell = false;
                ++m_column;
                if (m_column >= m_table->columns()) {
                    // At the column cap the cursor stays in the last cell, and later cells of the
                    // row go into it.
                    if (m_table->columns() >= MaxTableColumns) {
                        m_column = m_table->columns() - 1;
                        m_cellDone = false;
                        return;
                    }
                    m_table->appendColumns(1);
                }
                m_cursor = m_table->cellAt(m_row, m_column).firstCursorPosition();
                m_cellDone = false;
            }
        } else if (m_table) {
            flush();
            m_blockInCell = false;
            // The table's last position is inside its last cell, so the next block is the one
            // after the table.
            m_cursor = m_table->lastCursorPosition();
            m_cursor.movePosition(QTextCursor::NextBlock);
            m_table = nullptr;
            m_rowDone = m_cellDone = false;
        }
    }

    // Each width is the step from the previous edge: edges 2880 and 5760 give two fixed 192-pixel
    // columns. An edge not past the one before, or a column without an edge, is variable, so edges
    // 2880, 1440, 4320 give 192 pixels, then a variable column, then 96 pixels.
    QList<QTextLength> columnWidths(int columns) const
    {
        QList<QTextLength> widths;
        int left = 0;
        for (int c = 0; c < columns; ++c) {
            const int right = c < int(m_cellEdges.size()) ? m_cellEdges[size_t(c)] : left;
            widths.append(right > left ? QTextLength(QTextLength::FixedLength, (right - left) / TwipsPerPixel)
                                       : QTextLength(QTextLength::VariableLength, 0));
            left = qMax(left, right);
        }
        return widths;
    }

    void insertPicture()
    {
        // Kinds other than PNG and JPEG, and pictures with no kind word, are dropped without a
        // trace.
        if (m_picture.format.isEmpty())
            return;
        // \bin bytes, when there are any, take the place of the hex text; an image that does not
        // load is dropped.
        const QByteArray data = m_picture.binary.isEmpty() ? QByteArray::fromHex(m_picture.hex) : m_picture.binary;
        QImage image;
        if (!image.loadFromData(data, m_picture.format.constData()))
            return;
        // The size is the goal in twips turned into pixels, or else the image's own size. It is
        // then scaled by the percentage and bounded to 1-10000 pixels. Example:
        // \picwgoal2880\picscalex50 gives 192 × 0.5 = 96 pixels.
        double width = m_picture.goalWidth > 0 ? m_picture.goalWidth / TwipsPerPixel : double(image.width());
        double height = m_picture.goalHeight > 0 ? m_picture.goalHeight / TwipsPerPixel : double(image.height());
        width = qBound(1.0, width * double(m_picture.scaleX) / 100.0, 10000.0);
        height = qBound(1.0, height * double(m_picture.scaleY) / 100.0, 10000.0);

        // The picture goes where text would: into the right table cell, after the pending run and
        // after any held paragraph mark.
        place();
        flush();
        openHeldBlock();
        // Each picture gets a new numbered resource name, so no two images share one.
        const QString name = QStringLiteral("rtf-picture-%1").arg(++m_pictures);
        m_document.addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat format;
        format.setName(name);
        format.setWidth(width);
        format.setHeight(height);
        m_cursor.insertImage(format);
    }

    // The characters after \uN stand in for it in older readers; each text character, \'hh
    // or control word counts as one, and a brace ends them.
    bool consumeFallback()
    {
        if (m_skipFallback <= 0)
            return false;
        --m_skipFallback;
        return true;
    }

    void text(const QString& characters)
    {
        // Fallback is counted before the skipped test, so characters of a skipped group can use it
        // up too.
        if (consumeFallback() || state().skipped)
            return;
        switch (state().destination) {
        case Destination::Text:
            break;
        case Destination::ListText:
            m_listText += characters;
            return;
        case Destination::FontTable:
            fontTableText(characters);
            return;
        case Destination::ColourTable:
            // Each ';' closes a colour entry; other characters in the table are ignored.
            if (characters.contains(QLatin1Char(';'))) {
                m_colours.push_back(m_colour.given ? QColor(m_colour.red, m_colour.green, m_colour.blue) : QColor());
                m_colour = {};
            }
            return;
        case Destination::Picture:
            return;
        }
        // For visible text the cursor is placed first, so the first text after \cell, \row or the
        // end of a table lands in the right cell or leaves the table.
        place();
        // A paragraph mark held in a cell becomes a paragraph now that more of the cell follows.
        if (m_blockInCell) {
            flush();
            openHeldBlock();
        }
        // A change of format ends the run: in "a{\b b}", 'a' is written before the bold 'b' joins
        // the pending text.
        if (!m_pending.isEmpty() && m_pendingFormat != state().character)
            flush();
        m_pendingFormat = state().character;
        m_pending += characters;
    }

    void fontTableText(const QString& characters)
    {
        // Text before any \f, or after an entry's ';', belongs to no font.
        if (m_fontEntry < 0)
            return;
        for (const QChar c : characters) {
            if (c == QLatin1Char(';')) {
                // The ';' ends the name, trims its blanks and closes the entry.
                m_fonts[m_fontEntry].name = m_fonts[m_fontEntry].name.trimmed();
                m_fontEntry = -1;
                return;
            }
            m_fonts[m_fontEntry].name += c;
        }
    }

    void paragraph()
    {
        if (consumeFallback() || state().skipped || state().destination != Destination::Text)
            return;
        // The ending paragraph gets its format before the next block starts, so each paragraph
        // keeps the state in force at its own mark.
        place();
        flush();
        applyBlockFormat();
        // The last paragraph mark of a cell (pandoc writes one) must not leave an empty line.
        if (m_table)
            m_blockInCell = true;
        else
            m_cursor.insertBlock();
    }

    // A paragraph mark held back in a cell becomes a paragraph once more of the cell follows.
    void openHeldBlock()
    {
        // Outside a table nothing is held, so only the flag is cleared.
        if (m_blockInCell && m_table)
            m_cursor.insertBlock();
        m_blockInCell = false;
    }

    void applyBlockFormat()
    {
        // Merges the current group's paragraph state into the cursor's block; this runs at each
        // paragraph mark, at each cell end and at the end of the document.
        const ParagraphState& paragraphState = state().paragraph;
        QTextBlockFormat format;
        format.setAlignment(paragraphState.alignment);
        format.setLeftMargin(qMax(0.0, paragraphState.leftIndent / TwipsPerPixel));
        format.setTextIndent(paragraphState.firstIndent / TwipsPerPixel);
        format.setTopMargin(paragraphState.spaceBefore / TwipsPerPixel);
        format.setBottomMargin(paragraphState.spaceAfter / TwipsPerPixel);
        // RTF measures tab stops from the page's margin, Qt from where the first line starts.
        // A hanging indent is a stop of its own, where a list item's text begins.
        QList<QTextOption::Tab> tabs;
        // Example: \li720\fi-360 gives a 48-pixel margin, a -24 first-line indent and a tab stop
        // at 24.
        if (format.textIndent() < 0)
            tabs.append(QTextOption::Tab(-format.textIndent(), QTextOption::LeftTab));
        for (QTextOption::Tab tab : paragraphState.tabs) {
            tab.position = qMax(0.0, tab.position - format.leftMargin() - format.textIndent());
            // A stop is kept only if it lies past the first stop. In the example above, a \tx720
            // comes to 48 - 48 + 24 = 24, falls on the hanging stop and is dropped. Without a
            // hanging indent the first \tx is kept, and later ones must lie past it.
            if (tabs.isEmpty() || tab.position > tabs.first().position)
                tabs.append(tab);
        }
        if (!tabs.isEmpty())
            format.setTabPositions(tabs);
        // The format is merged rather than set, so properties the block already carries and this
        // format does not name survive.
        m_cursor.mergeBlockFormat(format);
    }

    void flush()
    {
        if (m_pending.isEmpty())
            return;
        QTextCharFormat format;
        // Weight, italic and underline are set either way; size and colour are set only when
        // given.
        format.setFontWeight(m_pendingFormat.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(m_pendingFormat.italic);
        format.setFontUnderline(m_pendingFormat.underline);
        if (m_pendingFormat.halfPoints > 0)
            format.setFontPointSize(m_pendingFormat.halfPoints / 2.0);
        // An index past the table, or an entry that was automatic, leaves the foreground unset.
        if (m_pendingFormat.colour > 0 && m_pendingFormat.colour < int(m_colours.size())
            && m_colours[size_t(m_pendingFormat.colour)].isValid())
            format.setForeground(m_colours[size_t(m_pendingFormat.colour)]);
        m_cursor.insertText(m_pending, format);
        m_pending.clear();
    }

    // These are ASCII tests, so a byte above 0x7F is never a letter or digit of a control word.
    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

    // The colour being read; given tells an entry with colour words apart from an empty one.
    struct ColourEntry {
        int red = 0, green = 0, blue = 0;
        bool given = false;
    };

    QByteArrayView m_rtf;
    // The next byte to read; \bin and \'hh move it past their data.
    qsizetype m_pos = 0;
    QTextDocument& m_document;
    QTextCursor m_cursor;
    std::vector<GroupState> m_groups;
    QString m_pending;
    CharacterState m_pendingFormat;
    int m_skipFallback = 0;
    qsizetype m_groupsTooDeep = 0; // groups past MaxDepth share the state of the deepest

    // Font table entries by \f number; m_fontEntry is the entry being named, or -1 when none is
    // open.
    std::map<int, Font> m_fonts;
    int m_fontEntry = -1;
    int m_defaultFont = -1;
    std::vector<QColor> m_colours; // index 0 is the automatic colour
    ColourEntry m_colour;
    Picture m_picture;
    // Counts pictures to give them their resource names.
    int m_pictures = 0;
    // The list number gathered from \listtext, shown when its group closes.
    QString m_listText;

    // Non-null while the cursor is in a table; place sets it and clears it once a paragraph lies
    // outside the table.
    QTextTable* m_table = nullptr;
    std::vector<int> m_cellEdges; // the right edge of each cell of the row, in twips
    int m_row = 0, m_column = 0;
    // Set by \cell and \row and acted on at the next place(), which moves to the next cell or a
    // new row.
    bool m_cellDone = false, m_rowDone = false;
    // A paragraph mark in a cell, held back until more of the cell follows.
    bool m_blockInCell = false;
};

// Only the opening is checked, and case-sensitively; what follows may be anything.
bool looksLikeRtf(QByteArrayView rtf)
{
    return rtf.startsWith("{\\rtf");
}

} // namespace

// False leaves the document as it was. Otherwise the document is cleared and filled, and the
// answer is true however much of the text was understood.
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
    // A FIFO, a device or a file that never ends in the document's place must not freeze or
    // end the program: a regular file, whole and unchanged, of a bounded size.
    QString reason;
    // A file that is missing, not regular, larger than LargestDocument, unreadable or changing
    // while read gives false and leaves the document untouched; the reason is not passed on.
    const std::optional<QByteArray> rtf = FormatFiles::readRegularFile(path, LargestDocument, reason);
    if (!rtf)
        return false;
    // If memory runs out while the document is being built, the document is left empty rather than
    // half filled.
    try {
        return read(*rtf, document);
    } catch (const std::bad_alloc&) {
        document.clear();
        return false;
    }
}
