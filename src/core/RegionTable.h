#pragma once

#include <QString>

#include <array>

// One region of the award: the two letters that begin its reference codes, its entry in the
// reference list's region filter, its picture and its tab caption in the hunter and SWL logs.
struct Region {
    QString code;       // "AE"
    QString filterText; // "AE - Valle d'Aosta/Aoste"
    int picture = 0;    // number of the region's picture resource
    QString tabCaption; // "Valle d'Aosta"
};

// The 21 regions, kept in one place for every window that lists or pictures them.
class RegionTable {
public:
    static constexpr int Count = 21;

    // In the order of the reference list's region filter (alphabetical by code).
    static const std::array<Region, Count>& regions();

    // The region whose code is `code`, compared without regard to case; nullptr for none.
    static const Region* find(const QString& code);

    // The logs' first tab, which stands for every region; it is not one of the 21.
    static const Region& allRegions();

    // The logs' tabs in their order: all regions first, then north to south.
    static const std::array<const Region*, Count + 1>& tabOrder();
};
