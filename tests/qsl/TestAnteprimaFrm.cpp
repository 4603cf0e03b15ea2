/*
 * Runs the label sheet in preview mode and drives the preview window that FineStampa shows
 * modally. It checks the page indicator, the paging buttons, the scroll bars, the keys and the
 * window placement stored between runs. Each check runs from a zero-delay timer that fires inside
 * the modal loop, then closes the window with Esc so FineStampa returns. Placement lives in
 * SettingsStore under the window's application and section, and init clears those keys so every
 * test starts from the designed size. Page lengths are in twips, 15 to a screen pixel and 56.7 to
 * a millimetre, as the expected numbers show.
 */
#include "AnteprimaFrm.h"
#include "KTEtichette.h"
#include "PreviewPageDevice.h"
#include "PreviewPageView.h"
#include "SettingsStore.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

// The print preview as the label sheet fills and shows it, paged and scrolled as a user does.
class TestAnteprimaFrm : public QObject {
    Q_OBJECT

private slots:
    void init();

    void pagingThroughThreeSheets();
    void oneSheetDoesNotPage();
    void scrollingAndKeys();
    void barsHideWhenThePageFits();
    void placementIsKept();
    void maximisedKeepsTheNormalPlacement();

private:
    // A preview run of `labels` default labels on a `sheetMm` sheet; `inside` runs while the
    // preview is shown, then Esc closes it.
    void previewRun(int labels, const std::function<void(AnteprimaFrm&)>& inside, QSizeF sheetMm = {210, 297});
};

namespace {

// The keys the window stores its placement under; init removes exactly these.
const QStringList PlacementKeys{"Top", "Left", "Width", "Height", "WindowState"};

QString stored(const QString& key)
{
    return SettingsStore::get(AnteprimaFrm::SettingsApplication, AnteprimaFrm::SettingsSection, key);
}

void store(const QString& key, const QString& value)
{
    SettingsStore::set(AnteprimaFrm::SettingsApplication, AnteprimaFrm::SettingsSection, key, value);
}

template <class T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

// The page indicator reads "Pg n di m", counting from 1.
QString indicator(AnteprimaFrm& window)
{
    return child<QLineEdit>(&window, "curPage")->text();
}

void click(AnteprimaFrm& window, const char* button)
{
    QTest::mouseClick(child<QToolButton>(&window, button), Qt::LeftButton);
}

} // namespace

void TestAnteprimaFrm::init()
{
    for (const QString& key : PlacementKeys)
        SettingsStore::remove(AnteprimaFrm::SettingsApplication, AnteprimaFrm::SettingsSection, key);
}

void TestAnteprimaFrm::previewRun(int labels, const std::function<void(AnteprimaFrm&)>& inside, QSizeF sheetMm)
{
    KTEtichette sheet;
    sheet.setLarghezzaFoglio(float(sheetMm.width()));
    sheet.setAltezzaFoglio(float(sheetMm.height()));
    // A sheet narrower than 70 mm gets 20 mm labels, so at least one still fits across.
    sheet.setLarghezzaEtichetta(sheetMm.width() < 70 ? 20 : 70);
    sheet.setAltezzaEtichetta(24);
    sheet.setSpazioOrizzontale(1);
    sheet.setSpazioVerticale(1);
    sheet.setMargineSx(0.12f);
    sheet.setMargineDx(0.12f);
    sheet.setMargineAlto(0.5f);
    sheet.setMargineBasso(0.5f);
    sheet.setAnteprima(true);
    for (int i = 0; i < labels; ++i) {
        // With the border off, preview draws each outline as a grey guide rather than in black.
        sheet.setBordoEt(false);
        QVERIFY(sheet.NuovaEtichetta().ok());
        QVERIFY(sheet.PrintText(2, 2.4f, QStringLiteral("Cnf Qso with   :  IK%1ABC").arg(i)).ok());
    }
    bool ran = false;
    // Queued before FineStampa, so it runs once the modal preview's event loop starts; FineStampa
    // does not return until Esc closes the window.
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // Only a visible AnteprimaFrm is driven.
            if (auto* window = qobject_cast<AnteprimaFrm*>(top); window && window->isVisible()) {
                ran = true;
                inside(*window);
                QTest::keyClick(window, Qt::Key_Escape);
            }
        }
    });
    const LabelRunResult run = sheet.FineStampa();
    QVERIFY(ran);
    // A preview never counts as a printed run, yet every label is still counted.
    QVERIFY(!run.printed);
    QCOMPARE(run.labels, qint64(labels));
    // The window and its pages went with the close.
    QTRY_VERIFY(!sheet.PrnDev());
}

