// Reference instants of the Earth's perihelion and aphelion 2000-2030 for the Astronomy page's
// tests: the passages of the Earth's centre (not the Earth-Moon barycentre) through its least and
// greatest distance from the Sun, in universal time.
//
// Source: the npm package `astronomy-engine` (MIT licence, Don Cross,
// https://github.com/cosinekitty/astronomy), version pinned in package.json, an ephemeris
// independent of the program's engine.
//
// Run by hand:  npm ci && node make_earth_apsides.mjs
// Output (committed): tests/data/astronomy/earth_apsides_2000_2030.csv

import { writeFileSync, mkdirSync } from 'node:fs'
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import * as Astronomy from 'astronomy-engine'

const here = path.dirname(fileURLToPath(import.meta.url))
const dataDir = path.resolve(here, '../../tests/data/astronomy')
const pad = (n, w = 2) => String(n).padStart(w, '0')

function utText(date) {
  return `${date.getUTCFullYear()}-${pad(date.getUTCMonth() + 1)}-${pad(date.getUTCDate())} ` +
    `${pad(date.getUTCHours())}:${pad(date.getUTCMinutes())}:${pad(date.getUTCSeconds())}`
}

const lines = [
  '# Perihelia and aphelia of the Earth\'s centre 2000-2030 from astronomy-engine 2.1.19',
  '# (tools/astronomy_reference/make_earth_apsides.mjs). kind: 0 perihelion, 1 aphelion;',
  '# ut: universal time to the second; au: the distance from the Sun then.',
  'kind,ut,au',
]
const end = new Date(Date.UTC(2031, 0, 1))
let a = Astronomy.SearchPlanetApsis(Astronomy.Body.Earth, new Date(Date.UTC(2000, 0, 1)))
while (a.time.date < end) {
  lines.push(`${a.kind},${utText(a.time.date)},${a.dist_au.toFixed(9)}`)
  a = Astronomy.NextPlanetApsis(Astronomy.Body.Earth, a)
}
mkdirSync(dataDir, { recursive: true })
writeFileSync(path.join(dataDir, 'earth_apsides_2000_2030.csv'), lines.join('\n') + '\n', 'utf8')
console.log(`wrote ${lines.length - 4} rows to tests/data/astronomy/earth_apsides_2000_2030.csv`)
