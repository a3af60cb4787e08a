#!/usr/bin/env python3
"""Writes the nine globe layer files into data/Data/ (TGWorld_Green.lyr .. Mx_Caps4.lyr) in
Velmiro's own text layer format, which src/worldtime/core/globe_layer.h describes and reads.

Sources (nothing is downloaded; every input is a file of this repository):
- data/Data/world_outlines.txt: Natural Earth 1:50m land outlines and the land borders between
  countries (the mesh of the countries topology), public domain, taken by tools/world_map/
  from the npm package world-atlas 2.0.2 (ISC licence). The land rings become
  TGWorld_Green, the borders TGStates_Green, both simplified to what the globe can show.
- The factory location lists data/Data/UK.TXT .. Caribbean.TXT and CAPITALS_2.TXT (made by
  tools/locations/ from tzdata, public domain, and that folder's places.tsv): the names and
  coordinates of the cities.
- places.tsv beside this script: which places make the major-city layer, and the state,
  province and territory capitals and extra Australian and New Zealand cities that the lists
  leave out, with their coordinates.

Every city stands in one layer only, taken in this order: the major world cities, the US
state capitals, the Canadian and the Mexican capitals, the other national capitals (the rest of
CAPITALS_2.TXT), the Australian and New Zealand cities, then every other place of the lists.

Usage: make_globe_layers.py            write the files
       make_globe_layers.py --check    exit 1 when the committed files differ from a fresh run
"""

import argparse
import math
import os
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
DATA = os.path.join(REPO, "data", "Data")
FORMAT_LINE = "Velmiro globe layer 1"

# Outlines are kept in hundredths of a degree, as world_outlines.txt holds them.
HALF_TURN = 18000
FULL_TURN = 36000
POLE = 9000
# A simplified outline stays within this distance (hundredths of a degree) of the original:
# 0.02 degree is about 2 km, under a pixel even on the full-screen region presets, which
# show some 30 degrees across.
TOLERANCE = 2
# Land smaller than this, in square hundredths of a degree (100 = 0.01 square degree, about
# 120 km2 at the equator), is left out: it would cover a pixel at most.
MIN_LAND_AREA = 100

REGIONAL_LISTS = ["UK.TXT", "Europe.TXT", "North America.TXT", "South America.TXT",
                  "Africa.TXT", "Middle East.TXT", "Asia.TXT", "Australasia.TXT",
                  "Caribbean.TXT"]
CAPITALS_LIST = "CAPITALS_2.TXT"

# Presenters. Colours are Windows colour values 0x00BBGGRR; a font is colour, size, name.
BLACK, WHITE = 0x000000, 0xFFFFFF
LAYERS = {
    "TGWorld_Green": dict(kind="polygons", pen=(0x285A28, 1), brush=0x48A060, point=0,
                          font=(BLACK, 8, "Arial"),
                          note="Land: Natural Earth 1:50m land (public domain), "
                               "via world-atlas 2.0.2 (ISC)"),
    "TGStates_Green": dict(kind="polylines", pen=(0x1E4A1E, 1), brush=None, point=0,
                           font=(BLACK, 8, "Arial"),
                           note="Borders between countries: Natural Earth 1:50m (public domain), "
                                "via world-atlas 2.0.2 (ISC)"),
    "TGCities_80G": dict(kind="points", pen=(BLACK, 1), brush=0x00FFFF, point=5,
                         font=(BLACK, 8, "Arial"),
                         note="Major world cities: G20 capitals and the cities of ten million"),
    "Statecap_Black_72": dict(kind="points", pen=(BLACK, 1), brush=BLACK, point=3,
                              font=(BLACK, 7, "Arial"),
                              note="Capitals of the states of the United States"),
    "Other_Capitals76": dict(kind="points", pen=(BLACK, 1), brush=0x0000FF, point=4,
                             font=(BLACK, 7, "Arial"),
                             note="National and territorial capitals"),
    "Other_Cities64": dict(kind="points", pen=(BLACK, 1), brush=WHITE, point=3,
                           font=(BLACK, 7, "Arial"),
                           note="Other cities of the location lists"),
    "Australasia5": dict(kind="points", pen=(BLACK, 1), brush=0xFF8000, point=3,
                         font=(BLACK, 7, "Arial"),
                         note="Cities of Australia and New Zealand"),
    "Can_Caps3": dict(kind="points", pen=(BLACK, 1), brush=0x800080, point=3,
                      font=(BLACK, 7, "Arial"),
                      note="Capitals of the provinces and territories of Canada"),
    "Mx_Caps4": dict(kind="points", pen=(BLACK, 1), brush=0x00A5FF, point=3,
                     font=(BLACK, 7, "Arial"),
                     note="Capitals of the states of Mexico"),
}
# The order in which the city layers claim their places.
CITY_LAYER_ORDER = ["TGCities_80G", "Statecap_Black_72", "Can_Caps3", "Mx_Caps4",
                    "Other_Capitals76", "Australasia5", "Other_Cities64"]
