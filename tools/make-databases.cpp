// Makes the shipped databases zoldb.mdb and abbeys.mdb from their schema files and the
// reference list, keyed with the shipped password. The build runs it; see usage() below.

#include "CsvText.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace {

const QStringList ReferenceColumns = {
    QStringLiteral("id_zol"), QStringLiteral("nome"), QStringLiteral("secolo"), QStringLiteral("localita"),
    QStringLiteral("comune"), QStringLiteral("provincia"), QStringLiteral("wais")};

void report(const QString& text)
{
    // qPrintable yields a local 8-bit copy that lives only for this statement, which is all
    // fprintf needs.
    std::fprintf(stderr, "make-databases: %s\n", qPrintable(text));
}

int usage()
{
    std::fprintf(stderr,
                 "usage: make-databases [--replace] ZOLDB.sql ABBEYS.sql REFERENCES.csv OUTPUT-FOLDER\n"
                 "Writes OUTPUT-FOLDER/zoldb.mdb and OUTPUT-FOLDER/abbeys.mdb; an existing one is\n"
                 "replaced only with --replace.\n");
    // Exit status 2 marks bad arguments, apart from the 1 that main returns when reading or
    // writing fails.
    return 2;
}

// Returns the file as UTF-8 text, or nullopt with a message naming the path in error; main chains
// calls on the optional so that the first failure's message is the one kept.
std::optional<QString> readText(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QString text = QString::fromUtf8(file.readAll());
    // A leading byte order mark would otherwise stay in front of the schema text or the first
    // header name, and that header name would then fail the comparison.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QString upperCased(const QString& text)
{
    // One character at a time, so the length never changes.
    QString result = text;
    for (QChar& c : result)
        c = c.toUpper();
    return result;
}

// The rows of the reference list, header checked and codes upper-cased.
std::optional<QList<QStringList>> readReferences(const QString& path, QString& error)
{
    // Messages from readText already name the path, so they pass through unchanged.
    const std::optional<QString> text = readText(path, error);
    if (!text)
        return std::nullopt;
    CsvParseResult csv = ParseCsv(*text);
    if (!csv.ok()) {
        error = QStringLiteral("%1: %2").arg(path, csv.error);
        return std::nullopt;
    }
    if (csv.records.isEmpty()) {
        error = QStringLiteral("%1 is empty").arg(path);
        return std::nullopt;
    }
    // takeFirst drops the header, so index i counts data rows from zero, and number = i + 1 makes
    // the first data row "reference 1".
    const QStringList header = csv.records.takeFirst();
    if (header.size() != ReferenceColumns.size()
        || !std::equal(header.begin(), header.end(), ReferenceColumns.begin(),
                       [](const QString& a, const QString& b) { return a.trimmed().compare(b, Qt::CaseInsensitive) == 0; })) {
        error = QStringLiteral("%1: the header must be %2").arg(path, ReferenceColumns.join(QLatin1Char(',')));
        return std::nullopt;
    }
    // Codes are upper-cased before this check, so "ab1234" passes as "AB1234", while "AB123" and
    // "ABC123" fail.
    static const QRegularExpression code(QStringLiteral("^[A-Z]{2}[0-9]{4}$"));
    // Duplicates are compared after upper-casing, so "ab0001" and "AB0001" collide; seen is a
    // plain list searched linearly for each row.
    QStringList seen;
    for (qsizetype i = 0; i < csv.records.size(); ++i) {
        QStringList& row = csv.records[i];
        const qsizetype number = i + 1;
        if (row.size() != ReferenceColumns.size()) {
            error = QStringLiteral("%1: reference %2 has %3 fields, not %4")
                        .arg(path).arg(number).arg(row.size()).arg(ReferenceColumns.size());
            return std::nullopt;
        }
        row[0] = upperCased(row[0]);
        if (!code.match(row[0]).hasMatch()) {
            error = QStringLiteral("%1: reference %2 has the code \"%3\", not two letters and four digits")
                        .arg(path).arg(number).arg(row[0]);
            return std::nullopt;
        }
        if (seen.contains(row[0])) {
            error = QStringLiteral("%1: the code %2 is listed twice").arg(path, row[0]);
            return std::nullopt;
        }
        seen << row[0];
    }
    // The returned rows hold the upper-cased codes, and those are the codes fillReferences stores.
    return csv.records;
}

bool fillReferences(Database& db, const QList<QStringList>& rows, QString& error)
{
    // Rows are committed together, and only once every insert has succeeded.
    Transaction transaction(db);
    const QString insert = QStringLiteral(
        "INSERT INTO tabellaabbazie (ID, id_zol, nome, secolo, localita, comune, provincia, wais) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // ID is the row's 1-based position in the list, so the third data row gets ID 3 whatever
        // its code; the seven fields follow in the order of ReferenceColumns.
        QVariantList params{qint64(i + 1)};
        // An empty cell is stored as null, as a missing value always was.
        for (const QString& field : rows.at(i))
            params << (field.isEmpty() ? QVariant() : QVariant(field));
        // On the first failed insert, error takes the database's last message and the remaining
        // rows are not tried.
        if (!db.execute(insert, params)) {
            error = db.lastError();
            return false;
        }
    }
    if (!transaction.commit()) {
        error = db.lastError();
        return false;
    }
    return true;
}

// Written beside the target and renamed over it only when complete.
bool makeDatabase(const QString& target, const QString& schema, const QList<QStringList>* references,
                  QString& error)
{
    // A leftover partial file from an earlier run is removed first, so it is not reused.
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    bool made = false;
    {
        // The inner scope ends db's lifetime before the rename below.
        Database db;
        // The schema runs only if open succeeds; for the logs database references is null, so only
        // the schema is applied.
        made = db.open(partial, ShippedDatabasePassword()) && db.executeScript(schema);
        if (!made)
            error = db.lastError();
        else if (references)
            made = fillReferences(db, *references, error);
    }
    if (made) {
        std::error_code code;
        // The error_code overload reports failure through code instead of throwing; this rename
        // also overwrites an existing target, which is how --replace takes effect.
        std::filesystem::rename(QFile::encodeName(partial).toStdString(),
                                QFile::encodeName(target).toStdString(), code);
        if (code) {
            error = QStringLiteral("cannot write %1: %2").arg(target, QString::fromStdString(code.message()));
            made = false;
        }
    }
    // This covers a failure at any step, the rename included, so no partial file is left behind.
    if (!made)
        QFile::remove(partial);
    return made;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // --replace may appear anywhere and more than once; every occurrence is removed before the
    // four positional arguments are counted.
    const bool replace = args.removeAll(QStringLiteral("--replace")) > 0;
    if (args.size() != 4)
        return usage();
    const QString& logsSchemaPath = args.at(0);
    const QString& referencesSchemaPath = args.at(1);
    const QString& referencesPath = args.at(2);
    const QDir output(args.at(3));

    const QString logsTarget = output.filePath(QString::fromLatin1(LogsDatabaseName));
    const QString referencesTarget = output.filePath(QString::fromLatin1(ReferencesDatabaseName));
    // Both targets are checked before anything is read or written, so neither is built if either
    // already exists.
    if (!replace) {
        for (const QString& target : {logsTarget, referencesTarget}) {
            if (QFileInfo::exists(target)) {
                report(QStringLiteral("%1 exists; it is replaced only with --replace").arg(target));
                return 1;
            }
        }
    }

    QString error;
    const std::optional<QString> logsSchema = readText(logsSchemaPath, error);
    // Each read runs only if the one before it succeeded, so error holds the first failure's
    // message, and testing references alone covers all three reads.
    const std::optional<QString> referencesSchema = logsSchema ? readText(referencesSchemaPath, error) : std::nullopt;
    const std::optional<QList<QStringList>> references =
        referencesSchema ? readReferences(referencesPath, error) : std::nullopt;
    if (!references) {
        report(error);
        return 1;
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(output.absolutePath())) {
        report(QStringLiteral("cannot create the folder %1").arg(output.absolutePath()));
        return 1;
    }
    // The logs database is built first; if the references database then fails, the logs file
    // already in place is kept.
    if (!makeDatabase(logsTarget, *logsSchema, nullptr, error)
        || !makeDatabase(referencesTarget, *referencesSchema, &*references, error)) {
        report(error);
        return 1;
    }
    return 0;
}
