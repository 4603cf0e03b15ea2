#include "FormAbbazie.h"

#include "DatabaseConnections.h"
#include "DatabaseFailureText.h"
#include "KeyboardPaths.h"
#include "LanguageText.h"
#include "Prompts.h"
#include "ReferenceSearch.h"
#include "RegionTable.h"
#include "SelectCurrentRow.h"
#include "StartUp.h"
#include "TypedTextRules.h"
#include "WindowSize.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(FormAbbazie)
};
} // namespace

namespace {

const QString MessageTitle = QStringLiteral("Z.O.L.  Brennmoor Award");
const QString RecordsCaption = QStringLiteral("Records : ");

int twips(int value, const QWidget* widget)
{
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    const double dpi = screen && screen->logicalDotsPerInchX() > 0 ? screen->logicalDotsPerInchX() : 96.0;
    return StartUp::TwipsToPixels(value, dpi);
}

// A read that failed is said, never shown as an empty region or "not found": the references
// may well be there. Ours first, then the engine's words as the connection marks them.
void tellFailure(const QString& what, const Database& references)
{
    Prompts::current().message(what + QLatin1Char('\r')
                                   + DatabaseFailureText(references.lastFailure(), references.lastError()),
                               Prompts::Icon::Critical, Prompts::Buttons::Ok, MessageTitle);
}

} // namespace

