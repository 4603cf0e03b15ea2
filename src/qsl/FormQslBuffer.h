#pragma once

#include "QueueModel.h"

#include "ui_FormQslBuffer.h"

#include <QWidget>

// The QSL queue window: gathers the QSOs whose card is not sent yet from the hunter or the
// expeditioner log, lets the user untick those not to print, and hands over to the label
// wizard. Each opening is a fresh window (it goes when closed).
class FormQslBuffer : public QWidget {
    Q_OBJECT
public:
    explicit FormQslBuffer(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_CmdCreate_clicked();
    void on_CmdLabel_clicked();

private:
    void ListView1_ItemCheck(qint64 id, bool checked);

    Ui::FormQslBuffer ui;
    QueueModel m_model;
    bool m_queueOpen = false; // a Create has run: ticks reach the table
    static inline const QString PlacementName = QStringLiteral("QslQueue");
};
