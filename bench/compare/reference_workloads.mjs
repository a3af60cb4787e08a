// The reference libraries' side of bench/compare/compare: the same workloads as
// reference_workloads_bench.cpp, timed in this process.
// Usage: node reference_workloads.mjs <workload> <repetitions>
// Prints one line of JSON: {"workload": ..., "ms": median milliseconds of one whole workload}.
// A first run warms the JIT and the libraries' own caches and is not timed, as Google Benchmark
// warms the C++ side.
import * as Astronomy from 'astronomy-engine';
import { HDate } from '@hebcal/core';
import lunar from 'lunar-javascript';

const { Solar } = lunar;

const workloads = {
  // 2 000 apparent Sun positions, 0.37 days apart from 1 January 2024.
  SunPosition() {
    const first = Date.UTC(2024, 0, 1);
    let sum = 0;
    for (let i = 0; i < 2000; ++i)
      sum += Astronomy.SunPosition(new Date(first + 0.37 * i * 86400000)).elon;
    return sum;
  },
  // Every day of 2025 in London: the Sun's and the Moon's rise and set, the morning and evening
  // civil twilight.
  YearOfRiseSetAndTwilight() {
    const observer = new Astronomy.Observer(51.5074, -0.1278, 0);
    let n = 0;
    for (let t = Date.UTC(2025, 0, 1); t < Date.UTC(2026, 0, 1); t += 86400000) {
      const day = new Date(t);
      for (const body of [Astronomy.Body.Sun, Astronomy.Body.Moon]) {
        if (Astronomy.SearchRiseSet(body, observer, +1, day, 1)) ++n;
        if (Astronomy.SearchRiseSet(body, observer, -1, day, 1)) ++n;
      }
      if (Astronomy.SearchAltitude(Astronomy.Body.Sun, observer, +1, day, 1, -6)) ++n;
      if (Astronomy.SearchAltitude(Astronomy.Body.Sun, observer, -1, day, 1, -6)) ++n;
    }
    return n;
  },
  // The Chinese date of every day of 1901..2100.
  ChineseDates() {
    let sum = 0;
    for (let t = Date.UTC(1901, 0, 1); t <= Date.UTC(2100, 11, 31); t += 86400000) {
      const d = new Date(t);
      const l = Solar.fromYmd(d.getUTCFullYear(), d.getUTCMonth() + 1, d.getUTCDate()).getLunar();
      sum += l.getDay() + l.getMonth() + l.getYear();
    }
    return sum;
  },
  // The Hebrew date of every day of 1753..2150, through HDate's faster entry point: a Date
  // (read by its local calendar fields) rather than a day number.
  HebrewDates() {
    const days = Math.round((Date.UTC(2150, 11, 31) - Date.UTC(1753, 0, 1)) / 86400000) + 1;
    let sum = 0;
    for (let i = 0; i < days; ++i) {
      const h = new HDate(new Date(1753, 0, 1 + i));
      sum += h.getDate() + h.getMonth() + h.getFullYear();
    }
    return sum;
  },
};

const [name, repetitionsText] = process.argv.slice(2);
const work = workloads[name];
if (!work) {
  console.error(`unknown workload ${name}; known: ${Object.keys(workloads).join(', ')}`);
  process.exit(2);
}
const repetitions = Math.max(1, Number(repetitionsText) || 3);
work();
const times = [];
for (let i = 0; i < repetitions; ++i) {
  const start = process.hrtime.bigint();
  work();
  times.push(Number(process.hrtime.bigint() - start) / 1e6);
}
times.sort((a, b) => a - b);
console.log(JSON.stringify({ workload: name, ms: times[Math.floor(times.length / 2)] }));
