#pragma once

#include "ExportToWorkbook.h"

#include <QDate>
#include <QString>

// The award manager's two workbooks: the activation list, and the QSOs that the last log
// check credited, under a caption naming the station and the day.
WorkbookExport ActivationsWorkbookExport();
WorkbookExport CreditedQsoWorkbookExport(const QString& call, const QDate& today);
