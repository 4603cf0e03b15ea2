/*
 * Converts bound values into the few types the databases store and orders stored values for
 * sorting. normalized() maps each Qt type onto null, qint64, double, QString or QByteArray.
 * orderKey() reads a value once into an OrderKey, and compare() orders two keys: by rank first,
 * then by number, by a packed ASCII prefix with compareText() behind it, or by bytes. The key only
 * points into its QVariant, so that value must outlive it.
 */
#include "SqlValue.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <algorithm>

namespace SqlValue {

QVariant normalized(const QVariant& value, bool* ok)
{
    // ok is set to true before any branch, so only the default branch for unconvertible types
    // reports failure; an invalid date or time gives null with ok still true.
    if (ok)
        *ok = true;
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // Every integer width, bool and char goes through toLongLong, so a true bool becomes 1 and
        // a quint64 above the qint64 range wraps.
        return QVariant(value.toLongLong());
    case QMetaType::Float:
        return QVariant(value.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.isValid() ? QVariant(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant();
    }
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
    }
    case QMetaType::QTime: {
        const QTime t = value.toTime();
        return t.isValid() ? QVariant(t.toString(QStringLiteral("HH:mm:ss"))) : QVariant();
    }
    default:
        // Any other type Qt can turn into text is stored as QString; a type it cannot convert
        // falls through to null.
        if (value.canConvert<QString>())
            return QVariant(value.toString());
        if (ok)
            *ok = false;
        return {};
    }
}

namespace {

template <typename T>
int threeWay(const T& a, const T& b)
{
    // Only operator< is used, so any ordered type fits: threeWay(2, 5) is -1, threeWay(5, 2) is 1,
    // equal values give 0.
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

OrderKey orderKey(const QVariant& value)
{
    OrderKey key;
    key.value = &value;
    switch (value.typeId()) {
    case QMetaType::LongLong:
        key.rank = 1;
        key.integer = true;
        // Reading constData as the type is valid only because typeId matched it; whole is also
        // copied into real, so an integer compared with a double goes by double.
        key.whole = *static_cast<const qint64*>(value.constData());
        key.real = double(key.whole);
        break;
    case QMetaType::Double:
        key.rank = 1;
        key.real = *static_cast<const double*>(value.constData());
        break;
    case QMetaType::QString: {
        key.rank = 2;
        const QString& text = *static_cast<const QString*>(value.constData());
        const qsizetype length = std::min<qsizetype>(text.size(), 8);
        key.hasPrefix = true;
        // Packs the first eight characters lowercased, one byte each from the top, and pads a
        // short text with zero bytes: "Ab" gives 0x6162 followed by six zero bytes, so it sorts
        // before "ab c". A character at or above 0x80 drops the prefix and leaves the full
        // comparison.
        for (qsizetype i = 0; i < 8; ++i) {
            char16_t c = i < length ? text.at(i).unicode() : 0;
            if (c >= 0x80) {
                key.hasPrefix = false;
                break;
            }
            if (c >= 'A' && c <= 'Z')
                c += 'a' - 'A';
            key.prefix = (key.prefix << 8) | c;
        }
        break;
    }
    case QMetaType::QByteArray:
        key.rank = 3;
        break;
    default:
        break;
    }
    return key;
}

int compare(const OrderKey& a, const OrderKey& b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank ? -1 : 1;
    switch (a.rank) {
    case 1:
        // Two integers compare exactly as qint64; if either side is a double, both compare as
        // double.
        return a.integer && b.integer ? threeWay(a.whole, b.whole) : threeWay(a.real, b.real);
    case 2:
        // Different prefixes decide the order at once; equal ones, such as texts that match in
        // their first eight folded characters, fall through to compareText.
        if (a.hasPrefix && b.hasPrefix && a.prefix != b.prefix)
            return a.prefix < b.prefix ? -1 : 1;
        return compareText(*static_cast<const QString*>(a.value->constData()),
                           *static_cast<const QString*>(b.value->constData()));
    case 3:
        return threeWay(*static_cast<const QByteArray*>(a.value->constData()),
                        *static_cast<const QByteArray*>(b.value->constData()));
    // Rank 0 covers null and any type orderKey does not rank, and all of these compare equal.
    default:
        return 0;
    }
}

int compare(const QVariant& a, const QVariant& b)
{
    return compare(orderKey(a), orderKey(b));
}

int compareText(const QString& a, const QString& b)
{
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    const qsizetype common = std::min(a.size(), b.size());
    // Folds ASCII letters one pair at a time: "abc" against "ABD" meets 'c' and 'd' and returns
    // -1.
    for (qsizetype i = 0; i < common; ++i) {
        char16_t ca = pa[i].unicode();
        char16_t cb = pb[i].unicode();
        if (ca >= 0x80 || cb >= 0x80) {
            // Folding beyond ASCII is Qt's; the ASCII prefix compared equal.
            return QStringView(a).mid(i).compare(QStringView(b).mid(i), Qt::CaseInsensitive);
        }
        if (ca >= 'A' && ca <= 'Z')
            ca += 'a' - 'A';
        if (cb >= 'A' && cb <= 'Z')
            cb += 'a' - 'A';
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter sorts first: "ab" comes before "abc".
    return threeWay(a.size(), b.size());
}

} // namespace SqlValue
