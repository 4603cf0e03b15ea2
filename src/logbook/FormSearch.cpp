#include "FormSearch.h"

#include "Prompts.h"
#include "StartUp.h"
#include "LanguageText.h"
#include "TypedTextRules.h"

#include <QGuiApplication>
#include <QScreen>

FormSearch::FormSearch(QWidget* parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    // Named for a screen reader where no label of their own stands beside them.
    ui.TextRicerca->setAccessibleName(LanguageText(70));
    // A pasted or dropped call or reference is put on one line, its control characters dropped.
    KeepTextToRule(ui.TextRicerca, UpperCaseText);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(size());
}

void FormSearch::showEvent(QShowEvent* event)
{
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QWidget::showEvent(event);
}

// One character at a time, so the text keeps its length and the cursor its place.
void FormSearch::on_TextRicerca_textEdited(const QString& text)
{
    QString upper = text;
    for (QChar& c : upper)
        c = c.toUpper();
    if (upper == text)
        return;
    const int cursor = ui.TextRicerca->cursorPosition();
    ui.TextRicerca->setText(upper);
    ui.TextRicerca->setCursorPosition(cursor);
}

void FormSearch::on_CmdCall_clicked()
{
    search(LogSearch::By::Call);
}

void FormSearch::on_CmdZol_clicked()
{
    search(LogSearch::By::Reference);
}

void FormSearch::search(LogSearch::By by)
{
    const QString text = ui.TextRicerca->text().trimmed();
    if (text.isEmpty())
        return;
    const RecordSet::Predicate match = LogSearch::Criterion(by, text);
    for (const LogSearch::Log& log : LogSearch::OpenLogs()) {
        if (!LogSearch::FindInLog(log, match))
            Prompts::current().message(LogSearch::NotFoundText(by), Prompts::Icon::Information,
                                       Prompts::Buttons::Ok, StartUp::MessageTitle);
    }
    close();
}
