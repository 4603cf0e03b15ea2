#include "ClassOM.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "FrmMain.h"
#include "LanguageText.h"
#include "OtherProgram.h"
#include "ScriptedPrompts.h"
#include "ShippedSchema.h"
#include "StartUp.h"
#include "Transaction.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QtTest>

// Start-up with a log that another program holds for a moment or keeps locked for writing,
// and with a log of one damaged page, which is refused rather than shown as an empty log; and
// the full check of a file from outside, shown as it runs.
class TestStartUpFaults : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startUp_data();
    void startUp();
    void fileFromOutsideShowsItsCheck();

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

namespace {

// What start-up showed of its checks: the notice's texts and figures, and the paintings of
// the main window and of the notice while a check ran.
struct SeenOfChecks : QObject {
    QWidget* main = nullptr;
    bool checking = false;
    QStringList texts;
    QList<int> figures;
    int mainPainted = 0, noticePainted = 0;
    bool modal = true;

    static QDialog* notice()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible() && dialog->findChild<QProgressBar*>())
                return dialog;
        return nullptr;
    }

    void look()
    {
        QDialog* shown = notice();
        if (!shown)
            return;
        modal = modal && shown->windowModality() == Qt::ApplicationModal;
        const QString text = shown->findChild<QLabel*>()->text();
        if (!texts.contains(text))
            texts << text;
        figures << shown->findChild<QProgressBar*>()->value();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (checking && event->type() == QEvent::Paint) {
            if (auto* widget = qobject_cast<QWidget*>(watched)) {
                if (widget->window() == main)
                    ++mainPainted;
                else if (widget->window() == notice())
                    ++noticePainted;
            }
        }
        return false;
    }
};

} // namespace

// Files this program did not leave at its last close get the full check, which takes minutes
// on a large log: a modal notice says which file and why, its figure grows, and the main
// window and the notice are painted while it runs. A file closed cleanly starts without one.
void TestStartUpFaults::fileFromOutsideShowsItsCheck()
{
    {
        // Enough QSOs for a check of many steps.
        Database logs;
        QVERIFY(logs.open(LogsDatabasePath(), DatabasePassword()));
        QVERIFY(logs.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
            "INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, qsls, qslr, id_zol, nome, indirizzo, credito) "
            "SELECT 'IK' || i || 'X', '2023-04-16 08:05:00', '20', 'SSB', 'N', 'N', printf('LB%04d', i % 900 + 1), "
            "'ABBAZIA', 'LUOGO [MI]', 'N' FROM n")));
    }
    StartUp::FullCheckNotice notice;
    SeenOfChecks seen;
    const Database::CheckObserver shownBy = Database::setCheckObserver(nullptr);
    QVERIFY(shownBy);
    Database::setCheckObserver([&seen, &shownBy](const Database::CheckProgress& progress) {
        seen.checking = !progress.finished;
        shownBy(progress);
        if (!progress.finished)
            seen.look();
    });
    qApp->installEventFilter(&seen);
    m_main = std::make_unique<FrmMain>();
    seen.main = m_main.get();
    const bool loaded = m_main->load();
    qApp->removeEventFilter(&seen);
    QVERIFY(loaded);
    QVERIFY2(m_prompts->asked().isEmpty(), qPrintable(m_prompts->askedTexts().join('\n')));

    QCOMPARE(seen.texts, QStringList({StartUp::FullCheckNotice::text(LogsDatabasePath()),
                                      StartUp::FullCheckNotice::text(ReferencesDatabasePath())}));
    QVERIFY(seen.modal);
    QVERIFY(seen.figures.size() >= 10);
    QSet<int> figures(seen.figures.cbegin(), seen.figures.cend());
    QVERIFY2(figures.size() >= 10, qPrintable(QString::number(figures.size())));
    QVERIFY2(seen.mainPainted > 0, "the main window was not painted while the check ran");
    QVERIFY2(seen.noticePainted > 0, "the notice was not painted while the check ran");
    QVERIFY(!SeenOfChecks::notice());

    // As the program leaves them at its close: the next start checks neither in full.
    RememberCleanClose();
    m_main.reset();
    LogsConnection().close();
    ReferencesConnection().close();
    seen.texts.clear();
    m_main = std::make_unique<FrmMain>();
    QVERIFY(m_main->load());
    QVERIFY(seen.texts.isEmpty());
    Database::setCheckObserver(nullptr);
}

QTEST_MAIN(TestStartUpFaults)
#include "TestStartUpFaults.moc"
