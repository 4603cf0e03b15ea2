#pragma once

#include <QString>

#include <optional>

// One activation: an expeditioner call operating from one abbey reference.
struct ClassAB {
    QString CALL_OM;  // the expeditioner's call of this activation, not the profile's
    QString ABBAZIA;
    QString LUOGO;
    QString CITTA;
    QString LOG;      // base name of DataFiles/<LOG>.ADI and DataFiles/<LOG>.txt
    QString REF;

    bool operator==(const ClassAB&) const = default;
};

// The activation's file base name: the call with "/" written "_", "_", the reference, then
// made safe as every file name the program makes from a call sign.
QString ActivationLogName(const QString& call, const QString& reference);

// The activation being logged; absent at start.
std::optional<ClassAB>& CurrentActivation();
