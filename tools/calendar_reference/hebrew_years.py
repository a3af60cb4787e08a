#!/usr/bin/python3
"""Reference Hebrew calendar: every Jewish year that touches the Gregorian years 1753..2150.

Source: the Debian package python3-convertdate (convertdate.hebrew, convertdate.gregorian),
independent of Velmiro's Passover-based Jewish calendar. Needed only to regenerate the fixture.

Output: one line per Jewish year: the year, the Gregorian date of 1 Tishri, then the lengths of
its months in calendar order from Tishri: 7 Tishri .. 12 Adar (Adar I in a leap year),
13 Adar II (leap years only), 1 Nisan .. 6 Elul.
Usage: tools/calendar_reference/hebrew_years.py > tests/data/calendar/hebrew_years.txt
"""
from convertdate import gregorian, hebrew

print("# jewish-year gregorian-date-of-1-Tishri month-lengths(Tishri..Adar[,Adar II],Nisan..Elul)")
print("# source: python3-convertdate (convertdate.hebrew)")
for year in range(5512, 5912):
    y, m, d = gregorian.from_jd(hebrew.to_jd(year, 7, 1))
    months = list(range(7, hebrew.year_months(year) + 1)) + list(range(1, 7))
    lengths = [str(hebrew.month_days(year, month)) for month in months]
    print(year, "%04d-%02d-%02d" % (y, m, d), " ".join(lengths))
