#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>

// What the label sheet draws on: a printer or a page of the print preview. Every measure is in
// millimetres from the device's origin (a printer's: the top-left corner of its printable area).
class LabelDevice {
public:
    virtual ~LabelDevice() = default;

    // Only printers have a name: the label sheet tells a printer from a preview page by it.
    virtual std::optional<QString> deviceName() const = 0;

    QPointF currentPosition() const { return m_position; }
    void setCurrentX(double x) { m_position.setX(x); }
    void setCurrentY(double y) { m_position.setY(y); }

    // Prints at the current position (the text's top-left corner), then moves to the left edge,
    // one text line lower.
    virtual bool printText(const QString& text) = 0;
    // The same, made narrower where it would run wider than `widthMm` (it never runs past
    // the label's edge); devices that cannot measure print it as it is.
    virtual bool printTextWithin(const QString& text, double widthMm)
    {
        Q_UNUSED(widthMm);
        return printText(text);
    }
    virtual QSizeF textSize(const QString& text) const = 0;
    // No colour: the foreground colour.
    virtual bool drawLine(QPointF from, QPointF to, std::optional<QColor> colour) = 0;
    // At the picture's own size, its top-left corner at `at`.
    virtual bool drawPicture(QPointF at, const QImage& picture) = 0;
    static QSizeF pictureSize(const QImage& picture);

    virtual void setFontBold(bool bold) = 0;
    virtual void setFontItalic(bool italic) = 0;
    virtual void setFontSize(double points) = 0;

    // Printers only; a preview page refuses both.
    virtual bool newPage() { return false; }
    virtual bool endDocument() { return false; }
    // Why the last operation failed.
    virtual QString lastError() const { return {}; }

protected:
    QPointF m_position;
};
