#pragma once

#include "ui_FormRules.h"

#include <QWidget>

// The award's rules: the document of the interface language when the window opens, any of
// the five from the toolbar. Modeless, one per run, made anew each time it is opened.
class FormRules : public QWidget {
    Q_OBJECT
public:
    explicit FormRules(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A document that is missing or unreadable leaves the view as it was; one that is there
    // but cannot be read or shown says why.
    void showDocument(const QString& fileName);

    Ui::FormRules ui;
    static inline const QString PlacementName = QStringLiteral("Rules");
};
