/*
 * A LabelDevice that draws nothing. Instead, every text, line and picture is appended to ops,
 * together with the bold flag and size in force at the time. Texts flow like lines of print: each
 * starts at the current position, then moves it to the left edge, 4 mm lower. A device built with
 * no name stands for one that is not a printer, so it refuses newPage and endDocument. Setting
 * endsWell to false makes a named device fail only at the end.
 */
#pragma once

#include "LabelDevice.h"

#include <QList>

// A label device that draws nothing and notes every operation, in device millimetres. Texts
// measure 2 mm a character and 4 mm high, so positions can be worked out by hand.
class RecordingLabelDevice : public LabelDevice {
public:
    struct Op {
        // kind decides which fields count: from alone for a text, from and to for a line, and the
        // picture's two corners for a picture.
        enum class Kind { Text, Line, Picture } kind = Kind::Text;
        QPointF from, to;
        QString text;
        std::optional<QColor> colour;
        bool bold = false;
        double size = 10;
        double room = -1; // the width a text was given, where it was given one
    };

    explicit RecordingLabelDevice(std::optional<QString> name = QStringLiteral("Recorder"))
        : m_name(std::move(name)) {}

    std::optional<QString> deviceName() const override { return m_name; }
    bool printText(const QString& text) override
    {
        ops.append({Op::Kind::Text, m_position, {}, text, {}, m_bold, m_size});
        // Follows the 4 mm text height: "below", printed after a text at y 2.9, lands at (0, 6.9).
        m_position = QPointF(0, m_position.y() + 4);
        return true;
    }
    bool printTextWithin(const QString& text, double widthMm) override
    {
        if (!printText(text))
            return false;
        // The room is only recorded, not applied; fitting a text into its room is checked on a
        // real preview page.
        ops.back().room = widthMm;
        return true;
    }
    QSizeF textSize(const QString& text) const override { return {2.0 * text.size(), 4}; }
    bool drawLine(QPointF from, QPointF to, std::optional<QColor> colour) override
    {
        ops.append({Op::Kind::Line, from, to, {}, colour, m_bold, m_size});
        return true;
    }
    bool drawPicture(QPointF at, const QImage& picture) override
    {
        // to is the far corner, found from pictureSize, so a test can read the picture's extent in
        // device units.
        ops.append({Op::Kind::Picture, at, at + QPointF(pictureSize(picture).width(), pictureSize(picture).height()),
                    {}, {}, m_bold, m_size});
        return true;
    }
    void setFontBold(bool bold) override { m_bold = bold; }
    void setFontItalic(bool) override {}
    void setFontSize(double points) override { m_size = points; }
    bool newPage() override
    {
        if (!m_name)
            return false;
        ++pages;
        return true;
    }
    bool endDocument() override
    {
        if (!m_name || !endsWell)
            return false;
        ++ended;
        return true;
    }
    QString lastError() const override { return QStringLiteral("recorder refused"); }

    QList<Op> ops;
    // pages counts accepted newPage calls and ended counts successful endDocument calls; a job
    // that ends well has ended equal to 1.
    int pages = 0;
    int ended = 0;
    bool endsWell = true;

private:
    std::optional<QString> m_name;
    bool m_bold = false;
    double m_size = 10;
};
