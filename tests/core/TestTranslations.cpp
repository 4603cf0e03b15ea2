#include "AdifImport.h"
#include "LanguageText.h"
#include "QtTranslation.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One string literal of a source as the compiler sees it: adjacent literals joined, escapes
// read, raw literals taken whole; comments, character literals and #include lines are no
// literals.
struct SourceLiteral {
    QString text;
    QString before; // the code just before it, to tell what the literal is handed to
    QString after;  // and just after it, to tell what it is joined to
    int line = 0;
    qsizetype start = 0; // where it begins in the source
};

QChar escaped(QChar c)
{
    return c == u'n' ? QChar(u'\n') : c == u'r' ? QChar(u'\r') : c == u't' ? QChar(u'\t') : c;
}

bool identifierCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The source with every literal's and comment's contents made blanks, so that what is left is
// code whose brackets can be counted; lengths and line breaks stay.
struct ScannedSource {
    QList<SourceLiteral> literals;
    QString code;
};

ScannedSource scan(const QString& source)
{
    ScannedSource scanned;
    scanned.code = source;
    const qsizetype n = source.size();
    qsizetype i = 0;
    const auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < std::min(to, n); ++k)
            if (scanned.code.at(k) != u'\n')
                scanned.code[k] = u' ';
    };
    const auto skipTo = [&](const QString& end) {
        const qsizetype at = source.indexOf(end, i);
        const qsizetype stop = at < 0 ? n : at + end.size();
        blank(i, stop);
        i = stop;
    };
    // A raw literal R"delim(...)delim", with or without an encoding prefix, starting at the quote.
    const auto rawLiteral = [&](qsizetype quote, QString* text) -> qsizetype {
        const qsizetype open = source.indexOf(u'(', quote);
        if (open < 0)
            return -1;
        const QString closing = u')' + source.mid(quote + 1, open - quote - 1) + u'"';
        const qsizetype close = source.indexOf(closing, open);
        if (close < 0)
            return -1;
        *text = source.mid(open + 1, close - open - 1);
        return close + closing.size();
    };
    while (i < n) {
        const QChar c = source.at(i);
        if (source.mid(i, 2) == QLatin1String("//") || (c == u'#' && (i == 0 || source.at(i - 1) == u'\n')
                                                       && source.mid(i, 8) == QLatin1String("#include"))) {
            skipTo(QStringLiteral("\n"));
        } else if (source.mid(i, 2) == QLatin1String("/*")) {
            skipTo(QStringLiteral("*/"));
        } else if (c == u'\'' && i > 0 && source.at(i - 1).isDigit()) {
            ++i; // a digit separator: 1'000
        } else if (c == u'\'') {
            const qsizetype from = i;
            for (++i; i < n && source.at(i) != u'\'' && source.at(i) != u'\n'; ++i)
                i += source.at(i) == u'\\';
            ++i;
            blank(from + 1, i - 1);
        } else if (c == u'"') {
            SourceLiteral literal;
            literal.start = i;
            literal.line = int(source.left(i).count(u'\n')) + 1;
            literal.before = scanned.code.mid(std::max<qsizetype>(0, i - 80), std::min<qsizetype>(i, 80));
            for (;;) {
                const qsizetype from = i;
                qsizetype prefix = i;
                while (prefix > 0 && identifierCharacter(source.at(prefix - 1)))
                    --prefix;
                const QString marker = source.mid(prefix, i - prefix);
                QString raw;
                const qsizetype rawEnd = marker.endsWith(u'R') && QStringList{"R", "u8R", "uR", "UR", "LR"}.contains(marker)
                    ? rawLiteral(i, &raw)
                    : -1;
                if (rawEnd >= 0) {
                    literal.text += raw;
                    i = rawEnd;
                } else {
                    for (++i; i < n && source.at(i) != u'"'; ++i) {
                        if (source.at(i) == u'\\' && i + 1 < n)
                            literal.text += escaped(source.at(++i));
                        else
                            literal.text += source.at(i);
                    }
                    ++i;
                }
                blank(from + 1, i - 1);
                qsizetype next = i;
                while (next < n && source.at(next).isSpace())
                    ++next;
                // The next literal may carry an encoding prefix of its own.
                qsizetype quote = next;
                while (quote < n && identifierCharacter(source.at(quote)) && quote - next < 3)
                    ++quote;
                const QString nextPrefix = source.mid(next, quote - next);
                if (quote >= n || source.at(quote) != u'"'
                    || !QStringList{"", "u8", "u", "U", "L", "R", "u8R", "uR", "UR", "LR"}.contains(nextPrefix))
                    break;
                blank(i, quote);
                i = quote;
            }
            literal.after = source.mid(i, 40);
            scanned.literals.append(literal);
        } else {
            ++i;
        }
    }
    return scanned;
}

QList<SourceLiteral> sourceLiterals(const QString& source)
{
    return scan(source).literals;
}

// The calls a literal stands in, innermost first: the name before each bracket that is still
// open where the literal stands, up to the start of its statement. A bracket without a name
// (a group, a braced list handed on) gives an empty name.
QStringList enclosingCalls(const QString& code, qsizetype at, QList<qsizetype>* opens = nullptr)
{
    QStringList calls;
    int depth = 0;
    for (qsizetype i = at - 1; i >= 0; --i) {
        const QChar c = code.at(i);
        if (c == u')' || c == u']' || (c == u'}' && depth > 0)) {
            ++depth;
        } else if (c == u'(' || c == u'[' || c == u'{') {
            if (depth > 0) {
                --depth;
                continue;
            }
            qsizetype end = i;
            while (end > 0 && code.at(end - 1).isSpace())
                --end;
            if (c == u'{') {
                // Only a braced list handed to a call goes on outwards.
                if (end == 0 || (code.at(end - 1) != u'(' && code.at(end - 1) != u','))
                    break;
                calls << QString();
                if (opens)
                    *opens << i;
                continue;
            }
            qsizetype begin = end;
            while (begin > 0 && identifierCharacter(code.at(begin - 1)))
                --begin;
            QString name = code.mid(begin, end - begin);
            // A variable made by a constructor: QLabel label("...").
            static const QRegularExpression declared(QStringLiteral("\\b(Q\\w+)\\s+$"));
            if (!name.isEmpty()) {
                const QRegularExpressionMatch type = declared.match(code.left(begin));
                if (type.hasMatch())
                    name = type.captured(1);
            }
            calls << name;
            if (opens)
                *opens << i;
        } else if (depth == 0 && (c == u';' || c == u'}')) {
            break;
        }
    }
    return calls;
}

