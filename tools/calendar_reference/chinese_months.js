#!/usr/bin/env node
// Reference Chinese lunisolar months covering every day of 1901..2100.
//
// Source: the npm package lunar-javascript (version pinned in package.json beside this file),
// an independent implementation of the Chinese calendar. Install it with `npm install` in this
// folder; it is needed only to regenerate the fixture.
//
// Output: one line per Chinese month: the Gregorian date of its first day, the Gregorian year
// in which its Chinese year begins (the Chinese New Year's year), and the month number, negative
// for a leap (intercalary) month.
// Usage: node tools/calendar_reference/chinese_months.js > tests/data/calendar/chinese_months.txt
'use strict';
const { LunarYear, Solar } = require('lunar-javascript');

const months = new Map();
for (let year = 1899; year <= 2101; ++year) {
  for (const month of LunarYear.fromYear(year).getMonths()) {
    months.set(month.getFirstJulianDay(), month);
  }
}
const firstDays = [...months.keys()].sort((a, b) => a - b);
const start = Solar.fromYmd(1901, 1, 1).getJulianDay();
const end = Solar.fromYmd(2100, 12, 31).getJulianDay();

const lines = ['# first-day lunar-year month(negative = leap); source: npm lunar-javascript'];
for (let i = 0; i < firstDays.length - 1; ++i) {
  // Keep the months that hold a day of the range.
  if (firstDays[i + 1] <= start || firstDays[i] > end) continue;
  const month = months.get(firstDays[i]);
  lines.push(`${Solar.fromJulianDay(firstDays[i]).toYmd()} ${month.getYear()} ${month.getMonth()}`);
}
process.stdout.write(lines.join('\n') + '\n');
