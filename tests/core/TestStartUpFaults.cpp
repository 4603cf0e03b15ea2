#include "ClassOM.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "FrmMain.h"
#include "LanguageText.h"
#include "OtherProgram.h"
#include "ScriptedPrompts.h"
#include "ShippedSchema.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QtTest>

// Start-up with a log that another program holds for a moment or keeps locked for writing,
// and with a log of one damaged page, which is refused rather than shown as an empty log.
class TestStartUpFaults : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startUp_data();
    void startUp();

private:
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<FrmMain> m_main;
};

namespace {

enum class Fault { None, WriteLockHeld, ExclusiveLockForAMoment, DamagedPage };

// A profile without a mail address, so start-up never asks the credential store, and a log of
// a few pages.
bool storeProfileAndLog()
{
    Database logs;
    if (!logs.open(LogsDatabasePath(), DatabasePassword())
        || !logs.execute(QStringLiteral("INSERT INTO tabellauser (call_om, tipo, nome) VALUES ('IK2ABC', 'OM', 'ADA')")))
        return false;
    Transaction transaction(logs);
    for (int i = 0; i < 300; ++i) {
        if (!logs.execute(QStringLiteral("INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, qsls, qslr, "
                                         "id_zol, nome, indirizzo, credito) VALUES (?, '2023-04-15 08:05:00', '40', "
                                         "'CW', 'N', 'N', 'LB0001', 'ABBAZIA DI SAN PIETRO', 'LUOGO [MI]', 'N')"),
                          {QStringLiteral("I%1AB").arg(i)}))
            return false;
    }
    return transaction.commit();
}

// Overwrites the middle of the page before the last: neither the first page, which the key
// check reads, nor a page the engine could do without.
bool damageOnePage(const QString& path)
{
    QFile raw(path);
    constexpr qint64 PageSize = 4096;
    return raw.open(QIODevice::ReadWrite) && raw.size() > 4 * PageSize && raw.seek(raw.size() - 2 * PageSize + 1000)
        && raw.write(QByteArray(64, '\x5a')) == 64;
}

} // namespace

Q_DECLARE_METATYPE(Fault)

void TestStartUpFaults::init()
{
    SetLanguageBase(LanguageBaseEnglish);
    OperatorProfile().reset();
    m_prompts = std::make_unique<ScriptedPrompts>();
    LogsConnection().close();
    ReferencesConnection().close();
    QVERIFY(makeDatabase(LogsDatabasePath(), "zoldb.sql"));
    QVERIFY(makeDatabase(ReferencesDatabasePath(), "abbeys.sql"));
    QVERIFY(storeProfileAndLog());
}

void TestStartUpFaults::cleanup()
{
    m_main.reset();
    LogsConnection().close();
    ReferencesConnection().close();
    m_prompts.reset();
}

void TestStartUpFaults::startUp_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("starts");
    QTest::newRow("nothing wrong") << Fault::None << true;
    QTest::newRow("another program keeps the write lock") << Fault::WriteLockHeld << true;
    QTest::newRow("another program holds the file for a moment") << Fault::ExclusiveLockForAMoment << true;
    QTest::newRow("one damaged page") << Fault::DamagedPage << false;
}

void TestStartUpFaults::startUp()
{
    QFETCH(Fault, fault);
    QFETCH(bool, starts);

    Database other;
    std::promise<bool> holding;
    std::thread holder;
    switch (fault) {
    case Fault::None:
        break;
    case Fault::WriteLockHeld:
        QVERIFY(other.open(LogsDatabasePath(), DatabasePassword()));
        QVERIFY(other.execute(QStringLiteral("BEGIN IMMEDIATE")));
        break;
    case Fault::ExclusiveLockForAMoment:
        holder = HoldBriefly(LogsDatabasePath(), DatabasePassword(), QStringLiteral("BEGIN EXCLUSIVE"),
                             std::chrono::milliseconds(300), holding);
        QVERIFY(holding.get_future().get());
        break;
    case Fault::DamagedPage:
        QVERIFY(damageOnePage(LogsDatabasePath()));
        break;
    }

    m_main = std::make_unique<FrmMain>();
    const bool loaded = m_main->load();
    if (holder.joinable())
        holder.join();
    other.close();

    QCOMPARE(loaded, starts);
    if (starts) {
        QVERIFY2(m_prompts->asked().isEmpty(), qPrintable(m_prompts->askedTexts().join('\n')));
        QVERIFY(OperatorProfile());
        QCOMPARE(OperatorProfile()->CALL_OM, QStringLiteral("IK2ABC"));
        return;
    }
    QCOMPARE(m_prompts->asked().size(), 1);
    const PromptRecord& told = m_prompts->last();
    QCOMPARE(told.icon, Prompts::Icon::Exclamation);
    QVERIFY2(told.text.contains(QStringLiteral("zoldb.mdb")), qPrintable(told.text));
    QVERIFY2(told.text.contains(QCoreApplication::translate("DatabaseConnections", "The database file is damaged; restore it from a backup.")), qPrintable(told.text));
    QVERIFY(!told.text.contains(QStringLiteral("abbeys.mdb")));
    QVERIFY(!LogsConnection().isOpen());
    QVERIFY(!OperatorProfile());
}

QTEST_MAIN(TestStartUpFaults)
#include "TestStartUpFaults.moc"
