/*
 * Shows the set preview page's recorded picture on white, repainting when the page changes.
 */
#include "PreviewPageView.h"

#include "PreviewPageDevice.h"

#include <QPainter>

PreviewPageView::PreviewPageView(QWidget* parent)
    : QWidget(parent)
{
    // The white fill covers the whole widget, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewPageView::setPage(PreviewPageDevice* page)
{
    m_page = page;
    update();
}

void PreviewPageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_page)
        painter.drawPicture(0, 0, m_page->picture());
}
