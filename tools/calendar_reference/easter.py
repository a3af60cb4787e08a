#!/usr/bin/python3
"""Reference dates of Western (Gregorian) Easter Sunday, 1753..2150.

Source: the Anonymous Gregorian algorithm (Meeus/Jones/Butcher, as published in Meeus,
Astronomical Algorithms, chapter 8), cross-checked year by year against python-dateutil's
dateutil.easter.easter(year, EASTER_WESTERN) when that library is present.

Output: one line per year: year month day.
Usage: tools/calendar_reference/easter.py > tests/data/calendar/easter.txt
"""


def anonymous_gregorian(year):
    a = year % 19
    b, c = divmod(year, 100)
    d, e = divmod(b, 4)
    f = (b + 8) // 25
    g = (b - f + 1) // 3
    h = (19 * a + b - d - g + 15) % 30
    i, k = divmod(c, 4)
    l = (32 + 2 * e + 2 * i - h - k) % 7
    m = (a + 11 * h + 22 * l) // 451
    month, day = divmod(h + l - 7 * m + 114, 31)
    return month, day + 1


try:
    from dateutil import easter as du_easter
except ImportError:
    du_easter = None

print("# year month day of Easter Sunday; source: Anonymous Gregorian algorithm (Meeus)")
for year in range(1753, 2151):
    month, day = anonymous_gregorian(year)
    if du_easter is not None:
        other = du_easter.easter(year, du_easter.EASTER_WESTERN)
        assert (other.month, other.day) == (month, day), year
    print(year, month, day)
