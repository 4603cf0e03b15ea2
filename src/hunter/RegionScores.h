#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

class RecordSet;

// The four counters of the award scores, one per kind of row that counts.
struct RegionScores {
    enum class Kind { Worked, NotConfirmed, Accredited, NotAccredited };

    qint64 worked = 0;
    qint64 notConfirmed = 0;
    qint64 accredited = 0;
    qint64 notAccredited = 0;

    qint64 of(Kind kind) const;

    // "ALL" takes every row; any other code the rows whose reference starts with it exactly.
    static bool inRegion(const QString& code, const QString& idZol);
    // Flags count only when exactly "N" or "Y"; anything else is merely worked.
    static bool ofKind(Kind kind, const QString& qslr, const QString& credito);
};

// Walks `rs` from first to past its last row.
RegionScores CountRegionScores(RecordSet& rs, const QString& code);

struct AwardListHeading {
    QString optionCaption;
    QString regionCaption;
    bool withQth = false;
    QDateTime printedAt;
    // The counter label's text as the window shows it (from its last counting, whatever
    // region that was for); when absent the total is counted for the list's region.
    std::optional<QString> counterText;
};

// The award list of one region and kind, its total counted for that same region; walks `rs`
// in its current order and leaves it past its last row.
QStringList AwardListLines(RecordSet& rs, const QString& code, RegionScores::Kind kind,
                           const AwardListHeading& heading);
