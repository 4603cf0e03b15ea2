#pragma once

#include "ExpeditionerImport.h"
#include "LogCheck.h"
#include "LogFileNames.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

class WorkbookReader;

// How the award manager reads the logs that stations send as workbooks: one QSO per row of
// the first sheet, the date in column A (a row without one is passed over), at most 100,000
// rows; rows 1 to 10 are all read, from row 11 on an empty column A ends the log. Band, mode,
// reference and QSL texts are taken as the cells hold them, blanks and all.

inline constexpr int WorkbookLogMaxRows = 100000;

// A date cell, or a text that reads as a date (day first, or year first), with the time of
// day that it carries (00:00 when none); a plain number is no date: invalid.
QDateTime WorkbookCellDate(const WorkbookReader& sheet, int row, int column);

// The call of a hunter's workbook: BaseCall with no blank removed, not even from the whole
// text when no piece is long enough.
QString HunterWorkbookCall(const QString& text);

// Columns DATA, ORA, BANDA, MODO, CALL; the reference comes from the file name. `step` with
// the row reached, while the file is read and then once per row.
ExpeditionerRead ReadExpeditionerWorkbook(const QString& path, const QString& reference,
                                          const std::function<void(int row)>& step = {});
// Columns DATA, ORA, BANDA, MODO, CALL, ZOL, QSLR.
HunterRead ReadHunterWorkbook(const QString& path, const std::function<void(int row)>& step = {});

// The name of an expeditioner's workbook "<call>_<reference>.xls" (or .xlsx), read as its
// ADIF file's name is.
LogFileName ActivationWorkbookFileName(const QString& path);
