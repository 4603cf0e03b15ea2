/*
 * Runs the QSL queue window. When it is built, it lists the expeditioner calls found in the logs,
 * sizes the list's columns and checks the queue table. Create builds the queue from the chosen log
 * and shows its rows in m_model. From then on, each tick the user changes is written to the table,
 * and Label closes the window and runs the label wizard modal.
 */
#include "FormQslBuffer.h"

#include "BusyGuard.h"
#include "ClassOM.h"
#include "DatabaseConnections.h"
#include "KeyboardPaths.h"
#include "LanguageText.h"
#include "MainQSL.h"
#include "Prompts.h"
#include "WindowSize.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(FormQslBuffer)
};
} // namespace

namespace {

const QString MessageTitle = QStringLiteral("Z.O.L.  Brennmoor Award");

// Every message of this window goes out in one exclamation box with an Ok button and the same
// title.
void tell(const QString& text)
{
    Prompts::current().message(text, Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
}

// Empty when OperatorProfile() gives none.
QString operatorCall()
{
    return OperatorProfile() ? OperatorProfile()->CALL_OM : QString();
}

} // namespace

FormQslBuffer::FormQslBuffer(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_model(this)
{
    ui.setupUi(this);
    // Named for a screen reader where no label of their own stands beside them.
    ui.ListView1->setAccessibleName(ui.Frame1->title());
    CloseWithEscape(this);
    MarkFocusedViews(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    ui.LabelCallHunter->setText(operatorCall());
    ui.ComboExp->clear();
    const CallList calls = ExpeditionerCalls(LogsConnection());
    ui.ComboExp->addItems(calls.calls);
    if (!calls.calls.isEmpty())
        ui.ComboExp->setCurrentIndex(0);
    // Without expeditioner QSOs only the hunter's can be queued.
    ui.ComboExp->setVisible(!calls.calls.isEmpty());
    ui.Optexp->setVisible(!calls.calls.isEmpty());

    ui.ListView1->setModel(&m_model);
    ui.ListView1->header()->setStretchLastSection(false);
    // The designed widths are in twips, at 15 to a pixel: 1500 twips give a column 100 pixels
    // wide.
    for (int column = 0; column < QueueModel::WidthsTwips.size(); ++column)
        ui.ListView1->setColumnWidth(column, QueueModel::WidthsTwips[column] / 15);
    // The system's date format may be longer than the designed column: a date is never cut.
    const QString longestDate = QLocale::system().toString(QDateTime(QDate(2028, 12, 28), QTime(23, 58, 58)),
                                                           QLocale::ShortFormat);
    // Column 2 keeps the larger of its designed width and the sample date's width plus 16 pixels.
    ui.ListView1->setColumnWidth(2, std::max(ui.ListView1->columnWidth(2),
                                             ui.ListView1->fontMetrics().horizontalAdvance(longestDate) + 16));
    connect(&m_model, &QueueModel::ticked, this, &FormQslBuffer::ListView1_ItemCheck);

    ui.CmdCreate->setText(LanguageText(61));
    ui.CmdLabel->setText(LanguageText(62));
    // Label stays off until a Create queues at least one QSO.
    ui.CmdLabel->setEnabled(false);
    // As designed, or larger where the captions in the window's font need more room.
    setFixedSize(size().expandedTo(sizeHint()));
    // The stored placement is tried first; the window is centred only when there is none and a
    // screen is found.
    if (const QScreen* screen = QGuiApplication::primaryScreen(); !RestorePlacement(PlacementName, this) && screen)
        move(screen->availableGeometry().center() - rect().center());
    // A failed table check is only told; the window stays open.
    if (const QueueResult table = VerificaTabellaQslBuffer(LogsConnection()); !table.ok())
        tell(table.error);
}

void FormQslBuffer::closeEvent(QCloseEvent* event)
{
    RememberPlacement(PlacementName, this);
    QWidget::closeEvent(event);
}

void FormQslBuffer::on_CmdCreate_clicked()
{
    // Emptied first, so a failed build leaves no rows from an earlier one on show.
    m_model.setRows({});
    // The hunter log is used when chosen, or when the expeditioner choice is hidden because no
    // expeditioner call was found.
    const QueueSource source = ui.OptHunter->isChecked() || !ui.Optexp->isVisible() ? QueueSource::Hunter
                                                                                     : QueueSource::Expeditioner;
    QueueBuild build;
    ui.CmdCreate->setEnabled(false);
    {
        // The guard lasts only for the build, so it has ended before any message is shown.
        BusyGuard busy(this);
        build = CreateQslBuffer(LogsConnection(), source, operatorCall());
    }
    ui.CmdCreate->setEnabled(true);
    if (!build.error.isEmpty()) {
        tell(Text::tr("The QSL queue cannot be made: %1").arg(build.error));
        return;
    }
    m_queueOpen = true;
    m_model.setRows(build.queued);
    if (!build.failures.isEmpty()) {
        // One line per reason, with how many QSOs it stopped: a failure that repeats for every
        // row (a log that refuses the queue's inserts) is said once, with its count.
        QStringList reasons;
        // Where failureReasons has no entry at i, the failure text itself is the key. For example,
        // failures a, b, c with reasons X, X, Y give two lines: "a (and 1 more QSOs for the same
        // reason)" and "c".
        QHash<QString, qsizetype> first;
        QHash<QString, qsizetype> count;
        for (qsizetype i = 0; i < build.failures.size(); ++i) {
            const QString reason = build.failureReasons.value(i, build.failures[i]);
            if (!first.contains(reason)) {
                first.insert(reason, i);
                reasons << reason;
            }
            ++count[reason];
        }
        QStringList lines;
        // At most 20 reasons are listed, while the heading still counts every failure.
        for (const QString& reason : reasons.mid(0, 20)) {
            const qsizetype more = count.value(reason) - 1;
            lines << (more == 0 ? build.failures[first.value(reason)]
                                : Text::tr("%1 (and %n more QSOs for the same reason)", nullptr, int(more))
                                      .arg(build.failures[first.value(reason)]));
        }
        tell(Text::tr("%n QSOs could not be queued and will not be printed:", nullptr, int(build.failures.size()))
             + QLatin1Char('\r') + lines.join(QLatin1Char('\r')));
    }
    // With rows queued, Create is turned off and Label on; with none, Create stays on for another
    // try.
    if (!build.queued.isEmpty()) {
        ui.CmdLabel->setEnabled(true);
        ui.CmdCreate->setEnabled(false);
    }
}

void FormQslBuffer::ListView1_ItemCheck(qint64 id, bool checked)
{
    // Ticks before a Create has filled the queue are not written.
    if (!m_queueOpen)
        return;
    if (const QueueResult updated = SetQueuedSelected(LogsConnection(), id, checked); !updated.ok())
        tell(updated.error);
}

void FormQslBuffer::on_CmdLabel_clicked()
{
    // The queue window is closed before the wizard runs modal.
    close();
    MainQSL::showModal();
}
