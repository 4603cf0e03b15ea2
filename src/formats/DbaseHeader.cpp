#include "DbaseHeader.h"

#include "RegularFile.h"

#include <QCoreApplication>
#include <QFile>

#include <climits>
#include <memory>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(DbaseHeader)
};
} // namespace

namespace {

constexpr qint64 FixedPart = 32;  // the header's fixed part, before the field descriptors
constexpr qint64 Descriptor = 32; // one field descriptor
constexpr char EndOfFields = 0x0D;

quint32 little(const QByteArray& bytes, qint64 at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

} // namespace

QString DbaseHeaderProblem(const QString& path)
{
    QString reason;
    const std::unique_ptr<QFile> opened = FormatFiles::openRegularFile(path, reason);
    if (!opened)
        return {};
    QFile& file = *opened;
    const qint64 fileSize = file.size();
    const auto damaged = [&path](const QString& what) {
        return Text::tr("The dBASE file \"%1\" is damaged: %2").arg(path, what);
    };
    if (fileSize < FixedPart + 1)
        //: Why a dBASE file is damaged; it follows the file's name.
        return damaged(Text::tr("it is only %n bytes long", nullptr, int(fileSize)));

    const QByteArray fixed = file.read(FixedPart);
    const quint32 records = little(fixed, 4, 4);
    const quint32 headerLength = little(fixed, 8, 2);
    const quint32 recordLength = little(fixed, 10, 2);
    if (headerLength < FixedPart + 1 || headerLength > fileSize)
        //: Why a dBASE file is damaged; it follows the file's name.
        return damaged(Text::tr("its header claims %n bytes in a file of %1", nullptr, int(headerLength)).arg(fileSize));
    if (recordLength < 1)
        //: Why a dBASE file is damaged; it follows the file's name.
        return damaged(Text::tr("its header claims records of no length"));

    // Each record starts with its deletion mark, then the fields in descriptor order.
    const QByteArray descriptors = file.read(headerLength - FixedPart);
    qint64 fieldBytes = 1;
    qint64 at = 0;
    for (; at + Descriptor <= descriptors.size() && descriptors[at] != EndOfFields; at += Descriptor) {
        const char type = descriptors[at + 11];
        // Only numbers keep their decimals in the next byte; other fields longer than 255 keep
        // the high byte of their length there, as the reader takes it.
        const bool number = type == 'N' || type == 'F';
        fieldBytes += quint8(descriptors[at + 16]) + (number ? 0 : 256 * quint8(descriptors[at + 17]));
    }
    if (at >= descriptors.size() || descriptors[at] != EndOfFields)
        //: Why a dBASE file is damaged; it follows the file's name.
        return damaged(Text::tr("its field descriptors do not end within its header"));
    if (fieldBytes > recordLength)
        //: Why a dBASE file is damaged; it follows the file's name.
        return damaged(Text::tr("its fields take %n bytes of records of %1", nullptr, int(qMin<qint64>(fieldBytes, INT_MAX))).arg(recordLength));

    const qint64 room = (fileSize - headerLength) / recordLength;
    if (records > room)
        //: Why a dBASE file is damaged; it follows the file's name. %1 is the records claimed, %2 those the file can hold.
        return damaged(Text::tr("its header claims more records than the file can hold: %1, where there is room for %2")
                           .arg(records)
                           .arg(room));
    return {};
}
