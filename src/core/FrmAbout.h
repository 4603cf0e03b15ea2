#pragma once

#include "ui_frmAbout.h"

#include <QPixmap>
#include <QWidget>

// The main window's fixed background: the award's title, the release and a picture that
// opens the award's web page. Its width is what the wide windows take as their own.
class FrmAbout : public QWidget {
    Q_OBJECT
public:
    explicit FrmAbout(QWidget* parent = nullptr);

    // Sets the release and the translated hint; run once, when start-up shows it. The hint
    // follows a change of language by itself.
    void load();

    // "Release " and the version's numbers without leading zeros: 1.02.0030 reads 1.2.30.
    static QString releaseText(const QString& version);
    // The setting "AwardWebPage"; empty when none is set.
    static QString awardWebPage();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openAwardWebPage();

    Ui::frmAbout ui;
    QPixmap m_background;
};
