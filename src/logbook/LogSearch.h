#pragma once

#include "RecordSet.h"
#include "WindowRegistry.h"

#include <QList>
#include <QString>

#include <functional>

class QTableView;

// The finder's work without its window: which logs it looks in, what a row must meet, and
// how a row found becomes the current and selected one.
namespace LogSearch {

enum class By { Call, Reference };

// A log window's published recordset and the grid bound to it.
struct Log {
    RecordSet* records = nullptr;
    QTableView* grid = nullptr;
};

// The call contains the text anywhere; the reference is the whole text. Both compare
// without regard to case, as the log's text columns do; every character is itself.
RecordSet::Predicate Criterion(By by, const QString& text);

// The message text when a log has no row that meets the criterion.
QString NotFoundText(By by);

// Each log window adds its log here once, when it is first built; the source gives an empty
// Log while that window has no loaded log. The hunter log is searched first.
enum class Rank { First, Next };
void AddLogSource(std::function<Log()> source, Rank rank = Rank::Next);

// Adds the log of a window class, the one WindowRegistry holds, once per class: its published
// recordset and its grid.
template <typename Window>
void AddWindowLog(RecordSet* Window::*log, Rank rank = Rank::Next)
{
    static const bool added = [log, rank] {
        AddLogSource(
            [log]() -> Log {
                Window* window = WindowRegistry::existing<Window>();
                return window ? Log{window->*log, window->DataGridQSO()} : Log{};
            },
            rank);
        return true;
    }();
    Q_UNUSED(added);
}

// The logs whose recordset exists and is open: the one ranked first, then the others in the
// order they were added.
QList<Log> OpenLogs();

// From the first row forward, the first that matches becomes current and is selected in the
// grid. False when none does; the recordset then stands after its last row.
bool FindInLog(const Log& log, const RecordSet::Predicate& match);

} // namespace LogSearch
