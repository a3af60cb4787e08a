// Reference figures for the astronomy object's planetary method (src/astronomy/core/u_astronomy*):
// the apparent geocentric right ascension and declination of Mercury to Neptune on dates spread
// over 1900-2100, and the rise and set of the same planets on days of 1950, 2025 and 2080 at
// places between 60 S and 60 N.
//
// Source: the npm package `astronomy-engine` (MIT licence, Don Cross,
// https://github.com/cosinekitty/astronomy), version pinned in package.json: VSOP87 planets,
// checked by its author against JPL Horizons. The places are apparent, of date (precession,
// nutation, light time and aberration), seen from the Earth's centre. Rise and set are those of
// the planet's centre with 34' of refraction (SearchRiseSet). Times are Universal Time with the
// library's own delta T.
//
// Run by hand:  npm ci && node make_planet_references.mjs
// Output (committed): tests/data/astronomy/planet_places_1900_2100.csv,
//                     tests/data/astronomy/planet_rise_set.csv

import { writeFileSync, mkdirSync } from 'node:fs'
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import * as Astronomy from 'astronomy-engine'

const here = path.dirname(fileURLToPath(import.meta.url))
const dataDir = path.resolve(here, '../../tests/data/astronomy')

const bodies = ['Mercury', 'Venus', 'Mars', 'Jupiter', 'Saturn', 'Uranus', 'Neptune']

function write(name, lines, rows) {
  mkdirSync(dataDir, { recursive: true })
  writeFileSync(path.join(dataDir, name), lines.join('\n') + '\n', 'utf8')
  console.log(`wrote ${rows} rows to tests/data/astronomy/${name}`)
}

// Places: every 3 years and 97 days from 2 January 1900 to 2100, at hours that walk round the day.
{
  const lines = ['# Apparent geocentric places of date from astronomy-engine 2.1.19 (make_planet_references.mjs)',
    '# year,month,day,hour,minute (UT),planet (0 Mercury .. 6 Neptune),ra_hours,dec_degrees']
  let rows = 0
  const geocentre = new Astronomy.Observer(0, 0, 0)
  for (let k = 0; k < 60; ++k) {
    const d = new Date(Date.UTC(1900, 0, 2, 0, 0))
    d.setUTCDate(d.getUTCDate() + k * (3 * 365 + 97))
    if (d.getUTCFullYear() > 2100) break
    d.setUTCHours((k * 7) % 24, (k * 13) % 60)
    const t = Astronomy.MakeTime(d)
    bodies.forEach((name, i) => {
      // Astronomy.Equator with ofdate = true and aberration = true at the Earth's centre.
      const eq = Astronomy.Equator(Astronomy.Body[name], t, geocentre, true, true)
      lines.push([d.getUTCFullYear(), d.getUTCMonth() + 1, d.getUTCDate(), d.getUTCHours(), d.getUTCMinutes(), i,
        eq.ra.toFixed(7), eq.dec.toFixed(6)].join(','))
      ++rows
    })
  }
  write('planet_places_1900_2100.csv', lines, rows)
}

// Rise and set: for each place and day, the first rise and the first set after local standard
// midnight within that local day; '-' when there is none in the day.
{
  const places = [
    ['Oslo', 59.9139, 10.7522, 1],
    ['London', 51.5074, -0.1278, 0],
    ['New York', 40.7128, -74.0060, -5],
    ['Quito', -0.1807, -78.4678, -5],
    ['Singapore', 1.3521, 103.8198, 8],
    ['Sydney', -33.8688, 151.2093, 10],
    ['Ushuaia', -54.8019, -68.3030, -3],
  ]
  const days = [[1950, 3, 21], [2025, 1, 15], [2025, 6, 10], [2025, 10, 5], [2080, 8, 1]]
  const lines = ['# Planet rise and set from astronomy-engine 2.1.19 (make_planet_references.mjs)',
    '# place,latitude,longitude (east positive),zone hours,year,month,day,planet,' +
    'rise and set in seconds after local standard midnight (- none that day)']
  let rows = 0
  for (const [name, lat, lon, zone] of places) {
    const obs = new Astronomy.Observer(lat, lon, 0)
    for (const [y, m, d] of days) {
      const start = Astronomy.MakeTime(new Date(Date.UTC(y, m - 1, d) - zone * 3600000))
      const end = start.AddDays(1)
      const inDay = (t) => (t && t.ut < end.ut ? String(Math.round((t.ut - start.ut) * 86400)) : '-')
      bodies.forEach((body, i) => {
        const rise = Astronomy.SearchRiseSet(Astronomy.Body[body], obs, +1, start, 1)
        const set = Astronomy.SearchRiseSet(Astronomy.Body[body], obs, -1, start, 1)
        lines.push([name, lat, lon, zone, y, m, d, i, inDay(rise), inDay(set)].join(','))
        ++rows
      })
    }
  }
  write('planet_rise_set.csv', lines, rows)
}
