// Reference instants of the new and full moons and of the lunar perigees and apogees of 2000-2030
// for the Sun and Moon engine's tests.
//
// Source: the npm package `astronomy-engine` (MIT licence, Don Cross,
// https://github.com/cosinekitty/astronomy), version pinned in package.json: an ephemeris
// independent of the engine (VSOP87 and a full lunar theory, checked by its author against
// JPL Horizons). Instants are written in Terrestrial Time, the scale the engine's phase formulas
// are written for.
//
// Run by hand:  npm ci && node make_moon_references.mjs
// Output (committed): tests/data/astronomy/moon_phases_2000_2030.csv,
//                     tests/data/astronomy/moon_apsides_2000_2030.csv

import { writeFileSync, mkdirSync } from 'node:fs'
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import * as Astronomy from 'astronomy-engine'

const here = path.dirname(fileURLToPath(import.meta.url))
const dataDir = path.resolve(here, '../../tests/data/astronomy')

const J2000 = 2451545.0
const pad = (n, w = 2) => String(n).padStart(w, '0')

// Calendar text of a TT instant (days since J2000 TT), to the second.
function ttText(tt) {
  const ms = Math.round(tt * 86400000)
  const d = new Date(Date.UTC(2000, 0, 1, 12, 0, 0) + ms)
  return `${d.getUTCFullYear()}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())} ` +
    `${pad(d.getUTCHours())}:${pad(d.getUTCMinutes())}:${pad(d.getUTCSeconds())}`
}

function write(name, lines, rows) {
  mkdirSync(dataDir, { recursive: true })
  writeFileSync(path.join(dataDir, name), lines.join('\n') + '\n', 'utf8')
  console.log(`wrote ${rows} rows to tests/data/astronomy/${name}`)
}

const start = new Date(Date.UTC(2000, 0, 1))
const end = new Date(Date.UTC(2031, 0, 1))

const lines = [
  '# New and full moons 2000-2030 from astronomy-engine 2.1.19 (tools/astronomy_reference).',
  '# phase: 0 new moon, 4 full moon (eighths of a lunation); jd_tt: Julian Day in Terrestrial Time.',
  'phase,jd_tt,tt',
]
let q = Astronomy.SearchMoonQuarter(start)
while (q.time.date < end) {
  if (q.quarter === 0 || q.quarter === 2) {
    lines.push(`${q.quarter * 2},${(J2000 + q.time.tt).toFixed(6)},${ttText(q.time.tt)}`)
  }
  q = Astronomy.NextMoonQuarter(q)
}
write('moon_phases_2000_2030.csv', lines, lines.length - 3)

const apsides = [
  '# Lunar perigees and apogees 2000-2030 from astronomy-engine 2.1.19 (tools/astronomy_reference):',
  '# the instants of least and greatest Earth-Moon distance. kind: 0 perigee, 1 apogee;',
  '# jd_tt: Julian Day in Terrestrial Time; km: the distance then.',
  'kind,jd_tt,tt,km',
]
let a = Astronomy.SearchLunarApsis(start)
while (a.time.date < end) {
  apsides.push(`${a.kind},${(J2000 + a.time.tt).toFixed(6)},${ttText(a.time.tt)},${a.dist_km.toFixed(1)}`)
  a = Astronomy.NextLunarApsis(a)
}
write('moon_apsides_2000_2030.csv', apsides, apsides.length - 4)
