#pragma once

#include <QVariant>

// Values as the databases store them: null, qint64, double, QString or QByteArray.
namespace SqlValue {

// What binding `value` stores: integers and bool become qint64, floating point double,
// QDateTime text "yyyy-MM-dd HH:mm:ss" as it stands, QDate "yyyy-MM-dd", QTime "HH:mm:ss"
// (an invalid one null), QByteArray stays, anything else that converts becomes QString.
// A value of a type that does not convert gives null and sets *ok to false.
QVariant normalized(const QVariant& value, bool* ok = nullptr);

// A stored value read once for the many comparisons of a sort. Points into the value,
// which must outlive it.
struct OrderKey {
    int rank = 0; // null, number, text, binary
    bool integer = false;
    // Text whose first eight characters are ASCII: those, folded, one byte each from the
    // top, so most comparisons never read the text itself.
    bool hasPrefix = false;
    quint64 prefix = 0;
    qint64 whole = 0;
    double real = 0;
    const QVariant* value = nullptr;
};
OrderKey orderKey(const QVariant& value);

// Order of two stored values: null first, then numbers, text without regard to case, binary.
int compare(const OrderKey& a, const OrderKey& b);
int compare(const QVariant& a, const QVariant& b);
// Without regard to case, as QString::compare(Qt::CaseInsensitive), quicker on ASCII.
int compareText(const QString& a, const QString& b);

} // namespace SqlValue
