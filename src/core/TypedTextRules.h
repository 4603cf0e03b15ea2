#pragma once

#include <QString>

#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QObject;

// The rules the entry boxes apply to typed keys, as text rules, so that text pasted or
// dropped into a box keeps them too.

// One line: every line break (CR LF counts once) and tab becomes a blank; every other control
// character (C0, DEL, C1) is dropped.
QString OneLineText(const QString& text);
// Letters upper-cased; only A-Z, 0-9 and "/" are kept.
QString CallSignText(const QString& text);
// A station's call as the listener and the manager log it: letters upper-cased; A-Z, 0-9 and
// the separators "/", "-" and "\" are kept.
QString StationCallText(const QString& text);
// Every letter upper-cased.
QString UpperCaseText(const QString& text);
// Every letter upper-cased and every blank dropped: a call or a code to look up, which holds
// none.
QString UpperCaseCodeText(const QString& text);
// The key rule of a reference box: upper case; letters only while the box holds fewer than
// two characters, digits only from two on. `boxText` is the text the key is typed into, its
// selection taken out, as the key replaces it. No value: the key is dropped. Keys that are
// neither letters nor digits pass.
std::optional<QChar> FilterReferenceKey(const QString& boxText, QChar typed);
// The reference box's key rule applied to each character in turn: two letters, then digits;
// blanks and other invisible characters, which no code holds, are dropped; six at most.
QString ReferenceText(const QString& text);
// The most characters a reference box holds.
constexpr int ReferenceLength = 6;

// Rewrites the box's text, put on one line, by `rule` (none: one line alone) after every
// change the user makes (typing, pasting, dropping), keeping the caret after what was kept;
// then holds it to the box's limit, if it has one (LimitLength).
void KeepTextToRule(QLineEdit* edit, std::function<QString(const QString&)> rule = {});

// The box keeps at most `limit` characters of what its rule kept (a value longer than where it
// goes would be refused there later); a key or a paste beyond it is cut to the limit and
// `reason` told the user under `title` (no reason: cut without a word). The rule runs first,
// so blanks and line breaks around a pasted call take no room.
void LimitLength(QLineEdit* edit, int limit, const QString& reason, const QString& title = {});
// Shows a stored value whole, even one longer than the box's limit; the box then takes no more.
void ShowWhole(QLineEdit* edit, int limit, const QString& text);
// Why a call box refuses more than `limit` characters.
QString CallLengthText(int limit);

// The box's text with its selection taken out: a typed character replaces the selection, so
// the key rules judge the key against this.
QString TextBesideSelection(const QLineEdit* box);

// Whether the key types a printable character (not a shortcut of the box, such as Ctrl+A).
bool IsPrintableKey(const QKeyEvent* key);
// Hands `watched` the same key with `text` as its character, as if that had been typed.
void RetypeKey(QObject* watched, const QKeyEvent* key, const QString& text);