FILE_ORDER = ["TGWorld_Green", "TGStates_Green", "TGCities_80G", "Statecap_Black_72",
              "Other_Capitals76", "Other_Cities64", "Australasia5", "Can_Caps3", "Mx_Caps4"]
AUSTRALASIA_COUNTRIES = ("Australia", "New Zealand")
AGREEMENT = 0.1  # degrees between places.tsv and the lists


class GenerationError(Exception):
    pass


# ----------------------------------------------------------------------------- outlines

def read_outlines():
    """The L (land ring) and B (border line) outlines of world_outlines.txt, as lists of
    (x, y) in hundredths of a degree, east and north positive."""
    land, borders = [], []
    path = os.path.join(DATA, "world_outlines.txt")
    with open(path, encoding="utf-8", newline="") as f:
        for number, line in enumerate(f.read().split("\r\n"), 1):
            if not line or line.startswith(";"):
                continue
            fields = line.split(" ")
            count = int(fields[1])
            points = [tuple(int(v) for v in p.split(",")) for p in fields[2:]]
            if len(points) != count:
                raise GenerationError(f"{path}:{number}: {count} points announced, "
                                      f"{len(points)} found")
            {"L": land, "B": borders}[fields[0]].append(points)
    return land, borders


def area2(ring):
    """Twice the signed area of a ring (implicitly closed)."""
    s = 0
    n = len(ring)
    for i in range(n):
        x1, y1 = ring[i]
        x2, y2 = ring[(i + 1) % n]
        s += x1 * y2 - x2 * y1
    return s


