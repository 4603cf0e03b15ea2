/*
 * Lays labels out in a grid on a sheet and draws them on a LabelDevice, either a printer or a
 * preview page. Each measure setter stores a value in mm and recounts the columns or rows.
 * NuovaEtichetta begins the next label and breaks the page when a sheet is full. The Print methods
 * then draw relative to that label's corner, and FineStampa ends the run and resets it. The first
 * error of a run is kept and handed back by FineStampa. storedState and loadStoredState turn the
 * measures into key/value texts, leaving defaults out.
 */
#include "KTEtichette.h"

#include "AnteprimaFrm.h"
#include "WindowRegistry.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(KTEtichette)
};
} // namespace

namespace {

KTEtichette::PreviewProvider& previewProvider()
{
    // A function-local static, so setPreviewProvider replaces the source of the preview for every
    // instance.
    static KTEtichette::PreviewProvider provider = [] { return &WindowRegistry::instance<AnteprimaFrm>(); };
    return provider;
}

// How many labels fit across `room` at `pitch` a label. A sheet that fits exactly must keep
// its last label, so the quotient gets a little room against rounding in the float measures.
std::optional<int> fitting(double room, double pitch)
{
    // A zero or non-finite pitch gives nullopt; a negative count is returned as it is, for
    // usable() to refuse.
    if (pitch == 0 || !std::isfinite(room) || !std::isfinite(pitch))
        return std::nullopt;
    const double count = std::floor(room / pitch + 0.0001);
    if (count < std::numeric_limits<int>::min() || count > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(count);
}

struct StoredProperty {
    const char* key;
    const char* defaultText;
};

// storedState's values and loadStoredState's indexes follow this order. A default is compared as
// text with floatText's output, so "24" matches a height of 24.
const StoredProperty StoredProperties[] = {
    {"MargineSx", "0"},         {"MargineDx", "0"},          {"MargineAlto", "0"},
    {"MargineBasso", "0"},      {"SpazioOrizzontale", "0"},  {"SpazioVerticale", "0"},
    {"AltezzaEtichetta", "24"}, {"LarghezzaEtichetta", "70"}, {"AltezzaFoglio", "297"},
    {"LarghezzaFoglio", "210"}, {"BordoEt", "False"},        {"Anteprima", "False"},
};

QString floatText(float value)
{
    // Seven significant digits in the C locale, so the text reads back with toFloat and 24 writes
    // as "24".
    return QLocale::c().toString(value, 'g', 7);
}

bool boolFromText(const QString& text)
{
    // True in any case, "-1" or "1" give true; anything else, the empty text included, gives
    // false.
    const QString t = text.trimmed();
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("-1")
        || t == QLatin1String("1");
}

} // namespace

KTEtichette::KTEtichette(QObject* parent)
    : QObject(parent)
{
}

void KTEtichette::setPreviewProvider(PreviewProvider provider)
{
    previewProvider() = std::move(provider);
}

bool KTEtichette::countColumns()
{
    // One gap is added to the room because n labels have only n - 1 gaps between them. For
    // example, 210 mm with labels 70 mm wide and 2 mm gaps gives (210 + 2) / 72 = 2.94, so 2
    // columns. On nullopt, m_columns keeps its old value.
    const auto count = fitting(double(m_larghezzaFoglio) - m_margineSx - m_margineDx + m_spazioOrizzontale,
                               double(m_larghezzaEtichetta) + m_spazioOrizzontale);
    if (count)
        m_columns = *count;
    return count.has_value();
}

bool KTEtichette::countRows()
{
    const auto count = fitting(double(m_altezzaFoglio) - m_margineAlto - m_margineBasso + m_spazioVerticale,
                               double(m_altezzaEtichetta) + m_spazioVerticale);
    if (count)
        m_rows = *count;
    return count.has_value();
}

// Each setter returns false only when fitting gives nullopt; a count of 0 still returns true.
bool KTEtichette::setMargineSx(float mm) { m_margineSx = mm; return countColumns(); }
bool KTEtichette::setMargineDx(float mm) { m_margineDx = mm; return countColumns(); }
bool KTEtichette::setSpazioOrizzontale(float mm) { m_spazioOrizzontale = mm; return countColumns(); }
bool KTEtichette::setLarghezzaEtichetta(float mm) { m_larghezzaEtichetta = mm; return countColumns(); }
bool KTEtichette::setLarghezzaFoglio(float mm) { m_larghezzaFoglio = mm; return countColumns(); }
bool KTEtichette::setMargineAlto(float mm) { m_margineAlto = mm; return countRows(); }
bool KTEtichette::setMargineBasso(float mm) { m_margineBasso = mm; return countRows(); }
bool KTEtichette::setSpazioVerticale(float mm) { m_spazioVerticale = mm; return countRows(); }
bool KTEtichette::setAltezzaEtichetta(float mm) { m_altezzaEtichetta = mm; return countRows(); }
bool KTEtichette::setAltezzaFoglio(float mm) { m_altezzaFoglio = mm; return countRows(); }

// Turning preview on opens the first page at the sheet size set at that moment, so the sheet must
// be measured first. Turning it off only clears the flag; the device and window kept before stay.
void KTEtichette::setAnteprima(bool preview)
{
    m_anteprima = preview;
    if (!preview)
        return;
    LabelPreview* window = previewProvider() ? previewProvider()() : nullptr;
    if (!window)
        return;
    LabelDevice* page = window->firstPage(QSizeF(m_larghezzaFoglio, m_altezzaFoglio));
    if (!page)
        return;
    m_preview = window;
    // PrnDev and the page break test this for null, so a preview that has closed is not drawn on.
    m_previewLife = window->lifetime();
    m_onPreview = true;
    m_device = page;
}

LabelDevice* KTEtichette::PrnDev() const
{
    // Only a preview's device is checked for a lifetime; one set through setPrnDev is returned as
    // given.
    if (m_onPreview && m_previewLife.isNull())
        return nullptr;
    return m_device;
}

void KTEtichette::setPrnDev(LabelDevice* device)
{
    m_device = device;
    m_onPreview = false;
}

bool KTEtichette::VerificaStampante()
{
    const LabelDevice* device = PrnDev();
    // Only a device that reports a name counts as a printer; otherwise the run goes the preview's
    // way.
    m_suStampante = device && device->deviceName().has_value();
    return m_suStampante;
}

LabelResult KTEtichette::fail(const QString& error)
{
    // Every call returns its own error, but the run keeps only the first for FineStampa.
    if (m_runError.isEmpty())
        m_runError = error;
    return {error};
}

// Refused before anything is drawn: a sheet or label without size, a sheet that holds no
// label, or nothing to draw on.
LabelResult KTEtichette::usable() const
{
    if (!(m_larghezzaEtichetta > 0) || !(m_altezzaEtichetta > 0) || !(m_larghezzaFoglio > 0)
        || !(m_altezzaFoglio > 0))
        return {Text::tr("The label and the sheet must be wider and higher than 0 mm.")};
    if (m_columns <= 0 || m_rows <= 0)
        return {Text::tr("No label fits the sheet.") + QLatin1Char(' ') + Text::tr("It has room for %n columns of labels.", nullptr, m_columns)
                + QLatin1Char(' ') + Text::tr("It has room for %n rows of labels.", nullptr, m_rows)};
    if (!PrnDev())
        return {Text::tr("There is no printer or preview to print on.")};
    return {};
}

LabelResult KTEtichette::NuovaEtichetta()
{
    VerificaStampante();
    if (const LabelResult refused = usable(); !refused.ok())
        return fail(refused.error);
    // FineStampa leaves m_index at -1, so a run's first label is 0 and breaks no page. With 3
    // columns and 8 rows, index 24 starts the second sheet. The product is 64-bit so large grids
    // do not overflow.
    ++m_index;
    const qint64 perSheet = qint64(m_columns) * m_rows;
    if (m_index != 0 && m_index % perSheet == 0) {
        LabelResult broke;
        if (m_suStampante) {
            if (!m_device->newPage())
                broke = fail(m_device->lastError());
        } else if (m_anteprima && m_preview && !m_previewLife.isNull()) {
            if (LabelDevice* page = m_preview->NuovaPagina())
                m_device = page;
            else
                broke = fail(Text::tr("The preview cannot add a page."));
        }
        // Emitted on every full sheet, even when the break failed or there was nothing to break.
        emit CambioPagina();
        if (!broke.ok())
            return broke;
    }
    // An explicit border uses the device's default colour; a preview alone gets a light grey
    // outline of each label.
    if (m_bordoEt)
        StampaBordo(std::nullopt);
    else if (m_anteprima)
        StampaBordo(QColor(192, 192, 192));
    return {};
}

void KTEtichette::StampaBordo(std::optional<QColor> colour)
{
    // Four lines around the current label, from its top-left corner; their errors reach the run
    // only through PrintLine.
    const float w = m_larghezzaEtichetta;
    const float h = m_altezzaEtichetta;
    PrintLine(0, 0, w, 0, colour);
    PrintLine(w, 0, w, h, colour);
    PrintLine(w, h, 0, h, colour);
    PrintLine(0, h, 0, 0, colour);
}

LabelRunResult KTEtichette::FineStampa()
{
    VerificaStampante();
    LabelRunResult result;
    // 0 when no label was begun.
    result.labels = m_index + 1;
    LabelDevice* device = PrnDev();
    if (m_suStampante) {
        if (!device->endDocument())
            fail(device->lastError());
        else if (result.labels == 0)
            fail(Text::tr("No label was printed."));
        // Only a printer run reports printed, and only when no call in the whole run failed.
        result.printed = m_runError.isEmpty();
    } else if (m_anteprima && m_preview && !m_previewLife.isNull()) {
        m_preview->showModal();
    } else {
        fail(Text::tr("There is no printer or preview to print on."));
    }
    // The run's error is handed back and cleared, and the index reset, so the next run starts
    // fresh.
    result.error = m_runError;
    m_runError.clear();
    m_index = -1;
    return result;
}

QPointF KTEtichette::labelOrigin(qint64 index) const
{
    // Empty grid: the origin is (0, 0).
    if (m_columns <= 0 || m_rows <= 0)
        return {};
    // With 3 columns, 8 rows and labels 70 by 24 mm without gaps or margins, index 25 is column 1
    // and row (25 / 3) % 8 = 0. That gives (70, 0), the second label of the second sheet.
    const qint64 column = index % m_columns;
    const qint64 row = (index / m_columns) % m_rows;
    return {float((double(m_larghezzaEtichetta) + m_spazioOrizzontale) * double(column) + m_margineSx),
            float((double(m_altezzaEtichetta) + m_spazioVerticale) * double(row) + m_margineAlto)};
}

float KTEtichette::CoordinataX(float x) const
{
    return labelOrigin(m_index).x() + x;
}

float KTEtichette::CoordinataY(float y) const
{
    return labelOrigin(m_index).y() + y;
}

LabelResult KTEtichette::PrintLine(float x1, float y1, float x2, float y2, std::optional<QColor> colour)
{
    // Refused before any NuovaEtichetta, when m_index is still negative.
    if (LabelResult refused = usable(); !refused.ok() || m_index < 0)
        return fail(refused.ok() ? Text::tr("No label has been begun.") : refused.error);
    if (!m_device->drawLine(QPointF(CoordinataX(x1), CoordinataY(y1)), QPointF(CoordinataX(x2), CoordinataY(y2)),
                            colour))
        return fail(m_device->lastError());
    return {};
}

LabelResult KTEtichette::PrintText(float x, float y, const QString& text)
{
    if (LabelResult refused = usable(); !refused.ok() || m_index < 0)
        return fail(refused.ok() ? Text::tr("No label has been begun.") : refused.error);
    // Text stays inside its label, clear of the edge line, wherever it begins.
    constexpr double EdgeClearance = 0.3; // mm
    const QSizeF size = m_device->textSize(text);
    // A position of 0 or more is taken from the label's corner, and -1 centres. Any other negative
    // keeps the device's current position. A 20 mm text on a 70 mm label starts at 25; an 80 mm
    // one starts at 0.3.
    if (x >= 0)
        m_device->setCurrentX(CoordinataX(x));
    else if (x == -1)
        // Centred; one wider than its label starts at the left clearance, made narrower below,
        // rather than before the label's edge in the label beside it.
        m_device->setCurrentX(
            CoordinataX(float(std::max((double(m_larghezzaEtichetta) - size.width()) / 2, EdgeClearance))));
    if (y >= 0)
        m_device->setCurrentY(CoordinataY(y));
    else if (y == -1)
        m_device->setCurrentY(CoordinataY(float((m_altezzaEtichetta - size.height()) / 2)));
    // The width left up to the clearance on the right: text starting at 25 in a 70 mm label has
    // 44.7 mm.
    const double room = double(m_larghezzaEtichetta) - (m_device->currentPosition().x() - labelOrigin(m_index).x())
        - EdgeClearance;
    if (!m_device->printTextWithin(text, room))
        return fail(m_device->lastError());
    return {};
}

LabelResult KTEtichette::PrintPicture(float x, float y, const QImage& picture)
{
    if (LabelResult refused = usable(); !refused.ok() || m_index < 0)
        return fail(refused.ok() ? Text::tr("No label has been begun.") : refused.error);
    // Placed and centred as text is, but without the clearance or a width limit.
    const QSizeF size = LabelDevice::pictureSize(picture);
    if (x >= 0)
        m_device->setCurrentX(CoordinataX(x));
    else if (x == -1)
        m_device->setCurrentX(CoordinataX(float((m_larghezzaEtichetta - size.width()) / 2)));
    if (y >= 0)
        m_device->setCurrentY(CoordinataY(y));
    else if (y == -1)
        m_device->setCurrentY(CoordinataY(float((m_altezzaEtichetta - size.height()) / 2)));
    if (!m_device->drawPicture(m_device->currentPosition(), picture))
        return fail(m_device->lastError());
    return {};
}

QList<QPair<QString, QString>> KTEtichette::storedState() const
{
    const QString values[] = {floatText(m_margineSx),         floatText(m_margineDx),
                              floatText(m_margineAlto),       floatText(m_margineBasso),
                              floatText(m_spazioOrizzontale), floatText(m_spazioVerticale),
                              floatText(m_altezzaEtichetta),  floatText(m_larghezzaEtichetta),
                              floatText(m_altezzaFoglio),     floatText(m_larghezzaFoglio),
                              m_bordoEt ? QStringLiteral("True") : QStringLiteral("False"),
                              m_anteprima ? QStringLiteral("True") : QStringLiteral("False")};
    QList<QPair<QString, QString>> stored;
    for (int i = 0; i < int(std::size(StoredProperties)); ++i) {
        // A label height of 24 is left out as the default, while 25 is stored as "25".
        if (values[i] != QLatin1String(StoredProperties[i].defaultText))
            stored.append({QString::fromLatin1(StoredProperties[i].key), values[i]});
    }
    return stored;
}

void KTEtichette::loadStoredState(const QList<QPair<QString, QString>>& stored)
{
    // Keys match without regard to case, the first match wins, and a missing key gives the default
    // text.
    const auto text = [&](const StoredProperty& property) {
        for (const auto& [key, value] : stored) {
            if (key.compare(QLatin1String(property.key), Qt::CaseInsensitive) == 0)
                return value;
        }
        return QString::fromLatin1(property.defaultText);
    };
    const auto number = [&](int i) {
        bool ok = false;
        const float value = QLocale::c().toFloat(text(StoredProperties[i]).trimmed(), &ok);
        // An unreadable number falls back to the default.
        return ok ? value : QLocale::c().toFloat(QString::fromLatin1(StoredProperties[i].defaultText));
    };
    setMargineSx(number(0));
    setMargineDx(number(1));
    setMargineAlto(number(2));
    setMargineBasso(number(3));
    setSpazioOrizzontale(number(4));
    setSpazioVerticale(number(5));
    setAltezzaEtichetta(number(6));
    setLarghezzaEtichetta(number(7));
    setAltezzaFoglio(number(8));
    setLarghezzaFoglio(number(9));
    setBordoEt(boolFromText(text(StoredProperties[10])));
    // Set last, so a preview's first page gets the loaded sheet size.
    setAnteprima(boolFromText(text(StoredProperties[11])));
}
