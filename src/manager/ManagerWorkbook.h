#pragma once

#include "ExpeditionerImport.h"
#include "LogCheck.h"
#include "LogFileNames.h"

#include <QDate>
#include <QString>

#include <functional>

class WorkbookReader;

// How the award manager reads the logs that stations send as workbooks: one QSO per row of
// the first sheet, the date in column A (a row without one is passed over), at most 100,000
// rows; rows 1 to 10 are all read, from row 11 on an empty column A ends the log. Every cell
// text is taken without outer blanks.

inline constexpr int WorkbookLogMaxRows = 100000;

// A date cell, or a text that reads as a date (day first, or year first); a plain number is
// no date.
QDate WorkbookCellDate(const WorkbookReader& sheet, int row, int column);

// Columns DATA, ORA, BANDA, MODO, CALL; the reference comes from the file name. `step` once
// per row read, with its number.
ExpeditionerRead ReadExpeditionerWorkbook(const QString& path, const QString& reference,
                                          const std::function<void(int row)>& step = {});
// Columns DATA, ORA, BANDA, MODO, CALL, ZOL, QSLR.
HunterRead ReadHunterWorkbook(const QString& path, const std::function<void(int row)>& step = {});

// The name of an expeditioner's workbook "<call>_<reference>.xls" (or .xlsx), read as its
// ADIF file's name is.
LogFileName ActivationWorkbookFileName(const QString& path);
