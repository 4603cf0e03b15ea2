#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Reads the first sheet (in workbook order) of an .xls or .xlsx file; the format is told
// by the file's content, not its name. Rows and columns count from 1, as a spreadsheet
// numbers them. Nothing in the file is changed.
//
// An .xls file is read by a process of the program's own (kestrelog-xlsreader, beside the
// program), bounded in processor time and memory, that hands the cells back: whatever a
// damaged or hostile file makes that reader do never reaches this process.
class WorkbookReader {
public:
    // Unread: the file holds something in the cell whose value cannot be told (a formula
    // whose stored result is not provably its value, a text longer than a cell holds). Its
    // text is empty; reading it is noted, and unreadRefusal() names it.
    enum class CellKind { Empty, Number, Date, Text, Boolean, Error, Unread };

    struct Cell {
        CellKind kind = CellKind::Empty;
        // The value as text: a number as a spreadsheet's general format shows its double (up
        // to 15 significant digits, "20" not "20.0"), whichever way the file writes it; dates
        // "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" when they hold a time of day; booleans
        // "TRUE"/"FALSE"; errors as "#N/A"; texts as stored (not trimmed). An empty text is an
        // empty cell.
        QString text;
        double number = 0;   // numbers (the double itself) and booleans (1/0)
        QDateTime dateTime;  // dates, without a time zone
    };

    // Called now and then while a file is read, with the row reached; it may process events.
    using Progress = std::function<void(int row)>;

    // False with error() when the file cannot be read as a workbook; no cell is then kept.
    bool open(const QString& path, const Progress& progress = {});
    QString error() const { return m_error; }
    bool isOpen() const { return m_open; }

    // Rows of the used range: from the first row that holds a value to the last, as a
    // spreadsheet counts its used range; 0 for an empty sheet.
    int usedRowCount() const;
    // The last row that holds a value; 0 for an empty sheet.
    int lastRow() const;

    Cell cell(int row, int column) const;
    CellKind kind(int row, int column) const;
    QString text(int row, int column) const;

    // The Unread cells that cell(), kind() or text() were asked for since the file was opened,
    // by row and column, each once.
    std::vector<std::pair<int, int>> unreadCellsRead() const;
    // Why the values read cannot be taken, naming those cells and what helps; empty while no
    // Unread cell was read. A reader of the sheet refuses with it once it has read its cells.
    QString unreadRefusal() const;
    // Every Unread cell of the sheet, by row and column.
    std::vector<std::pair<int, int>> unreadCells() const;

    // The bytes that the read sheet's cells take in memory.
    qint64 memoryUsed() const;

    // Helpers shared by both formats, public for their tests.
    static QString numberText(double value);
    // numberText() as Latin-1 bytes without a QString, for a sheet of millions of numbers:
    // false, `out` unused, for a value it leaves to numberText (see there).
    static bool numberTextBytes(double value, char (&out)[32], size_t& size);
    // A serial day number of either date system as a date and time, rounded to the second;
    // invalid outside the years 1900-9999.
    static QDateTime serialToDateTime(double serial, bool date1904);
    static bool serialToDate(double serial, bool date1904, QDate& date, int& secondsOfDay);
    // Whether a number format shows a date or a time.
    static bool isDateFormat(int builtinId, const QString& code);

    // The .xls reader's program: beside the running program, else where the build lays it.
    static QString xlsReaderProgram();
    // Another program in its place, for tests of a reader that fails; empty restores it.
    static void setXlsReaderProgram(const QString& program);
    // Limits of one .xls read: processor time by the file's size, memory, and how long the
    // reader may go without writing anything.
    static quint64 xlsReaderCpuSeconds(quint64 fileBytes);
    static constexpr quint64 XlsReaderMemoryBytes = 1024ull * 1024 * 1024;
    static constexpr int XlsReaderStallMs = 120000;

    // Used by the format readers.
    enum class Stored : std::uint8_t { Number, Date, Text, Shared, Boolean, Error, Unread };
    // Why a cell is Unread.
    enum Unreadable : std::uint32_t { UnprovenFormula = 0, TooLongText = 1 };
    struct Slot {
        std::uint32_t row;
        std::uint16_t column;
        Stored stored;
        // Text, Error: offset and length of the text in the value bytes; Number: the double's
        // bits, low half in offset; Shared: offset the string's index; Boolean: offset 1 or 0;
        // Date: seconds from the start of the Julian day count, split over both; Unread:
        // offset an Unreadable.
        std::uint32_t offset;
        std::uint32_t length;
    };
    bool addText(std::uint32_t row, std::uint16_t column, Stored stored, const char* text, size_t size);
    void addSlot(const Slot& slot);
    static Slot dateSlot(std::uint32_t row, std::uint16_t column, const QDate& date, int secondsOfDay);
    static Slot numberSlot(std::uint32_t row, std::uint16_t column, double value);
    static Slot unreadSlot(std::uint32_t row, std::uint16_t column, Unreadable why)
    {
        return {row, column, Stored::Unread, why, 0};
    }
    void addSharedString(const char* text, size_t size);
    // A shared string longer than a cell holds: its cells are Unread.
    void addTooLongSharedString();
    bool sharedTooLong(std::uint32_t index) const
    {
        return index < m_sharedTooLong.size() && m_sharedTooLong[index];
    }
    // What unreadRefusal() names: the file and its sheet, and whether it is an .xlsx workbook.
    void setSource(const QString& path, const QString& sheet, bool xlsx);
    // Room for the cells of a sheet part of so many bytes, so that the cells are not copied
    // as they grow; memory reserved and not used is never touched.
    void reserveForSheet(quint64 sheetBytes);
    std::uint32_t sharedCount() const { return std::uint32_t(m_sharedStart.size()); }

private:
    bool fail(const QString& reason);
    bool openXls(const QString& path, const Progress& progress);
    bool openXlsx(const QString& path, const Progress& progress);
    void finishLoad();
    void clear();
    const Slot* find(int row, int column) const;

    QString m_error;
    bool m_open = false;
    // Every cell with a value, by row and then column.
    std::vector<Slot> m_cells;
    // Row n's cells start at m_rowStart[n - 1] and end at m_rowStart[n].
    std::vector<std::uint32_t> m_rowStart;
    std::string m_values;                    // UTF-8 texts of the cells
    std::string m_shared;                    // UTF-8 shared strings, one after the other
    std::vector<std::uint32_t> m_sharedStart;
    std::vector<bool> m_sharedTooLong;       // by shared string, once one is too long
    QString m_path, m_sheetName;
    bool m_xlsx = true;
    // The Unread cells asked for, as (row << 16) | column.
    mutable std::vector<quint64> m_unreadRead;
    void noteUnread(const Slot& slot) const;
    // Each shared string's text once it was asked for: cells that share a string share its
    // text too, without a copy of their own.
    mutable std::vector<QString> m_sharedTexts;
    QString sharedText(std::uint32_t index) const;
    bool m_sorted = true;
};