void TestAnteprimaFrm::pagingThroughThreeSheets()
{
    // 50 labels at 22 a sheet (2 columns by 11 rows) fill sheets of 22, 22 and 6. So the indicator
    // reads "di 3", and UltimaPagina, counted from 0, is 2.
    previewRun(50, [](AnteprimaFrm& window) {
        QCOMPARE(window.windowTitle(), QString("Preview"));
        QCOMPARE(indicator(window), QString("Pg 1 di 3"));
        QCOMPARE(window.UltimaPagina(), 2);
        auto* page = window.pageView();
        QCOMPARE(page->pos(), QPoint(8, 8));
        // Matches an A4 page at 96 dots an inch: 210 / 25.4 × 96 ≈ 794 and 297 / 25.4 × 96 ≈ 1123
        // pixels, placed 8 pixels in from the corner.
        QCOMPARE(page->size(), QSize(794, 1123));
        // Pages are recordings, not bitmaps.
        QVERIFY(window.picPage(0)->picture().size() < 16 * 1024);
        // Texts in black, whatever colour the grey guide left behind.
        QImage drawn(page->size(), QImage::Format_Grayscale8);
        drawn.fill(Qt::white);
        QPainter(&drawn).drawPicture(0, 0, window.picPage(0)->picture());
        // The band y 8–24, x 8–150 covers the first label's text line; one pixel darker than 64
        // shows that the text is black.
        int darkest = 255;
        for (int y = 8; y < 24; ++y) {
            for (int x = 8; x < 150; ++x)
                darkest = std::min(darkest, qGray(drawn.pixel(x, y)));
        }
        QVERIFY2(darkest < 64, qPrintable(QString::number(darkest)));

        // NextPg stops at the last sheet, and LastPg steps back one sheet and stops at the first.
        // After any page turn the page sits at (0, 0) instead of the 8-pixel inset.
        const QStringList expected{"Pg 2 di 3", "Pg 3 di 3", "Pg 3 di 3", "Pg 2 di 3", "Pg 1 di 3", "Pg 1 di 3"};
        const QList<const char*> buttons{"NextPg", "NextPg", "NextPg", "LastPg", "LastPg", "LastPg"};
        for (int i = 0; i < expected.size(); ++i) {
            click(window, buttons[i]);
            QCOMPARE(indicator(window), expected[i]);
            QCOMPARE(page->pos(), QPoint(0, 0));
        }
        click(window, "NextPg");
        QCOMPARE(window.PaginaCorrente(), 1);
        // The view shows the window's own recording for sheet 1, counted from 0.
        QCOMPARE(page->page(), window.picPage(1));
    });
}

void TestAnteprimaFrm::oneSheetDoesNotPage()
{
    previewRun(3, [](AnteprimaFrm& window) {
        QCOMPARE(indicator(window), QString("Pg 1 di 1"));
        click(window, "NextPg");
        click(window, "LastPg");
        QCOMPARE(indicator(window), QString("Pg 1 di 1"));
        // No button changed the page, so the 8-pixel inset of the first showing is kept.
        QCOMPARE(window.pageView()->pos(), QPoint(8, 8));
    });
    // A run with no label shows an empty first page.
    previewRun(0, [](AnteprimaFrm& window) { QCOMPARE(indicator(window), QString("Pg 1 di 1")); });
}

