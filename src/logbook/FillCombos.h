#pragma once

#include <QStringList>

class QComboBox;

// The bands every QSO entry offers, in metres, in this order.
QStringList BandList();

// The fixed order and view entries of one language base; empty for any other base. Only
// the leading number of an entry means anything.
QStringList OrderEntries(int languageBase);
QStringList ViewEntries(int languageBase);

// Fills a log window's band list (its text stays as designed), its order list and its view
// list in the language in force, each of the two showing its first entry.
void FillCombos(QComboBox* band, QComboBox* order, QComboBox* view);

// The number an order or view entry begins with; 0 when it begins with none.
int LeadingNumber(const QString& entry);

// The call box's list order: without regard to case, as the box completes a typed call.
void SortCallList(QStringList& calls);
// The first entry of a list in that order that does not sort before `text`; the count when
// every entry does. A binary search, so a long list completes a typed call at once.
int FirstCallNotBefore(const QComboBox* box, const QString& text);
