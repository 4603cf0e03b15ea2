#pragma once

#include "LabelPreview.h"

#include "ui_AnteprimaFrm.h"

#include <QDialog>

#include <memory>
#include <vector>

class PreviewPageDevice;
class PreviewPageView;

// The print preview: the label sheet draws one page per sheet into it and shows it modal at
// the end of a run. The user pages, scrolls a sheet larger than the window, and closes it with
// Esc or the close box; its pages go with it. Its placement is kept between runs.
class AnteprimaFrm : public QDialog, public LabelPreview {
    Q_OBJECT
public:
    // The settings of the placement.
    static inline const QString SettingsApplication = QStringLiteral("ZEZadIz");
    static inline const QString SettingsSection = QStringLiteral("Preview");

    explicit AnteprimaFrm(QWidget* parent = nullptr);
    ~AnteprimaFrm() override;

    LabelDevice* firstPage(QSizeF sheetMm) override;
    LabelDevice* NuovaPagina() override;
    void showModal() override;
    QObject* lifetime() override { return this; }

    int UltimaPagina() const { return int(m_pages.size()) - 1; }
    int PaginaCorrente() const { return m_current; }
    PreviewPageDevice* picPage(int index) const;
    PreviewPageView* pageView() const { return m_view; }

    // The window's outer size in twips, as its placement and its layout count it.
    static int outerWidthTwips(int clientPixels);
    static int outerHeightTwips(int clientPixels);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private slots:
    void on_NextPg_clicked();
    void on_LastPg_clicked();
    void on_hBar_valueChanged(int position);
    void on_vBar_valueChanged(int position);

private:
    void readPlacement();
    void savePlacement();
    void Form_Resize();
    bool handleKey(int key);
    void showPage(int index);
    void updateIndicator();

    Ui::AnteprimaFrm ui;
    PreviewPageView* m_view = nullptr;
    std::vector<std::unique_ptr<PreviewPageDevice>> m_pages;
    int m_current = 0;
    bool m_placementSaved = false;
};