// What only carries a text on: its wrappers and a group's brackets.
bool carriesTextOn(const QString& call)
{
    static const QSet<QString> wrappers = {
        QString(), QStringLiteral("QStringLiteral"), QStringLiteral("QLatin1String"), QStringLiteral("QLatin1StringView"),
        QStringLiteral("QString"), QStringLiteral("fromUtf8"), QStringLiteral("fromLatin1"), QStringLiteral("QStringView"),
        QStringLiteral("QStringList"), QStringLiteral("u8"), QStringLiteral("arg")};
    return wrappers.contains(call);
}

// The calls whose text the user reads: messages, captions, tooltips, status lines, a box's
// suffix and prefix, a bar's format, a list's items, and the widgets made with their caption.
bool showsItsText(const QString& call)
{
    static const QSet<QString> sinks = {
        QStringLiteral("setText"), QStringLiteral("setWindowTitle"), QStringLiteral("setToolTip"),
        QStringLiteral("setStatusTip"), QStringLiteral("setWhatsThis"), QStringLiteral("setPlaceholderText"),
        QStringLiteral("setTitle"), QStringLiteral("setLabelText"), QStringLiteral("setTabText"),
        QStringLiteral("setTabToolTip"), QStringLiteral("showMessage"), QStringLiteral("message"),
        QStringLiteral("warning"), QStringLiteral("information"), QStringLiteral("critical"), QStringLiteral("question"),
        QStringLiteral("about"), QStringLiteral("setSuffix"), QStringLiteral("setPrefix"), QStringLiteral("setFormat"),
        QStringLiteral("setSpecialValueText"), QStringLiteral("addItem"), QStringLiteral("addItems"),
        QStringLiteral("insertItem"), QStringLiteral("insertItems"), QStringLiteral("setItemText"),
        QStringLiteral("setHeaderLabels"), QStringLiteral("setHorizontalHeaderLabels"),
        QStringLiteral("setVerticalHeaderLabels"), QStringLiteral("addAction"), QStringLiteral("addMenu"),
        QStringLiteral("addTab"), QStringLiteral("insertTab"), QStringLiteral("setInformativeText"),
        QStringLiteral("setDetailedText"), QStringLiteral("setButtonText"), QStringLiteral("setAccessibleName"),
        QStringLiteral("setAccessibleDescription"), QStringLiteral("QPushButton"), QStringLiteral("QLabel"),
        QStringLiteral("QCheckBox"), QStringLiteral("QRadioButton"), QStringLiteral("QGroupBox"), QStringLiteral("QAction"),
        QStringLiteral("QMenu"), QStringLiteral("QToolButton"), QStringLiteral("QCommandLinkButton"),
        QStringLiteral("QTreeWidgetItem"), QStringLiteral("QListWidgetItem"), QStringLiteral("QTableWidgetItem"),
        QStringLiteral("QStandardItem")};
    return sinks.contains(call);
}

// The innermost call that does more than carry the text on; empty when the literal stands in none.
// argument: which of the call's arguments holds the literal, counted from 0.
QString receivingCall(const QString& code, qsizetype at, int* argument = nullptr)
{
    QList<qsizetype> opens;
    const QStringList calls = enclosingCalls(code, at, &opens);
    for (qsizetype k = 0; k < calls.size(); ++k) {
        if (carriesTextOn(calls.at(k)))
            continue;
        if (argument) {
            *argument = 0;
            int depth = 0;
            for (qsizetype i = opens.at(k) + 1; i < at; ++i) {
                const QChar c = code.at(i);
                depth += (c == u'(' || c == u'[' || c == u'{') - (c == u')' || c == u']' || c == u'}');
                *argument += depth == 0 && c == u',';
            }
        }
        return calls.at(k);
    }
    return {};
}

// The words of SQL, which no person reads.
const QRegularExpression& sqlWords()
{
    static const QRegularExpression sql(QStringLiteral(
        "\\b(SELECT|INSERT|UPDATE|DELETE|CREATE|FROM|WHERE|ORDER BY|IS NULL|IS NOT NULL|LIKE|COLLATE|PRAGMA|AND|OR|"
        "DROP|ATTACH|DETACH|LIMIT|OFFSET|BEGIN|ROLLBACK|COMMIT|RELEASE|SAVEPOINT)\\b"));
    return sql;
}

// Words in capitals, two or more in a row ("FILE NOT FOUND"), wherever they go: a shout is a
// message too. A list of codes (ten or more) and what goes to a mail server are none.
bool capitalsInARow(const SourceLiteral& literal)
{
    static const QRegularExpression capitals(QStringLiteral("^\\W*\\p{Lu}{2,}(\\s+\\p{Lu}{2,})+\\W*$"));
    static const QRegularExpression toAServer(QStringLiteral(
        "\\b(sendLine|command|send)\\s*\\(\\s*(\\b(QStringLiteral|QLatin1String|QByteArrayLiteral)\\s*\\()?$"));
    return literal.text.contains(capitals) && !literal.text.contains(sqlWords())
        && literal.text.split(u' ', Qt::SkipEmptyParts).size() < 10 && !literal.before.contains(toAServer);
}

// Style sheets, header lines of a mail ("Content-Type: ...") and lists of column names.
bool noWordsForAPerson(const QString& text)
{
    static const QRegularExpression styleSheet(QStringLiteral("^\\s*([\\w-]+\\s*:[^;{}]+;\\s*)+$|\\{[^}]*:[^}]*\\}"));
    static const QRegularExpression headerLine(QStringLiteral("^[A-Z][A-Za-z]*(-[A-Za-z]+)*: \\S"));
    static const QRegularExpression columnList(QStringLiteral("^[a-z_]+(, [a-z_]+)+$"));
    return text.contains(styleSheet) || text.contains(headerLine) || text.contains(columnList);
}

const QRegularExpression& dateFormat()
{
    static const QRegularExpression format(QStringLiteral("^[dMyHhmsAaPpzt0:./, -]+$"));
    return format;
}

// Whether a literal reads as words for a person once its placeholders and numbers are gone:
// two words in a row, one of them in lower case ("Imported %1 of %2 records", "Port 25 refused,
// use 587"), or one capitalised word that ends a sentence ("Saved."). SQL, date and time formats
// and upper-case codes are not.
bool readsAsWords(const QString& text)
{
    static const QRegularExpression words(QStringLiteral("(?=[\\p{L}']*\\p{Ll})[\\p{L}']{2,} [\\p{L}']{2,}"
                                                         "|[\\p{L}']{2,} (?=[\\p{L}']*\\p{Ll})[\\p{L}']{2,}"));
    static const QRegularExpression sentence(QStringLiteral("^\\s*\\p{Lu}\\p{Ll}+[.!?]\\s*$"));
    static const QRegularExpression placeholders(QStringLiteral("%(\\d+|n)"));
    static const QRegularExpression gaps(QStringLiteral("[\\d,;:()]*\\s[\\s\\d,;:()]*"));
    if (text.contains(dateFormat()) || noWordsForAPerson(text))
        return false;
    QString plain = text;
    plain.replace(placeholders, QStringLiteral(" "));
    plain.replace(gaps, QStringLiteral(" "));
    return (plain.contains(words) || text.contains(sentence)) && !plain.contains(sqlWords());
}

