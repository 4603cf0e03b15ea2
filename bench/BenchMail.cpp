/*
 * Times how long it takes to mail a random attachment through clsSendMail to a local SMTP test
 * server, and measures how much the process's peak memory grows. main creates the scratch
 * directory and the attachment before the benchmark starts, so writing the file is already inside
 * the peak that mailAttachment takes as its baseline. Each iteration sends with a new mail object
 * and socket. Failures reported through the SendFailed signal are counted and printed, and they do
 * not stop the run.
 */
#include "SmtpTestServer.h"
#include "clsSendMail.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <iostream>

// A 7.5 MB log mailed to aiosmtpd on loopback: time per mail, and how far the process's peak
// memory grew during the mails, as a multiple of the file.
namespace {

constexpr qint64 FileSize = 7'500'000;

QTemporaryDir& scratch()
{
    // A function-local static gives one directory for the process, and it is removed with its
    // contents when destroyed at exit.
    static QTemporaryDir dir;
    return dir;
}

QString attachment()
{
    // Built only on the first call. Seed 5 produces the same bytes on every run, and 7,500,000
    // bytes are 114 full 65,536-byte pieces plus a last piece of 28,896.
    static const QString path = [] {
        const QString file = scratch().filePath(QStringLiteral("N0CALL_ZOLH.ADI"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        // Written in pieces, so making it does not raise the peak the benchmark measures.
        QRandomGenerator random(5);
        QByteArray piece(65536, Qt::Uninitialized);
        for (qint64 written = 0; written < FileSize; written += piece.size()) {
            piece.resize(int(std::min<qint64>(65536, FileSize - written)));
            for (char& byte : piece)
                byte = char(random.bounded(256));
            out.write(piece);
        }
        return file;
    }();
    return path;
}

long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss never goes down, and Linux reports it in kilobytes, which the 1024 below assumes.
    return usage.ru_maxrss;
}

void mailAttachment(benchmark::State& state)
{
    SmtpTestServer server;
    const QString file = attachment();
    const long before = peakRssKb();
    int failures = 0;
    for (auto _ : state) {
        clsSendMail mail(std::make_shared<TcpMailSocket>());
        mail.setSMTPHost(QStringLiteral("127.0.0.1"));
        mail.setSMTPPort(server.port());
        mail.setFrom(QStringLiteral("n0call@example.it"));
        mail.setRecipient(QStringLiteral("manager@example.it"));
        mail.setSubject(QStringLiteral("ZOL Adif Log File of N0CALL"));
        mail.setAttachment(file);
        QObject::connect(&mail, &clsSendMail::SendFailed, [&](const QString& text) {
            ++failures;
            std::cerr << text.toStdString();
        });
        mail.Send();
    }
    state.counters["failures"] = failures;
    // For example, a peak that rises by 15,000 KB gives 15,000 × 1024 / 7,500,000 ≈ 2.05.
    state.counters["peak_growth_x_file"] = double(peakRssKb() - before) * 1024.0 / double(FileSize);
    state.SetBytesProcessed(state.iterations() * FileSize);
}

} // namespace

BENCHMARK(mailAttachment)->Name("mail/7.5MB attachment")->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!scratch().isValid())
        return 1;
    // Built before the benchmark, so its cost is in neither the timing nor the measured growth.
    attachment();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
