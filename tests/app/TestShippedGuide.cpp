#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The guide is made from its source by LibreOffice (tools/make-user-guide); the test needs
// only the committed result.

namespace {

const QString Committed = QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/Kestrelog-user-guide.doc");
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

} // namespace

class TestShippedGuide : public QObject {
    Q_OBJECT
private slots:
    void committedGuideIsAWordDocumentOfItsSource_data();
    void committedGuideIsAWordDocumentOfItsSource();
    void installationListsIt();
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

void TestShippedGuide::installationListsIt()
{
    const QString modules = QStringLiteral(KESTRELOG_INSTALL_DIR "/") + QLatin1String(ProgramFolder::Modules);
    // As the Forms button's dialog lists the documentation files.
    QVERIFY(QDir(modules).entryList({QStringLiteral("*.doc")}, QDir::Files).contains("Kestrelog-user-guide.doc"));
    QCOMPARE(contents(modules + QStringLiteral("/Kestrelog-user-guide.doc")), contents(Committed));
}

QTEST_GUILESS_MAIN(TestShippedGuide)
#include "TestShippedGuide.moc"
