#include "PainterLabelDevice.h"

#include "OwnText.h"

#include <QFontMetricsF>

QFont PainterLabelDevice::defaultFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(10);
    return font;
}

bool PainterLabelDevice::beginOn(QPaintDevice* device)
{
    m_device = device;
    m_dotsPerMm = device->logicalDpiX() / 25.4;
    if (!m_painter.begin(device)) {
        m_error = OwnText("The output device cannot be drawn on.");
        return false;
    }
    m_painter.setFont(m_font);
    return true;
}

bool PainterLabelDevice::endPainting()
{
    return !m_painter.isActive() || m_painter.end();
}

bool PainterLabelDevice::ready()
{
    if (m_painter.isActive())
        return true;
    m_error = OwnText("The output device cannot be drawn on.");
    return false;
}

bool PainterLabelDevice::printText(const QString& text)
{
    if (!ready())
        return false;
    const QFontMetricsF metrics(m_font, m_device);
    m_painter.setPen(Qt::black);
    // The painter places text by its baseline; the label places it by its top.
    m_painter.drawText(QPointF(m_position.x() * m_dotsPerMm, m_position.y() * m_dotsPerMm + metrics.ascent()), text);
    m_position = QPointF(0, m_position.y() + metrics.height() / m_dotsPerMm);
    return true;
}

bool PainterLabelDevice::printTextWithin(const QString& text, double widthMm)
{
    const QFontMetricsF metrics(m_font, m_device);
    const double width = metrics.horizontalAdvance(text) / m_dotsPerMm;
    if (!(widthMm > 0) || width <= widthMm || !ready())
        return printText(text);
    // A smaller size of the same font, on the same top, one full line down after it.
    QFont narrower = m_font;
    narrower.setPointSizeF(m_font.pointSizeF() * widthMm / width);
    const QFontMetricsF smaller(narrower, m_device);
    for (int i = 0; i < 8 && smaller.horizontalAdvance(text) / m_dotsPerMm > widthMm; ++i)
        narrower.setPointSizeF(narrower.pointSizeF() * 0.995);
    m_painter.setFont(narrower);
    m_painter.setPen(Qt::black);
    m_painter.drawText(QPointF(m_position.x() * m_dotsPerMm,
                               m_position.y() * m_dotsPerMm + QFontMetricsF(narrower, m_device).ascent()),
                       text);
    m_painter.setFont(m_font);
    m_position = QPointF(0, m_position.y() + metrics.height() / m_dotsPerMm);
    return true;
}

QSizeF PainterLabelDevice::textSize(const QString& text) const
{
    const QFontMetricsF metrics(m_font, m_device);
    return QSizeF(metrics.horizontalAdvance(text), metrics.height()) / m_dotsPerMm;
}

bool PainterLabelDevice::drawLine(QPointF from, QPointF to, std::optional<QColor> colour)
{
    if (!ready())
        return false;
    // A fifth of a millimetre, and never thinner than one dot.
    QPen pen(colour.value_or(Qt::black));
    pen.setWidthF(std::max(1.0, 0.2 * m_dotsPerMm));
    m_painter.setPen(pen);
    m_painter.drawLine(dots(from), dots(to));
    return true;
}

bool PainterLabelDevice::drawPicture(QPointF at, const QImage& picture)
{
    if (!ready())
        return false;
    const QSizeF size = pictureSize(picture) * m_dotsPerMm;
    m_painter.drawImage(QRectF(dots(at), size), picture);
    return true;
}

void PainterLabelDevice::setFontBold(bool bold)
{
    m_font.setBold(bold);
    if (m_painter.isActive())
        m_painter.setFont(m_font);
}

void PainterLabelDevice::setFontItalic(bool italic)
{
    m_font.setItalic(italic);
    if (m_painter.isActive())
        m_painter.setFont(m_font);
}

void PainterLabelDevice::setFontSize(double points)
{
    if (points > 0)
        m_font.setPointSizeF(points);
    if (m_painter.isActive())
        m_painter.setFont(m_font);
}
