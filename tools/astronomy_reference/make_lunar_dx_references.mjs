// Reference figures for our astronomy library (src/astronomy/lunar_dx): Sun and Moon rise, transit
// and set with the three twilights for a year at nine places and for 1753, 1850 and 2140-2150 at
// four, the Sun on days of the Julian view (years 1 to 1752), delta T of -500 to 2150, the
// equinoxes and solstices of 1900-2100, the Moon's illuminated fraction through a year, and the
// principal Moon phases of 2024-2026.
//
// Source: the npm package `astronomy-engine` (MIT licence, Don Cross,
// https://github.com/cosinekitty/astronomy), version pinned in package.json: an ephemeris
// independent of our Sun and Moon engine (VSOP87 and a full lunar theory, checked by its author
// against JPL Horizons and the US Naval Observatory). Its rise and set are those of the upper limb
// with 34' of refraction, the Moon seen from the observer's place (parallax); its twilights are
// those of the Sun's centre at -6, -12 and -18 degrees without refraction; times are Universal
// Time with its own delta T (Espenak and Meeus).
//
// Run by hand:  npm ci && node make_lunar_dx_references.mjs
// Output (committed): tests/data/astronomy/lunar_dx_rise_set_2025.csv,
//                     tests/data/astronomy/lunar_dx_rise_set_1753_1850_2140_2150.csv,
//                     tests/data/astronomy/lunar_dx_julian_view_sun.csv,
//                     tests/data/astronomy/lunar_dx_delta_t_minus500_2150.csv,
//                     tests/data/astronomy/lunar_dx_seasons_1900_2100.csv,
//                     tests/data/astronomy/lunar_dx_moon_fraction_2025.csv,
//                     tests/data/astronomy/lunar_dx_moon_quarters_2024_2026.csv

import { writeFileSync, mkdirSync } from 'node:fs'
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import * as Astronomy from 'astronomy-engine'

const here = path.dirname(fileURLToPath(import.meta.url))
const dataDir = path.resolve(here, '../../tests/data/astronomy')
const J2000 = 2451545.0
const pad = (n, w = 2) => String(n).padStart(w, '0')

function write(name, lines, rows) {
  mkdirSync(dataDir, { recursive: true })
  writeFileSync(path.join(dataDir, name), lines.join('\n') + '\n', 'utf8')
  console.log(`wrote ${rows} rows to tests/data/astronomy/${name}`)
}

// Places: name, latitude (north positive), longitude (EAST positive here), zone hours.
const places = [
  ['Reykjavik', 64.1466, -21.9426, 0],
  ['Fairbanks', 64.8378, -147.7164, -9],
  ['London', 51.5074, -0.1278, 0],
  ['New York', 40.7128, -74.0060, -5],
  ['Mumbai', 19.0760, 72.8777, 5.5],
  ['Singapore', 1.3521, 103.8198, 8],
  ['Sydney', -33.8688, 151.2093, 10],
  ['Palmer Station', -64.7743, -64.0538, -3],
  ['Tromso', 69.6492, 18.9553, 1],
]

// 1 when the body's upper limb is above the horizon lifted by 34' of refraction, the rise and set
// criterion of SearchRiseSet.
function isUp(body, obs, time) {
  const eq = Astronomy.Equator(body, time, obs, true, true)
  const hor = Astronomy.Horizon(time, obs, eq.ra, eq.dec)
  const radiusKm = body === Astronomy.Body.Sun ? 695700 : 1737.4
  const semidiameter = Math.asin(radiusKm / (eq.dist * Astronomy.KM_PER_AU)) * 180 / Math.PI
  return hor.altitude + semidiameter + 34 / 60 > 0 ? 1 : 0
}

// Seconds from the local standard midnight that starts the day, or '-' when there is no event.
function sec(t, dayStart) {
  if (!t) return '-'
  return String(Math.round((t.ut - dayStart.ut) * 86400))
}

// One day's fields from sun_rise to moon_up (the columns of the rise and set fixtures) at an
// observer, for the day that starts at `start` (local standard midnight).
function riseSetFields(obs, start) {
  const end = start.AddDays(1)
  const inDay = (t) => (t && t.ut < end.ut ? t : null)
  const transit = Astronomy.SearchHourAngle(Astronomy.Body.Sun, obs, 0, start).time
  const back = (dir, alt) => alt === undefined
    ? Astronomy.SearchRiseSet(Astronomy.Body.Sun, obs, dir, transit, -0.5)
    : Astronomy.SearchAltitude(Astronomy.Body.Sun, obs, dir, transit, -0.5, alt)
  const fwd = (dir, alt) => alt === undefined
    ? Astronomy.SearchRiseSet(Astronomy.Body.Sun, obs, dir, transit, 0.5)
    : Astronomy.SearchAltitude(Astronomy.Body.Sun, obs, dir, transit, 0.5, alt)
  const f = [
    back(+1), transit, fwd(-1),
    back(+1, -6), fwd(-1, -6), back(+1, -12), fwd(-1, -12), back(+1, -18), fwd(-1, -18),
    inDay(Astronomy.SearchRiseSet(Astronomy.Body.Moon, obs, +1, start, 1)),
    inDay(Astronomy.SearchHourAngle(Astronomy.Body.Moon, obs, 0, start).time),
    inDay(Astronomy.SearchRiseSet(Astronomy.Body.Moon, obs, -1, start, 1)),
  ]
  return f.map((t) => sec(t, start)).join(',') +
    `,${isUp(Astronomy.Body.Sun, obs, transit)},${isUp(Astronomy.Body.Moon, obs, start.AddDays(0.5))}`
}

