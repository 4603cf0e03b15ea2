#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// Reads the first sheet (in workbook order) of an .xls or .xlsx file; the format is told
// by the file's content, not its name. Rows and columns count from 1, as a spreadsheet
// numbers them. Nothing in the file is changed.
class WorkbookReader {
public:
    enum class CellKind { Empty, Number, Date, Text, Boolean, Error };

    struct Cell {
        CellKind kind = CellKind::Empty;
        // The value as the general format shows it: numbers with up to 15 significant
        // digits, dates "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" when they hold a time of day,
        // booleans "TRUE"/"FALSE", errors as "#N/A", texts as stored (not trimmed).
        // An .xls file gives booleans and error cells no value: they read as empty there.
        QString text;
        double number = 0;   // numbers and booleans (1/0)
        QDateTime dateTime;  // dates, without a time zone
    };

    // False with error() when the file cannot be read as a workbook; no cell is then kept.
    bool open(const QString& path);
    QString error() const { return m_error; }
    bool isOpen() const { return m_open; }

    // Rows of the used range: from the first row that holds a value to the last, as a
    // spreadsheet counts its used range; 0 for an empty sheet.
    int usedRowCount() const;
    // The last row that holds a value; 0 for an empty sheet.
    int lastRow() const { return int(m_rows.size()); }

    Cell cell(int row, int column) const;
    CellKind kind(int row, int column) const { return cell(row, column).kind; }
    QString text(int row, int column) const { return cell(row, column).text; }

    // Helpers shared by both formats, public for their tests.
    static QString numberText(double value);
    // A serial day number of either date system as a date and time, rounded to the second;
    // invalid outside the years 1900-9999.
    static QDateTime serialToDateTime(double serial, bool date1904);
    // Whether a number format shows a date or a time.
    static bool isDateFormat(int builtinId, const QString& code);

    // Used by the format readers.
    void setCell(int row, int column, Cell cell);
    static Cell dateCell(const QDateTime& value);

private:
    bool fail(const QString& reason);
    bool openXls(const QString& path);
    bool openXlsx(const QString& path);
    void clear();

    QString m_error;
    bool m_open = false;
    int m_firstRow = 0;                 // the first row that holds a value
    QList<QList<Cell>> m_rows;          // row n at n - 1, each up to its last value
};
