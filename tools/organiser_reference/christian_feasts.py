#!/usr/bin/python3
"""Reference dates of Good Friday, Easter Sunday, Ascension Day and Pentecost, 1753..2150.

Source: Oudin's algorithm (1940) for the Gregorian Easter, as given in the Explanatory
Supplement to the Astronomical Almanac (1992), section 12.22, cross-checked year by year against
Gauss's Easter formula with its two corrections (Gauss 1816: the 26 April and 25 April rules).
The feasts follow Easter Sunday at fixed distances: Good Friday -2, Ascension +39, Pentecost +49.

Output: one line per year: year, then month and day of Good Friday, Easter Sunday, Ascension,
Pentecost.
Usage: tools/organiser_reference/christian_feasts.py > tests/data/organiser/christian_feasts.txt
"""
import datetime


def oudin(year):
    c = year // 100
    n = year - 19 * (year // 19)
    k = (c - 17) // 25
    i = c - c // 4 - (c - k) // 3 + 19 * n + 15
    i = i - 30 * (i // 30)
    i = i - (i // 28) * (1 - (i // 28) * (29 // (i + 1)) * ((21 - n) // 11))
    j = year + year // 4 + i + 2 - c + c // 4
    j = j - 7 * (j // 7)
    l = i - j
    month = 3 + (l + 40) // 44
    day = l + 28 - 31 * (month // 4)
    return datetime.date(year, month, day)


def gauss(year):
    a, b, c = year % 19, year % 4, year % 7
    k = year // 100
    p = (13 + 8 * k) // 25
    q = k // 4
    m = (15 - p + k - q) % 30
    n = (4 + k - q) % 7
    d = (19 * a + m) % 30
    e = (2 * b + 4 * c + 6 * d + n) % 7
    day = 22 + d + e
    if d == 29 and e == 6:
        return datetime.date(year, 4, 19)
    if d == 28 and e == 6 and (11 * m + 11) % 30 < 19:
        return datetime.date(year, 4, 18)
    return datetime.date(year, 3, day) if day <= 31 else datetime.date(year, 4, day - 31)


print("# year, then month day of Good Friday, Easter Sunday, Ascension Day, Pentecost")
print("# source: Oudin's Gregorian Easter algorithm, cross-checked with Gauss's formula")
for year in range(1753, 2151):
    easter = oudin(year)
    assert easter == gauss(year), year
    days = [easter + datetime.timedelta(days=offset) for offset in (-2, 0, 39, 49)]
    print(year, " ".join(f"{d.month} {d.day}" for d in days))
