/*
 * Paints the main window's background in a fixed blue with a picture over it, and turns a left
 * click on the award picture into opening the address in the AwardWebPage setting. load fills the
 * release and the translated hint once and sets the picture's tooltip and cursor from that
 * setting. changeEvent keeps the hint in step with the language. The click reads the setting
 * again, so the address in force at the click is the one used.
 */
#include "FrmAbout.h"

#include "LanguageText.h"
#include "OpenWithShell.h"
#include "SettingsStore.h"
#include "StartUp.h"

#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace {

const QColor Background(0, 0, 192);

bool isWebLink(const QString& address)
{
    const QString scheme = QUrl(address).scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

FrmAbout::FrmAbout(QWidget* parent)
    : QWidget(parent)
    , m_background(QStringLiteral(":/pictures/about-background.png"))
{
    ui.setupUi(this);
    ui.Image1->setPixmap(QPixmap(QStringLiteral(":/pictures/about-picture.png")));
    // Clicks on the picture reach eventFilter through this filter.
    ui.Image1->installEventFilter(this);
}

void FrmAbout::load()
{
    ui.lblVersion->setText(releaseText(QStringLiteral(KESTRELOG_VERSION)));
    ui.Label2->setText(LanguageText(69));
    const QString address = awardWebPage();
    ui.Image1->setToolTip(address.isEmpty() ? QString() : QStringLiteral("Link to ") + address);
    // The tooltip shows any address that is set, but only an http or https one gets the pointing
    // hand; a click opens nothing else.
    ui.Image1->setCursor(isWebLink(address) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QString FrmAbout::releaseText(const QString& version)
{
    QStringList numbers;
    for (const QString& part : version.split(QLatin1Char('.'))) {
        bool ok = false;
        const qulonglong number = part.toULongLong(&ok);
        // A part that is not a number, or is empty, stays as it is: "1.02.beta" reads "1.2.beta".
        numbers << (ok ? QString::number(number) : part);
    }
    return QStringLiteral("Release ") + numbers.join(QLatin1Char('.'));
}

QString FrmAbout::awardWebPage()
{
    return SettingsStore::get(StartUp::SettingsApplication, StartUp::SettingsSection,
                              QStringLiteral("AwardWebPage"))
        .trimmed();
}

// The profile editor's language installs its translation, which every window is told of.
void FrmAbout::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui.Label2->setText(LanguageText(69));
}

void FrmAbout::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The fill covers any area the background picture leaves uncovered.
    painter.fillRect(rect(), Background);
    painter.drawPixmap(0, 0, m_background);
}

bool FrmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // The release must land inside the picture, so a press dragged off it opens nothing; true
    // swallows the handled release.
    if (watched == ui.Image1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && ui.Image1->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        openAwardWebPage();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmAbout::openAwardWebPage()
{
    const QString address = awardWebPage();
    // The setting is typed by hand: only a web link is handed to the desktop.
    if (isWebLink(address))
        OpenWithShell(this, address);
}