// A rise and set fixture: its own comment lines, the column heads, the place rows and one row per
// place and day. days: [text of the day column, UTC milliseconds of the date's 0h].
function writeRiseSet(name, intro, dayColumn, placeList, days) {
  const lines = [
    ...intro,
    '# standard-time midnight that starts the day (zone hours, no daylight saving); "-" = no event.',
    '# Sun: the transit in the day, the rise before it and the set after it (upper limb, 34\' refraction),',
    '# and the twilights (centre at -6, -12, -18 degrees) before that rise and after that set, within half a day.',
    '# Moon: the first rise, set and upper transit in the day.',
    '# sun_up: 1 when the Sun\'s upper limb stands above the refracted horizon at its transit;',
    '# moon_up: the same for the Moon at 12:00 local standard time (the days without moonrise or set).',
    '# place rows (after the header): P,index,name,latitude,longitude (west positive),zone',
    `place,${dayColumn},sun_rise,sun_transit,sun_set,civil_start,civil_end,nautical_start,nautical_end,` +
      'astro_start,astro_end,moon_rise,moon_transit,moon_set,sun_up,moon_up',
  ]
  placeList.forEach(([placeName, lat, lon, zone], i) => lines.push(`P,${i},${placeName},${lat},${-lon},${zone}`))
  let rows = 0
  placeList.forEach(([, lat, lon, zone], i) => {
    const obs = new Astronomy.Observer(lat, lon, 0)
    for (const [label, t] of days) {
      const start = Astronomy.MakeTime(new Date(t - zone * 3600000))
      lines.push(`${i},${label},` + riseSetFields(obs, start))
      ++rows
    }
  })
  write(name, lines, rows)
}

{
  const year = 2025
  const days = []
  for (let day = 1; day <= 365; ++day) days.push([day, Date.UTC(year, 0, day)])
  writeRiseSet(`lunar_dx_rise_set_${year}.csv`, [
    `# Sun and Moon events of every day of ${year} from astronomy-engine 2.1.19 (tools/astronomy_reference).`,
    '# place: index into the place rows; day: day of the year; every time is in seconds from the local',
  ], 'day', places, days)
}

// The same events far from the present: every day of 1753 (the calendar's first year) and of 1850,
// and every 20th day of 2140-2150, at four places in four zones. JavaScript dates are proleptic
// Gregorian, which these years are.
{
  const days = []
  const push = (t) => days.push([new Date(t).toISOString().slice(0, 10), t])
  for (const year of [1753, 1850]) {
    for (let t = Date.UTC(year, 0, 1); new Date(t).getUTCFullYear() === year; t += 86400000) push(t)
  }
  for (let t = Date.UTC(2140, 0, 1); t < Date.UTC(2151, 0, 1); t += 20 * 86400000) push(t)
  writeRiseSet('lunar_dx_rise_set_1753_1850_2140_2150.csv', [
    '# Sun and Moon events of every day of 1753 and 1850 and of every 20th day of 2140-2150 from',
    '# astronomy-engine 2.1.19 (tools/astronomy_reference), with its delta T (Espenak and Meeus).',
    '# place: index into the place rows; date: the Gregorian date; every time is in seconds from the local',
  ], 'date', [places[2], places[3], places[5], places[6]], days)
}

