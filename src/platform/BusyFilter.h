#pragma once

#include <QObject>

class BusyGuard;
class QWidget;

// The application-wide event filter of the live BusyGuards: drops input to windows other
// than the innermost guarded one and refuses closes.
class BusyFilter : public QObject {
public:
    static void push(BusyGuard* guard);
    static void pop(BusyGuard* guard);
    static BusyGuard* innermost();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool takesInput(const QWidget* widget) const;
    bool isGuarded(const QObject* object) const;
    bool ownerTakesInput(const QObject* receiver) const;
};
