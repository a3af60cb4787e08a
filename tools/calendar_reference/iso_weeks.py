#!/usr/bin/python3
"""Reference ISO 8601 week numbers of the rows of every month grid, 1753..2150.

Source: Python's standard library, datetime.date.isocalendar() (independent of Velmiro's
calendar code). A grid row always runs Monday to Sunday; row 1 is the week that holds the 1st
of the month, and rows 2..6 follow it. The number of a row is the ISO week of its Monday.

Output: one line per year, the year and then 72 numbers (12 months x 6 rows).
Usage: tools/calendar_reference/iso_weeks.py > tests/data/calendar/iso_week_rows.txt
"""
import datetime

print("# year, then for January..December the ISO week of each of the 6 grid rows' Mondays")
print("# source: Python datetime.date.isocalendar()")
for year in range(1753, 2151):
    numbers = []
    for month in range(1, 13):
        first = datetime.date(year, month, 1)
        monday = first - datetime.timedelta(days=first.weekday())
        for row in range(6):
            numbers.append(str((monday + datetime.timedelta(days=7 * row)).isocalendar()[1]))
    print(year, " ".join(numbers))
