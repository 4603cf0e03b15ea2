#include "Callbook.h"

#include "AppState.h"
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Callbook)
};
} // namespace

namespace {
const QString CallbookName = QStringLiteral("ITALY.DBF");
}

bool CallbookInUse()
{
    return AppState::CallbookFile().compare(CallbookName, Qt::CaseInsensitive) == 0;
}

QString OpenCallbook(CallbookQuery& query)
{
    query.close();
    if (!CallbookInUse())
        return {};
    // Always the program's own Callbook folder, whatever folder the file was chosen in.
    const QString folder = ProgramFolder::file(QString::fromLatin1(ProgramFolder::Callbook));
    const QString path = ProgramFolder::findCaseInsensitive(folder, CallbookName);
    if (query.openFile(path) || query.refusal().isEmpty())
        return {};
    return Text::tr("The callbook \"%1\" is damaged and was not read.").arg(QDir::toNativeSeparators(path))
        + QLatin1Char('\r') + query.refusal();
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
