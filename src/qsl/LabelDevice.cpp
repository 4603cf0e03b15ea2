/*
 * Gives a picture's size in millimetres from its stored resolution, or from 96 dots per inch when
 * it stores none.
 */
#include "LabelDevice.h"

QSizeF LabelDevice::pictureSize(const QImage& picture)
{
    const double dotsPerMmX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() / 1000.0 : 96 / 25.4;
    const double dotsPerMmY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() / 1000.0 : 96 / 25.4;
    return {picture.width() / dotsPerMmX, picture.height() / dotsPerMmY};
}
