#pragma once

#include <QChar>
#include <QString>

#include <optional>

// How the label wizard and its templates read and write millimetres: "." is the decimal
// point in every locale.

// The number at the start of a text: blanks, tabs and line feeds are skipped wherever they
// stand; a sign, digits, one "." and an exponent are read up to the first character that cannot
// go on; 0 when there is none ("24,5" reads 24). `found` tells whether a digit was read.
float LeadingNumber(const QString& text, bool* found = nullptr);

// A box's text once the user leaves it: "," read as ".", shown in its shortest form with at
// most seven significant digits ("0,5" shows 0.5, "1.2.3" 1.2, "" 0).
QString NormalizedBoxText(const QString& text);

// A template's number line: a blank or "-", the number in plain decimals in its shortest
// form, and a blank (" 24 ", " 0.12 ").
QString TemplateNumberText(float value);

// The keys a number box takes: digits, ".", ",", Backspace, and anything beyond 8 bits.
bool NumberBoxTakes(QChar typed);

// A number box's text after a paste or a drop that turned `before` into `after`: kept when what
// was put in, blanks and line breaks around it dropped, is digits, "." and "," alone; no value
// when it is not, so the box keeps `before`. One character put in is a typed key, kept when the
// key rule takes it.
std::optional<QString> PastedNumberText(const QString& before, const QString& after);
