// Reference instants of the new and full moons of 2000-2030 for the Sun and Moon engine's tests.
//
// Source: the npm package `astronomy-engine` (MIT licence, Don Cross,
// https://github.com/cosinekitty/astronomy), version pinned in package.json: an ephemeris
// independent of the engine (VSOP87 and a full lunar theory, checked by its author against
// JPL Horizons). Instants are written in Terrestrial Time, the scale the engine's phase formulas
// are written for.
//
// Run by hand:  npm ci && node make_moon_phases.mjs
// Output (committed): tests/data/astronomy/moon_phases_2000_2030.csv

import { writeFileSync, mkdirSync } from 'node:fs'
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import * as Astronomy from 'astronomy-engine'

const here = path.dirname(fileURLToPath(import.meta.url))
const out = path.resolve(here, '../../tests/data/astronomy/moon_phases_2000_2030.csv')

const J2000 = 2451545.0
const pad = (n, w = 2) => String(n).padStart(w, '0')

// Calendar text of a TT instant (days since J2000 TT), to the second.
function ttText(tt) {
  const ms = Math.round(tt * 86400000)
  const d = new Date(Date.UTC(2000, 0, 1, 12, 0, 0) + ms)
  return `${d.getUTCFullYear()}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())} ` +
    `${pad(d.getUTCHours())}:${pad(d.getUTCMinutes())}:${pad(d.getUTCSeconds())}`
}

const lines = [
  '# New and full moons 2000-2030 from astronomy-engine 2.1.19 (tools/astronomy_reference).',
  '# phase: 0 new moon, 4 full moon (eighths of a lunation); jd_tt: Julian Day in Terrestrial Time.',
  'phase,jd_tt,tt',
]
const end = new Date(Date.UTC(2031, 0, 1))
let q = Astronomy.SearchMoonQuarter(new Date(Date.UTC(2000, 0, 1)))
while (q.time.date < end) {
  if (q.quarter === 0 || q.quarter === 2) {
    lines.push(`${q.quarter * 2},${(J2000 + q.time.tt).toFixed(6)},${ttText(q.time.tt)}`)
  }
  q = Astronomy.NextMoonQuarter(q)
}
mkdirSync(path.dirname(out), { recursive: true })
writeFileSync(out, lines.join('\n') + '\n', 'utf8')
console.log(`wrote ${lines.length - 3} phases to ${path.relative(path.resolve(here, '../..'), out)}`)
