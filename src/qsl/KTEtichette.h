#pragma once

#include "LabelDevice.h"
#include "LabelPreview.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>

#include <functional>

struct LabelResult {
    QString error; // empty when it worked
    bool ok() const { return error.isEmpty(); }
};

// How a run ended. Only a printer run that began, drew at least one label and ended its
// document without a fault counts as printed, so nothing else is ever marked as sent.
struct LabelRunResult {
    bool printed = false;
    qint64 labels = 0;
    QString error; // the run's first fault; empty for a clean preview or printer run
};

// The label sheet: places labels on a sheet of self-adhesive labels, row by row, and draws on
// the current one in millimetres from its top-left corner. It draws on a printer, or in preview
// mode into the pages of the print preview, which it shows when the run ends.
class KTEtichette : public QObject {
    Q_OBJECT
public:
    explicit KTEtichette(QObject* parent = nullptr);

    // Where preview mode draws; by default the print preview window. Tests put a stand-in here.
    using PreviewProvider = std::function<LabelPreview*()>;
    static void setPreviewProvider(PreviewProvider provider);

    float MargineSx() const { return m_margineSx; }
    float MargineDx() const { return m_margineDx; }
    float MargineAlto() const { return m_margineAlto; }
    float MargineBasso() const { return m_margineBasso; }
    float SpazioOrizzontale() const { return m_spazioOrizzontale; }
    float SpazioVerticale() const { return m_spazioVerticale; }
    float AltezzaEtichetta() const { return m_altezzaEtichetta; }
    float LarghezzaEtichetta() const { return m_larghezzaEtichetta; }
    float AltezzaFoglio() const { return m_altezzaFoglio; }
    float LarghezzaFoglio() const { return m_larghezzaFoglio; }
    // Each setter stores the measure and counts again the columns or rows it enters; false when
    // that count cannot be made (a label plus its gap of 0), which then keeps its last value.
    bool setMargineSx(float mm);
    bool setMargineDx(float mm);
    bool setMargineAlto(float mm);
    bool setMargineBasso(float mm);
    bool setSpazioOrizzontale(float mm);
    bool setSpazioVerticale(float mm);
    bool setAltezzaEtichetta(float mm);
    bool setLarghezzaEtichetta(float mm);
    bool setAltezzaFoglio(float mm);
    bool setLarghezzaFoglio(float mm);

    // 0 until a measure is set; 0 or less when nothing fits.
    int NEtichetteOrizzontali() const { return m_columns; }
    int NEtichetteVerticali() const { return m_rows; }
    // The current label of the run from 0; -1 between runs.
    qint64 IndiceEtichetta() const { return m_index; }

    // Read by NuovaEtichetta: it outlines the label that the next NuovaEtichetta begins.
    bool BordoEt() const { return m_bordoEt; }
    void setBordoEt(bool outline) { m_bordoEt = outline; }

    bool Anteprima() const { return m_anteprima; }
    // True makes the first page of a new preview the device.
    void setAnteprima(bool preview);

    // nullptr once a preview page's window has gone.
    LabelDevice* PrnDev() const;
    void setPrnDev(LabelDevice* device);

    LabelResult NuovaEtichetta();
    LabelRunResult FineStampa();
    LabelResult PrintLine(float x1, float y1, float x2, float y2, std::optional<QColor> colour = std::nullopt);
    // x or y of -1 centres the text on the label; any other negative value keeps the current
    // position on that axis.
    // A text that would run past the label's right edge is printed narrower, so that it ends inside.
    LabelResult PrintText(float x, float y, const QString& text);
    LabelResult PrintPicture(float x, float y, const QImage& picture);

    // The top-left corner, in device millimetres, of label `index` of a run.
    QPointF labelOrigin(qint64 index) const;

    // The host window's stored properties, by name: only those that differ from their stored
    // defaults are written; loading sets each through its setter, in order.
    QList<QPair<QString, QString>> storedState() const;
    void loadStoredState(const QList<QPair<QString, QString>>& stored);

signals:
    // After the device has moved to a new sheet.
    void CambioPagina();

private:
    bool countColumns();
    bool countRows();
    bool VerificaStampante();
    LabelResult usable() const;
    LabelResult fail(const QString& error);
    void StampaBordo(std::optional<QColor> colour);
    float CoordinataX(float x) const;
    float CoordinataY(float y) const;

    float m_margineSx = 0.12f;
    float m_margineDx = 0.12f;
    float m_margineAlto = 0.5f;
    float m_margineBasso = 0.5f;
    float m_spazioOrizzontale = 1;
    float m_spazioVerticale = 1;
    float m_altezzaEtichetta = 24;
    float m_larghezzaEtichetta = 70;
    float m_altezzaFoglio = 297;
    float m_larghezzaFoglio = 210;
    int m_columns = 0;
    int m_rows = 0;
    qint64 m_index = -1;
    bool m_bordoEt = true;
    bool m_anteprima = false;
    bool m_suStampante = false;

    LabelDevice* m_device = nullptr;
    LabelPreview* m_preview = nullptr;
    // Set while the device is a preview page: the page goes when its window goes.
    QPointer<QObject> m_previewLife;
    bool m_onPreview = false;
    QString m_runError;
};
