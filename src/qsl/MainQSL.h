#pragma once

#include "KTEtichette.h"
#include "QslQueue.h"

#include "ui_MainQSL.h"

#include <QDialog>
#include <QMarginsF>

#include <functional>
#include <memory>

class QLineEdit;
class PrinterLabelDevice;

// The label wizard: the geometry of a label sheet, applied to its label sheet KTEtichette1;
// previews or prints one label per selected queued QSO, keeps the geometry in templates, and
// on closing after a real print run asks whether the printed QSOs are to be marked as sent.
class MainQSL : public QDialog {
    Q_OBJECT
public:
    static inline const QString DefaultPage = QStringLiteral("A4 297X210 mm");

    explicit MainQSL(QWidget* parent = nullptr);
    ~MainQSL() override;

    // The one instance, shown modal; returns when it is closed.
    static void showModal();

    // What Print prints on, for a job of the name given; nullptr when the user gave up. By
    // default the system's printer, or a PDF file the user names when there is none.
    using PrinterFactory = std::function<std::unique_ptr<PrinterLabelDevice>(const QString& jobName)>;
    static void setPrinterFactory(PrinterFactory factory);
    // The PDF branch alone: asks for the file, which the job's name titles.
    static std::unique_ptr<PrinterLabelDevice> AskForPdf(const QString& jobName);
    static std::unique_ptr<PrinterLabelDevice> AskForPdfTitled(const QString& title, const QString& jobName);

    KTEtichette KTEtichette1;

    void ApplicaFormato();
    // False when no label was begun (nothing selected).
    std::optional<LabelRunResult> StampaEtichette();
    bool printedMark() const { return m_printed; }
    const QList<QueuedQso>& selectedQueue() const { return m_selected.rows; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private slots:
    void on_CmdDefault_clicked();
    void on_CmdApplica_clicked();
    void on_Button1_triggered();
    void on_Button2_triggered();
    void on_Button3_triggered();
    void on_Button4_triggered();

private:
    // Says why nothing can be printed when no label fits the sheet.
    bool labelsFit();
    // Asks before a run whose labels reach where the printer cannot print; true to print.
    bool edgesPrintable(const QMarginsF& unprintable);
    void setCaptions();
    void drawLabels();
    QList<QLineEdit*> templateBoxes() const;
    void keepPastedNumbers(QLineEdit* box);
    void Form_Unload();
    void refreshLogWindows();
    void report(const LabelRunResult& run);

    Ui::MainQSL ui;
    SelectedQueue m_selected;
    bool m_printed = false;
    bool m_unloaded = false;
};