const QRegularExpression& wrapperOpen()
{
    static const QRegularExpression open(QStringLiteral("(\\b(QStringLiteral|QLatin1String|QLatin1StringView|QString|"
                                                        "QString::fromUtf8|QString::fromLatin1)\\s*\\()?"));
    return open;
}

// A piece of a sentence joined to others with "+", "+=" or QStringBuilder's "%": a literal with
// a word that begins or ends with a blank ("Cannot " + path, n + " QSOs", text += " QSOs").
bool joinedFragment(const SourceLiteral& literal)
{
    static const QRegularExpression word(QStringLiteral("\\p{L}{2,}"));
    static const QRegularExpression joinBefore(QStringLiteral("(\\+=?|%)\\s*") + wrapperOpen().pattern()
                                               + QStringLiteral("\\s*$"));
    static const QRegularExpression joinAfter(QStringLiteral("^\\s*\\)?\\s*(\\+|%(?!\\d))"));
    // SQL, protocol words in capitals and header names ("From: ") are no sentence.
    static const QRegularExpression lower(QStringLiteral("\\p{Ll}"));
    static const QRegularExpression headerName(QStringLiteral("^[A-Za-z-]+: ?$"));
    if (!literal.text.contains(word) || !literal.text.contains(lower) || literal.text.contains(headerName)
        || literal.text.contains(sqlWords()) || noWordsForAPerson(literal.text))
        return false;
    const bool blankStart = !literal.text.isEmpty() && literal.text.front().isSpace();
    const bool blankEnd = !literal.text.isEmpty() && literal.text.back().isSpace();
    return (blankStart && literal.before.contains(joinBefore)) || (blankEnd && literal.after.contains(joinAfter));
}

// A message made by filling placeholders: "Error: %1" with .arg(). A file name's pattern
// ("%1_%2.txt") holds no blank between words.
bool filledTemplate(const SourceLiteral& literal)
{
    static const QRegularExpression argAfter(QStringLiteral("^\\s*\\)?\\s*\\.arg\\s*\\("));
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    static const QRegularExpression spokenWord(QStringLiteral("(?=\\p{L}*\\p{Ll})\\p{L}{2,}[:,.!?]?\\s"));
    // A mail's header line is filled so too ("Subject: %1").
    static const QRegularExpression headerLine(
        QStringLiteral("^(From|To|Cc|Bcc|Subject|Date|Sender|[A-Z][a-z]+(-[A-Z][A-Za-z]*)+): "));
    return literal.after.contains(argAfter) && literal.text.contains(placeholder) && literal.text.contains(spokenWord)
        && !literal.text.contains(sqlWords()) && !literal.text.contains(headerLine);
}

