#pragma once

#include <QString>

#include <functional>

class QKeyEvent;
class QLineEdit;
class QObject;

// The rules the entry boxes apply to typed keys, as text rules, so that text pasted or
// dropped into a box keeps them too.

// Letters upper-cased; only A-Z, 0-9 and "/" are kept.
QString CallSignText(const QString& text);
// Every letter upper-cased.
QString UpperCaseText(const QString& text);
// The reference box's key rule applied to each character in turn: two letters, then digits.
QString ReferenceText(const QString& text);

// Rewrites the box's text by `rule` after every change the user makes (typing, pasting,
// dropping), keeping the caret after what was kept.
void KeepTextToRule(QLineEdit* edit, std::function<QString(const QString&)> rule);

// The box's text with its selection taken out: a typed character replaces the selection, so
// the key rules judge the key against this.
QString TextBesideSelection(const QLineEdit* box);

// Whether the key types a printable character (not a shortcut of the box, such as Ctrl+A).
bool IsPrintableKey(const QKeyEvent* key);
// Hands `watched` the same key with `text` as its character, as if that had been typed.
void RetypeKey(QObject* watched, const QKeyEvent* key, const QString& text);
