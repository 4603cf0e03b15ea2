#include "ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// The guide is made from its source by LibreOffice (tools/make-user-guide); the test needs
// only the committed result.

namespace {

const QString Committed = QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/Kestrelog-user-guide.doc");
const QString CommittedPdf = QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/Kestrelog-user-guide.pdf");
const QString Source = QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/guide/user-guide.html");

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Word 97 keeps the body's text as UTF-16LE, or as 8-bit text when every character fits.
bool holdsText(const QByteArray& document, const QString& text)
{
    const QByteArray wide(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return document.contains(wide) || document.contains(text.toLatin1());
}

// The text of a PDF as poppler's pdftotext reads it, its lines joined by blanks.
QString pdfText(const QString& path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return {};
    return QString::fromUtf8(reader.readAllStandardOutput()).simplified();
}

} // namespace

class TestShippedGuide : public QObject {
    Q_OBJECT
private slots:
    void committedGuideIsAWordDocumentOfItsSource_data();
    void committedGuideIsAWordDocumentOfItsSource();
    void committedPdfIsOfTheSameSource();
    void installationListsIt();
    void namesOnlyTheProgramsOwnTexts();
};

void TestShippedGuide::committedGuideIsAWordDocumentOfItsSource_data()
{
    QTest::addColumn<QString>("heading");
    // Headings of the source, so a guide made from an older source shows.
    const QString source = QString::fromUtf8(contents(Source));
    QVERIFY(!source.isEmpty());
    static const QRegularExpression heading(QStringLiteral("<h2>([^<]+)</h2>"));
    for (auto match = heading.globalMatch(source); match.hasNext();) {
        const QString text = match.next().captured(1);
        QTest::newRow(qPrintable(text)) << text;
    }
}

void TestShippedGuide::committedGuideIsAWordDocumentOfItsSource()
{
    QFETCH(QString, heading);
    const QByteArray document = contents(Committed);
    // The signature of an OLE compound file, which a Word 97 document is.
    QVERIFY(document.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")));
    QVERIFY2(holdsText(document, heading), qPrintable(heading));
}

// For a desktop without a program for .doc files; made by the same tool from the same source.
void TestShippedGuide::committedPdfIsOfTheSameSource()
{
    QVERIFY(contents(CommittedPdf).startsWith("%PDF-"));
    const QString text = pdfText(CommittedPdf);
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    const QString source = QString::fromUtf8(contents(Source));
    static const QRegularExpression heading(QStringLiteral("<h2>([^<]+)</h2>"));
    QStringList missing;
    for (auto match = heading.globalMatch(source); match.hasNext();) {
        const QString title = match.next().captured(1);
        if (!text.contains(title))
            missing << title;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

void TestShippedGuide::installationListsIt()
{
    const QString modules = QStringLiteral(KESTRELOG_INSTALL_DIR "/") + QLatin1String(ProgramFolder::Modules);
    // As the Forms button's dialog lists the documentation files.
    QVERIFY(QDir(modules).entryList({QStringLiteral("*.doc")}, QDir::Files).contains("Kestrelog-user-guide.doc"));
    QVERIFY(QDir(modules).entryList({QStringLiteral("*.pdf")}, QDir::Files).contains("Kestrelog-user-guide.pdf"));
    QCOMPARE(contents(modules + QStringLiteral("/Kestrelog-user-guide.doc")), contents(Committed));
    QCOMPARE(contents(modules + QStringLiteral("/Kestrelog-user-guide.pdf")), contents(CommittedPdf));
}

// Every caption the guide names (in bold, or in italics for the award's Italian ones) is a text the
// program shows: a window layout's, a language text in any language, or a text of the sources.
void TestShippedGuide::namesOnlyTheProgramsOwnTexts()
{
    const auto plain = [](QString text) {
        return text.replace(QLatin1String("&gt;"), QLatin1String(">")).replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&amp;"), QLatin1String("&"))
            .simplified();
    };
    QSet<QString> shown;
    static const QRegularExpression layoutText(QStringLiteral("<string(?: notr=\"true\")?>([^<]*)</string>"));
    QDirIterator layouts(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/layouts"), {QStringLiteral("*.ui")}, QDir::Files);
    while (layouts.hasNext()) {
        const QString layout = QString::fromUtf8(contents(layouts.next()));
        for (auto match = layoutText.globalMatch(layout); match.hasNext();)
            shown.insert(plain(match.next().captured(1)));
    }
    const QString texts = QString::fromUtf8(contents(QStringLiteral(KESTRELOG_FIXTURES_DIR "/language-texts/language-texts.tsv")));
    for (const QString& line : texts.split(u'\n')) {
        for (const QString& cell : line.split(u'\t'))
            shown.insert(cell.simplified());
    }
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    QDirIterator sources(QStringLiteral(KESTRELOG_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                         QDir::Files, QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        const QString source = QString::fromUtf8(contents(sources.next()));
        for (auto match = literal.globalMatch(source); match.hasNext();)
            shown.insert(match.next().captured(1).simplified());
    }

    static const QRegularExpression named(QStringLiteral("<([bi])>([^<]+)</\\1>"));
    const QString guide = QString::fromUtf8(contents(Source));
    QStringList unknown;
    for (auto match = named.globalMatch(guide); match.hasNext();) {
        const QString name = plain(match.next().captured(2));
        if (!shown.contains(name))
            unknown << name;
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("the guide names what the program does not show: ")
                                           + unknown.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(TestShippedGuide)
#include "TestShippedGuide.moc"