// One word of a state kept for showing: a status or a caption set to "Connected", "OFFLINE".
bool stateWord(const SourceLiteral& literal)
{
    static const QRegularExpression oneWord(QStringLiteral("^\\p{Lu}(\\p{Ll}{2,}|\\p{Lu}{2,})$"));
    static const QRegularExpression keptFor(QStringLiteral("\\b(m_)?(status|state|caption|label|title|message|shown)\\w*\\s*=\\s*")
                                                + wrapperOpen().pattern() + QStringLiteral("\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return literal.text.contains(oneWord) && literal.before.contains(keptFor);
}

// A branch of a choice whose other branch is translated is shown as that one is:
// ok ? tr("Stored") : QStringLiteral("Failed").
bool untranslatedBranch(const QString& code, const SourceLiteral& literal)
{
    static const QRegularExpression branch(QStringLiteral("[?:]\\s*") + wrapperOpen().pattern() + QStringLiteral("\\s*$"));
    static const QRegularExpression word(QStringLiteral("\\p{L}{2,}"));
    if (!literal.before.contains(branch) || !literal.text.contains(word) || literal.text.contains(sqlWords())
        || noWordsForAPerson(literal.text))
        return false;
    qsizetype begin = code.lastIndexOf(u';', literal.start);
    begin = std::max({begin, code.lastIndexOf(u'{', literal.start), code.lastIndexOf(u'}', literal.start)});
    qsizetype end = code.indexOf(u';', literal.start);
    if (end < 0)
        end = code.size();
    if (const qsizetype block = code.indexOf(u'{', literal.start); block >= 0)
        end = std::min(end, block);
    static const QRegularExpression translated(QStringLiteral("\\b(tr|translate)\\s*\\("));
    return code.mid(begin + 1, end - begin - 1).contains(translated);
}

// The developer's log, which no user reads.
bool logged(const QString& before)
{
    static const QRegularExpression developerLog(QStringLiteral("\\bq(Warning|Debug|Info|Critical)\\s*\\(\\s*$"));
    return before.contains(developerLog);
}

// What lupdate took from one source: each text with the line of its call.
using Extraction = QList<QPair<int, QString>>;

// Whether lupdate took the literal for translation: the same text from a call that opens on the
// literal's line or a few lines above it.
bool extracted(const Extraction& extraction, const SourceLiteral& literal)
{
    for (const auto& [line, text] : extraction)
        if (text == literal.text && line <= literal.line && line >= literal.line - 6)
            return true;
    return false;
}

// A text marked with QT_TR_NOOP or QT_TRANSLATE_NOOP is only marked: handed on as it stands
// (to a QString, to a caption) it shows in English. Each use of a name that holds such texts
// outside tr() and translate() is one.
QList<SourceLiteral> markedTextsShownUntranslated(const ScannedSource& scanned)
{
    QList<SourceLiteral> found;
    static const QRegularExpression holder(QStringLiteral("\\b(\\w+)\\s*(\\[[^\\]]*\\])?\\s*=\\s*\\{?[^;]*?\\bQT_(TR|TRANSLATE)_N?_?NOOP3?\\s*\\("));
    QSet<QString> names;
    for (auto m = holder.globalMatch(scanned.code); m.hasNext();)
        names.insert(m.next().captured(1));
    for (const QString& name : std::as_const(names)) {
        const QRegularExpression use(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(name)));
        for (auto m = use.globalMatch(scanned.code); m.hasNext();) {
            const QRegularExpressionMatch at = m.next();
            const QStringList calls = enclosingCalls(scanned.code, at.capturedStart());
            if (calls.contains(QStringLiteral("tr")) || calls.contains(QStringLiteral("translate")))
                continue;
            const QString call = receivingCall(scanned.code, at.capturedStart());
            const bool wrapped = !calls.isEmpty() && (calls.first() == QLatin1String("fromUtf8")
                                                      || calls.first() == QLatin1String("fromLatin1")
                                                      || calls.first() == QLatin1String("QLatin1String")
                                                      || calls.first() == QLatin1String("QString"));
            if (wrapped || showsItsText(call)) {
                SourceLiteral shown;
                shown.text = name;
                shown.start = at.capturedStart();
                shown.line = int(scanned.code.left(shown.start).count(u'\n')) + 1;
                found << shown;
            }
        }
    }
    return found;
}

// The literals of a source that reach the user without translation: not taken by lupdate and
// reading as words, joined from pieces, filled as a message, a state kept for showing, a branch
// beside a translated one, or handed to a call that shows its text.
QList<SourceLiteral> untranslated(const QString& source, const Extraction& extraction)
{
    const ScannedSource scanned = scan(source);
    QList<SourceLiteral> found;
    static const QRegularExpression word(QStringLiteral("\\p{L}{2,}"));
    // Where each translating call takes its source text: before it the context, after it the
    // disambiguation and the count.
    static const QHash<QString, int> sourceArgument = {
        {QStringLiteral("tr"), 0}, {QStringLiteral("QT_TR_NOOP"), 0}, {QStringLiteral("QT_TR_N_NOOP"), 0},
        {QStringLiteral("translate"), 1}, {QStringLiteral("QT_TRANSLATE_NOOP"), 1},
        {QStringLiteral("QT_TRANSLATE_NOOP3"), 1}, {QStringLiteral("QT_TRANSLATE_N_NOOP"), 1}};
    for (const SourceLiteral& literal : scanned.literals) {
        if (extracted(extraction, literal) || logged(literal.before))
            continue;
        // A context and a disambiguation are no texts of their own; a source text that lupdate
        // did not take is one.
        int argument = -1;
        const QString call = receivingCall(scanned.code, literal.start, &argument);
        if (sourceArgument.contains(call) && argument != sourceArgument.value(call))
            continue;
        // What a value is compared with is not shown: TIPO_OM == QLatin1String("SWL").
        static const QRegularExpression comparedBefore(QStringLiteral("[=!]=\\s*") + wrapperOpen().pattern() + QStringLiteral("\\s*$"));
        static const QRegularExpression comparedAfter(QStringLiteral("^\\s*\\)?\\s*[=!]="));
        const bool compared = literal.before.contains(comparedBefore) || literal.after.contains(comparedAfter);
        const bool shown = showsItsText(call) && !compared && literal.text.contains(word)
            && !literal.text.contains(dateFormat());
        if (readsAsWords(literal.text) || joinedFragment(literal) || capitalsInARow(literal) || filledTemplate(literal)
            || stateWord(literal) || untranslatedBranch(scanned.code, literal) || shown)
            found.append(literal);
    }
    found << markedTextsShownUntranslated(scanned);
    return found;
}

// An element's text as a translation file holds it: characters, and control characters as
// <byte value="x0d"/>.
QString tsText(QXmlStreamReader& xml)
{
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == QLatin1String("byte")) {
            const QString value = xml.attributes().value(QLatin1String("value")).toString();
            text += QChar(value.startsWith(u'x') ? value.mid(1).toInt(nullptr, 16) : value.toInt());
        } else if (xml.isEndElement() && xml.name() != QLatin1String("byte"))
            break;
    }
    return text;
}

// Runs lupdate over the files, as tools/update-translations does, and gives what it took from
// each (by canonical path); error says why it could not run.
QHash<QString, Extraction> lupdateExtraction(const QStringList& files, QString* error)
{
    QHash<QString, Extraction> taken;
    QTemporaryDir work;
    if (!work.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return taken;
    }
    QFile list(work.filePath(QStringLiteral("inputs")));
    if (!list.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("the list of inputs cannot be written");
        return taken;
    }
    list.write(files.join(u'\n').toUtf8() + '\n');
    list.close();
    const QString ts = work.filePath(QStringLiteral("taken.ts"));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral("/usr/lib/qt6/bin/lupdate"),
                  {QStringLiteral("-locations"), QStringLiteral("absolute"), QStringLiteral("-no-ui-lines"),
                   QStringLiteral("-no-obsolete"), QStringLiteral("@") + list.fileName(), QStringLiteral("-ts"), ts});
    if (!lupdate.waitForFinished(120000) || lupdate.exitStatus() != QProcess::NormalExit || lupdate.exitCode() != 0) {
        *error = QStringLiteral("lupdate failed: ") + lupdate.errorString() + QString::fromUtf8(lupdate.readAll());
        return taken;
    }
    QFile file(ts);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("lupdate wrote no file");
        return taken;
    }
    QXmlStreamReader xml(&file);
    QList<QPair<QString, int>> locations;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("message")) {
            locations.clear();
        } else if (xml.name() == QLatin1String("location")) {
            const QString name = xml.attributes().value(QLatin1String("filename")).toString();
            locations << qMakePair(QFileInfo(QDir(work.path()).absoluteFilePath(name)).canonicalFilePath(),
                                   xml.attributes().value(QLatin1String("line")).toInt());
        } else if (xml.name() == QLatin1String("source")) {
            const QString text = tsText(xml);
            for (const auto& [path, line] : std::as_const(locations))
                taken[path] << qMakePair(line, text);
        }
    }
    if (xml.hasError())
        *error = QStringLiteral("lupdate's file does not read: ") + xml.errorString();
    return taken;
}

// A scratch source as a class of its own, so that lupdate places its tr() and Text::tr().
const QString ScratchHead = QStringLiteral("#include <QCoreApplication>\nstruct Text { Q_DECLARE_TR_FUNCTIONS(Scratch) };\n"
                                           "class Scratch : public QObject { Q_OBJECT\nvoid f() {\n");

