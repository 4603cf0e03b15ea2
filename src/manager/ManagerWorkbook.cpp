#include "ManagerWorkbook.h"

#include "LogFileNames.h"
#include "ManagerAdif.h"
#include "WorkbookReader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ManagerWorkbook)
};
} // namespace

namespace {

// The cell as text, as it stands.
QString cellText(const WorkbookReader& sheet, int row, int column)
{
    return sheet.text(row, column);
}

bool cellEmpty(const WorkbookReader& sheet, int row, int column)
{
    return sheet.kind(row, column) == WorkbookReader::CellKind::Empty || sheet.text(row, column).isEmpty();
}

// The QSO date and, when the cell carries one, its time of day.
void splitWhen(const QDateTime& when, QDate& date, QTime& time)
{
    date = when.date();
    time = when.isValid() && when.time() != QTime(0, 0) ? when.time() : QTime();
}

// Hands each row that may hold a QSO to `row` under the end rules; false with `error` when
// the file is no workbook that can be read, or a cell read holds no value that can be told.
bool forEachLogRow(const QString& path, QString& error, const std::function<void(const WorkbookReader&, int)>& row,
                   const std::function<void(int)>& step)
{
    WorkbookReader sheet;
    if (step)
        step(1);
    if (!sheet.open(path, step)) {
        error = sheet.error();
        return false;
    }
    const int last = std::min(sheet.lastRow(), WorkbookLogMaxRows);
    for (int r = 1; r <= last; ++r) {
        if (step)
            step(r);
        if (r >= 11 && cellEmpty(sheet, r, 1))
            break;
        row(sheet, r);
    }
    // Only the cells read count: a formula in a column the log does not use refuses nothing.
    error = sheet.unreadRefusal();
    return error.isEmpty();
}

// The values that a QSO's field cannot hold whole, gathered while the rows are read, so that
// none is stored empty in its place.
class TooLongValues {
public:
    // Notes the cell when its value is longer than `width`.
    void check(const QString& value, int width, int row, QChar column)
    {
        if (value.size() > width)
            m_cells << QString(column) + QString::number(row);
    }
    // Why the log is refused: the cells whose values are too long for the fields that keep them.
    QString refusal(const QString& path) const
    {
        if (m_cells.isEmpty())
            return {};
        QStringList named = m_cells.mid(0, 10);
        if (m_cells.size() > 10)
            named << QStringLiteral("...");
        return Text::tr("The workbook %1 cannot be taken in: the cells %2 hold values longer than the fields "
                        "that keep them, and no value is stored cut or empty in their place. Shorten them (a band "
                        "such as 20M, not a frequency) and choose the file again.")
            .arg(path, named.join(QStringLiteral(", ")));
    }

private:
    QStringList m_cells;
};

QString firstLongPiece(const QString& text, QChar separator)
{
    const QStringList pieces = text.split(separator);
    if (pieces.size() < 2)
        return {};
    for (const QString& piece : pieces)
        if (piece.size() >= 4)
            return piece;
    return {};
}

} // namespace

QString HunterWorkbookCall(const QString& text)
{
    QString call;
    for (const QChar separator : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char('-')}) {
        call = firstLongPiece(text, separator);
        if (!call.isEmpty())
            break;
    }
    if (call.isEmpty())
        call = text;
    call.replace(QChar(0x00D8), QLatin1Char('0'));
    return call;
}

QDateTime WorkbookCellDate(const WorkbookReader& sheet, int row, int column)
{
    const WorkbookReader::Cell cell = sheet.cell(row, column);
    if (cell.kind == WorkbookReader::CellKind::Date)
        return cell.dateTime;
    if (cell.kind != WorkbookReader::CellKind::Text)
        return {};
    static const QRegularExpression dayFirst(QStringLiteral(
        R"(^(\d{1,2})[/.\-](\d{1,2})[/.\-](\d{4})(?:\s+(\d{1,2})[:.](\d{2})(?:[:.](\d{2}))?)?$)"));
    static const QRegularExpression yearFirst(QStringLiteral(
        R"(^(\d{4})[/.\-](\d{1,2})[/.\-](\d{1,2})(?:[ T](\d{1,2})[:.](\d{2})(?:[:.](\d{2}))?)?$)"));
    const QString text = cell.text.trimmed();
    QDate date;
    QRegularExpressionMatch m = dayFirst.match(text);
    if (m.hasMatch()) {
        date = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    } else if ((m = yearFirst.match(text)).hasMatch()) {
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    }
    if (!date.isValid())
        return {};
    QTime time(0, 0);
    if (m.capturedLength(4) > 0)
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!time.isValid())
        return {};
    return QDateTime(date, time);
}