FormAbbazie::FormAbbazie(QWidget* parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    // Named for a screen reader where no label of their own stands beside them.
    ui.TextZOL->setAccessibleName(LanguageText(70));
    ui.CmbFiltro->setAccessibleName(Text::tr("Region"));
    ui.DataGrid1->setAccessibleName(Text::tr("References"));
    CloseWithEscape(this);
    MarkFocusedViews(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    ui.DataGrid1->setModel(&m_model);
    // A pasted or dropped search is put on one line, its control characters dropped.
    KeepTextToRule(ui.TextZOL, UpperCaseText);

    for (QRadioButton* option : {ui.OptREF, ui.OptNAME, ui.OptCITY})
        connect(option, &QRadioButton::clicked, ui.TextZOL, [this] { ui.TextZOL->setFocus(); });
    ui.CmbFiltro->installEventFilter(this);
    ui.CmbFiltro->view()->installEventFilter(this);

    Timer1.setInterval(200);
    connect(&Timer1, &QTimer::timeout, this, &FormAbbazie::deferredLoad);
}

FormAbbazie::~FormAbbazie()
{
    m_model.setRecordSet(nullptr);
}

void FormAbbazie::setVisible(bool visible)
{
    if (visible && !m_loaded) {
        m_loaded = true;
        if (!load()) {
            close();
            return;
        }
    }
    QWidget::setVisible(visible);
}

// Sizes the window and sets its captions and lists; the data comes with the first tick.
bool FormAbbazie::load()
{
    if (!QFileInfo(LogsDatabasePath()).isFile()) {
        Prompts::current().message(LanguageText(12), Prompts::Icon::Exclamation, Prompts::Buttons::Ok,
                                   MessageTitle);
        return false;
    }

    ui.CmdNext->hide();
    ui.OptCITY->setText(LanguageText(40));
    ui.OptNAME->setText(LanguageText(39));
    ui.OptREF->setText(LanguageText(38));
    ui.CmdS->setText(LanguageText(41));
    ui.CmdNext->setText(LanguageText(42));
    // Room for the captions in the window's font, which may be larger than designed.
    int options = ui.OptREF->width();
    for (const QRadioButton* option : {ui.OptREF, ui.OptNAME, ui.OptCITY})
        options = std::max(options, option->sizeHint().width());
    for (QRadioButton* option : {ui.OptREF, ui.OptNAME, ui.OptCITY})
        option->resize(options, std::max(option->height(), option->sizeHint().height()));
    const int wider = std::max(0, ui.CmdS->sizeHint().width() - ui.CmdS->width());
    ui.CmdS->resize(ui.CmdS->width() + wider, ui.CmdS->height());
    ui.CmdNext->setGeometry(ui.CmdNext->x() + wider, ui.CmdNext->y(),
                            std::max(ui.CmdNext->width(), ui.CmdNext->sizeHint().width()), ui.CmdNext->height());
    setMinimumWidth(std::max(ui.OptREF->width(), searchBlockWidth()) + 16);
    const QSize remembered = RememberedSize(QStringLiteral("ReferenceList"), this);
    m_firstStart = !remembered.isValid();
    if (remembered.isValid())
        resize(remembered);
    else if (const int background = BackgroundWidth())
        resize(std::max(background, minimumWidth()), height());
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    ui.CmdS->setEnabled(false);

    for (const Region& region : RegionTable::regions())
        ui.CmbFiltro->addItem(region.filterText);
    ui.CmbFiltro->setCurrentIndex(0);


    Timer1.start();
    return true;
}

void FormAbbazie::deferredLoad()
{
    Timer1.stop();
    ui.CmdS->setEnabled(true);
    showRegion(ui.CmbFiltro->currentText().left(2));
}

// False when the region could not be read; the grid, the list and the counter then stay.
bool FormAbbazie::showRegion(const QString& code)
{
    Database& references = ReferencesConnection();
    const QString failed = Text::tr("The references of the region %1 could not be read from the reference database.")
                               .arg(code);
    if (!references.ensureOpen()) {
        tellFailure(failed, references);
        return false;
    }

    const std::optional<qint64> count = CountReferences(references);
    if (!count) {
        tellFailure(failed, references);
        return false;
    }
    setWindowTitle(LanguageText(24) + QStringLiteral("  ") + QString::number(*count));

    std::unique_ptr<RecordSet> rows = RegionReferences(references, code);
    if (!rows) {
        tellFailure(failed, references);
        return false;
    }
    m_model.setRecordSet(rows.get());
    m_rows = std::move(rows);
    setColumnWidths();
    if (m_firstStart) {
        m_firstStart = false;
        widenToColumns();
    }

    if (const Region* region = RegionTable::find(code))
        ui.CmbFiltro->setCurrentIndex(ui.CmbFiltro->findText(region->filterText, Qt::MatchExactly));
    ui.Label3->setText(RecordsCaption + QString::number(m_rows->recordCount()));
    return true;
}

// The search hit at hand: its region, with its row current and highlighted.
void FormAbbazie::showFound()
{
    const QString code = m_found->text(QStringLiteral("id_zol"));
    if (!showRegion(code.left(2)) || !m_rows || !m_rows->isOpen())
        return;
    m_rows->moveFirst();
    const bool held = m_rows->find([&code](const RecordSet::Record& row) {
        return row.text(QStringLiteral("id_zol")).compare(code, Qt::CaseInsensitive) == 0;
    });
    if (!held)
        return;
    SelectCurrentRow(ui.DataGrid1, m_rows.get());
    const int row = m_model.rowForPosition(m_rows->absolutePosition());
    ui.DataGrid1->selectionModel()->setCurrentIndex(m_model.index(row, 0), QItemSelectionModel::NoUpdate);
}

void FormAbbazie::on_CmdS_clicked()
{
    if (ui.TextZOL->text().isEmpty())
        return;
    ui.CmdNext->hide();
    m_found.reset();

    const ReferenceSearchField by = ui.OptNAME->isChecked()   ? ReferenceSearchField::Name
                                    : ui.OptCITY->isChecked() ? ReferenceSearchField::Town
                                                              : ReferenceSearchField::Reference;
    // Another window (a reference rebuild, an update) may have closed the connection.
    Database& references = ReferencesConnection();
    const QString failed = Text::tr("The search for \"%1\" could not be run on the reference database.")
                               .arg(ui.TextZOL->text());
    if (!references.ensureOpen()) {
        tellFailure(failed, references);
        return;
    }
    std::unique_ptr<RecordSet> found = SearchReferences(references, by, ui.TextZOL->text());
    if (!found) {
        tellFailure(failed, references);
        return;
    }
    if (!found->moveFirst()) {
        Prompts::current().message(LanguageText(37), Prompts::Icon::Information, Prompts::Buttons::Ok,
                                   MessageTitle);
        return;
    }
    m_found = std::move(found);
    showFound();
    ui.CmdNext->show();
}

void FormAbbazie::on_CmdNext_clicked()
{
    if (!m_found || !m_found->moveNext()) {
        ui.CmdNext->hide();
        return;
    }
    showFound();
}

void FormAbbazie::on_CmbFiltro_activated(int index)
{
    showRegion(ui.CmbFiltro->itemText(index).left(2));
}

// Before the first tick a search would be overtaken by the tick's region.
void FormAbbazie::on_TextZOL_returnPressed()
{
    if (ui.CmdS->isEnabled())
        on_CmdS_clicked();
}

// One character at a time, so the text keeps its length and the cursor its place.
void FormAbbazie::on_TextZOL_textEdited(const QString& text)
{
    QString upper = text;
    for (QChar& c : upper)
        c = c.toUpper();
    if (upper == text)
        return;
    const int cursor = ui.TextZOL->cursorPosition();
    ui.TextZOL->setText(upper);
    ui.TextZOL->setCursorPosition(cursor);
}

void FormAbbazie::setColumnWidths()
{
    for (const ReferenceGridModel::GridColumn& column : ReferenceGridModel::Columns) {
        const int section = m_rows ? m_rows->columnIndex(QString::fromLatin1(column.column)) : -1;
        // Codes, centuries and provinces are never cut.
        const QString widest = qstrcmp(column.column, "id_zol") == 0 ? QStringLiteral("LB0001")
            : qstrcmp(column.column, "secolo") == 0                   ? QStringLiteral("XVIII")
                                                                      : QString();
        FitGridColumn(ui.DataGrid1, section, twips(column.twips, this), widest, true);
    }
}

// At first start every column shows without scrolling, as far as the screen allows.
void FormAbbazie::widenToColumns()
{
    const QTableView* grid = ui.DataGrid1;
    int columns = 0;
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (!grid->isColumnHidden(column))
            columns += grid->columnWidth(column);
    }
    const int gridWidth = columns + grid->verticalHeader()->sizeHint().width() + 2 * grid->frameWidth()
        + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid) + 2;
    const int wanted = ui.DataGrid1->x() + gridWidth + 8;
    if (wanted <= width())
        return;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, wanted, height());
    const int available = area.width() - (frameGeometry().width() - width());
    if (available <= width())
        return;
    resize(std::min(wanted, available), height());
    move(std::clamp(area.center().x() - width() / 2, area.left(), std::max(area.left(), area.right() - width())), y());
}