// The literals of a scratch source that the check finds past the translations.
QStringList untranslatedInScratch(const QString& body, QString* error)
{
    QTemporaryDir work;
    const QString path = work.filePath(QStringLiteral("Scratch.cpp"));
    QFile file(path);
    if (!work.isValid() || !file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("the scratch source cannot be written");
        return {};
    }
    const QString source = ScratchHead + body + QStringLiteral("\n}\n};\n");
    file.write(source.toUtf8());
    file.close();
    const QHash<QString, Extraction> taken = lupdateExtraction({path}, error);
    QStringList texts;
    for (const SourceLiteral& literal : untranslated(source, taken.value(QFileInfo(path).canonicalFilePath())))
        texts << literal.text;
    return texts;
}

// The texts that stand as written in every language, from the list beside this test: one
// C-quoted text a line, "#" lines saying why.
QSet<QString> keptAsDesigned(QString* error)
{
    QFile file(QStringLiteral(KESTRELOG_SOURCE_DIR "/tests/core/texts-kept-as-designed.txt"));
    QSet<QString> kept;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.fileName() + QStringLiteral(" cannot be read");
        return kept;
    }
    int number = 0;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        ++number;
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QList<SourceLiteral> quoted = sourceLiterals(line);
        if (quoted.size() != 1 || !line.startsWith(u'"') || !line.endsWith(u'"')) {
            *error = QStringLiteral("line %1 of %2 is not one quoted text").arg(number).arg(file.fileName());
            return kept;
        }
        kept.insert(quoted.first().text);
    }
    return kept;
}

// The captions of the windows' layouts: every one is marked for no translator, as designed.
struct LayoutString {
    QString text;
    bool notr = false;
    bool styleSheet = false;
    bool format = false; // a date's display format, an input mask
    QString form; // the layout's class, the context uic translates its strings in
    QString where;
};

QList<LayoutString> layoutStrings()
{
    QList<LayoutString> found;
    static const QRegularExpression string(
        QStringLiteral("<(?:property|attribute) name=\"(\\w+)\">\\s*<string( notr=\"true\")?>([^<]*)</string>"));
    static const QRegularExpression formClass(QStringLiteral("<class>(\\w+)</class>"));
    QDirIterator layouts(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/layouts"), {QStringLiteral("*.ui")},
                         QDir::Files);
    while (layouts.hasNext()) {
        QFile file(layouts.next());
        if (!file.open(QIODevice::ReadOnly))
            return {{QString(), false, false, false, QString(), file.fileName() + QStringLiteral(": cannot be read")}};
        const QString text = QString::fromUtf8(file.readAll());
        const QString form = formClass.match(text).captured(1);
        for (auto match = string.globalMatch(text); match.hasNext();) {
            const auto m = match.next();
            QString caption = m.captured(3);
            caption.replace(QLatin1String("&lt;"), QLatin1String("<"))
                .replace(QLatin1String("&gt;"), QLatin1String(">"))
                .replace(QLatin1String("&quot;"), QLatin1String("\""))
                .replace(QLatin1String("&apos;"), QLatin1String("'"))
                .replace(QLatin1String("&amp;"), QLatin1String("&"));
            found.append({caption, !m.captured(2).isEmpty(), m.captured(1) == QLatin1String("styleSheet"),
                          m.captured(1) == QLatin1String("displayFormat") || m.captured(1) == QLatin1String("inputMask"), form,
                          QStringLiteral("%1:%2").arg(QFileInfo(file.fileName()).fileName())
                              .arg(text.left(m.capturedStart()).count(u'\n') + 1)});
        }
    }
    return found;
}

QString translated(const char* context, const char* source, int n = -1)
{
    return QCoreApplication::translate(context, source, nullptr, n);
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SetLanguageBase(LanguageBaseEnglish); }
    void sourcesShowNoTextPastTheTranslations();
    void layoutsAskNoTranslator();
    void checkCatchesEveryShape_data();
    void checkCatchesEveryShape();
    void checkLeavesOtherStrings_data();
    void checkLeavesOtherStrings();
    void literalsOfASource_data();
    void literalsOfASource();
    void pluralsInEveryLanguage_data();
    void pluralsInEveryLanguage();
    void everyCountInEveryLanguage_data();
    void everyCountInEveryLanguage();
    void countsGoThroughPluralForms();
    void twoPlaceholders_data();
    void twoPlaceholders();
    void languageChangeReachesTheNextMessage();
    void layersBelowFollowTheLanguage();
};

// Every text of the sources that reads as words, is joined from pieces or is handed to a
// message, a caption or a tooltip goes through Qt's translation, or stands on the list of
// texts kept as designed in every language (the award manager's Italian, captions and titles
// that stay, document contents). A new message written without tr() fails here.
void TestTranslations::sourcesShowNoTextPastTheTranslations()
{
    QString error;
    const QSet<QString> kept = keptAsDesigned(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString root = QStringLiteral(KESTRELOG_SOURCE_DIR "/src");
    QDirIterator sources(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
    QStringList files;
    while (sources.hasNext())
        files << QFileInfo(sources.next()).canonicalFilePath();
    files.sort();
    QVERIFY(files.size() > 100);
    // What lupdate takes is what the translations hold: the positive side is its own reading.
    const QHash<QString, Extraction> taken = lupdateExtraction(files, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(taken.size() > 50);
    QStringList bypassing;
    QSet<QString> keptInUse;
    for (const QString& path : std::as_const(files)) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString name = path.mid(QFileInfo(root).canonicalFilePath().size() + 1);
        for (const SourceLiteral& literal : untranslated(QString::fromUtf8(file.readAll()), taken.value(path))) {
            if (kept.contains(literal.text))
                keptInUse.insert(literal.text);
            else
                bypassing << QStringLiteral("%1:%2: %3").arg(name).arg(literal.line).arg(literal.text);
        }
    }
    for (const LayoutString& caption : layoutStrings()) {
        if (kept.contains(caption.text))
            keptInUse.insert(caption.text);
    }
    for (const QString& text : std::as_const(bypassing))
        qWarning("shown without tr(), and not kept as designed: %s", qPrintable(text));
    QVERIFY2(bypassing.isEmpty(), qPrintable(QStringLiteral("%1 texts past the translations, listed above")
                                                 .arg(bypassing.size())));
    // A kept text that no source holds any more goes from the list, so it cannot excuse a new one.
    QStringList stale;
    for (const QString& text : kept) {
        if (!keptInUse.contains(text))
            stale << text;
    }
    for (const QString& text : std::as_const(stale))
        qWarning("kept as designed, but in no source: %s", qPrintable(text));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("%1 kept texts in no source, listed above").arg(stale.size())));
}