ExpeditionerRead ReadExpeditionerWorkbook(const QString& path, const QString& reference,
                                          const std::function<void(int row)>& step)
{
    ExpeditionerRead read;
    TooLongValues tooLong;
    const bool readable = forEachLogRow(
        path, read.error,
        [&](const WorkbookReader& sheet, int r) {
            // Not trimmed before it is split: a leading blank stays with the piece taken.
            const QString call = BaseCall(cellText(sheet, r, 5));
            const QDateTime when = WorkbookCellDate(sheet, r, 1);
            if (call.isEmpty() || !when.isValid() || reference.isEmpty())
                return;
            QDate date;
            QTime time;
            splitWhen(when, date, time);
            const QString mode = cellText(sheet, r, 4), band = cellText(sheet, r, 3);
            tooLong.check(call, QsoBuffer::CallWidth, r, u'E');
            tooLong.check(mode, QsoBuffer::ModeWidth, r, u'D');
            tooLong.check(band, QsoBuffer::BandWidth, r, u'C');
            read.buffer.append(call, reference, date, mode, band, QString(), time);
        },
        step);
    if (readable)
        read.error = tooLong.refusal(path);
    if (!read.ok())
        read.buffer = QsoBuffer();
    return read;
}

HunterRead ReadHunterWorkbook(const QString& path, const std::function<void(int row)>& step)
{
    HunterRead read;
    TooLongValues tooLong;
    const bool readable = forEachLogRow(
        path, read.error,
        [&](const WorkbookReader& sheet, int r) {
            const QString call = HunterWorkbookCall(cellText(sheet, r, 5));
            const QDateTime when = WorkbookCellDate(sheet, r, 1);
            if (call.isEmpty() || !when.isValid())
                return;
            QDate date;
            QTime time;
            splitWhen(when, date, time);
            const QString zol = cellText(sheet, r, 6), mode = cellText(sheet, r, 4), band = cellText(sheet, r, 3);
            const QString qslr = ManagerQslReceived(cellText(sheet, r, 7));
            tooLong.check(band, QsoBuffer::BandWidth, r, u'C');
            tooLong.check(mode, QsoBuffer::ModeWidth, r, u'D');
            tooLong.check(call, QsoBuffer::CallWidth, r, u'E');
            tooLong.check(zol, QsoBuffer::ZolWidth, r, u'F');
            tooLong.check(qslr, QsoBuffer::QslrWidth, r, u'G');
            read.buffer.append(call, zol, date, mode, band, qslr, time);
        },
        step);
    if (readable)
        read.error = tooLong.refusal(path);
    if (!read.ok())
        read.buffer = QsoBuffer();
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
    if (name.ok())
        return name;
    // The refusal names the file as chosen and the part that is wrong: with a "_" before the
    // last six characters of the name the call is there, and the reference is what is missing.
    const qsizetype underscore = name.fileName.indexOf(QLatin1Char('_'));
    if (name.reference.isEmpty() || underscore > 0)
        name.error = Text::tr("The file name %1 gives no reference: an activation workbook is named "
                             "<call>_<reference>.xls or <call>_<reference>.xlsx, the reference being the six "
                             "characters before the extension.")
                         .arg(name.fileName);
    else
        name.error = Text::tr("The file name %1 gives no call: an activation workbook is named "
                             "<call>_<reference>.xls or <call>_<reference>.xlsx.")
                         .arg(name.fileName);
    return name;
}
