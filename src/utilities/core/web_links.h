// The addresses the web-link buttons open: the news file's links with the On This Day date put
// into them, the daily horoscope of a star sign, the stock-market page of the home time zone,
// and which of a United Kingdom / United States pair a country and a mouse button choose.
#pragma once

#include <QString>

namespace utilities {

// Dated and horoscope links are cut to this many characters before they are opened.
inline constexpr int kMaxLinkLength = 255;

// "mon=" + month + "&day=" + two-digit day after the link ("Birthdays").
QString BirthdaysLink(const QString &link, int month, int day);
// The month's long name, "/", the day and "/default.stm" after the link ("Chronicle", left
// button).
QString ChronicleLink(const QString &link, const QString &longMonthName, int day);
// "month=" + two-digit month + "&day=" + two-digit day after the link ("Chronicle", other
// buttons).
QString Chronicle2Link(const QString &link, int month, int day);

// The daily horoscope page of a star sign, 0 Capricorn .. 11 Sagittarius; a sign outside that
// range gives the page without a name.
QString HoroscopeLink(int sign);

// The stock-market page: the FTSE 350 for a home time zone of 0 or east of Greenwich, the
// day's Dow movers west of it.
QString StockMarketLink(double homeTimeZoneHours);

// Public pages the program names itself.
inline constexpr char kSearchEngineLink[] = "https://www.google.com/";
inline constexpr char kYearByYearLink[] = "https://www.infoplease.com/yearbyyear.html";

// The United States link of a pair for the country "USA" exactly, or for any button but the
// left one (left = true for the left button).
bool ChoosesUsLink(const QString &country, bool leftButton);

}  // namespace utilities