// The layouts' captions are the designed ones (the numbered texts replace them at run time, or
// they stay as designed): each is marked for no translator, and each that reads as words is on
// the list. Their style sheets stay unmarked, so that uic applies them once the window is
// assembled; no string of a layout is a message of its form's translations, so none is
// translated by chance.
void TestTranslations::layoutsAskNoTranslator()
{
    QString error;
    const QSet<QString> kept = keptAsDesigned(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QList<LayoutString> captions = layoutStrings();
    QVERIFY(captions.size() > 100);
    SetLanguageBase(LanguageBaseGerman);
    // A caption of one word is a designed text too ("ZipCode", "Rules").
    static const QRegularExpression wordLike(QStringLiteral("(?=\\p{L}*\\p{Ll})\\p{L}{2,}"));
    QStringList wrong;
    for (const LayoutString& caption : captions) {
        if (!caption.notr && !caption.styleSheet)
            wrong << caption.where + QStringLiteral(": not marked notr: ") + caption.text;
        else if (!caption.styleSheet && !caption.format && caption.text.contains(wordLike) && !kept.contains(caption.text))
            wrong << caption.where + QStringLiteral(": not on the list of texts kept as designed: ") + caption.text;
        if (!caption.notr && !caption.text.isEmpty()
            && QCoreApplication::translate(qPrintable(caption.form), qPrintable(caption.text)) != caption.text)
            wrong << caption.where + QStringLiteral(": translated as a message of ") + caption.form + QStringLiteral(": ")
                      + caption.text;
    }
    for (const QString& line : std::as_const(wrong))
        qWarning("%s", qPrintable(line));
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 layout captions, listed above").arg(wrong.size())));
}

// Scratch sources, each with one text that reaches the user without tr(): the check finds it,
// and finds nothing once the same text goes through tr().
void TestTranslations::checkCatchesEveryShape_data()
{
    QTest::addColumn<QString>("bypassing");
    QTest::addColumn<QString>("translated");
    QTest::newRow("a sentence") << "box.setText(\"The log is empty.\");" << "box.setText(tr(\"The log is empty.\"));";
    QTest::newRow("two placeholders") << "m = QString(\"Imported %1 of %2 records\").arg(a, b);"
                                      << "m = tr(\"Imported %1 of %2 records\").arg(a, b);";
    QTest::newRow("numbers between the words") << "fail(QStringLiteral(\"Port 25 refused, use 587\"));"
                                               << "fail(Text::tr(\"Port 25 refused, use 587\"));";
    QTest::newRow("one word") << "status->showMessage(\"Saved.\");" << "status->showMessage(tr(\"Saved.\"));";
    QTest::newRow("capitals") << "label->setText(QStringLiteral(\"FILE NOT FOUND\"));"
                              << "label->setText(tr(\"FILE NOT FOUND\"));";
    QTest::newRow("capitals kept aside") << "m_status = QStringLiteral(\"FILE NOT FOUND\");"
                                         << "m_status = tr(\"FILE NOT FOUND\");";
    QTest::newRow("joined around a value") << "return \"Cannot \" + path + \" (missing)\";"
                                           << "return tr(\"Cannot open %1 (missing)\").arg(path);";
    QTest::newRow("a count joined") << "text = QString::number(n) + \" QSOs\";"
                                    << "text = tr(\"%n QSOs\", nullptr, n);";
    QTest::newRow("a widget's constructor") << "auto* b = new QPushButton(QStringLiteral(\"Cancel\"));"
                                            << "auto* b = new QPushButton(tr(\"Cancel\"));";
    QTest::newRow("a widget made on the stack") << "QCheckBox box(QStringLiteral(\"Print\"), this);"
                                                << "QCheckBox box(tr(\"Print\"), this);";
    QTest::newRow("a box's suffix") << "spin->setSuffix(QStringLiteral(\" seconds\"));"
                                    << "spin->setSuffix(tr(\" seconds\"));";
    QTest::newRow("a box's prefix") << "spin->setPrefix(QStringLiteral(\"Every \"));"
                                    << "spin->setPrefix(tr(\"Every \"));";
    QTest::newRow("a bar's format") << "bar->setFormat(QStringLiteral(\"%v of %m\"));"
                                    << "bar->setFormat(tr(\"%v of %m\"));";
    QTest::newRow("a list's items") << "combo->addItems({QStringLiteral(\"Worked\"), QStringLiteral(\"Confirmed\")});"
                                    << "combo->addItems({tr(\"Worked\"), tr(\"Confirmed\")});";
    QTest::newRow("the second branch of a choice")
        << "label->setText(ok ? tr(\"Stored\") : QStringLiteral(\"Failed\"));"
        << "label->setText(ok ? tr(\"Stored\") : tr(\"Failed\"));";
    QTest::newRow("a choice kept aside") << "const QString t = ok ? tr(\"Stored\") : QStringLiteral(\"Failed\");"
                                         << "const QString t = ok ? tr(\"Stored\") : tr(\"Failed\");";
    QTest::newRow("joined with +=") << "text += QStringLiteral(\" records\");" << "text += tr(\" records\");";
    QTest::newRow("joined with QStringBuilder") << "text = number % QStringLiteral(\" records\");"
                                                << "text = tr(\"%1 records\").arg(number);";
    QTest::newRow("a message filled") << "fail(QStringLiteral(\"Error: %1\").arg(e));"
                                      << "fail(tr(\"Error: %1\").arg(e));";
    QTest::newRow("a state in capitals") << "m_state = QStringLiteral(\"CONNECTED\");"
                                         << "m_state = tr(\"CONNECTED\");";
    QTest::newRow("a capitalised state") << "m_status = QStringLiteral(\"Disconnected\");"
                                         << "m_status = tr(\"Disconnected\");";
    QTest::newRow("a marked text shown as it stands")
        << "static const char* const names[] = {QT_TR_NOOP(\"Hunter\"), QT_TR_NOOP(\"Listener\")};\n"
           "label->setText(QString::fromUtf8(names[0]));"
        << "static const char* const names[] = {QT_TR_NOOP(\"Hunter\"), QT_TR_NOOP(\"Listener\")};\n"
           "label->setText(tr(names[0]));";
    QTest::newRow("a raw literal before it")
        << "const QString pattern = QStringLiteral(R\"x(^(\\d+)\"\\s*$)x\");\nbox.setText(\"The log is empty.\");"
        << "const QString pattern = QStringLiteral(R\"x(^(\\d+)\"\\s*$)x\");\nbox.setText(tr(\"The log is empty.\"));";
    QTest::newRow("a raw literal that reads as words") << "box.setText(QStringLiteral(R\"(The \"log\" is empty.)\"));"
                                                       << "box.setText(tr(R\"(The \"log\" is empty.)\"));";
    QTest::newRow("a translation that lupdate cannot take")
        << "box.setText(QCoreApplication::translate(context, \"The log is empty.\"));"
        << "box.setText(QCoreApplication::translate(\"Scratch\", \"The log is empty.\"));";
}

void TestTranslations::checkCatchesEveryShape()
{
    QFETCH(QString, bypassing);
    QFETCH(QString, translated);
    QString error;
    QVERIFY2(!untranslatedInScratch(bypassing, &error).isEmpty(), qPrintable(bypassing));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QStringList left = untranslatedInScratch(translated, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(left.isEmpty(), qPrintable(translated + QStringLiteral(": ") + left.join(QStringLiteral(" | "))));
}

// What is no text for the user stays out: SQL, formats, protocol words, keys, a disambiguation.
void TestTranslations::checkLeavesOtherStrings_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("SQL") << "q.prepare(\"SELECT id FROM tabellauser WHERE call_om = ?\");";
    QTest::newRow("a date format") << "d.toString(\"yyyy-MM-dd HH:mm:ss\");";
    QTest::newRow("a time edit's format") << "edit->setDisplayFormat(QStringLiteral(\"HH:mm\"));";
    QTest::newRow("a protocol word") << "send(\"AUTH LOGIN\");";
    QTest::newRow("a setting's key") << "settings.value(\"Cluster/Host\");";
    QTest::newRow("a settings value in a choice") << "set(k, on ? QStringLiteral(\"True\") : QStringLiteral(\"False\"));";
    QTest::newRow("a file name's pattern") << "name = QStringLiteral(\"%1_%2.txt\").arg(call, ref);";
    QTest::newRow("a disambiguation") << "t = tr(\"Open\", \"the file menu's command\");";
    QTest::newRow("a raw pattern") << "static const QRegularExpression re(QStringLiteral(R\"(^(\\d{1,2})[/.](\\d{4})$)\"));";
    QTest::newRow("a key kept in a member") << "m_key = QStringLiteral(\"Settings\");";
    QTest::newRow("a value compared in a caption's choice")
        << "b->setText(type == QLatin1String(\"SWL\") ? tr(\"Listener\") : tr(\"Hunter\"));";
    QTest::newRow("SQL in a choice beside a message")
        << "if (prepare(whole ? \"PRAGMA integrity_check\" : \"PRAGMA quick_check\")) { fail(tr(\"No check\")); }";
    QTest::newRow("a mail header's piece streamed") << "head << QStringLiteral(\"\\tboundary=\\\"\") + boundary;";
}

void TestTranslations::checkLeavesOtherStrings()
{
    QFETCH(QString, source);
    QString error;
    const QStringList found = untranslatedInScratch(source, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral(" | "))));
}

