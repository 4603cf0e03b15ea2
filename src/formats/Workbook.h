#pragma once

#include <QDateTime>
#include <QHash>
#include <QtGlobal>
#include <QString>

#include <optional>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

struct WorkbookStyle {
    bool bold = false;
    double fontSize = 0;       // 0: the default size
    std::optional<quint32> fill;  // a solid fill, 0xAARRGGBB as a QRgb holds it
    QString numberFormat;      // empty: General
};

// Writes one .xlsx file. Rows and columns count from 0. The first failure stops the
// writing: every later call returns false and error() keeps the first reason.
class Workbook {
public:
    // Colour index 20 of the classic 56-colour palette, the usual fill of a title row.
    static constexpr quint32 ClassicPaletteColour20 = 0xFFCCFFFF;

    static constexpr int MaxSheetNameLength = 31;
    static constexpr int MaxRows = 1048576;
    static constexpr int MaxColumns = 16384;
    static constexpr int MaxTextLength = 32767;
    static constexpr double MaxColumnWidth = 255;

    // Every one of []:*?/\ becomes "_", and so does an apostrophe at either end; the name
    // is cut to 31 characters. An empty name becomes "Sheet1".
    static QString validSheetName(const QString& name);

    // The file is written beside the path and takes its place only when close() has written
    // it whole, so a workbook that fails keeps the old file of that name as it was.
    explicit Workbook(const QString& path);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    QString path() const { return m_path; }
    QString error() const { return m_error; }

    // Adds a sheet named validSheetName(name); the later calls write into it.
    bool addSheet(const QString& name);

    // Text longer than a cell holds is cut.
    bool writeText(int row, int column, const QString& text, const WorkbookStyle& style = {});
    bool writeNumber(int row, int column, double value, const WorkbookStyle& style = {});
    // The date and time as shown, without a time zone.
    bool writeDateTime(int row, int column, const QDateTime& value, const WorkbookStyle& style = {});
    // Width in characters of the default font; the style applies to the column's empty cells.
    bool setColumn(int column, double width, const WorkbookStyle& style = {});
    // Filter buttons on the first row over the rows down to lastRow.
    bool setAutoFilter(int firstRow, int firstColumn, int lastRow, int lastColumn);

    // Writes the file; nothing can be written afterwards.
    bool close();

private:
    bool fail(const QString& reason);
    bool usable(int row, int column);
    lxw_format* format(const WorkbookStyle& style);

    QString m_path;
    QString m_partPath;  // where the writer writes until the file is whole
    QString m_error;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    bool m_closed = false;
    QHash<QString, lxw_format*> m_formats;
};
