#pragma once

#include <QString>

#include <optional>

// The operator profile of the run: the mail settings and the station's own data.
struct ClassOM {
    QString Password;      // mail password (kept in the credential store, never in the table)
    QString SMTP;          // mail server
    QString CALL_OM;
    QString NOME_OM;
    QString COGNOME_OM;
    QString CAP_OM;
    QString INDIRIZZO_OM;
    QString NAZIONE_OM;
    QString LOCATOR_OM;
    QString EMAIL_OM;
    QString TIPO_OM;       // "OM", "YL" or "SWL"
    QString CITTA_OM;
};

// Absent until a profile is stored or read at start-up.
std::optional<ClassOM>& OperatorProfile();
// The operator's call; empty without a profile.
QString OperatorCall();