// The Sun of single days of the calendar's Julian view, years 1 to 1752, each given by the date in
// its own calendar (J Julian, G Gregorian) and its Julian Day at 0h, which alone is handed to
// astronomy-engine: JavaScript dates know no Julian calendar.
{
  // Julian Day at 0h UT of a civil date (Meeus, chapter 7).
  const julianDay = (calendar, y, m, d) => {
    if (m <= 2) { y -= 1; m += 12 }
    const a = Math.floor(y / 100)
    const b = calendar === 'G' ? 2 - a + Math.floor(a / 4) : 0
    return Math.floor(365.25 * (y + 4716)) + Math.floor(30.6001 * (m + 1)) + d + b - 1524.5
  }
  const dates = [
    ['J', 1, 1, 1], ['J', 500, 6, 21], ['J', 1000, 3, 15], ['J', 1582, 10, 4], ['G', 1582, 10, 15],
    ['J', 1600, 6, 1], ['J', 1600, 12, 10], ['G', 1700, 6, 1], ['J', 1700, 6, 1], ['J', 1752, 9, 2],
    ['G', 1752, 9, 14],
  ]
  const viewPlaces = [places[2], ['Equator', 0.0, 0.0, 0]]
  const lines = [
    '# The Sun on single days of years 1 to 1752 from astronomy-engine 2.1.19 (tools/astronomy_reference),',
    '# with its delta T (Espenak and Meeus). calendar: J Julian, G Gregorian; jd: the Julian Day of 0h UT of',
    '# the date; times in seconds from the local standard-time midnight that starts the day; "-" = no event.',
    '# place rows (after the header): P,index,name,latitude,longitude (west positive),zone',
    'place,calendar,year,month,day,jd,sun_rise,sun_transit,sun_set',
  ]
  viewPlaces.forEach(([name, lat, lon, zone], i) => lines.push(`P,${i},${name},${lat},${-lon},${zone}`))
  let rows = 0
  viewPlaces.forEach(([, lat, lon, zone], i) => {
    const obs = new Astronomy.Observer(lat, lon, 0)
    for (const [calendar, y, m, d] of dates) {
      const jd = julianDay(calendar, y, m, d)
      const start = Astronomy.MakeTime(jd - J2000 - zone / 24)
      const transit = Astronomy.SearchHourAngle(Astronomy.Body.Sun, obs, 0, start).time
      const f = [Astronomy.SearchRiseSet(Astronomy.Body.Sun, obs, +1, transit, -0.5), transit,
                 Astronomy.SearchRiseSet(Astronomy.Body.Sun, obs, -1, transit, 0.5)]
      lines.push([i, calendar, y, m, d, jd.toFixed(1), ...f.map((t) => sec(t, start))].join(','))
      ++rows
    }
  })
  write('lunar_dx_julian_view_sun.csv', lines, rows)
}

// Delta T from the polynomial expressions of Espenak and Meeus (NASA, 2006), as astronomy-engine
// evaluates them, every 5 years from -500 to 2150 (at 12:00 UT, near the start of the year).
{
  const lines = [
    '# Delta T (TT - UT, seconds) every 5 years from -500 to 2150 from astronomy-engine 2.1.19',
    '# (tools/astronomy_reference): the polynomial expressions of Espenak and Meeus. jd_ut: Julian Day (UT).',
    'jd_ut,delta_t',
  ]
  let rows = 0
  for (let y = -500; y <= 2150; y += 5) {
    const ut = Math.round((y - 2000) * 365.25)
    lines.push(`${(J2000 + ut).toFixed(1)},${Astronomy.DeltaT_EspenakMeeus(ut).toFixed(3)}`)
    ++rows
  }
  write('lunar_dx_delta_t_minus500_2150.csv', lines, rows)
}

{
  const lines = [
    '# March equinox, June solstice, September equinox and December solstice of 1900-2100 from',
    '# astronomy-engine 2.1.19 (tools/astronomy_reference), Universal Time to the second.',
    'year,march,june,september,december',
  ]
  const utText = (t) => {
    const d = t.date
    return `${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())} ${pad(d.getUTCHours())}:` +
      `${pad(d.getUTCMinutes())}:${pad(d.getUTCSeconds())}`
  }
  for (let y = 1900; y <= 2100; ++y) {
    const s = Astronomy.Seasons(y)
    lines.push([y, utText(s.mar_equinox), utText(s.jun_solstice), utText(s.sep_equinox), utText(s.dec_solstice)].join(','))
  }
  write('lunar_dx_seasons_1900_2100.csv', lines, 201)
}

{
  const lines = [
    '# The Moon\'s illuminated fraction (geocentric) through 2025 every 17 hours from astronomy-engine',
    '# 2.1.19 (tools/astronomy_reference). jd_ut: Julian Day in Universal Time.',
    'jd_ut,fraction',
  ]
  let t = Astronomy.MakeTime(new Date(Date.UTC(2025, 0, 1)))
  const end = Astronomy.MakeTime(new Date(Date.UTC(2026, 0, 1)))
  let rows = 0
  while (t.ut < end.ut) {
    const ill = Astronomy.Illumination(Astronomy.Body.Moon, t)
    lines.push(`${(J2000 + t.ut).toFixed(6)},${ill.phase_fraction.toFixed(6)}`)
    t = t.AddDays(17 / 24)
    ++rows
  }
  write('lunar_dx_moon_fraction_2025.csv', lines, rows)
}

{
  const lines = [
    '# New moons, first quarters, full moons and last quarters of 2024-2026 from astronomy-engine 2.1.19',
    '# (tools/astronomy_reference). type: 0 new, 1 first quarter, 2 full, 3 last quarter; ut to the second.',
    'type,ut',
  ]
  let q = Astronomy.SearchMoonQuarter(new Date(Date.UTC(2024, 0, 1)))
  const end = new Date(Date.UTC(2027, 0, 1))
  let rows = 0
  while (q.time.date < end) {
    const d = q.time.date
    lines.push(`${q.quarter},${d.getUTCFullYear()}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())} ` +
      `${pad(d.getUTCHours())}:${pad(d.getUTCMinutes())}:${pad(d.getUTCSeconds())}`)
    q = Astronomy.NextMoonQuarter(q)
    ++rows
  }
  write('lunar_dx_moon_quarters_2024_2026.csv', lines, rows)
}
