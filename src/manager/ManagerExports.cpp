/*
 * Builds the two export descriptions that the award manager hands to the workbook export. Each
 * fills a WorkbookExport with a sheet name, the columns as key and title pairs in sheet order, the
 * row for the titles and the column that holds dates. Neither one reads any data: they only say
 * how the rows are laid out.
 */
#include "ManagerExports.h"

#include <QLocale>

WorkbookExport ActivationsWorkbookExport()
{
    WorkbookExport what;
    what.sheetName = QStringLiteral("Attivazioni ZOL");
    what.columns = {{QStringLiteral("id_zol"), QStringLiteral("Referenza")},
                    {QStringLiteral("nome"), QStringLiteral("Abbazia")},
                    {QStringLiteral("comune"), QStringLiteral("Comune")},
                    {QStringLiteral("attivatore"), QStringLiteral("Attivatori")},
                    {QStringLiteral("data"), QStringLiteral("Data Attivazione")},
                    {QStringLiteral("attivata"), QStringLiteral("Attivata")}};
    what.titleRow = 1;
    // 4 is "data" counted from 0 in the columns above, so moving a column means changing this
    // index as well.
    what.dateColumn = 4;
    what.dateFormat = QStringLiteral("dd-mm-yyyy");
    return what;
}

WorkbookExport CreditedQsoWorkbookExport(const QString& call, const QDate& today)
{
    WorkbookExport what;
    what.sheetName = QStringLiteral("Log QSO ") + call;
    what.columns = {{QStringLiteral("CALL_EXP"), QStringLiteral("Call Expeditioner")},
                    {QStringLiteral("ZOL"), QStringLiteral("Ref. ZOL")},
                    {QStringLiteral("QSO_DATE"), QStringLiteral("Data QSO")},
                    {QStringLiteral("MODE"), QStringLiteral("Modo")},
                    {QStringLiteral("BAND"), QStringLiteral("Banda")},
                    {QStringLiteral("ACC"), QStringLiteral("Accredito")},
                    {QStringLiteral("QslR"), QStringLiteral("QSLr")}};
    what.titleRow = 3;
    what.heading = QStringLiteral("QSO Accreditati di ") + call + QStringLiteral("   creati in data ")
        + QLocale::system().toString(today, QLocale::LongFormat);
    what.onlyWhereYes = QStringLiteral("ACC");
    // 2 is "QSO_DATE" counted from 0 in the columns above.
    what.dateColumn = 2;
    what.dateFormat = QStringLiteral("dd-mm-yyyy");
    return what;
}
