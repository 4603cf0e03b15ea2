#include "ManagerWorkbook.h"

#include "LogFileNames.h"
#include "ManagerAdif.h"
#include "WorkbookReader.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString cellText(const WorkbookReader& sheet, int row, int column)
{
    return sheet.text(row, column).trimmed();
}

// Hands each row that may hold a QSO to `row` under the end rules; false with `error` when
// the file is no workbook that can be read.
bool forEachLogRow(const QString& path, QString& error, const std::function<void(const WorkbookReader&, int)>& row,
                   const std::function<void(int)>& step)
{
    WorkbookReader sheet;
    if (!sheet.open(path)) {
        error = sheet.error();
        return false;
    }
    const int last = std::min(sheet.lastRow(), WorkbookLogMaxRows);
    for (int r = 1; r <= last; ++r) {
        if (step)
            step(r);
        if (r >= 11 && cellText(sheet, r, 1).isEmpty())
            break;
        row(sheet, r);
    }
    return true;
}

} // namespace

QDate WorkbookCellDate(const WorkbookReader& sheet, int row, int column)
{
    const WorkbookReader::Cell cell = sheet.cell(row, column);
    if (cell.kind == WorkbookReader::CellKind::Date)
        return cell.dateTime.date();
    if (cell.kind != WorkbookReader::CellKind::Text)
        return {};
    static const QRegularExpression dayFirst(
        QStringLiteral(R"(^(\d{1,2})[/.\-](\d{1,2})[/.\-](\d{4})(?:\s+\d{1,2}[:.]\d{2}(?:[:.]\d{2})?)?$)"));
    static const QRegularExpression yearFirst(
        QStringLiteral(R"(^(\d{4})[/.\-](\d{1,2})[/.\-](\d{1,2})(?:[ T]\d{1,2}[:.]\d{2}(?:[:.]\d{2})?)?$)"));
    const QString text = cell.text.trimmed();
    if (const QRegularExpressionMatch m = dayFirst.match(text); m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (const QRegularExpressionMatch m = yearFirst.match(text); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return {};
}

ExpeditionerRead ReadExpeditionerWorkbook(const QString& path, const QString& reference,
                                          const std::function<void(int row)>& step)
{
    ExpeditionerRead read;
    forEachLogRow(
        path, read.error,
        [&](const WorkbookReader& sheet, int r) {
            const QString call = ManagerCall(cellText(sheet, r, 5));
            const QDate date = WorkbookCellDate(sheet, r, 1);
            if (call.isEmpty() || !date.isValid() || reference.isEmpty())
                return;
            read.buffer.append(call, reference, date, cellText(sheet, r, 4), cellText(sheet, r, 3));
        },
        step);
    return read;
}

HunterRead ReadHunterWorkbook(const QString& path, const std::function<void(int row)>& step)
{
    HunterRead read;
    forEachLogRow(
        path, read.error,
        [&](const WorkbookReader& sheet, int r) {
            const QString call = ManagerCall(cellText(sheet, r, 5));
            const QDate date = WorkbookCellDate(sheet, r, 1);
            if (call.isEmpty() || !date.isValid())
                return;
            read.buffer.append(call, cellText(sheet, r, 6), date, cellText(sheet, r, 4), cellText(sheet, r, 3),
                               ManagerQslReceived(cellText(sheet, r, 7)));
        },
        step);
    return read;
}

LogFileName ActivationWorkbookFileName(const QString& path)
{
    // The reference stands before the extension, whichever of the two it is.
    const QFileInfo file(path);
    const QString suffix = file.suffix();
    LogFileName name = ActivationLogFileName(
        suffix.compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0
            ? file.fileName().chopped(1)
            : file.fileName());
    name.fileName = file.fileName();
    return name;
}
