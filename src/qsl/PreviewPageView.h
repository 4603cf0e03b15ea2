#pragma once

#include <QWidget>

class PreviewPageDevice;

// Shows one preview page on white, at the screen's size of the sheet.
class PreviewPageView : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPageView(QWidget* parent = nullptr);

    void setPage(PreviewPageDevice* page);
    PreviewPageDevice* page() const { return m_page; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PreviewPageDevice* m_page = nullptr;
};
