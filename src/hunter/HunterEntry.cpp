#include "HunterEntry.h"

#include "ComposeDateTime.h"
#include "Database.h"
#include "OwnText.h"

namespace {

const QString ColumnsSet = QStringLiteral(
    "callsign = ?, dataqso = ?, banda = ?, worked = ?, modo = ?, rsts = ?, rstr = ?, manager = ?, "
    "qsls = ?, qslr = ?, id_zol = ?, nome = ?, indirizzo = ?");

} // namespace

SaveOutcome SaveHunterQso(Database& logs, const HunterQso& qso, std::optional<qint64> editedId)
{
    const auto moment = ComposeDateTime(QString::number(qso.date.day()), QString::number(qso.date.month()),
                                        QString::number(qso.date.year()), qso.time);
    if (!qso.date.isValid() || !moment)
        return {SaveOutcome::Status::InvalidDateTime, {}};

    const QString dataqso = moment->toString("yyyy-MM-dd HH:mm:00");
    QVariantList values{qso.callsign.trimmed(), dataqso, qso.banda, QString(""), qso.modo, qso.rsts, qso.rstr,
                        qso.manager, qso.qsls, qso.qslr, qso.id_zol, qso.nome, qso.indirizzo};
    std::optional<qint64> changed;
    if (editedId) {
        values << *editedId;
        changed = logs.execute("UPDATE tabellaqsohunter SET " + ColumnsSet + " WHERE id = ?", values);
        if (changed && *changed == 0)
            return {SaveOutcome::Status::RowGone, {}};
    } else {
        values << QString("N");
        changed = logs.execute(
            "INSERT INTO tabellaqsohunter (callsign, dataqso, banda, worked, modo, rsts, rstr, manager, qsls, qslr, "
            "id_zol, nome, indirizzo, credito) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            values);
    }
    if (!changed)
        return {SaveOutcome::Status::Failed, logs.lastError()};
    return {SaveOutcome::Status::Stored, {}};
}

QString SaveFailureText(const SaveOutcome& outcome)
{
    switch (outcome.status) {
    case SaveOutcome::Status::Stored:
        return {};
    case SaveOutcome::Status::InvalidDateTime:
        return InvalidDateTimeText();
    case SaveOutcome::Status::RowGone:
        return EditedRowGoneText();
    case SaveOutcome::Status::Failed:
        break;
    }
    return OwnText("The QSO was not saved: ") + outcome.error;
}