void TestAnteprimaFrm::scrollingAndKeys()
{
    previewRun(1, [](AnteprimaFrm& window) {
        auto* vBar = child<QScrollBar>(&window, "vBar");
        auto* hBar = child<QScrollBar>(&window, "hBar");
        QCOMPARE(vBar->maximum(), 16840); // 297 mm at 56.7 twips
        // 210 mm × 56.7 = 11907 twips.
        QCOMPARE(hBar->maximum(), 11907);
        QVERIFY(vBar->isVisible());
        QVERIFY(hBar->isVisible());
        QCOMPARE(vBar->pageStep(), 4530);
        QCOMPARE(hBar->pageStep(), 7020);

        // A vertical scroll moves the page's top and leaves its left where it was.
        vBar->setValue(1500);
        // Scrolled by 1500 twips, which is 100 pixels at 15 twips each. The top then sits at -100
        // and the 8-pixel inset is gone.
        QCOMPARE(window.pageView()->pos(), QPoint(8, -100));
        hBar->setValue(3000);
        QCOMPARE(window.pageView()->pos(), QPoint(-200, -100));

        vBar->setValue(100);
        // Page keys move the vertical bar even while the horizontal bar has the key: 100 less a
        // page step of 4530 stops at 0.
        QTest::keyClick(hBar, Qt::Key_PageUp);
        QCOMPARE(vBar->value(), 0);
        QTest::keyClick(&window, Qt::Key_PageDown);
        QCOMPARE(vBar->value(), 4530);
        vBar->setValue(15000);
        QTest::keyClick(&window, Qt::Key_PageDown);
        // 15000 + 4530 passes the maximum, so the bar stops at 16840, and the horizontal position
        // is untouched.
        QCOMPARE(vBar->value(), 16840);
        QCOMPARE(hBar->value(), 3000);
    });
}

void TestAnteprimaFrm::barsHideWhenThePageFits()
{
    previewRun(1, [](AnteprimaFrm& window) {
        // A 60 × 50 mm sheet fits the window both ways, so neither bar shows.
        QVERIFY(!child<QScrollBar>(&window, "vBar")->isVisible());
        QVERIFY(!child<QScrollBar>(&window, "hBar")->isVisible());
    }, {60, 50});
    // A tall narrow sheet: the window is wider than the page but not as high.
    previewRun(1, [](AnteprimaFrm& window) {
        QVERIFY(child<QScrollBar>(&window, "vBar")->isVisible());
        QVERIFY(!child<QScrollBar>(&window, "hBar")->isVisible());
    }, {60, 297});
}

void TestAnteprimaFrm::placementIsKept()
{
    QRect placed;
    previewRun(1, [&](AnteprimaFrm& window) {
        // First time: the designed size, centred.
        QCOMPARE(AnteprimaFrm::outerWidthTwips(window.width()), 7455);
        QCOMPARE(AnteprimaFrm::outerHeightTwips(window.height()), 5730);
        window.move(100, 60);
        window.resize(700, 500);
        placed = QRect(window.pos(), window.size());
    });
    // Stored in twips: the position × 15, the width × 15 + 120 and the height × 15 + 465. The
    // additions are taken off again when the size is read back, as the third run shows.
    QCOMPARE(stored("Left"), QString::number(placed.x() * 15));
    QCOMPARE(stored("Top"), QString::number(placed.y() * 15));
    QCOMPARE(stored("Width"), QString::number(700 * 15 + 120));
    QCOMPARE(stored("Height"), QString::number(500 * 15 + 465));
    // 0 records the normal state, since the window was neither minimised nor maximised when it
    // closed.
    QCOMPARE(stored("WindowState"), QString("0"));

    previewRun(1, [&](AnteprimaFrm& window) {
        QCOMPARE(QRect(window.pos(), window.size()), placed);
        // The layout follows the size.
        QCOMPARE(child<QScrollBar>(&window, "vBar")->pageStep(), (500 * 15 + 465) - 1200);
    });

    // A stored value that is no number is not applied; a stored minimised opens normal.
    store("Width", "wide");
    store("WindowState", "1");
    previewRun(1, [&](AnteprimaFrm& window) {
        // With the stored width unreadable, the designed width holds: (7455 − 120) / 15 = 489
        // pixels. The stored height still applies: (7965 − 465) / 15 = 500.
        QCOMPARE(window.width(), 489);
        QCOMPARE(window.height(), 500);
        QVERIFY(!window.isMinimized());
        QVERIFY(!window.isMaximized());
    });
}

void TestAnteprimaFrm::maximisedKeepsTheNormalPlacement()
{
    store("Width", "9015");
    store("WindowState", "2");
    // A stored 2 opens the window maximised.
    previewRun(1, [](AnteprimaFrm& window) { QVERIFY(window.isMaximized()); });
    // Closed while maximised, the state is stored as 2 but the normal size is not overwritten:
    // Width keeps 9015 and Height stays absent.
    QCOMPARE(stored("WindowState"), QString("2"));
    QCOMPARE(stored("Width"), QString("9015"));
    QVERIFY(stored("Height").isEmpty());
}

QTEST_MAIN(TestAnteprimaFrm)
#include "TestAnteprimaFrm.moc"
