#pragma once

#include <QString>

// The call reduced to its base: the first piece of at least four characters when the text
// splits at "/", else at "\", else at "-"; otherwise the text without outer blanks. Every "Ø"
// then reads "0". Pieces are taken as they stand, blanks and all. The award manager reduces
// the calls it checks with it, and the credit imports compare a logged call reduced so.
QString BaseCall(const QString& text);
