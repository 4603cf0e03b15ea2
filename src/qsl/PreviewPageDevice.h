#pragma once

#include "PainterLabelDevice.h"

#include <QPicture>

// One page of the print preview: what is drawn is kept as a recorded picture (a few KB a
// sheet, not a bitmap), so a long run stays small.
class PreviewPageDevice : public PainterLabelDevice {
public:
    // `sizeTwips`: the sheet, at 56.7 twips a millimetre.
    explicit PreviewPageDevice(QSize sizeTwips);
    ~PreviewPageDevice() override;

    std::optional<QString> deviceName() const override { return std::nullopt; }

    QSize sizeTwips() const { return m_sizeTwips; }
    // Ends the recording; the picture can then be shown.
    const QPicture& picture();

private:
    QPicture m_picture;
    QSize m_sizeTwips;
};
