/*
 * Holds the 21 regions in function-local statics built on first use, so every pointer and
 * reference handed out stays valid for the whole run. find searches regions() by code; tabOrder
 * builds the log tabs once, from allRegions and a fixed list of codes looked up through find.
 */
#include "RegionTable.h"

const std::array<Region, RegionTable::Count>& RegionTable::regions()
{
    static const std::array<Region, Count> table = {{
        {"AE", "AE - Valle d'Aosta/Aoste", 123, "Valle d'Aosta"},
        {"AZ", "AZ - Abruzzo", 102, "Abruzzo"},
        {"BB", "BB - Bolzano/Bozen P.A.(A.Adige)", 104, "Bolzano P.A.(A.Adige)"},
        {"BC", "BC - Basilicata", 103, "Basilicata"},
        {"CP", "CP - Campania", 106, "Campania"},
        {"EM", "EM - Emilia Romagna", 107, "Emilia Romagna"},
        {"FL", "FL - Friuli Venezia Giulia", 108, "Friuli Venezia Giulia"},
        {"KL", "KL - Calabria", 105, "Calabria"},
        {"LB", "LB - Lombardia", 111, "Lombardia"},
        {"LG", "LG - Liguria", 110, "Liguria"},
        {"LZ", "LZ - Lazio", 109, "Lazio"},
        {"MH", "MH - Marche", 112, "Marche"},
        {"ML", "ML - Molise", 113, "Molise"},
        {"PL", "PL - Puglia", 115, "Puglia"},
        {"PM", "PM - Piemonte", 114, "Piemonte"},
        {"SC", "SC - Sicilia", 117, "Sicilia"},
        {"SD", "SD - Sardegna", 116, "Sardegna"},
        {"TC", "TC - Toscana", 118, "Toscana"},
        {"TT", "TT - Trento P.A. (Trentino)", 119, "Trento P.A.(Trentino)"},
        {"UM", "UM - Umbria", 120, "Umbria"},
        {"VN", "VN - Veneto", 122, "Veneto"},
    }};
    return table;
}

const Region* RegionTable::find(const QString& code)
{
    for (const Region& region : regions()) {
        // A linear scan of the 21 entries: "ae" finds the "AE" entry. "ALL" is not in the table,
        // so find gives nullptr for it.
        if (region.code.compare(code, Qt::CaseInsensitive) == 0)
            return &region;
    }
    return nullptr;
}

const Region& RegionTable::allRegions()
{
    static const Region all{"ALL", "", 101, "All Regions"};
    return all;
}

const std::array<const Region*, RegionTable::Count + 1>& RegionTable::tabOrder()
{
    static const std::array<const Region*, Count + 1> order = [] {
        const char* codes[Count] = {"AE", "PM", "LB", "BB", "TT", "VN", "FL", "EM", "LG", "TC", "MH",
                                    "LZ", "UM", "AZ", "CP", "BC", "KL", "ML", "PL", "SC", "SD"};
        // The first entry is set here and the rest start as nullptr; every code in the list is in
        // regions(), so none stays null.
        std::array<const Region*, Count + 1> tabs{&allRegions()};
        for (int i = 0; i < Count; ++i)
            tabs[i + 1] = find(QString::fromLatin1(codes[i]));
        return tabs;
    }();
    return order;
}
