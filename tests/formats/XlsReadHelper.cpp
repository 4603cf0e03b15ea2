// Reads one workbook through the workbook reader with the given .xls reader program, so that a
// test can end this process in the middle of the read; with a third argument, under a limit of
// that many megabytes of address space beyond what the process holds, every cell of row 1 read
// afterwards (with a fourth, "all", every cell of every row) and the reader's error written out.
#include "WorkbookReader.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

#include <sys/resource.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3 || argc > 5)
        return 2;
    WorkbookReader::setXlsReaderProgram(QString::fromLocal8Bit(argv[1]));
    if (argc >= 4) {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 2;
        qulonglong heldKb = 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmSize:"))
                heldKb = line.mid(7).trimmed().split(' ').value(0).toULongLong();
        const rlim_t limit = rlim_t(heldKb * 1024 + QByteArray(argv[3]).toULongLong() * 1024 * 1024);
        const rlimit bound{limit, limit};
        if (heldKb == 0 || setrlimit(RLIMIT_AS, &bound) != 0)
            return 2;
    }
    WorkbookReader reader;
    if (!reader.open(QString::fromLocal8Bit(argv[2]))) {
        std::printf("%s\n", reader.error().toUtf8().constData());
        return 1;
    }
    const int rows = argc == 5 && QByteArray(argv[4]) == "all" ? reader.lastRow() : 1;
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= 16; ++column)
            reader.text(row, column);
    return 0;
}
