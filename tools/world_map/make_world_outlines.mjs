// Writes data/Data/world_outlines.txt, the world map that the time-zone map generator draws
// and the globe views reuse.
//
// Source: Natural Earth 1:50m land and admin-0 country outlines (public domain,
// naturalearthdata.com), as TopoJSON in the npm package world-atlas 2.0.2 (ISC licence),
// decoded with topojson-client 3.1.0 (ISC licence).
//
// Run by hand when the map should change:  cd tools/world_map && npm install && node make_world_outlines.mjs
// The output is plain text, committed; the build never needs the network.
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { feature, mesh } from 'topojson-client';

const require = createRequire(import.meta.url);
const land = JSON.parse(readFileSync(require.resolve('world-atlas/land-50m.json'), 'utf8'));
const countries = JSON.parse(readFileSync(require.resolve('world-atlas/countries-50m.json'), 'utf8'));

// Hundredths of a degree keep the file small and are finer than a pixel of any map we draw.
const q = (v) => Math.round(v * 100);

function ringLine(kind, coords) {
  const pts = [];
  let last = null;
  let prevLon = null;
  for (const [rawLon, lat] of coords) {
    // Keep each outline continuous: one crossing the 180th meridian runs on past +-180 degrees
    // instead of jumping to the other edge of the map.
    let lon = rawLon;
    if (prevLon !== null) {
      while (lon - prevLon > 180) lon -= 360;
      while (lon - prevLon < -180) lon += 360;
    }
    prevLon = lon;
    const p = `${q(lon)},${q(lat)}`;
    if (p !== last) pts.push(p);
    last = p;
  }
  if (pts.length < 2) return null;
  return `${kind} ${pts.length} ${pts.join(' ')}`;
}

const lines = [
  '; Velmiro world outlines',
  '; Natural Earth 1:50m (public domain) via the npm package world-atlas 2.0.2 (ISC licence).',
  '; One outline per line: kind, point count, then longitude,latitude pairs in hundredths of a',
  '; degree, east and north positive. L = closed coastline ring of a land mass,',
  '; B = open line of a land border between two countries. An outline that crosses the 180th',
  '; meridian runs on past +-180 degrees without a jump, so a flat map draws it shifted by',
  '; -360 and +360 degrees as well.',
];

const landGeo = feature(land, land.objects.land);
for (const f of landGeo.features ?? [landGeo]) {
  const g = f.geometry;
  const polys = g.type === 'Polygon' ? [g.coordinates] : g.coordinates;
  for (const poly of polys) for (const ring of poly) {
    const l = ringLine('L', ring);
    if (l) lines.push(l);
  }
}
const borders = mesh(countries, countries.objects.countries, (a, b) => a !== b);
for (const line of borders.coordinates) {
  const l = ringLine('B', line);
  if (l) lines.push(l);
}

const out = new URL('../../data/Data/world_outlines.txt', import.meta.url);
writeFileSync(out, lines.join('\r\n') + '\r\n');
console.log(`wrote ${lines.length - 5} outlines`);
