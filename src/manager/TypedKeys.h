#pragma once

#include <QObject>

class QLineEdit;

// Key rules of the manager's boxes: a call box upper-cases what is typed; a reference box
// also keeps letters before digits; a list ignores typed characters and Delete, so its
// value comes from the list alone.
class TypedKeys : public QObject {
    Q_OBJECT
public:
    enum class Rule { UpperCase, Reference, ListOnly };

    static void apply(QWidget* control, Rule rule);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TypedKeys(QObject* parent, Rule rule);
    Rule m_rule;
};
