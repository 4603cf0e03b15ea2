// Reads one .xls file through the workbook reader with the given reader program, so that a
// test can end this process in the middle of the read.
#include "WorkbookReader.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    WorkbookReader::setXlsReaderProgram(QString::fromLocal8Bit(argv[1]));
    WorkbookReader reader;
    return reader.open(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
