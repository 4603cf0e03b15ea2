#pragma once

#include "LabelDevice.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <optional>

// A label device over a QPainter: millimetres turned into device dots here, never through a
// painter scale (which would scale the fonts too). The font is DejaVu Sans, so a label measures
// the same on every machine.
class PainterLabelDevice : public LabelDevice {
public:
    static QFont defaultFont();

    bool printText(const QString& text) override;
    bool printTextWithin(const QString& text, double widthMm) override;
    QSizeF textSize(const QString& text) const override;
    bool drawLine(QPointF from, QPointF to, std::optional<QColor> colour) override;
    bool drawPicture(QPointF at, const QImage& picture) override;

    void setFontBold(bool bold) override;
    void setFontItalic(bool italic) override;
    void setFontSize(double points) override;
    QFont font() const { return m_font; }

    QString lastError() const override { return m_error; }

protected:
    PainterLabelDevice() : m_font(defaultFont()) {}
    // Starts painting on `device`; false (with lastError) when it cannot.
    bool beginOn(QPaintDevice* device);
    bool endPainting();
    bool painting() const { return m_painter.isActive(); }
    double dotsPerMm() const { return m_dotsPerMm; }

    QString m_error;

private:
    bool ready();
    QPointF dots(QPointF mm) const { return mm * m_dotsPerMm; }
    // The metrics of the font in force on the device, made once per font.
    const QFontMetricsF& metrics() const;
    // The advance of a text in dots; a label's text is measured for its place and then
    // printed, so the last one is kept.
    double advance(const QString& text) const;
    // The whole dots a font's size comes to on the device.
    int dotSize(const QFont& font) const;
    void fontChanged();

    QPaintDevice* m_device = nullptr;
    QPainter m_painter;
    QFont m_font;
    double m_dotsPerMm = 1;
    mutable std::optional<QFontMetricsF> m_metrics;
    mutable QString m_measured;
    mutable double m_measuredAdvance = 0;
    mutable bool m_measuredValid = false;
};
