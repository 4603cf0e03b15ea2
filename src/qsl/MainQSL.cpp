/*
 * Runs the QSL label wizard. Its number boxes hold the sheet's measures, which ApplicaFormato
 * pushes into KTEtichette1, and it shows back the column and row counts the sheet works out.
 * Templates load into and save from the same boxes, in file order. Preview and print draw one
 * label per row of m_selected through drawLabels and end the run with FineStampa. Printing gets
 * its device from a replaceable factory and checks the printer's unprintable edges first. Only a
 * clean printer run sets m_printed, which decides whether closing offers, once, to mark the queued
 * QSOs as sent.
 */
#include "MainQSL.h"

#include "BusyGuard.h"
#include "DatabaseConnections.h"
#include "KeyboardPaths.h"
#include "LabelNumbers.h"
#include "LabelTemplate.h"
#include "LanguageText.h"
#include "LogChangeNotice.h"
#include "PrinterLabelDevice.h"
#include "TheirWords.h"
#include "PrintSystem.h"
#include "ProgramFolder.h"
#include "Prompts.h"
#include "WindowRegistry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSet>
#include <QStyle>

#include <algorithm>
#include <memory>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(MainQSL)
};
} // namespace

namespace {

// The title of every message box this dialog shows.
const QString MessageTitle = QStringLiteral("Z.O.L.  Brennmoor Award");
const QStringList TemplateFilters{QStringLiteral("*.qsl (*.qsl *.QSL)")};

// Picks the device for a print run from the default queue. A ready queue prints there. A print
// service that does not answer is reported, and then a PDF is offered under a title that says so.
// With no printer at all, a plain PDF is offered. The result is nullptr when the user cancels the
// PDF dialog.
std::unique_ptr<PrinterLabelDevice> systemOrPdfPrinter(const QString& jobName)
{
    const PrintSystem::DefaultQueue queue = PrintSystem::defaultQueue();
    switch (queue.state) {
    case PrintSystem::DefaultQueue::State::Ready:
        return std::make_unique<PrinterLabelDevice>(queue, jobName);
    case PrintSystem::DefaultQueue::State::NoAnswer:
        // A printer may well be set up: what fails is the service in between.
        Prompts::current().message(Text::tr("The print service does not answer.") + QLatin1Char('\r')
                                       + EngineText(QStringLiteral("CUPS"), queue.error),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return MainQSL::AskForPdfTitled(Text::tr("The print service does not answer: save the labels as a PDF file"),
                                        jobName);
    case PrintSystem::DefaultQueue::State::NoPrinter:
        break;
    }
    return MainQSL::AskForPdf(jobName);
}

// Made on first use and shared by every dialog; setPrinterFactory replaces it for all later print
// runs.
MainQSL::PrinterFactory& printerFactory()
{
    static MainQSL::PrinterFactory factory = systemOrPdfPrinter;
    return factory;
}

// Templates and the proposed PDF file are placed in the folder that
// ProgramFolder::findCaseInsensitive gives for Qslbuffer under the program folder.
QString templateFolder()
{
    return ProgramFolder::findCaseInsensitive(ProgramFolder::path(), QString::fromLatin1(ProgramFolder::Qslbuffer));
}

} // namespace

MainQSL::MainQSL(QWidget* parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    ReachToolBarByKeyboard(ui.Toolbar1);
    // The dialog frees itself when it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    ui.Button1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ui.Button2->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ui.Button3->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    ui.Button4->setIcon(style()->standardIcon(QStyle::SP_DriveFDIcon));
    ui.ComboPage->addItem(DefaultPage);
    QPalette cyan = ui.Txtcolonne->palette();
    // A light box takes a dark text whatever the desktop's palette.
    cyan.setColor(QPalette::Base, QColor(192, 255, 255));
    cyan.setColor(QPalette::Text, Qt::black);
    QFont bold = ui.Txtcolonne->font();
    bold.setBold(true);
    // These are the two boxes that show the column and row counts, which ApplicaFormato writes.
    for (QLineEdit* shown : {ui.Txtcolonne, ui.Txtlabels}) {
        shown->setPalette(cyan);
        shown->setFont(bold);
    }
    QPalette heading = ui.Label1->palette();
    heading.setColor(QPalette::Window, QColor(0, 0, 128));
    heading.setColor(QPalette::WindowText, Qt::white);
    for (QLabel* label : {ui.Label1, ui.Label2, ui.Label12})
        label->setPalette(heading);
    QFont sample = ui.Label14->font();
    sample.setBold(true);
    sample.setPointSize(12);
    ui.Label14->setFont(sample);

    for (QLineEdit* box : {ui.TextLabelH, ui.TextLabelW, ui.Txthorizontalpage, ui.Txtverticalpage,
                           ui.Txtbordosuperiore, ui.Txtbordoinferiore, ui.Txtbordosisnistro, ui.Txtbordodestro}) {
        // Each number box has its keys and focus changes seen by eventFilter, and its pastes
        // checked by keepPastedNumbers.
        box->installEventFilter(this);
        keepPastedNumbers(box);
    }

    // The state the wizard's label sheet is kept with; the defaults overwrite it at once.
    KTEtichette1.loadStoredState({{QStringLiteral("SpazioOrizzontale"), QStringLiteral("1")},
                                  {QStringLiteral("SpazioVerticale"), QStringLiteral("1")},
                                  {QStringLiteral("AltezzaEtichetta"), QStringLiteral("30")},
                                  {QStringLiteral("LarghezzaEtichetta"), QStringLiteral("65")}});

    m_printed = false;
    // Its rows are the QSOs that get one label each, and that closing may mark as sent.
    m_selected = ReadSelectedQueue(LogsConnection());
    setCaptions();
    // As designed, or larger where the captions in the window's font need more room.
    setFixedSize(size().expandedTo(sizeHint()));
    // With no primary screen, the dialog stays where it was placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Puts the default measures into the boxes and into KTEtichette1, so the counts are shown from
    // the start.
    on_CmdDefault_clicked();
}

MainQSL::~MainQSL() = default;

void MainQSL::showModal()
{
    WindowRegistry::instance<MainQSL>().exec();
}

void MainQSL::setPrinterFactory(PrinterFactory factory)
{
    // An empty factory brings back the default choice between the queue and a PDF.
    printerFactory() = factory ? std::move(factory) : PrinterFactory(systemOrPdfPrinter);
}

std::unique_ptr<PrinterLabelDevice> MainQSL::AskForPdf(const QString& jobName)
{
    return AskForPdfTitled(Text::tr("No printer is set up: save the labels as a PDF file"), jobName);
}

std::unique_ptr<PrinterLabelDevice> MainQSL::AskForPdfTitled(const QString& title, const QString& jobName)
{
    const std::optional<QString> path = Prompts::current().saveFile(
        title,
        QDir(templateFolder()).filePath(QStringLiteral("Labels.pdf")), {QStringLiteral("PDF (*.pdf *.PDF)")});
    // A cancelled or empty choice gives no device, and the caller then prints nothing.
    if (!path || path->isEmpty())
        return nullptr;
    return std::make_unique<PrinterLabelDevice>(*path, jobName);
}

void MainQSL::setCaptions()
{
    ui.Label1->setText(LanguageText(73));
    ui.Label12->setText(LanguageText(74));
    ui.Label2->setText(LanguageText(75));
    ui.CmdApplica->setText(LanguageText(76));
    ui.CheckBorder->setText(LanguageText(77));
    ui.Label3->setText(LanguageText(78));
    // Both captions share text 79; only the H or V in front tells them apart.
    ui.Label4->setText(QStringLiteral("H") + LanguageText(79));
    ui.Label5->setText(QStringLiteral("V") + LanguageText(79));
    ui.Label8->setText(LanguageText(80));
    ui.Label10->setText(LanguageText(81));
    ui.Label9->setText(LanguageText(82));
    ui.Label11->setText(LanguageText(83));
    ui.Label13->setText(LanguageText(87));
    ui.Label15->setText(LanguageText(88));
    ui.Label6->setText(LanguageText(89));
    ui.Label7->setText(LanguageText(90));
    ui.Button1->setText(LanguageText(84));
    ui.Button2->setText(LanguageText(93));
    ui.Button3->setText(LanguageText(85));
    ui.Button4->setText(LanguageText(86));
}

void MainQSL::on_CmdDefault_clicked()
{
    // These are the measures KTEtichette starts with: 24 by 70 mm labels, 1 mm gaps, 0.5 mm top
    // and bottom margins and 0.12 mm side margins.
    ui.ComboPage->setCurrentText(DefaultPage);
    ui.Txtbordodestro->setText(QStringLiteral("0.12"));
    ui.Txtbordoinferiore->setText(QStringLiteral("0.5"));
    ui.Txtbordosisnistro->setText(QStringLiteral("0.12"));
    ui.Txtbordosuperiore->setText(QStringLiteral("0.5"));
    ui.Txthorizontalpage->setText(QStringLiteral("1"));
    ui.Txtverticalpage->setText(QStringLiteral("1"));
    ui.TextLabelH->setText(QStringLiteral("24"));
    ui.TextLabelW->setText(QStringLiteral("70"));
    ApplicaFormato();
}

void MainQSL::on_CmdApplica_clicked()
{
    ApplicaFormato();
}

void MainQSL::ApplicaFormato()
{
    // Label size, gaps and the 297 by 210 mm sheet are set only for DefaultPage. Any other page
    // name, such as one a template brings, keeps what the sheet holds and takes only the margins.
    if (ui.ComboPage->currentText() == DefaultPage) {
        KTEtichette1.setAltezzaEtichetta(LeadingNumber(ui.TextLabelH->text()));
        KTEtichette1.setLarghezzaEtichetta(LeadingNumber(ui.TextLabelW->text()));
        KTEtichette1.setAltezzaFoglio(297);
        KTEtichette1.setLarghezzaFoglio(210);
        KTEtichette1.setSpazioOrizzontale(LeadingNumber(ui.Txthorizontalpage->text()));
        KTEtichette1.setSpazioVerticale(LeadingNumber(ui.Txtverticalpage->text()));
    }
    // No setter's result is checked: a count that cannot be made keeps its last value, and the
    // boxes show that value.
    KTEtichette1.setMargineAlto(LeadingNumber(ui.Txtbordosuperiore->text()));
    KTEtichette1.setMargineBasso(LeadingNumber(ui.Txtbordoinferiore->text()));
    KTEtichette1.setMargineDx(LeadingNumber(ui.Txtbordodestro->text()));
    KTEtichette1.setMargineSx(LeadingNumber(ui.Txtbordosisnistro->text()));
    // Counts of 0 or less are shown as they are; labelsFit refuses to run with them.
    ui.Txtcolonne->setText(QString::number(KTEtichette1.NEtichetteOrizzontali()));
    ui.Txtlabels->setText(QString::number(KTEtichette1.NEtichetteVerticali()));
}

std::optional<LabelRunResult> MainQSL::StampaEtichette()
{
    // With no QSOs no run starts, so FineStampa is not called and nothing is reported.
    if (m_selected.rows.isEmpty())
        return std::nullopt;
    drawLabels();
    // The preview that ends a preview run is shown only once the guard has gone.
    return KTEtichette1.FineStampa();
}

void MainQSL::drawLabels()
{
    // Each label is split into five bands, each one fifth of its height. With 24 mm, line is 4.8,
    // so the heading begins at 2.4, the rule lies at 6.7, and the three text lines begin at 9.6,
    // 14.4 and 19.2 mm.
    const float line = KTEtichette1.AltezzaEtichetta() / 5;
    // No second run may start from inside this one.
    ui.Toolbar1->setEnabled(false);
    // Its step() is called once for each QSO, and it lives until this method returns.
    BusyGuard busy(this);
    for (const QueuedQso& qso : m_selected.rows) {
        busy.step();
        // Set before each NuovaEtichetta, which reads it for the label it begins, so each label
        // follows the check box as it stands at that moment.
        KTEtichette1.setBordoEt(ui.CheckBorder->isChecked());
        KTEtichette1.NuovaEtichetta();
        // Read after NuovaEtichetta, which may have moved to another page. It is null once the
        // preview window has gone, and then only the font settings are skipped.
        LabelDevice* device = KTEtichette1.PrnDev();
        if (device) {
            device->setFontBold(true);
            device->setFontItalic(false);
            device->setFontSize(11);
        }
        // The results of the Print calls are not checked here; the run's first fault comes back
        // from FineStampa.
        KTEtichette1.PrintText(2, line / 2, QStringLiteral("Cnf Qso with   :  ") + qso.callsign);
        KTEtichette1.PrintLine(0, 1.5f * line - 0.5f, KTEtichette1.LarghezzaEtichetta(), 1.5f * line - 0.5f);
        if (device)
            device->setFontSize(9);
        const bool hunter = qso.tipoom == QLatin1String("HUN");
        // Rows typed neither HUN nor EXP get only the heading and the rule.
        if (!hunter && qso.tipoom != QLatin1String("EXP"))
            continue;
        KTEtichette1.PrintText(2, 2 * line, QStringLiteral("Qso Date UTC       Band  Rst 2x"));
        KTEtichette1.PrintText(2, 3 * line,
                               qso.qsoDate.toString(QStringLiteral("dd-MM-yy HH:mm")) + QStringLiteral("       ")
                                   + qso.banda + QStringLiteral("    ") + qso.rst + QStringLiteral("  ") + qso.mode);
        // A hunter's label asks for a card for the zol reference; an activator's label names it as
        // ZOL.
        KTEtichette1.PrintText(2, 4 * line,
                               QStringLiteral("73's de ") + qso.mycall
                                   + (hunter ? QStringLiteral("    - Pse Qsl for ") : QStringLiteral("    - ZOL "))
                                   + qso.zol);
    }
    ui.Toolbar1->setEnabled(true);
}

void MainQSL::report(const LabelRunResult& run)
{
    // A clean run says nothing.
    if (!run.error.isEmpty())
        Prompts::current().message(Text::tr("The labels were not printed: %1").arg(run.error),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
}

// The counts can be negative, so the %n plurals are given them at 0 at least.
bool MainQSL::labelsFit()
{
    // Both counts must be above 0, since a label needs at least one column and one row.
    if (KTEtichette1.NEtichetteOrizzontali() > 0 && KTEtichette1.NEtichetteVerticali() > 0)
        return true;
    // Else the preview would show an empty page and the printer get nothing, without a word.
    Prompts::current().message(Text::tr("Nothing can be printed: no label fits the sheet.") + QLatin1Char(' ')
                                   + Text::tr("It has room for %n columns of labels.", nullptr, qMax(0, KTEtichette1.NEtichetteOrizzontali()))
                                   + QLatin1Char(' ')
                                   + Text::tr("It has room for %n rows of labels.", nullptr, qMax(0, KTEtichette1.NEtichetteVerticali())),
                               Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
    return false;
}

bool MainQSL::edgesPrintable(const QMarginsF& unprintable)
{
    // A printer that can print to every edge needs no check.
    if (unprintable.isNull())
        return true;
    // The labels of this run, where the sheet puts them from the paper's edge.
    const qint64 perSheet = qint64(KTEtichette1.NEtichetteOrizzontali()) * KTEtichette1.NEtichetteVerticali();
    // Only the first sheet's labels are measured. With 3 columns and 11 rows, 33 fit a sheet: a
    // run of 5 QSOs measures 5 labels, and a run of 50 measures 33.
    const qint64 used = std::min<qint64>(m_selected.rows.size(), perSheet);
    QRectF reach;
    for (qint64 i = 0; i < used; ++i)
        reach |= QRectF(KTEtichette1.labelOrigin(i),
                        QSizeF(KTEtichette1.LarghezzaEtichetta(), KTEtichette1.AltezzaEtichetta()));
    // This is the sheet in millimetres less the printer's unprintable margins; every measured
    // label must lie within it.
    const QRectF printable = QRectF(0, 0, KTEtichette1.LarghezzaFoglio(), KTEtichette1.AltezzaFoglio())
                                 .marginsRemoved(unprintable);
    if (printable.contains(reach))
        return true;
    // Moving the sheet would put every label off its place on the paper; the user decides.
    const QString text =
        Text::tr("The printer cannot print to the edge of the paper: it leaves %1 mm on the left, %2 mm at the top, "
                "%3 mm on the right and %4 mm at the bottom, and the labels reach into that. Those parts will be "
                "missing.\rPrint all the same?")
            .arg(unprintable.left(), 0, 'g', 3)
            .arg(unprintable.top(), 0, 'g', 3)
            .arg(unprintable.right(), 0, 'g', 3)
            .arg(unprintable.bottom(), 0, 'g', 3);
    // Only Yes goes on with the run.
    return Prompts::current().message(text, Prompts::Icon::Exclamation, Prompts::Buttons::YesNo, MessageTitle)
        == Prompts::Answer::Yes;
}

void MainQSL::on_Button1_triggered()
{
    // A preview clears m_printed, so a preview made after a print leaves nothing to mark on close.
    m_printed = false;
    if (m_selected.rows.isEmpty() || !labelsFit())
        return;
    KTEtichette1.setAnteprima(true);
    if (const auto run = StampaEtichette())
        report(*run);
}

// Only a run that reached the printer and ended cleanly may later mark QSOs as sent.
void MainQSL::on_Button2_triggered()
{
    if (m_selected.rows.isEmpty() || !labelsFit())
        return;
    // The job is named after the first row's own call, or plainly when that call is blank.
    const QString call = m_selected.rows.first().mycall.trimmed();
    std::unique_ptr<PrinterLabelDevice> printer =
        printerFactory()(call.isEmpty() ? QStringLiteral("QSL labels") : QStringLiteral("QSL labels ") + call);
    // No device, such as after a cancelled PDF dialog, ends the run before anything is drawn.
    if (!printer)
        return;
    // The edges are checked before drawing, so a No leaves the printer unused.
    if (!edgesPrintable(printer->unprintable()))
        return;
    KTEtichette1.setAnteprima(false);
    KTEtichette1.setPrnDev(printer.get());
    const auto run = StampaEtichette();
    // The sheet lets go of the device before the unique_ptr frees it at the end of this method.
    KTEtichette1.setPrnDev(nullptr);
    if (!run)
        return;
    report(*run);
    // m_printed is never cleared here, so a later failed print keeps the mark of an earlier clean
    // one.
    if (run->printed)
        m_printed = true;
}

QList<QLineEdit*> MainQSL::templateBoxes() const
{
    // These are in template file order: height, width, horizontal gap, vertical gap, top, bottom,
    // right, left. Button3 and Button4 both index by it.
    return {ui.TextLabelH,        ui.TextLabelW,        ui.Txthorizontalpage, ui.Txtverticalpage,
            ui.Txtbordosuperiore, ui.Txtbordoinferiore, ui.Txtbordodestro,    ui.Txtbordosisnistro};
}

void MainQSL::on_Button3_triggered()
{
    const std::optional<QString> path =
        Prompts::current().openFile(QStringLiteral("Open Qsl Template"), templateFolder(), TemplateFilters);
    if (!path || path->isEmpty())
        return;
    // A refused file leaves the boxes and the sheet as they were.
    const TemplateRead read = ApriModello(*path);
    if (!read.error.isEmpty()) {
        Prompts::current().message(read.error, Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    // Box texts go in as they stand in the file, blanks included. setText raises no textEdited, so
    // the paste check does not judge them, and eventFilter tidies each box only when it loses
    // focus.
    ui.ComboPage->setCurrentText(read.lines[0]);
    const QList<QLineEdit*> boxes = templateBoxes();
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(read.lines[i + 1]);
    ApplicaFormato();
}

void MainQSL::on_Button4_triggered()
{
    const std::optional<QString> chosen = Prompts::current().saveFile(
        QStringLiteral("Save Qsl as Template"), QDir(templateFolder()).filePath(QStringLiteral("NewLabelFormat.qsl")),
        TemplateFilters);
    if (!chosen || chosen->isEmpty())
        return;
    QString path = *chosen;
    // A name without a suffix gets .qsl; any other suffix is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".qsl");
    // The page name comes first, then the eight boxes in file order; SalvaModello turns each box
    // into its number.
    QStringList texts{ui.ComboPage->currentText()};
    for (QLineEdit* box : templateBoxes())
        texts << box->text();
    if (const QString error = SalvaModello(path, texts); !error.isEmpty())
        Prompts::current().message(error, Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
}

bool MainQSL::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    // In a number box, a one-character key that the box does not take is swallowed: "a" or "-"
    // never reach it, while digits and "," do.
    if (box && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Tab still moves on; keys without a character (arrows, Delete) are no typing, and
        // Ctrl+A, C, V, X are the box's commands (AltGr may come as Ctrl+Alt, and types).
        const Qt::KeyboardModifiers held = static_cast<QKeyEvent*>(event)->modifiers();
        const bool command = (held & (Qt::ControlModifier | Qt::MetaModifier)) && !(held & Qt::AltModifier);
        // Escape is the dialog's, to close it.
        if (typed.size() == 1 && !command && key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Escape
            && !NumberBoxTakes(typed.at(0)))
            return true;
    }
    // Leaving a box writes it in its shortest form, so "0,50" becomes 0.5; the textChanged this
    // raises updates the paste check's copy.
    if (box && event->type() == QEvent::FocusOut)
        box->setText(NormalizedBoxText(box->text()));
    return QDialog::eventFilter(watched, event);
}

// A paste (Ctrl+V or the box's menu) or a drop puts in a number or nothing: "01<tab>2x" would
// otherwise be read as 12 without a word.
void MainQSL::keepPastedNumbers(QLineEdit* box)
{
    // Shared by the two connections below, it outlives this call and holds the box's last accepted
    // text.
    const auto kept = std::make_shared<QString>(box->text());
    // The box's text as it stands once each change is done, also one the wizard writes itself.
    connect(box, &QLineEdit::textChanged, this, [box, kept] { *kept = box->text(); });
    connect(box, &QLineEdit::textEdited, this, [box, kept](const QString& text) {
        const std::optional<QString> number = PastedNumberText(*kept, text);
        // There is nothing to undo when the edit was a taken key, a removal or a clean paste.
        if (number == text)
            return;
        // A refused paste puts back the last accepted text. A paste with blanks around it puts in
        // the number alone: with "24" kept and " 5 " pasted at the end, the box shows "245".
        const QString shown = number.value_or(*kept);
        // The caret moves back by as much as the text shrank, held within the new text.
        const int caret = box->cursorPosition() - int(text.size() - shown.size());
        // setText raises textChanged, which updates kept, but no textEdited, so this handler does
        // not run again.
        box->setText(shown);
        box->setCursorPosition(std::clamp(caret, 0, int(shown.size())));
        if (!number)
            Prompts::current().message(Text::tr("This box takes a number of millimetres, written with digits and "
                                               "\".\" or \",\": the pasted text was not put in."),
                                       Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
    });
}

void MainQSL::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    QDialog::closeEvent(event);
}

void MainQSL::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void MainQSL::Form_Unload()
{
    // closeEvent and done both lead here; m_unloaded makes sure the question is asked only once.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Only a clean printer run since the last preview offers to mark anything.
    if (!m_printed)
        return;
    // Yes marks every printed QSO's card as sent, for good.
    if (Prompts::current().message(LanguageText(3), Prompts::Icon::None, Prompts::Buttons::YesNo, MessageTitle,
                                   Prompts::Answer::No)
        != Prompts::Answer::Yes)
        return;
    // All rows of m_selected are marked in one call; on failure the open logs are not refreshed.
    const MarkResult marked = MarkQueueSent(LogsConnection(), m_selected.rows);
    if (!marked.error.isEmpty()) {
        Prompts::current().message(Text::tr("The log was not updated: %1").arg(marked.error),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    refreshLogWindows();
}

void MainQSL::refreshLogWindows()
{
    // An open log would go on showing its QSOs as not sent until it is read again.
    bool hunter = false;
    // One notice is sent for each distinct pair of own call and reference, compared in upper case;
    // all hunter rows share a single notice.
    QSet<std::pair<QString, QString>> activations;
    for (const QueuedQso& qso : m_selected.rows) {
        if (qso.tipoom == QLatin1String("HUN"))
            hunter = true;
        else if (qso.tipoom == QLatin1String("EXP"))
            activations.insert({qso.mycall.toUpper(), qso.zol.toUpper()});
    }
    LogChangeNotice& notice = LogChangeNotice::instance();
    for (const auto& [call, reference] : activations)
        emit notice.activationLogChanged(call, reference);
    if (hunter)
        emit notice.hunterLogChanged();
}
