// Writes data/Data/OTHISDAY.TXT: ten lines for each day of a leap year (1 January .. 31 December,
// 29 February included), the notes that the On This Day page shows.
//
// Source: the date files of the BSD calendar(1) program as shipped by Debian's `calendar`
// package (/usr/share/calendar/calendar.history, calendar.birthday, calendar.computer,
// calendar.music), under the BSD licence of the University of California (text kept in
// data/Licences/on_this_day_bsd_licence.txt). Only entries that carry a year are used; a day's entries are
// written oldest first as "YEAR - text", at most ten, and a day with fewer is padded with
// empty lines.
//
// Run by hand when the notes should change:  node tools/on_this_day/make_on_this_day.mjs
import { readFileSync, writeFileSync } from 'node:fs';

const dir = process.env.CALENDAR_DIR ?? '/usr/share/calendar';
const sources = ['calendar.history', 'calendar.birthday', 'calendar.computer', 'calendar.music'];
const perDay = new Map();

for (const name of sources) {
  const entries = [];
  for (const raw of readFileSync(`${dir}/${name}`, 'utf8').split('\n')) {
    const m = raw.match(/^(\d\d)\/(\d\d)\t+(.*)$/);
    if (m) { entries.push({ month: +m[1], day: +m[2], text: m[3].trim() }); continue; }
    // A line that starts with a tab continues the entry above it.
    if (/^\t/.test(raw) && entries.length) entries[entries.length - 1].text += ' ' + raw.trim();
  }
  for (const e of entries) {
    // The year closes the entry ("..., 1929"); a doubtful year ends in "?" and is left out.
    const y = e.text.match(/^(.*?),?\s+(\d{3,4})\.?$/);
    if (!y) continue;
    const text = y[1].replace(/\s+/g, ' ').replace(/[,;:]$/, '');
    const key = `${e.month}/${e.day}`;
    if (!perDay.has(key)) perDay.set(key, []);
    perDay.get(key).push({ year: +y[2], text });
  }
}

const monthLengths = [31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];
const lines = [];
let filled = 0;
for (let m = 1; m <= 12; m++) {
  for (let d = 1; d <= monthLengths[m - 1]; d++) {
    const seen = new Set();
    const day = (perDay.get(`${m}/${d}`) ?? [])
      .sort((a, b) => a.year - b.year || a.text.localeCompare(b.text))
      .filter((e) => !seen.has(e.text) && seen.add(e.text))
      .slice(0, 10)
      .map((e) => `${e.year} - ${e.text}`.slice(0, 255));
    filled += day.length;
    while (day.length < 10) day.push('');
    lines.push(...day);
  }
}
if (lines.length !== 3660) throw new Error(`expected 3660 lines, made ${lines.length}`);
writeFileSync(new URL('../../data/Data/OTHISDAY.TXT', import.meta.url), lines.join('\r\n') + '\r\n');
console.log(`wrote 366 days, ${filled} notes`);
