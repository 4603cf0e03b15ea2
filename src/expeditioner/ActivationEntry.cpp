#include "ActivationEntry.h"

#include "ComposeDateTime.h"
#include "Database.h"

#include <QCoreApplication>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ActivationEntry)
};
} // namespace

QString ActivationSaveDuplicateStatement(Database& logs)
{
    // A call has few QSOs where a reference may hold the whole log, yet the engine, which has no
    // statistics of a station's file, weighs the two indexes alike and took the reference's: a
    // save then read every QSO of the reference. The + keeps it off that index, where the file
    // has the call's; a file of an earlier build may lack it, and keeps the reference's.
    const auto callIndex = logs.query(
        "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'tabellaqsoexp_callsign_dataqso'");
    const bool byCall = callIndex && callIndex->moveFirst();
    return QStringLiteral("SELECT dataqso FROM tabellaqsoexp WHERE %1id_zol = ? AND callsign = ? AND banda = ? "
                          "AND modo = ? LIMIT 1")
        .arg(byCall ? QStringLiteral("+") : QString());
}

ActivationSaveOutcome SaveActivationQso(Database& logs, const ClassAB& activation, const ActivationQso& qso,
                                        std::optional<qint64> editedId)
{
    using Status = ActivationSaveOutcome::Status;
    const auto moment = ComposeDateTime(QString::number(qso.date.day()), QString::number(qso.date.month()),
                                        QString::number(qso.date.year()), qso.time);
    if (!qso.date.isValid() || !moment)
        return {Status::InvalidDateTime, {}, {}};

    const QString call = qso.callsign.trimmed();
    const QString dataqso = moment->toString("yyyy-MM-dd HH:mm:00");
    QVariantList values{call, dataqso, qso.banda, qso.modo, qso.rsts, qso.rstr, qso.qsls, qso.qslr, qso.nome,
                        qso.indirizzo};
    if (editedId) {
        values << *editedId;
        const std::optional<qint64> changed = logs.execute(
            "UPDATE tabellaqsoexp SET callsign = ?, dataqso = ?, banda = ?, modo = ?, rsts = ?, rstr = ?, qsls = ?, "
            "qslr = ?, nome = ?, indirizzo = ? WHERE id = ?",
            values);
        if (!changed)
            return {Status::Failed, logs.lastError(), {}};
        return {*changed == 0 ? Status::RowGone : Status::Stored, {}, {}};
    }

    // One call counts once per reference, band and mode, whoever logged it and on whatever day.
    const auto found = logs.query(ActivationSaveDuplicateStatement(logs), {activation.REF, call, qso.banda, qso.modo});
    if (!found)
        return {Status::Failed, logs.lastError(), {}};
    if (found->moveFirst())
        return {Status::Duplicate, {}, found->dateTime(0)};

    values.prepend(activation.CALL_OM);
    values.prepend(activation.REF);
    if (!logs.execute("INSERT INTO tabellaqsoexp (id_zol, mycall, callsign, dataqso, banda, modo, rsts, rstr, qsls, "
                      "qslr, nome, indirizzo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      values))
        return {Status::Failed, logs.lastError(), {}};
    return {Status::Stored, {}, {}};
}

QString DeleteActivationQso(Database& logs, qint64 id)
{
    return logs.execute("DELETE FROM tabellaqsoexp WHERE id = ?", {id}) ? QString() : logs.lastError();
}

QString DuplicateText(const QString& call, const QDateTime& loggedAt, const QLocale& locale)
{
    return call + QString::fromUtf8(" già collegato il ") + GeneralDateTimeText(loggedAt, locale);
}

QString ActivationSaveFailureText(const ActivationSaveOutcome& outcome)
{
    using Status = ActivationSaveOutcome::Status;
    switch (outcome.status) {
    case Status::Stored:
    case Status::Duplicate:
        return {};
    case Status::InvalidDateTime:
        return InvalidDateTimeText();
    case Status::RowGone:
        return EditedRowGoneText();
    case Status::Failed:
        break;
    }
    //: %1 is why, in the database's words.
    return Text::tr("The QSO was not saved: %1").arg(outcome.error);
}
