#include <QtTest>
class TestFormConversione : public QObject { Q_OBJECT };
QTEST_MAIN(TestFormConversione)
#include "TestFormConversione.moc"
