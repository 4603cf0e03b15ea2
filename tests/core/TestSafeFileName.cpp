/*
 * Table-driven check of SafeFileName. In these rows, blanks at both ends are dropped and case is
 * kept. Every other character outside ASCII letters, digits, hyphen and underscore becomes one
 * underscore. Text that is empty after trimming gives no name at all.
 */
#include "SafeFileName.h"

#include <QtTest>

class TestSafeFileName : public QObject {
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
};

void TestSafeFileName::rule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("name");
    QTest::newRow("portable call") << "IK2/ABC" << true << "IK2_ABC";
    QTest::newRow("prefix and suffix") << "HB9/IK2ABC/P" << true << "HB9_IK2ABC_P";
    QTest::newRow("activation log") << "IK2ABC_LM0123" << true << "IK2ABC_LM0123";
    // Dots are replaced like any other character, so no path step survives.
    QTest::newRow("parent folder") << "../x" << true << "___x";
    QTest::newRow("dots alone") << ".." << true << "__";
    QTest::newRow("backslash") << "a\\b" << true << "a_b";
    QTest::newRow("blank inside") << "a b" << true << "a_b";
    QTest::newRow("blanks around") << " IK2ABC " << true << "IK2ABC";
    QTest::newRow("hyphen and case kept") << "ik2-Abc" << true << "ik2-Abc";
    QTest::newRow("accented letter") << QString::fromUtf8("Abbazìa") << true << "Abbaz_a";
    QTest::newRow("colon and star") << "C:*" << true << "C__";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("blanks only") << "   " << false << "";
}

void TestSafeFileName::rule()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, name);
    const std::optional<QString> safe = SafeFileName(text);
    QCOMPARE(safe.has_value(), accepted);
    // The name is compared only when one is returned; the rows that are refused carry an empty
    // name that goes unchecked.
    if (safe)
        QCOMPARE(*safe, name);
}

QTEST_GUILESS_MAIN(TestSafeFileName)
#include "TestSafeFileName.moc"
