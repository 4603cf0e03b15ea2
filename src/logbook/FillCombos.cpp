/*
 * Supplies the fixed entries of a log window's band, order and view lists and searches the sorted
 * call list. The order and view entries come in one language per language base; the log code reads
 * only their leading number. SortCallList and FirstCallNotBefore use the same case-insensitive
 * comparison, so the search finds its place only in a list sorted by SortCallList.
 */
#include "FillCombos.h"

#include "LanguageText.h"

#include <QComboBox>

#include <algorithm>

QStringList BandList()
{
    return {"2", "6", "10", "12", "15", "17", "20", "30", "40", "80", "160"};
}

// Entries of the five bases are written as given for each; any other base gets an empty list.
QStringList OrderEntries(int languageBase)
{
    switch (languageBase) {
    case LanguageBaseEnglish:
        return {"1) by Last Qso", "2) by Date", "3) by Call", "4) by ZOL Ref."};
    case LanguageBaseItalian:
        return {"1) per Ultimo Qso", "2) per Data", "3) per Call", "4) per ZOL Ref."};
    case LanguageBaseFrench:
        return {"1) pour Derniers Qso", "2) pour Date", "3) pour Call", "4) pour ZOL Ref."};
    case LanguageBaseSpanish:
        return {QString::fromUtf8("1) por último Qso"), "2) por Fecha", "3) por Call", "4) por Ref. ZOL"};
    case LanguageBaseGerman:
        return {"1) von Letztem Qso", "2) von Date", "3) von Call", "4) von ZOL Ref."};
    default:
        return {};
    }
}

QStringList ViewEntries(int languageBase)
{
    switch (languageBase) {
    case LanguageBaseEnglish:
        return {"1) Worked", "2) Confirmed", "3) Not Confirmed", "4) Accredited", "5) Not Accredited"};
    case LanguageBaseItalian:
        return {"1) Lavorati", "2) Confermati", "3) Non Confermati", "4) Accreditati", "5) Non Accreditati"};
    case LanguageBaseFrench:
        return {QString::fromUtf8("1) Travaillé"), QString::fromUtf8("2) Confirmé"),
                QString::fromUtf8("3) Non Confirmé"), QString::fromUtf8("4) Accrédités"),
                QString::fromUtf8("5) Non Accrédité")};
    case LanguageBaseSpanish:
        return {"1) Trabajado", "2) Confirmado", "3) No Confirmado", "4) Acreditado", "5) No Acreditado"};
    case LanguageBaseGerman:
        return {"1) Gearbeitet", QString::fromUtf8("2) Bestätigt"), QString::fromUtf8("3) Nicht Bestätigt"),
                "4) Akkreditiert", "5) Nicht Akkreditiert"};
    default:
        return {};
    }
}

void FillCombos(QComboBox* band, QComboBox* order, QComboBox* view)
{
    // A list-only band box has no text of its own before it is filled.
    const QString designedBand = band->currentText().isEmpty() ? QStringLiteral("40") : band->currentText();
    // Items are added after the designed text is read, since adding to a list-only box can change
    // its current text.
    band->addItems(BandList());
    if (band->isEditable())
        band->setEditText(designedBand);
    else
        band->setCurrentIndex(band->findText(designedBand));

    const int base = LanguageBase();
    order->addItems(OrderEntries(base));
    view->addItems(ViewEntries(base));
    // An unknown language base leaves both lists empty, so -1 is selected rather than an index
    // that does not exist.
    order->setCurrentIndex(order->count() > 0 ? 0 : -1);
    view->setCurrentIndex(view->count() > 0 ? 0 : -1);
}

int LeadingNumber(const QString& entry)
{
    // Only the first character is read: "3) by Call" gives 3, "10) x" gives 1, and "x) y" or ""
    // gives 0.
    return !entry.isEmpty() && entry.at(0).isDigit() ? entry.at(0).digitValue() : 0;
}

void SortCallList(QStringList& calls)
{
    // Stable, so calls equal except for case keep the order they came in.
    std::stable_sort(calls.begin(), calls.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

int FirstCallNotBefore(const QComboBox* box, const QString& text)
{
    int low = 0;
    int high = box->count();
    // Binary search over the box's items, which must be in SortCallList's order; e.g. items
    // "DL1AB", "EA3X", "I2ABC" and text "ea": "EA3X" is not below "ea", so high becomes 1; "DL1AB"
    // is below, so low becomes 1, the result.
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (box->itemText(middle).compare(text, Qt::CaseInsensitive) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}
