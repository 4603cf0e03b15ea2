#include "Callbook.h"

#include "AppState.h"
#include "ProgramFolder.h"

namespace {
const QString CallbookName = QStringLiteral("ITALY.DBF");
}

bool CallbookInUse()
{
    return AppState::CallbookFile().compare(CallbookName, Qt::CaseInsensitive) == 0;
}

void OpenCallbook(CallbookQuery& query)
{
    query.close();
    if (!CallbookInUse())
        return;
    // Always the program's own Callbook folder, whatever folder the file was chosen in.
    const QString folder = ProgramFolder::file(QString::fromLatin1(ProgramFolder::Callbook));
    query.openFile(ProgramFolder::findCaseInsensitive(folder, CallbookName));
}

QString LookupCallbook(const CallbookQuery& query, const QString& call, CallbookLayout layout)
{
    // Read at every lookup, so turning the callbook off silences windows already open.
    if (!CallbookInUse())
        return {};
    const std::optional<CallbookEntry> entry = query.find(call);
    if (!entry)
        return {};
    switch (layout) {
    case CallbookLayout::Name:
        return entry->nome;
    case CallbookLayout::Activation:
        break;
    }
    return entry->nome + QLatin1Char('|') + entry->citta + QStringLiteral("  (") + entry->pr
        + QLatin1Char(')');
}
