// ADIF as every importer reads it: the scan of the file's bytes, the records kept as bytes and
// each record's text with its fields read back.
#include "AdifReader.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty file reads as a null array, whose view has no data pointer at all.
    const QByteArray bytes = size > 0 ? fuzz::asBytes(data, size) : QByteArray();
    const QStringList texts = ReadAdifBytes(bytes);
    const AdifRecords records(bytes);
    QByteArray buffer;
    for (qsizetype r = 0; r < records.size(); ++r) {
        for (const char16_t* tag : {u"CALL", u"QSO_DATE", u"TIME_ON", u"BAND", u"FREQ", u"NAME", u"COMMENT"}) {
            records.value(r, tag);
            records.valueUtf8(r, tag, buffer);
        }
        records.band(r);
        records.text(r);
    }
    for (const QString& text : texts) {
        ReadAdifField(text, QStringLiteral("CALL"));
        ReadAdifBand(text);
    }
    // The path the importers take, through a file.
    ReadAdifFile(fuzz::asFile(data, size, QStringLiteral("input.adi")));
    return 0;
}