def distance_to_segment(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    if length2 == 0:
        return math.hypot(px - ax, py - ay)
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def simplify_line(points):
    """Douglas-Peucker: the points of an open line that keep it within TOLERANCE."""
    if len(points) < 3:
        return list(points)
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        first, last = stack.pop()
        worst, worst_at = -1.0, -1
        for i in range(first + 1, last):
            d = distance_to_segment(points[i], points[first], points[last])
            if d > worst:
                worst, worst_at = d, i
        if worst > TOLERANCE:
            keep[worst_at] = True
            stack.append((first, worst_at))
            stack.append((worst_at, last))
    return [p for p, k in zip(points, keep) if k]


def simplify_ring(ring):
    """A closed ring (no repeated closing point) simplified as two open lines joined at the
    point farthest from its first one."""
    far = max(range(len(ring)), key=lambda i: (ring[i][0] - ring[0][0]) ** 2
              + (ring[i][1] - ring[0][1]) ** 2)
    a = simplify_line(ring[:far + 1])
    b = simplify_line(ring[far:] + ring[:1])
    return a[:-1] + b[:-1]


def clip_ring(ring, inside, cross):
    """Sutherland-Hodgman against one half-plane of the longitude axis."""
    out = []
    n = len(ring)
    for i in range(n):
        cur, prev = ring[i], ring[i - 1]
        if inside(cur):
            if not inside(prev):
                out.append(cross(prev, cur))
            out.append(cur)
        elif inside(prev):
            out.append(cross(prev, cur))
    return out


def crossing(x):
    def at(p, q):
        (x1, y1), (x2, y2) = p, q
        return (x, round(y1 + (y2 - y1) * (x - x1) / (x2 - x1)))
    return at


def drop_repeats(points, closed):
    out = []
    for p in points:
        if not out or out[-1] != p:
            out.append(p)
    if closed:
        while len(out) > 1 and out[-1] == out[0]:
            out.pop()
    return out


def cut_ring_at_antimeridian(ring):
    """The pieces of a ring inside -180..180 degrees: a ring that runs on past the 180th
    meridian is cut there, the part beyond shifted a whole turn back. The cut leaves edges
    along the meridian, which the format marks as cuts, not coastline."""
    xs = [x for x, _ in ring]
    if min(xs) >= -HALF_TURN and max(xs) <= HALF_TURN:
        return [ring]
    pieces = []
    turns = range(math.floor((min(xs) + HALF_TURN) / FULL_TURN),
                  math.floor((max(xs) + HALF_TURN) / FULL_TURN) + 1)
    for turn in turns:
        shifted = [(x - turn * FULL_TURN, y) for x, y in ring]
        piece = clip_ring(shifted, lambda p: p[0] >= -HALF_TURN, crossing(-HALF_TURN))
        piece = clip_ring(piece, lambda p: p[0] <= HALF_TURN, crossing(HALF_TURN))
        piece = drop_repeats(piece, closed=True)
        if len(piece) >= 3 and area2(piece) != 0:
            pieces.append(piece)
    return pieces


def land_polygons(land):
    polygons = []
    for ring in land:
        if all(abs(y) == POLE for _, y in ring):
            continue  # a seam along the pole, no land
        ring = drop_repeats(ring, closed=False)
        if ring[0] != ring[-1]:
            # A ring round the whole globe (Antarctica) that world_outlines.txt leaves open
            # from -180 to 180 degrees: close it over its pole.
            (x0, y0), (x1, y1) = ring[0], ring[-1]
            if abs(x1 - x0) != FULL_TURN or y0 != y1:
                raise GenerationError(f"open land ring from {ring[0]} to {ring[-1]}")
            pole = POLE if y0 > 0 else -POLE
            ring = ring + [(x1, pole), (x0, pole)]
        ring = drop_repeats(ring, closed=True)
        if abs(area2(ring)) < 2 * MIN_LAND_AREA:
            continue
        simple = simplify_ring(ring)
        if len(simple) < 3 or area2(simple) == 0:
            continue
        polygons.extend(cut_ring_at_antimeridian(simple))
    return polygons


def border_lines(borders):
    lines = []
    for line in borders:
        simple = simplify_line(drop_repeats(line, closed=False))
        if any(abs(x) > HALF_TURN for x, _ in simple):
            # No land border crosses the 180th meridian; one that did would need cutting.
            raise GenerationError(f"border line past 180 degrees at {simple[0]}")
        if len(simple) >= 2:
            lines.append(simple)
    return lines


def format_hundredths(v):
    sign = "-" if v < 0 else ""
    v = abs(v)
    return f"{sign}{v // 100}.{v % 100:02d}"


def shape_line(points):
    coords = " ".join(f"{format_hundredths(x)} {format_hundredths(y)}" for x, y in points)
    return f"{len(points)} {coords}"


# ----------------------------------------------------------------------------- cities

def read_list(name, swapped=False):
    """(city, country, latitude, longitude) of every record of a factory location list;
    latitude north positive, longitude east positive, as the lists' N/S and E/W say."""
    path = os.path.join(DATA, name)
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\r\n")
    count = int(lines[0])
    places = []
    for k in range(count):
        rec = lines[2 + 15 * k: 2 + 15 * k + 14]
        city, country = (rec[1], rec[0]) if swapped else (rec[0], rec[1])
        lat = float(rec[2]) * (-1 if rec[3] == "S" else 1)
        lon = float(rec[4]) * (-1 if rec[5] == "W" else 1)
        places.append((city, country, lat, lon))
    return places


def read_places_tsv():
    rows = []
    path = os.path.join(HERE, "places.tsv")
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 6 or fields[0] not in LAYERS:
                raise GenerationError(f"{path}:{number}: expected layer, city, country, "
                                      "latitude, longitude, note")
            layer, city, country, lat, lon, _ = fields
            coords = (float(lat), float(lon)) if lat else None
            rows.append((number, layer, city, country, coords))
    return rows


def sort_key(name):
    """Alphabetical order that files "São Paulo" beside "Sapporo", not after "Shenzhen"."""
    decomposed = unicodedata.normalize("NFD", name)
    return "".join(c for c in decomposed if not unicodedata.combining(c)).casefold()


def city_layers():
    listed = {}
    for name in REGIONAL_LISTS:
        for city, country, lat, lon in read_list(name):
            listed[(city, country)] = (lat, lon)
    capitals = [(c, k) for c, k, _, _ in read_list(CAPITALS_LIST, swapped=True)]

    wanted = {layer: [] for layer in CITY_LAYER_ORDER}
    for number, layer, city, country, coords in read_places_tsv():
        key = (city, country)
        if key in listed:
            lat, lon = listed[key]
            if coords and max(abs(coords[0] - lat), abs(coords[1] - lon)) > AGREEMENT:
                raise GenerationError(f"places.tsv:{number}: {city} is at {coords} here but "
                                      f"at {(lat, lon)} in the location lists")
        elif coords:
            lat, lon = coords
        else:
            raise GenerationError(f"places.tsv:{number}: {city}, {country} is in no "
                                  "location list and has no coordinates")
        wanted[layer].append((city, country, lat, lon))
    wanted["Other_Capitals76"] = [(c, k) + listed[(c, k)] for c, k in capitals]
    wanted["Australasia5"] = ([(c, k) + v for (c, k), v in listed.items()
                               if k in AUSTRALASIA_COUNTRIES] + wanted["Australasia5"])
    wanted["Other_Cities64"] = [(c, k) + v for (c, k), v in listed.items()]

    layers, taken = {}, set()
    for layer in CITY_LAYER_ORDER:
        places = []
        for city, country, lat, lon in wanted[layer]:
            if (city, country) in taken:
                continue
            taken.add((city, country))
            places.append((city, lat, lon))
        places.sort(key=lambda p: (sort_key(p[0]), p[0], p[1], p[2]))
        layers[layer] = places
    return layers


def format_degrees(v):
    return format_hundredths(round(v * 100))


# ----------------------------------------------------------------------------- files

def colour(value):
    return f"0x{value:08X}"


def layer_text(name, objects):
    spec = LAYERS[name]
    pen_colour, pen_width = spec["pen"]
    font_colour, font_size, font_name = spec["font"]
    lines = [
        FORMAT_LINE,
        f"; {name}: {spec['note']}. Written by tools/globe_layers/make_globe_layers.py.",
        f"Kind: {spec['kind']}",
        f"Pen: {colour(pen_colour)} {pen_width}",
        f"Brush: {'none' if spec['brush'] is None else colour(spec['brush'])}",
        f"Point size: {spec['point']}",
        f"Font: {colour(font_colour)} {font_size} {font_name}",
        f"Objects: {len(objects)}",
    ]
    lines.extend(objects)
    return ("\r\n".join(lines) + "\r\n").encode("utf-8")


def build():
    land, borders = read_outlines()
    cities = city_layers()
    objects = {
        "TGWorld_Green": [shape_line(p) for p in land_polygons(land)],
        "TGStates_Green": [shape_line(p) for p in border_lines(borders)],
    }
    for layer, places in cities.items():
        objects[layer] = [f"{format_degrees(lon)} {format_degrees(lat)} {city}"
                          for city, lat, lon in places]
    return {f"{name}.lyr": layer_text(name, objects[name]) for name in FILE_ORDER}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare a fresh run with the committed files, write nothing")
    args = parser.parse_args()
    try:
        files = build()
    except (GenerationError, OSError, ValueError) as e:
        print(f"make_globe_layers: {e}", file=sys.stderr)
        return 2
    if args.check:
        stale = []
        for name, data in files.items():
            try:
                with open(os.path.join(DATA, name), "rb") as f:
                    if f.read() != data:
                        stale.append(name)
            except OSError:
                stale.append(name)
        if stale:
            print("make_globe_layers: differs from a fresh run: " + ", ".join(stale)
                  + " (run tools/globe_layers/make_globe_layers.py and commit what it writes)",
                  file=sys.stderr)
            return 1
        print(f"make_globe_layers: all {len(files)} layer files are up to date")
        return 0
    for name, data in files.items():
        path = os.path.join(DATA, name)
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, path)
        print(f"{name}: {len(data)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