void TestTranslations::literalsOfASource_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("joined and escaped") << "f(\"A \\\"b\\\"\"\n  \" c\\r\");" << QStringList{"A \"b\" c\r"};
    QTest::newRow("comments and characters are none")
        << "// \"no\"\n/* \"none\" */ char q = '\"'; g(\"yes\");" << QStringList{"yes"};
    QTest::newRow("includes are none") << "#include \"Own Text.h\"\nx = \"it\";" << QStringList{"it"};
    QTest::newRow("a raw literal holds quotes and lines")
        << "a(R\"x(one \"two\"\n)\" three)x\");\nb(\"four\");" << QStringList{"one \"two\"\n)\" three", "four"};
    QTest::newRow("a digit separator is no character") << "n = 1'000; s = \"it\";" << QStringList{"it"};
    QTest::newRow("prefixed pieces joined") << "s = u8\"one \" u\"two\";" << QStringList{"one two"};
}

void TestTranslations::literalsOfASource()
{
    QFETCH(QString, source);
    QFETCH(QStringList, texts);
    QStringList found;
    for (const SourceLiteral& literal : sourceLiterals(source))
        found << literal.text;
    QCOMPARE(found, texts);
}

// Each language's own plural forms, through the message the program shows after an import.
void TestTranslations::pluralsInEveryLanguage_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("two");
    QTest::newRow("english") << LanguageBaseEnglish << "1 record not stored" << "2 records not stored";
    QTest::newRow("italian") << LanguageBaseItalian << "1 record non salvato" << "2 record non salvati";
    QTest::newRow("french") << LanguageBaseFrench << "1 enregistrement non sauvegardé"
                            << "2 enregistrements non sauvegardés";
    QTest::newRow("spanish") << LanguageBaseSpanish << "1 registro no guardado" << "2 registros no guardados";
    QTest::newRow("german") << LanguageBaseGerman << "1 Datensatz nicht gespeichert" << "2 Datensätze nicht gespeichert";
}

void TestTranslations::pluralsInEveryLanguage()
{
    QFETCH(int, base);
    QFETCH(QString, one);
    QFETCH(QString, two);
    SetLanguageBase(base);
    ImportResult result;
    result.stored = 4;
    result.skipped = 1;
    QCOMPARE(ImportMessage(result).section(u'\r', 1), one);
    result.skipped = 2;
    QCOMPARE(ImportMessage(result).section(u'\r', 1), two);
    // French counts 0 as one, the others as many.
    QCOMPARE(translated("AdifImport", "%n records not stored", 0),
             base == LanguageBaseFrench ? QStringLiteral("0 enregistrement non sauvegardé")
                                        : QString(two).replace(u'2', u'0'));
}

namespace {

// One counted message of a translation file: its forms, singular first.
struct CountedMessage {
    QString context, source, comment;
    QStringList forms;
};

QList<CountedMessage> countedMessages(const QString& language, QString* error)
{
    QFile file(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/translations/kestrelog_%1.ts").arg(language));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.fileName() + QStringLiteral(" cannot be read");
        return {};
    }
    QList<CountedMessage> found;
    QXmlStreamReader xml(&file);
    QString context;
    CountedMessage message;
    bool counted = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("name"))
                context = tsText(xml);
            else if (xml.name() == QLatin1String("message")) {
                message = {context, {}, {}, {}};
                counted = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            } else if (xml.name() == QLatin1String("source"))
                message.source = tsText(xml);
            else if (xml.name() == QLatin1String("comment"))
                message.comment = tsText(xml);
            else if (xml.name() == QLatin1String("numerusform"))
                message.forms << tsText(xml);
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message") && counted) {
            found << message;
        }
    }
    if (xml.hasError())
        *error = file.fileName() + QStringLiteral(": ") + xml.errorString();
    return found;
}

} // namespace

