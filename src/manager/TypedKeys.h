#pragma once

#include <QObject>

class QComboBox;
class QLineEdit;

// Key rules of the manager's boxes: a call box upper-cases what is typed; a reference box
// also keeps letters before digits; a list ignores typed characters and Delete, so its
// value comes from the list alone; in a date picker a digit that the part under the cursor
// cannot take replaces that part, as a full day or year would otherwise refuse every digit.
class TypedKeys : public QObject {
    Q_OBJECT
public:
    enum class Rule { UpperCase, Reference, ListOnly, DateParts };

    static void apply(QWidget* control, Rule rule);
    // Shows `value` in a list-only box: as its entry when the list has it, so the list opens
    // on it; otherwise as a text of its own, with no entry chosen.
    static void showInList(QComboBox* list, const QString& value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TypedKeys(QObject* parent, Rule rule);
    Rule m_rule;
};
