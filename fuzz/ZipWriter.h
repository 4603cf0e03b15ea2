/*
 * Packs five fixed workbook parts into an uncompressed zip, all in memory. Each entry gets a local
 * header followed by its bytes, plus a matching central directory record. The end record then
 * points at the central directory, and the whole buffer is written in one call.
 */
#pragma once

// A small zip writer for the sheet target: stored entries, so the parts reach the reader as
// the fuzzer made them.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <zlib.h>

namespace fuzz {

// Writes the low 16 bits of v least significant byte first, as zip requires.
inline void le16(QByteArray& out, quint32 v)
{
    out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}

// Writes the low half, then the high half, so 0x04034B50 becomes 50 4B 03 04.
inline void le32(QByteArray& out, quint32 v)
{
    le16(out, v & 0xFFFF);
    le16(out, v >> 16);
}

inline bool writeWorkbook(const QString& path, const QByteArray& sheet, const QByteArray& strings,
                          const QByteArray& styles)
{
    const QByteArray workbook =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
        "<sheet name=\"Log\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const QByteArray rels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\"/>"
        "<Relationship Id=\"rId2\" Target=\"sharedStrings.xml\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\"/>"
        "<Relationship Id=\"rId3\" Target=\"styles.xml\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\"/>"
        "</Relationships>";
    const QList<QPair<QByteArray, QByteArray>> entries = {{"xl/workbook.xml", workbook},
                                                          {"xl/_rels/workbook.xml.rels", rels},
                                                          {"xl/worksheets/sheet1.xml", sheet},
                                                          {"xl/sharedStrings.xml", strings},
                                                          {"xl/styles.xml", styles}};
    QByteArray out, central;
    for (const auto& [name, bytes] : entries) {
        // The CRC covers the bytes exactly as stored, since no compression is applied.
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
        // at is the offset of this local header, which the central record needs.
        const quint32 at = quint32(out.size());
        out += QByteArray("PK\x03\x04", 4);
        // The fields are version needed 10, no flags, method 0 (stored), and a zero time and date.
        le16(out, 10); le16(out, 0); le16(out, 0); le32(out, 0);
        // Stored entries have equal compressed and uncompressed sizes.
        le32(out, crc); le32(out, quint32(bytes.size())); le32(out, quint32(bytes.size()));
        le16(out, quint32(name.size())); le16(out, 0);
        out += name + bytes;
        central += QByteArray("PK\x01\x02", 4);
        // The fields are version made by and version needed, both 10, then no flags, method
        // stored, and a zero time and date.
        le16(central, 10); le16(central, 10); le16(central, 0); le16(central, 0); le32(central, 0);
        le32(central, crc); le32(central, quint32(bytes.size())); le32(central, quint32(bytes.size()));
        le16(central, quint32(name.size())); le16(central, 0); le16(central, 0); le16(central, 0); le16(central, 0);
        // These are zero external attributes, then the local header's offset.
        le32(central, 0); le32(central, at);
        central += name;
    }
    const quint32 centralAt = quint32(out.size());
    out += central;
    // The end record gives disk numbers 0, the entry count twice, the directory's size and offset,
    // and an empty comment.
    out += QByteArray("PK\x05\x06", 4);
    le16(out, 0); le16(out, 0); le16(out, quint32(entries.size())); le16(out, quint32(entries.size()));
    le32(out, quint32(central.size())); le32(out, centralAt); le16(out, 0);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(out) == out.size();
}

} // namespace fuzz
