/*
 * Records one preview sheet into a QPicture; recording ends before it is shown or destroyed.
 */
#include "PreviewPageDevice.h"

PreviewPageDevice::PreviewPageDevice(QSize sizeTwips)
    : m_sizeTwips(sizeTwips)
{
    beginOn(&m_picture);
}

PreviewPageDevice::~PreviewPageDevice()
{
    endPainting();
}

const QPicture& PreviewPageDevice::picture()
{
    endPainting();
    return m_picture;
}
