#include "PainterLabelDevice.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>

#include <algorithm>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(PainterLabelDevice)
};
} // namespace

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
    fontChanged();
    if (!m_painter.begin(device)) {
        m_error = Text::tr("The output device cannot be drawn on.");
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
    // The reason the device could not begin stays the one told.
    if (m_error.isEmpty())
        m_error = Text::tr("The output device cannot be drawn on.");
    return false;
}

const QFontMetricsF& PainterLabelDevice::metrics() const
{
    if (!m_metrics)
        m_metrics.emplace(m_font, m_device);
    return *m_metrics;
}

double PainterLabelDevice::advance(const QString& text) const
{
    if (!m_measuredValid || text != m_measured) {
        m_measured = text;
        m_measuredAdvance = metrics().horizontalAdvance(text);
        m_measuredValid = true;
    }
    return m_measuredAdvance;
}

void PainterLabelDevice::fontChanged()
{
    m_metrics.reset();
    m_measuredValid = false;
}

bool PainterLabelDevice::printText(const QString& text)
{
    if (!ready())
        return false;
    m_painter.setPen(Qt::black);
    // The painter places text by its baseline; the label places it by its top.
    m_painter.drawText(QPointF(m_position.x() * m_dotsPerMm, m_position.y() * m_dotsPerMm + metrics().ascent()), text);
    m_position = QPointF(0, m_position.y() + metrics().height() / m_dotsPerMm);
    return true;
}

int PainterLabelDevice::dotSize(const QFont& font) const
{
    return QFontInfo(QFont(font, m_device)).pixelSize();
}

bool PainterLabelDevice::printTextWithin(const QString& text, double widthMm)
{
    double width = advance(text) / m_dotsPerMm;
    if (!(widthMm > 0) || width <= widthMm || !ready())
        return printText(text);
    // A smaller size of the same font, on the same top, one full line down after it. Sizes do
    // not scale a text's width exactly (hinting, whole dots), so each size is measured until
    // the text fits. A size that comes to the same whole dots as the last one measured draws
    // at its width, so only a change of dots is measured again.
    QFont narrower = m_font;
    narrower.setPointSizeF(m_font.pointSizeF() * widthMm / width);
    int measuredDots = dotSize(m_font);
    for (int i = 0; i < 8; ++i) {
        if (const int dots = dotSize(narrower); dots != measuredDots) {
            measuredDots = dots;
            width = QFontMetricsF(narrower, m_device).horizontalAdvance(text) / m_dotsPerMm;
        }
        if (width <= widthMm)
            break;
        narrower.setPointSizeF(narrower.pointSizeF() * std::min(0.995, widthMm / width));
    }
    const QFontMetricsF smaller(narrower, m_device);
    m_painter.setFont(narrower);
    m_painter.setPen(Qt::black);
    m_painter.drawText(QPointF(m_position.x() * m_dotsPerMm, m_position.y() * m_dotsPerMm + smaller.ascent()), text);
    m_painter.setFont(m_font);
    m_position = QPointF(0, m_position.y() + metrics().height() / m_dotsPerMm);
    return true;
}

QSizeF PainterLabelDevice::textSize(const QString& text) const
{
    return QSizeF(advance(text), metrics().height()) / m_dotsPerMm;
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
    fontChanged();
    if (m_painter.isActive())
        m_painter.setFont(m_font);
}

void PainterLabelDevice::setFontItalic(bool italic)
{
    m_font.setItalic(italic);
    fontChanged();
    if (m_painter.isActive())
        m_painter.setFont(m_font);
}

void PainterLabelDevice::setFontSize(double points)
{
    if (points > 0) {
        m_font.setPointSizeF(points);
        fontChanged();
    }
    if (m_painter.isActive())
        m_painter.setFont(m_font);
}
