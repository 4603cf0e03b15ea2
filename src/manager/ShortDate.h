#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// The locale's short date with a four-digit year, so no date reads as another century's.
QString ShortDateText(const QDate& date, const QLocale& locale = QLocale::system());
