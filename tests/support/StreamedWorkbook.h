#pragma once

// A workbook of one sheet written without a spreadsheet library, its sheet part deflated piece
// by piece, so that a part far larger than its file (a hostile one) is made without holding it.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <utility>

#include <zlib.h>

namespace {

// Hands out a part's bytes piece by piece; an empty piece ends the part.
using PartPieces = std::function<QByteArray()>;

// A workbook of one sheet written here, with the sheet's part deflated piece by piece, so a
// part far larger than its file can be made without holding it; with `strings`, a shared
// strings part made the same way; with `styles`, a styles part.
inline bool writeWorkbook(const QString& path, const PartPieces& sheet, const PartPieces& strings = {},
                          const PartPieces& styles = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray central;
    int entries = 0;
    const auto le16 = [](QByteArray& out, quint32 v) { out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    const auto le32 = [&](QByteArray& out, quint32 v) { le16(out, v & 0xFFFF); le16(out, v >> 16); };
    const auto add = [&](const QByteArray& name, const PartPieces& pieces) {
        const qint64 headerAt = file.pos();
        QByteArray local("PK\x03\x04", 4);
        le16(local, 20); le16(local, 0); le16(local, 8); le32(local, 0);
        le32(local, 0); le32(local, 0); le32(local, 0); // CRC and sizes, set once known
        le16(local, quint32(name.size())); le16(local, 0);
        file.write(local + name);
        z_stream z{};
        deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        quint32 crc = 0, size = 0, packed = 0;
        char out[65536];
        for (QByteArray piece = pieces();; piece = pieces()) {
            crc = quint32(crc32(crc, reinterpret_cast<const Bytef*>(piece.constData()), uInt(piece.size())));
            size += quint32(piece.size());
            z.next_in = reinterpret_cast<Bytef*>(piece.data());
            z.avail_in = uInt(piece.size());
            const int flush = piece.isEmpty() ? Z_FINISH : Z_NO_FLUSH;
            do {
                z.next_out = reinterpret_cast<Bytef*>(out);
                z.avail_out = sizeof out;
                deflate(&z, flush);
                const qint64 made = qint64(sizeof out - z.avail_out);
                file.write(out, made);
                packed += quint32(made);
            } while (z.avail_out == 0);
            if (piece.isEmpty())
                break;
        }
        deflateEnd(&z);
        const qint64 end = file.pos();
        QByteArray sizes;
        le32(sizes, crc); le32(sizes, packed); le32(sizes, size);
        file.seek(headerAt + 14);
        file.write(sizes);
        file.seek(end);
        central += QByteArray("PK\x01\x02", 4);
        le16(central, 20); le16(central, 20); le16(central, 0); le16(central, 8); le32(central, 0);
        central += sizes;
        le16(central, quint32(name.size())); le16(central, 0); le16(central, 0); le16(central, 0); le16(central, 0);
        le32(central, 0); le32(central, quint32(headerAt));
        central += name;
        ++entries;
    };
    const auto whole = [](const QByteArray& bytes) {
        return [bytes, given = false]() mutable { return std::exchange(given, true) ? QByteArray() : bytes; };
    };
    add("xl/workbook.xml",
        whole("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
              "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
              "<sheet name=\"Log\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"));
    add("xl/_rels/workbook.xml.rels",
        whole("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\" "
              "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\"/>"
              + QByteArray(strings ? "<Relationship Id=\"rId2\" Target=\"sharedStrings.xml\" "
                                     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                                     "sharedStrings\"/>"
                                   : "")
              + QByteArray(styles ? "<Relationship Id=\"rId3\" Target=\"styles.xml\" "
                                    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                                    "styles\"/>"
                                  : "")
              + "</Relationships>"));
    if (strings)
        add("xl/sharedStrings.xml", strings);
    if (styles)
        add("xl/styles.xml", styles);
    add("xl/worksheets/sheet1.xml", sheet);
    const qint64 centralAt = file.pos();
    QByteArray endRecord("PK\x05\x06", 4);
    le16(endRecord, 0); le16(endRecord, 0); le16(endRecord, quint32(entries)); le16(endRecord, quint32(entries));
    le32(endRecord, quint32(central.size())); le32(endRecord, quint32(centralAt)); le16(endRecord, 0);
    file.write(central + endRecord);
    return file.error() == QFileDevice::NoError;
}

} // namespace
