#include "LogWindowLoad.h"

#include "Database.h"
#include "RecordSet.h"

#include <QComboBox>
#include <QStringListModel>

std::unique_ptr<RecordSet> OpenLogWindow(Database& logs, const WindowedQuery& query)
{
    return logs.queryWindowed(query);
}

void SetCallList(QComboBox* box, const QStringList& calls)
{
    const QString typed = box->currentText();
    auto* model = qobject_cast<QStringListModel*>(box->model());
    if (!model) {
        model = new QStringListModel(box);
        box->setModel(model);
    }
    model->setStringList(calls);
    box->setEditText(typed);
}