// Every counted message in every language, at the counts where the five languages' forms part:
// one form for 1 (French: for 0 and 1 too), the other for the rest, each showing the count.
void TestTranslations::everyCountInEveryLanguage_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QStringList>("forms");
    const QList<QPair<int, QString>> languages = {{LanguageBaseEnglish, QStringLiteral("en")},
                                                  {LanguageBaseItalian, QStringLiteral("it")},
                                                  {LanguageBaseFrench, QStringLiteral("fr")},
                                                  {LanguageBaseSpanish, QStringLiteral("es")},
                                                  {LanguageBaseGerman, QStringLiteral("de")}};
    int rows = 0;
    for (const auto& [base, language] : languages) {
        QString error;
        const QList<CountedMessage> messages = countedMessages(language, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const CountedMessage& message : messages) {
            QTest::newRow(qPrintable(language + QStringLiteral(": ") + message.context + QStringLiteral(": ")
                                     + message.source.left(60)))
                << base << message.context << message.source << message.comment << message.forms;
            ++rows;
        }
    }
    // Each of the five files holds the same counted messages, at least those of the imports,
    // the exports, the QSL queue, the converter and the credit import.
    QVERIFY(rows >= 5 * 14);
}

void TestTranslations::everyCountInEveryLanguage()
{
    QFETCH(int, base);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, comment);
    QFETCH(QStringList, forms);
    QCOMPARE(forms.size(), 2);
    for (const QString& form : std::as_const(forms))
        QVERIFY2(form.contains(QLatin1String("%n")), qPrintable(form));
    SetLanguageBase(base);
    const QByteArray contextBytes = context.toUtf8(), sourceBytes = source.toUtf8(), commentBytes = comment.toUtf8();
    for (int n : {0, 1, 2, 5, 21}) {
        const bool one = base == LanguageBaseFrench ? n <= 1 : n == 1;
        QCOMPARE(QCoreApplication::translate(contextBytes.constData(), sourceBytes.constData(),
                                             comment.isEmpty() ? nullptr : commentBytes.constData(), n),
                 QString(forms.at(one ? 0 : 1)).replace(QLatin1String("%n"), QString::number(n)));
    }
}

// No message of the sources shows a count before the counted words ("%1 records", "%1 bytes")
// but one that takes its language's plural forms: it would read wrong at 1 in every language.
void TestTranslations::countsGoThroughPluralForms()
{
    QString error;
    static const QRegularExpression counted(QStringLiteral(
        "%\\d+ (more |older |new |other )?(QSOs|records|cells|values|lines|rows|columns|files|references|credits|spots|labels|"
        "calls|texts|entries|items|abbeys|messages|bytes|characters|times|parameters)\\b"));
    QFile file(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/translations/kestrelog_it.ts"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList wrong;
    bool plural = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("message")) {
            plural = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (xml.isStartElement() && xml.name() == QLatin1String("source")) {
            const QString source = tsText(xml);
            if (!plural && source.contains(counted))
                wrong << source;
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

void TestTranslations::twoPlaceholders_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("counted");
    QTest::addColumn<QString>("column");
    QTest::newRow("english") << LanguageBaseEnglish << "3 records not stored\r1 of them could not be written"
                             << "The column \"nome\" of the table \"tabellaabbazie\" is declared \"BLOB\", where the "
                                "program declares it \"TEXT\".";
    QTest::newRow("italian") << LanguageBaseItalian << "3 record non salvati\r1 di essi non è stato scritto"
                             << "La colonna \"nome\" della tabella \"tabellaabbazie\" è dichiarata \"BLOB\", mentre il "
                                "programma la dichiara \"TEXT\".";
    QTest::newRow("french") << LanguageBaseFrench << "3 enregistrements non sauvegardés\r1 d'entre eux n'a pas pu être écrit"
                            << "La colonne « nome » de la table « tabellaabbazie » est déclarée « BLOB », là où le "
                               "programme la déclare « TEXT ».";
    QTest::newRow("spanish") << LanguageBaseSpanish << "3 registros no guardados\r1 de ellos no se pudo escribir"
                             << "La columna \"nome\" de la tabla \"tabellaabbazie\" está declarada \"BLOB\", mientras "
                                "que el programa la declara \"TEXT\".";
    QTest::newRow("german") << LanguageBaseGerman << "3 Datensätze nicht gespeichert\r1 davon konnte nicht geschrieben werden"
                            << "Die Spalte „nome“ der Tabelle „tabellaabbazie“ ist als „BLOB“ deklariert, das Programm "
                               "deklariert sie als „TEXT“.";
}

// Two counts in two sentences, each agreeing with its own count, and a message whose
// placeholders stand in another order in the language: each language puts them where its
// sentence has them.
void TestTranslations::twoPlaceholders()
{
    QFETCH(int, base);
    QFETCH(QString, counted);
    QFETCH(QString, column);
    SetLanguageBase(base);
    ImportResult result;
    result.skipped = 2;
    result.failed = 1;
    QCOMPARE(ImportMessage(result).section(u'\r', 1), counted);
    QCOMPARE(translated("DatabaseLayout", "The column \"%2\" of the table \"%1\" is declared \"%3\", where the program "
                                          "declares it \"%4\".")
                 .arg(QStringLiteral("tabellaabbazie"), QStringLiteral("nome"), QStringLiteral("BLOB"),
                      QStringLiteral("TEXT")),
             column);
}

// The language chosen in the profile reaches the next message at once, and English comes back.
void TestTranslations::languageChangeReachesTheNextMessage()
{
    ImportResult result;
    result.skipped = 1;
    SetLanguageBase(LanguageBaseGerman);
    QCOMPARE(OwnTranslationInForce(), QStringLiteral("de"));
    QCOMPARE(ImportMessage(result).section(u'\r', 1), QStringLiteral("1 Datensatz nicht gespeichert"));
    SetLanguageBase(LanguageBaseItalian);
    QCOMPARE(OwnTranslationInForce(), QStringLiteral("it"));
    QCOMPARE(ImportMessage(result).section(u'\r', 1), QStringLiteral("1 record non salvato"));
    SetLanguageBase(LanguageBaseEnglish);
    QCOMPARE(OwnTranslationInForce(), QStringLiteral("en"));
    QCOMPARE(ImportMessage(result).section(u'\r', 1), QStringLiteral("1 record not stored"));
}

// What the layers below the program tell the user is in the user's language too.
void TestTranslations::layersBelowFollowTheLanguage()
{
    SetLanguageBase(LanguageBaseGerman);
    const TextReadResult read = TextFile::readAll(QStringLiteral("/no/such/folder/log.adi"));
    QVERIFY2(read.error.startsWith(QStringLiteral("\"/no/such/folder/log.adi\" kann nicht gelesen werden: ")),
             qPrintable(read.error));
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "TestTranslations.moc"
