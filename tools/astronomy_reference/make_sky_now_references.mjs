// Reference right ascensions and declinations of the Sun and the Moon (geocentric, apparent, of
// date) at a few instants, for the Astronomy page's right ascension and declination box.
//
// Source: the npm package `astronomy-engine` (MIT licence, Don Cross), version pinned in
// package.json, an ephemeris independent of the program's engine.
//
// Run by hand:  npm ci && node make_sky_now_references.mjs
// Output (committed): tests/data/astronomy/sky_now_references.csv

import { writeFileSync } from 'node:fs'
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import * as Astronomy from 'astronomy-engine'

const here = path.dirname(fileURLToPath(import.meta.url))
const out = path.resolve(here, '../../tests/data/astronomy/sky_now_references.csv')
// Geocentric: the body's vector from the Earth's centre (light time and aberration included),
// rotated to the true equator and equinox of date.
function equatorOfDate(body, time) {
  const j2000 = Astronomy.GeoVector(body, time, true)
  return Astronomy.EquatorFromVector(Astronomy.RotateVector(Astronomy.Rotation_EQJ_EQD(time), j2000))
}
const instants = ['2025-09-21T12:00:00Z', '2026-03-03T11:33:00Z', '2024-06-21T00:00:00Z', '2027-01-15T18:45:00Z']
const lines = [
  '# Geocentric apparent right ascension (hours) and declination (degrees) of date of the Sun and',
  '# the Moon, from astronomy-engine 2.1.19 (tools/astronomy_reference/make_sky_now_references.mjs).',
  'ut,sun_ra_h,sun_dec,moon_ra_h,moon_dec',
]
for (const t of instants) {
  const time = Astronomy.MakeTime(new Date(t))
  const s = equatorOfDate(Astronomy.Body.Sun, time)
  const me = equatorOfDate(Astronomy.Body.Moon, time)
  lines.push(`${t.slice(0, 10)} ${t.slice(11, 19)},${s.ra.toFixed(5)},${s.dec.toFixed(4)},${me.ra.toFixed(5)},${me.dec.toFixed(4)}`)
}
writeFileSync(out, lines.join('\n') + '\n', 'utf8')
console.log('wrote', out)
