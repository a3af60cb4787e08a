#!/usr/bin/env node
// Published public holidays 2020..2030, as days off work:
// - UK: the bank holidays of England and Wales as gov.uk publishes them (the dated list of
//   gov.uk/bank-holidays, with the substitute days and the days proclaimed for one year), taken
//   from the npm package date-holidays 3.39.2 (country GB, region ENG), whose data follows that
//   list. A holiday that falls on a weekend is not a day off; its substitute day is.
// - US: the federal holidays as the Office of Personnel Management publishes them (5 U.S.C.
//   6103, with the in-lieu days of Executive Order 11582: Saturday to Friday, Sunday to
//   Monday), from the npm package @18f/us-federal-holidays 4.0.0, by the date observed.
//
// Output: one line per holiday: region, year, month, day, name.
// Usage: (cd tools/organiser_reference && npm ci && node public_holidays.js)
//          > tests/data/organiser/public_holidays_2020_2030.txt
'use strict';
const Holidays = require('date-holidays');
const federal = require('@18f/us-federal-holidays');

const first = 2020;
const last = 2030;
const lines = [];
const england = new Holidays('GB', 'ENG');
for (let year = first; year <= last; ++year) {
  for (const h of england.getHolidays(year)) {
    if (h.type !== 'public' && h.type !== 'bank') continue;
    const d = new Date(h.date.slice(0, 10) + 'T12:00:00Z');
    if (d.getUTCDay() === 0 || d.getUTCDay() === 6) continue;
    lines.push(['UK', d.getUTCFullYear(), d.getUTCMonth() + 1, d.getUTCDate(), h.name.replace(/\u2019/g, "'")]);
  }
}
for (let year = first; year <= last + 1; ++year) {
  for (const h of federal.allForYear(year, { shiftSaturdayHolidays: true, shiftSundayHolidays: true })) {
    const [y, m, d] = h.dateString.split('-').map(Number);
    if (y < first || y > last) continue;
    lines.push(['US', y, m, d, h.name]);
  }
}
const key = (l) => `${l[0]} ${String(l[1])}${String(l[2]).padStart(2, '0')}${String(l[3]).padStart(2, '0')}`;
lines.sort((a, b) => (key(a) < key(b) ? -1 : key(a) > key(b) ? 1 : 0));
console.log('# region year month day name: published days off 2020-2030');
console.log('# UK: England and Wales bank holidays (gov.uk/bank-holidays), via date-holidays 3.39.2');
console.log('# US: federal holidays as observed (OPM), via @18f/us-federal-holidays 4.0.0');
for (const l of lines) console.log(l.join(' '));
