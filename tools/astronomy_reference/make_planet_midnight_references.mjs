// Reference fixture for the planets' rise, transit and set near local midnight at high
// latitudes, from the independent ephemeris astronomy-engine 2.1.19 (Don Cross, MIT licence,
// https://github.com/cosinekitty/astronomy). For each place, planet and day of two years the
// day is kept when a rise or set falls within 15 minutes of local standard midnight, or when it
// is the first of a month on which the planet neither rises nor sets; each kept day lists every rise, upper transit and
// set from an hour before its midnight to an hour after the next, in seconds after local
// standard midnight, so a test can tell the events of the day from those of its neighbours.
// Rise and set are those of the planet's centre with 34' of refraction (SearchRiseSet), the
// transit the upper meridian passage (SearchHourAngle 0).
//
// Run by hand:  npm ci && node make_planet_midnight_references.mjs
// Writes:       tests/data/astronomy/planet_midnight_events.csv

import * as Astronomy from 'astronomy-engine'
import { writeFileSync } from 'node:fs'
import { fileURLToPath } from 'node:url'
import { dirname, join } from 'node:path'

const out = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'tests', 'data', 'astronomy')
const bodies = ['Mercury', 'Venus', 'Mars', 'Jupiter', 'Saturn', 'Uranus', 'Neptune']
const places = [
  ['Reykjavik', 64.1466, -21.9426, 0],
  ['Tromso', 69.6492, 18.9553, 1],
  ['Fairbanks', 64.8378, -147.7164, -9],
]
const years = [2025, 2100]
const margin = 3600  // seconds either side of the day
const near = 900     // an event this close to midnight keeps the day

function eventsOf(kind, body, obs, from, to) {
  const found = []
  let t = from
  for (;;) {
    const e = kind === 'transit'
      ? Astronomy.SearchHourAngle(Astronomy.Body[body], obs, 0, t, +1).time
      : Astronomy.SearchRiseSet(Astronomy.Body[body], obs, kind === 'rise' ? +1 : -1, t, to.ut - t.ut)
    if (!e || e.ut >= to.ut)
      break
    found.push(e)
    t = e.AddDays(0.01)
  }
  return found
}

const lines = ['# Planet events near local midnight from astronomy-engine 2.1.19 (make_planet_midnight_references.mjs)',
  '# place,latitude,longitude (east positive),zone hours,year,month,day,planet (0 Mercury .. 6 Neptune),' +
  'rises;...,transits;...,sets;... in seconds after local standard midnight of the day, from -3600 to 90000 ' +
  '(empty: none)']
let rows = 0
for (const [name, lat, lon, zone] of places) {
  const obs = new Astronomy.Observer(lat, lon, 0)
  for (const year of years) {
    for (let day = new Date(Date.UTC(year, 0, 1)); day.getUTCFullYear() === year; day.setUTCDate(day.getUTCDate() + 1)) {
      const start = Astronomy.MakeTime(new Date(day.getTime() - zone * 3600000))
      const from = start.AddDays(-margin / 86400)
      const to = start.AddDays(1 + margin / 86400)
      bodies.forEach((body, i) => {
        const secs = (list) => list.map((e) => Math.round((e.ut - start.ut) * 86400))
        const rises = secs(eventsOf('rise', body, obs, from, to))
        const sets = secs(eventsOf('set', body, obs, from, to))
        const nearMidnight = [...rises, ...sets].some((s) => Math.abs(s) <= near || Math.abs(s - 86400) <= near)
        // Days on which it stays up or down: the first of each month is enough.
        const upOrDownAllDay = day.getUTCDate() === 1 && rises.length + sets.length === 0
        if (!nearMidnight && !upOrDownAllDay)
          return
        const transits = secs(eventsOf('transit', body, obs, from, to))
        lines.push([name, lat, lon, zone, year, day.getUTCMonth() + 1, day.getUTCDate(), i,
          rises.join(';'), transits.join(';'), sets.join(';')].join(','))
        ++rows
      })
    }
  }
}
writeFileSync(join(out, 'planet_midnight_events.csv'), lines.join('\n') + '\n')
console.log(`planet_midnight_events.csv: ${rows} rows`)
