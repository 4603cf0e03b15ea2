#pragma once

#include "LabelDevice.h"

#include <QSizeF>

class QObject;

// Where the label sheet draws in preview mode: the print preview window, or a test's stand-in.
class LabelPreview {
public:
    virtual ~LabelPreview() = default;

    // The first page, sized to the sheet (millimetres); its scroll ranges follow the sheet.
    virtual LabelDevice* firstPage(QSizeF sheetMm) = 0;
    // Adds a page after the last and gives it; nullptr when none could be made.
    virtual LabelDevice* NuovaPagina() = 0;
    // Shown modal: returns when the user closes it.
    virtual void showModal() = 0;
    // Gone once closed; its pages go with it.
    virtual QObject* lifetime() = 0;
};