// From the search box to the right edge of the furthest of its neighbours.
int FormAbbazie::searchBlockWidth() const
{
    int right = 0;
    for (const QWidget* control : std::initializer_list<const QWidget*>{ui.TextZOL, ui.CmdS, ui.CmdNext, ui.CmbFiltro, ui.Label3})
        right = std::max(right, control->geometry().right());
    return right - ui.TextZOL->x() + 1;
}

// The search controls stand beside the options while the window is wide enough, else under
// them, so they stay inside the window at any width it can take; the grid fills the rest.
void FormAbbazie::placeGrid()
{
    const int margin = 8;
    const int optionsWidth = ui.OptREF->width();
    const int blockWidth = searchBlockWidth();
    const bool beside = width() >= margin + optionsWidth + 12 + blockWidth + margin;
    const int left = beside ? margin + optionsWidth + 12 : margin;
    const int top = beside ? ui.OptREF->y() : ui.OptCITY->geometry().bottom() + 10;
    const QPoint shift(left - ui.TextZOL->x(), top - ui.TextZOL->y());
    for (QWidget* control : std::initializer_list<QWidget*>{ui.TextZOL, ui.CmdS, ui.CmdNext, ui.CmbFiltro, ui.Label3})
        control->move(control->pos() + shift);
    const int gridTop = std::max(ui.OptCITY->geometry().bottom(), ui.CmbFiltro->geometry().bottom()) + 12;
    ui.DataGrid1->move(ui.DataGrid1->x(), gridTop);
    const int width = this->width() - ui.DataGrid1->x() - margin;
    const int height = this->height() - gridTop - margin;
    if (width > 0 && height > 0)
        ui.DataGrid1->resize(width, height);
}

void FormAbbazie::closeEvent(QCloseEvent* event)
{
    RememberSize(QStringLiteral("ReferenceList"), this);
    QWidget::closeEvent(event);
}

void FormAbbazie::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeGrid();
}

bool FormAbbazie::eventFilter(QObject* watched, QEvent* event)
{
    // The region list takes no typing: only its entries can be chosen.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool typed = !key->text().isEmpty() && key->text().front().isPrint();
        if (typed || key->key() == Qt::Key_Delete)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
