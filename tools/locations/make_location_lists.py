#!/usr/bin/env python3
"""Writes Velmiro's factory location lists and time-zone labels into data/Data/, and the zone of
every shipped place into tests/data/worldtime/ for the tests that check the rules.

Sources (all read from the machine, nothing is downloaded):
- tzdata (Debian package "tzdata", public domain): zone ids and the coordinates of their
  cities from /usr/share/zoneinfo/zone1970.tab (and zone.tab for the countries that
  zone1970.tab folds into a neighbour's zone); every zone's real offsets and
  daylight-saving changes from the compiled zones, read through Python's zoneinfo.
- iso-codes (Debian package "iso-codes", LGPL-2.1-or-later): country names from
  /usr/share/iso-codes/json/iso_3166-1.json.
- places.tsv beside this script: our own list of capitals and cities that tzdata does not name.

Each place takes the daylight-saving rule that its zone's transitions follow, written as the
program's rule (day code, weekday 0 Monday .. 6 Sunday, month); "No" where the zone keeps no
daylight saving or follows no such rule. A change counts on the standard-time day whose 02:00
lies nearest to it, since the program moves its clocks at 02:00 standard time.

Usage: make_location_lists.py            write the files
       make_location_lists.py --check    exit 1 when the committed files differ from a fresh run
"""

import argparse
import collections
import datetime as dt
import json
import os
import sys
import unicodedata
import zoneinfo

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
OUT_DIR = os.path.join("data", "Data")
ZONES_FIXTURE = os.path.join("tests", "data", "worldtime", "shipped_location_zones.tsv")
TZDIR = "/usr/share/zoneinfo"
ISO_JSON = "/usr/share/iso-codes/json/iso_3166-1.json"

FIRST_YEAR, LAST_YEAR = 2020, 2035      # years the rules are checked against
CURRENT_YEARS = range(2026, 2036)       # the zone's present rule, as tzdata projects it
APPROXIMATE_SHARE = 0.6                 # a rule right in most present years is still shipped

LISTS = ["UK.TXT", "Europe.TXT", "North America.TXT", "South America.TXT", "Africa.TXT",
         "Middle East.TXT", "Asia.TXT", "Australasia.TXT", "Caribbean.TXT",
         "User Defined.TXT", "Memorised Locations.TXT", "CAPITALS_2.TXT", "ALPHA_2.TXT"]
UK, EUROPE, NORTH_AMERICA, SOUTH_AMERICA, AFRICA, MIDDLE_EAST, ASIA, AUSTRALASIA, CARIBBEAN = range(9)

REGIONS = {
    UK: "GB IM JE GG",
    EUROPE: "AD AL AT AX BA BE BG BY CH CY CZ DE DK EE ES FI FO FR GI GR HR HU IE IS IT LI LT "
            "LU LV MC MD ME MK MT NL NO PL PT RO RS RU SE SI SJ SK SM UA VA",
    NORTH_AMERICA: "US CA MX GL BM PM BZ GT HN SV NI CR PA",
    SOUTH_AMERICA: "AR BO BR CL CO EC FK GF GY PE PY SR UY VE",
    AFRICA: "AO BF BI BJ BW CD CF CG CI CM CV DJ DZ EG EH ER ET GA GH GM GN GQ GW KE KM LR LS "
            "LY MA MG ML MR MU MW MZ NA NE NG RE RW SC SD SH SL SN SO SS ST SZ TD TG TN TZ UG "
            "YT ZA ZM ZW",
    MIDDLE_EAST: "AE BH IL IQ IR JO KW LB OM PS QA SA SY TR YE",
    ASIA: "AF AM AZ BD BN BT CC CN CX GE HK ID IN IO JP KG KH KP KR KZ LA LK MM MN MO MV MY NP "
          "PH PK SG TH TJ TL TM TW UZ VN",
    AUSTRALASIA: "AS AU CK FJ FM GU KI MH MP NC NF NR NU NZ PF PG PN PW SB TK TO TV VU WF WS",
    CARIBBEAN: "AG AI AW BB BL BQ BS CU CW DM DO GD GP HT JM KN KY LC MF MQ MS PR SX TC TT VC "
               "VG VI",
}

# Country names as iso-codes gives them (its common name where it has one), except these,
# shortened for a list that shows them beside a city.
COUNTRY_NAMES = {
    "BQ": "Caribbean Netherlands",
    "CD": "DR Congo",
    "FK": "Falkland Islands",
    "FM": "Micronesia",
    "PS": "Palestine",
    "SH": "Saint Helena",
    "VA": "Vatican City",
    "VG": "British Virgin Islands",
    "VI": "US Virgin Islands",
}

# Countries and territories without a town.
NO_CAPITAL = {"AQ", "BV", "GS", "HM", "TF", "UM"}

# Zones of zone.tab whose named place is not shipped: research stations, places too small for
# the lists, and zones whose place has a better-known name in places.tsv.
SKIP_ZONES = set("""
America/Argentina/Jujuy America/Argentina/Catamarca America/Argentina/La_Rioja
America/Argentina/San_Juan America/Argentina/San_Luis America/Argentina/Rio_Gallegos
Australia/Lord_Howe Australia/Lindeman Australia/Eucla Australia/Broken_Hill
America/Glace_Bay America/Goose_Bay America/Blanc-Sablon America/Atikokan America/Resolute
America/Rankin_Inlet America/Swift_Current America/Cambridge_Bay America/Creston
America/Dawson_Creek America/Fort_Nelson America/Dawson America/Inuvik
America/Araguaina America/Santarem America/Eirunepe Pacific/Galapagos Europe/Busingen
Asia/Famagusta Pacific/Chuuk Pacific/Pohnpei Pacific/Kosrae America/Danmarkshavn
America/Scoresbysund America/Thule Asia/Qyzylorda Asia/Qostanay Asia/Aqtobe Asia/Aqtau
Asia/Atyrau Asia/Oral Asia/Khandyga Asia/Ust-Nera Asia/Srednekolymsk America/Ojinaga
America/Bahia_Banderas America/Kentucky/Monticello America/Indiana/Vincennes
America/Indiana/Winamac America/Indiana/Marengo America/Indiana/Petersburg
America/Indiana/Vevay America/Indiana/Tell_City America/Indiana/Knox America/Menominee
America/North_Dakota/Center America/North_Dakota/New_Salem America/North_Dakota/Beulah
America/Sitka America/Metlakatla America/Yakutat America/Nome America/Adak
Pacific/Kanton Pacific/Marquesas Pacific/Gambier Pacific/Bougainville Pacific/Kwajalein
America/Montserrat America/Lower_Princes America/Miquelon Pacific/Palau
""".split())

# Names of zone places where the zone id does not spell them.
ZONE_NAMES = {
    "Africa/Addis_Ababa": "Addis Ababa", "Africa/Dar_es_Salaam": "Dar es Salaam",
    "Africa/El_Aaiun": "Laayoune", "Africa/Lome": "Lomé", "Africa/Ndjamena": "N'Djamena",
    "Africa/Sao_Tome": "São Tomé",
    "America/Antigua": "Saint John's", "America/Anguilla": "The Valley",
    "America/Argentina/Buenos_Aires": "Buenos Aires", "America/Argentina/Cordoba": "Córdoba",
    "America/Argentina/Tucuman": "Tucumán", "America/Aruba": "Oranjestad",
    "America/Asuncion": "Asunción", "America/Bahia": "Salvador",
    "America/Barbados": "Bridgetown", "America/Belem": "Belém", "America/Belize": "Belize City",
    "America/Bogota": "Bogotá", "America/Cancun": "Cancún", "America/Cayman": "George Town",
    "America/Ciudad_Juarez": "Ciudad Juárez", "America/Costa_Rica": "San José",
    "America/Cuiaba": "Cuiabá", "America/Curacao": "Willemstad", "America/Dominica": "Roseau",
    "America/El_Salvador": "San Salvador", "America/Grand_Turk": "Cockburn Town",
    "America/Grenada": "St. George's", "America/Guadeloupe": "Pointe-à-Pitre",
    "America/Guatemala": "Guatemala City", "America/Guyana": "Georgetown",
    "America/Indiana/Indianapolis": "Indianapolis", "America/Jamaica": "Kingston",
    "America/Kentucky/Louisville": "Louisville", "America/Maceio": "Maceió",
    "America/Martinique": "Fort-de-France", "America/Mazatlan": "Mazatlán",
    "America/Merida": "Mérida", "America/Noronha": "Fernando de Noronha",
    "America/Panama": "Panama City", "America/Puerto_Rico": "San Juan",
    "America/Sao_Paulo": "São Paulo", "America/St_Barthelemy": "Gustavia",
    "America/St_Johns": "St. John's", "America/St_Kitts": "Basseterre",
    "America/St_Lucia": "Castries", "America/St_Thomas": "Charlotte Amalie",
    "America/St_Vincent": "Kingstown", "America/Tortola": "Road Town",
    "Asia/Bahrain": "Manama", "Asia/Brunei": "Bandar Seri Begawan",
    "Asia/Ho_Chi_Minh": "Ho Chi Minh City", "Asia/Hovd": "Khovd", "Asia/Kuwait": "Kuwait City",
    "Asia/Kamchatka": "Petropavlovsk-Kamchatsky", "Asia/Qatar": "Doha",
    "Asia/Sakhalin": "Yuzhno-Sakhalinsk", "Asia/Urumqi": "Ürümqi",
    "Atlantic/Azores": "Ponta Delgada", "Atlantic/Bermuda": "Hamilton",
    "Atlantic/Canary": "Las Palmas", "Atlantic/Cape_Verde": "Praia", "Atlantic/Faroe": "Tórshavn",
    "Atlantic/Madeira": "Funchal", "Atlantic/Reykjavik": "Reykjavík",
    "Atlantic/St_Helena": "Jamestown",
    "Europe/Andorra": "Andorra la Vella", "Europe/Chisinau": "Chișinău",
    "Europe/Guernsey": "St Peter Port", "Europe/Isle_of_Man": "Douglas",
    "Europe/Jersey": "St Helier", "Europe/Malta": "Valletta", "Europe/Tirane": "Tirana",
    "Europe/Vatican": "Vatican City", "Europe/Zurich": "Zürich",
    "Indian/Chagos": "Diego Garcia", "Indian/Christmas": "Flying Fish Cove",
    "Indian/Cocos": "West Island", "Indian/Comoro": "Moroni", "Indian/Mahe": "Victoria",
    "Indian/Maldives": "Malé", "Indian/Mauritius": "Port Louis", "Indian/Mayotte": "Mamoudzou",
    "Indian/Reunion": "Saint-Denis",
    "Pacific/Chatham": "Chatham Islands", "Pacific/Easter": "Hanga Roa", "Pacific/Efate": "Port Vila",
    "Pacific/Fiji": "Suva", "Pacific/Guadalcanal": "Honiara", "Pacific/Guam": "Hagåtña",
    "Pacific/Nauru": "Yaren", "Pacific/Niue": "Alofi", "Pacific/Norfolk": "Kingston (Norfolk Island)",
    "Pacific/Noumea": "Nouméa", "Pacific/Pitcairn": "Adamstown", "Pacific/Rarotonga": "Avarua",
    "Pacific/Tahiti": "Papeete", "Pacific/Tongatapu": "Nuku'alofa", "Pacific/Wallis": "Mata-Utu",
}

# Each country's capital (the seat of government where a country names two), as the lists
# spell it.
CAPITALS = {
    "AD": "Andorra la Vella", "AE": "Abu Dhabi", "AF": "Kabul", "AG": "Saint John's",
    "AI": "The Valley", "AL": "Tirana", "AM": "Yerevan", "AO": "Luanda", "AR": "Buenos Aires",
    "AS": "Pago Pago", "AT": "Vienna", "AU": "Canberra", "AW": "Oranjestad", "AX": "Mariehamn",
    "AZ": "Baku", "BA": "Sarajevo", "BB": "Bridgetown", "BD": "Dhaka", "BE": "Brussels",
    "BF": "Ouagadougou", "BG": "Sofia", "BH": "Manama", "BI": "Gitega", "BJ": "Porto-Novo",
    "BL": "Gustavia", "BM": "Hamilton", "BN": "Bandar Seri Begawan", "BO": "Sucre",
    "BQ": "Kralendijk", "BR": "Brasília", "BS": "Nassau", "BT": "Thimphu", "BW": "Gaborone",
    "BY": "Minsk", "BZ": "Belmopan", "CA": "Ottawa", "CC": "West Island", "CD": "Kinshasa",
    "CF": "Bangui", "CG": "Brazzaville", "CH": "Bern", "CI": "Yamoussoukro", "CK": "Avarua",
    "CL": "Santiago", "CM": "Yaoundé", "CN": "Beijing", "CO": "Bogotá", "CR": "San José",
    "CU": "Havana", "CV": "Praia", "CW": "Willemstad", "CX": "Flying Fish Cove", "CY": "Nicosia",
    "CZ": "Prague", "DE": "Berlin", "DJ": "Djibouti", "DK": "Copenhagen", "DM": "Roseau",
    "DO": "Santo Domingo", "DZ": "Algiers", "EC": "Quito", "EE": "Tallinn", "EG": "Cairo",
    "EH": "Laayoune", "ER": "Asmara", "ES": "Madrid", "ET": "Addis Ababa", "FI": "Helsinki",
    "FJ": "Suva", "FK": "Stanley", "FM": "Palikir", "FO": "Tórshavn", "FR": "Paris",
    "GA": "Libreville", "GB": "London", "GD": "St. George's", "GE": "Tbilisi", "GF": "Cayenne",
    "GG": "St Peter Port", "GH": "Accra", "GI": "Gibraltar", "GL": "Nuuk", "GM": "Banjul",
    "GN": "Conakry", "GP": "Basse-Terre", "GQ": "Malabo", "GR": "Athens",
    "GT": "Guatemala City", "GU": "Hagåtña", "GW": "Bissau", "GY": "Georgetown",
    "HK": "Hong Kong", "HN": "Tegucigalpa", "HR": "Zagreb", "HT": "Port-au-Prince",
    "HU": "Budapest", "ID": "Jakarta", "IE": "Dublin", "IL": "Jerusalem", "IM": "Douglas",
    "IN": "New Delhi", "IO": "Diego Garcia", "IQ": "Baghdad", "IR": "Tehran", "IS": "Reykjavík",
    "IT": "Rome", "JE": "St Helier", "JM": "Kingston", "JO": "Amman", "JP": "Tokyo",
    "KE": "Nairobi", "KG": "Bishkek", "KH": "Phnom Penh", "KI": "Tarawa", "KM": "Moroni",
    "KN": "Basseterre", "KP": "Pyongyang", "KR": "Seoul", "KW": "Kuwait City",
    "KY": "George Town", "KZ": "Astana", "LA": "Vientiane", "LB": "Beirut", "LC": "Castries",
    "LI": "Vaduz", "LK": "Sri Jayawardenepura Kotte", "LR": "Monrovia", "LS": "Maseru",
    "LT": "Vilnius", "LU": "Luxembourg", "LV": "Riga", "LY": "Tripoli", "MA": "Rabat",
    "MC": "Monaco", "MD": "Chișinău", "ME": "Podgorica", "MF": "Marigot", "MG": "Antananarivo",
    "MH": "Majuro", "MK": "Skopje", "ML": "Bamako", "MM": "Naypyidaw", "MN": "Ulaanbaatar",
    "MO": "Macau", "MP": "Saipan", "MQ": "Fort-de-France", "MR": "Nouakchott", "MS": "Brades",
    "MT": "Valletta", "MU": "Port Louis", "MV": "Malé", "MW": "Lilongwe", "MX": "Mexico City",
    "MY": "Kuala Lumpur", "MZ": "Maputo", "NA": "Windhoek", "NC": "Nouméa", "NE": "Niamey",
    "NF": "Kingston (Norfolk Island)", "NG": "Abuja", "NI": "Managua", "NL": "Amsterdam",
    "NO": "Oslo", "NP": "Kathmandu", "NR": "Yaren", "NU": "Alofi", "NZ": "Wellington",
    "OM": "Muscat", "PA": "Panama City", "PE": "Lima", "PF": "Papeete", "PG": "Port Moresby",
    "PH": "Manila", "PK": "Islamabad", "PL": "Warsaw", "PM": "Saint-Pierre", "PN": "Adamstown",
    "PR": "San Juan", "PS": "Ramallah", "PT": "Lisbon", "PW": "Ngerulmud", "PY": "Asunción",
    "QA": "Doha", "RE": "Saint-Denis", "RO": "Bucharest", "RS": "Belgrade", "RU": "Moscow",
    "RW": "Kigali", "SA": "Riyadh", "SB": "Honiara", "SC": "Victoria", "SD": "Khartoum",
    "SE": "Stockholm", "SG": "Singapore", "SH": "Jamestown", "SI": "Ljubljana",
    "SJ": "Longyearbyen", "SK": "Bratislava", "SL": "Freetown", "SM": "San Marino",
    "SN": "Dakar", "SO": "Mogadishu", "SR": "Paramaribo", "SS": "Juba", "ST": "São Tomé",
    "SV": "San Salvador", "SX": "Philipsburg", "SY": "Damascus", "SZ": "Mbabane",
    "TC": "Cockburn Town", "TD": "N'Djamena", "TG": "Lomé", "TH": "Bangkok", "TJ": "Dushanbe",
    "TK": "Fakaofo", "TL": "Dili", "TM": "Ashgabat", "TN": "Tunis", "TO": "Nuku'alofa",
    "TR": "Ankara", "TT": "Port of Spain", "TV": "Funafuti", "TW": "Taipei", "TZ": "Dodoma",
    "UA": "Kyiv", "UG": "Kampala", "US": "Washington", "UY": "Montevideo", "UZ": "Tashkent",
    "VA": "Vatican City", "VC": "Kingstown", "VE": "Caracas", "VG": "Road Town",
    "VI": "Charlotte Amalie", "VN": "Hanoi", "VU": "Port Vila", "WF": "Mata-Utu", "WS": "Apia",
    "YE": "Sana'a", "YT": "Mamoudzou", "ZA": "Pretoria", "ZM": "Lusaka", "ZW": "Harare",
}

# Places named in each zone label, checked against the places' own offsets. Few enough that a
# whole label fits the narrowest box that shows one closed (the New City dialog's zone box,
# about 219 pixels in its 8-point face): at most LABEL_LENGTH characters.
LABEL_LENGTH = 40
LABEL_PLACES = {
    -11.0: "Pago Pago, Alofi",
    -10.0: "Honolulu, Papeete",
    -9.0: "Anchorage, Juneau",
    -8.0: "Los Angeles, Seattle",
    -7.0: "Denver, Phoenix",
    -6.0: "Chicago, Mexico City",
    -5.0: "New York, Toronto",
    -4.0: "Halifax, Caracas",
    -3.5: "St. John's",
    -3.0: "São Paulo, Montevideo",
    -2.0: "Fernando de Noronha",
    -1.0: "Ponta Delgada, Praia",
    0.0: "London, Dublin, Lisbon",
    1.0: "Paris, Berlin, Lagos",
    2.0: "Athens, Cairo, Kyiv",
    3.0: "Moscow, Istanbul",
    3.5: "Tehran",
    4.0: "Dubai, Baku, Tbilisi",
    4.5: "Kabul",
    5.0: "Karachi, Tashkent",
    5.5: "New Delhi, Mumbai",
    5.75: "Kathmandu",
    6.0: "Dhaka, Bishkek",
    6.5: "Yangon",
    7.0: "Bangkok, Jakarta",
    8.0: "Beijing, Singapore",
    9.0: "Tokyo, Seoul, Yakutsk",
    9.5: "Adelaide, Darwin",
    10.0: "Sydney, Vladivostok",
    11.0: "Nouméa, Honiara",
    12.0: "Auckland, Suva",
    12.75: "Chatham Islands",
    13.0: "Nuku'alofa, Apia",
    14.0: "Kiritimati",
}

# The factory favourites, in file order (by city), with their slots: "8" is the home place.
FAVOURITES = [("Cape Town", "1"), ("Dubai", "2"), ("London", "8"), ("New York", "3"),
              ("Paris", "4"), ("Rio de Janeiro", "5"), ("Sydney", "6"), ("Tokyo", "7")]


class Place:
    def __init__(self, name, cc, lat, lon, zone, region, user_defined=False):
        self.name, self.cc, self.lat, self.lon, self.zone = name, cc, lat, lon, zone
        self.region, self.user_defined = region, user_defined
        self.country = ""


# --- sources --------------------------------------------------------------------------------

def read_tab(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            rows.append(line.rstrip("\n").split("\t"))
    return rows


def iso6709(text):
    """'+513030-0000731' -> (51.508, -0.125)."""
    def part(s, deg_digits):
        sign = -1 if s[0] == "-" else 1
        d, m, sec = int(s[1:1 + deg_digits]), int(s[1 + deg_digits:3 + deg_digits]), 0
        if len(s) > 3 + deg_digits:
            sec = int(s[3 + deg_digits:5 + deg_digits])
        return sign * (d + m / 60 + sec / 3600)
    split = max(text.rfind("+"), text.rfind("-"))
    return part(text[:split], 2), part(text[split:], 3)


def country_names():
    with open(ISO_JSON, encoding="utf-8") as f:
        entries = json.load(f)["3166-1"]
    names = {e["alpha_2"]: e.get("common_name", e["name"]) for e in entries}
    names.update(COUNTRY_NAMES)
    return names


def region_of(cc, zone):
    if cc == "RU":
        return EUROPE if zone.startswith("Europe/") else ASIA
    for region, codes in REGIONS.items():
        if cc in codes.split():
            return region
    raise SystemExit(f"no list for country {cc}")


def zone_places():
    """The places tzdata names: each zone of zone1970.tab at its principal city, and the
    zone.tab rows of countries whose own zone zone1970.tab folds into a neighbour's."""
    rows = [(ccs.split(",")[0], coords, zone)
            for ccs, coords, zone, *_ in read_tab(os.path.join(TZDIR, "zone1970.tab"))]
    canonical = {zone for _, _, zone in rows}
    rows += [(cc, coords, zone) for cc, coords, zone, *_ in read_tab(os.path.join(TZDIR, "zone.tab"))
             if zone not in canonical]
    places = []
    for cc, coords, zone in rows:
        if zone in SKIP_ZONES or zone.startswith("Antarctica/") or cc in NO_CAPITAL:
            continue
        lat, lon = iso6709(coords)
        name = ZONE_NAMES.get(zone, zone.rsplit("/", 1)[1].replace("_", " "))
        places.append(Place(name, cc, lat, lon, zone, region_of(cc, zone)))
    return places


def authored_places():
    places = []
    with open(os.path.join(HERE, "places.tsv"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cols = line.rstrip("\n").split("\t")
            name, cc, lat, lon, zone = cols[:5]
            user = len(cols) > 5 and cols[5] == "U"
            places.append(Place(name, cc, float(lat), float(lon), zone, region_of(cc, zone), user))
    return places


# --- daylight saving ------------------------------------------------------------------------

def offset_state(tz, t):
    d = dt.datetime.fromtimestamp(t, tz)
    return d.utcoffset().total_seconds(), d.dst().total_seconds()


def transitions(zone):
    """[(utc seconds, offset before, offset after, dst before, dst after)] for the years checked."""
    tz = zoneinfo.ZoneInfo(zone)
    start = int(dt.datetime(FIRST_YEAR - 1, 12, 20, tzinfo=dt.timezone.utc).timestamp())
    end = int(dt.datetime(LAST_YEAR + 1, 1, 10, tzinfo=dt.timezone.utc).timestamp())
    step = 24 * 3600  # no zone changes its clocks twice within a day
    found = []
    t, state = start, offset_state(tz, start)
    while t < end:
        nxt = offset_state(tz, t + step)
        if nxt != state:
            lo, hi = t, t + step
            while hi - lo > 1:
                mid = (lo + hi) // 2
                if offset_state(tz, mid) == state:
                    lo = mid
                else:
                    hi = mid
            found.append((hi, state[0], nxt[0], state[1], nxt[1]))
        t, state = t + step, nxt
    return found


def change_day(utc_seconds, standard_offset):
    """(year, day of year) of the standard-time day whose 02:00 lies nearest the change."""
    moment = dt.datetime.fromtimestamp(utc_seconds + standard_offset + 10 * 3600, dt.timezone.utc)
    return moment.year, moment.timetuple().tm_yday


def yearly_changes(zone):
    """{year: {"start": [(day, standard offset, change)], "end": [...]}} of the daylight-saving
    changes; a change of the standard offset alone is left out."""
    years = collections.defaultdict(lambda: {"start": [], "end": []})
    for t, before, after, dst_before, dst_after in transitions(zone):
        if bool(dst_before) == bool(dst_after) or before == after:
            continue  # a change of the standard offset, not of daylight saving
        standard = min(before, after)
        year, day = change_day(t, standard)
        years[year]["start" if after > before else "end"].append((day, standard, after - before))
    return years


def resolve(code, weekday, month, year):
    """The program's own resolution of one end of a rule to a day of the year."""
    first = dt.date(year, month, 1)
    if weekday == 7:
        return first.timetuple().tm_yday + code - 1
    first_day = (weekday - first.weekday()) % 7 + 1
    if code == 0:
        nxt = dt.date(year + (month == 12), month % 12 + 1, 1)
        last = (nxt - dt.timedelta(days=1))
        day = last.day - (last.weekday() - weekday) % 7
    else:
        day = first_day + 7 * (min(code, 4) - 1)
    return dt.date(year, month, 1).timetuple().tm_yday + day - 1


def candidates():
    for month in range(1, 13):
        for weekday in range(7):
            for code in (0, 1, 2, 3, 4):
                yield code, weekday, month
        for day in range(1, 32):
            if day <= 28 or (month != 2 and (day <= 30 or month in (1, 3, 5, 7, 8, 10, 12))):
                yield day, 7, month


def best_rule(days_by_year):
    """The rule end matching the most years; ties go to the first candidate."""
    best, best_hits = None, -1
    for cand in candidates():
        hits = sum(1 for y, d in days_by_year.items() if resolve(*cand, y) == d)
        if hits > best_hits:
            best, best_hits = cand, hits
    return best


class ZoneRule:
    def __init__(self, zone):
        self.zone = zone
        years = yearly_changes(zone)
        regular = {y: v for y, v in years.items() if FIRST_YEAR <= y <= LAST_YEAR
                   and len(v["start"]) == 1 and len(v["end"]) == 1
                   and v["start"][0][2] == 3600 and -v["end"][0][2] == 3600}
        self.rule = None
        self.mismatch_years = []
        current = [y for y in CURRENT_YEARS if y in regular]
        if current and len(current) >= APPROXIMATE_SHARE * len(CURRENT_YEARS):
            starts = {y: regular[y]["start"][0][0] for y in regular}
            ends = {y: regular[y]["end"][0][0] for y in regular}
            start, end = best_rule(starts), best_rule(ends)
            hits = sum(1 for y in CURRENT_YEARS if y in regular and resolve(*start, y) == starts[y]
                       and resolve(*end, y) == ends[y])
            if hits >= APPROXIMATE_SHARE * len(CURRENT_YEARS):
                self.rule = start + end
                self.standard = regular[current[-1]]["start"][0][1]
                self.mismatch_years = [y for y in range(FIRST_YEAR, LAST_YEAR + 1)
                                       if y not in regular or resolve(*start, y) != starts[y]
                                       or resolve(*end, y) != ends[y]]
        if self.rule is None:
            self.standard = standard_without_rule(zone)
        self.irregular = bool(years) and self.rule is None and any(
            y in CURRENT_YEARS for y in years)


def standard_without_rule(zone):
    """The offset less any saving, as it stands through most of a present year."""
    tz = zoneinfo.ZoneInfo(zone)
    counts = collections.Counter()
    for month in range(1, 13):
        for day in (1, 15):
            d = dt.datetime(2030, month, day, 12, tzinfo=dt.timezone.utc).astimezone(tz)
            counts[(d.utcoffset() - d.dst()).total_seconds()] += 1
    return counts.most_common(1)[0][0]


# --- files ----------------------------------------------------------------------------------

def hours_text(hours):
    return ("-" if hours < 0 else "+") + f"{abs(hours):05.2f}"


def zone_label(hours):
    minutes = round(abs(hours) * 60)
    utc = "UTC" if hours == 0 else f"UTC{'-' if hours < 0 else '+'}{minutes // 60:02d}:{minutes % 60:02d}"
    return f"({hours_text(hours)}) {utc} {LABEL_PLACES[hours]}"


def coordinate(value):
    return f"{abs(value):.2f}"


def record_lines(place, zone_line, rule, first, second, slot=None):
    lines = [first, second, coordinate(place.lat), "S" if place.lat < 0 else "N",
             coordinate(place.lon), "E" if place.lon > 0 else "W", str(zone_line)]
    if rule:
        lines += ["Yes"] + [str(v) for v in rule]
    else:
        lines += ["No"] + ["0"] * 6
    if slot is not None:
        lines.append(slot)
    return lines


def list_text(records):
    out = [str(len(records)), ""]
    for rec in records:
        out += rec + [""]
    return "".join(line + "\r\n" for line in out).encode("utf-8")


def sort_key(text):
    plain = "".join(c for c in unicodedata.normalize("NFKD", text) if not unicodedata.combining(c))
    return plain.casefold(), text


def build():
    countries = country_names()
    places = zone_places() + authored_places()
    names = collections.Counter(p.name for p in places)
    duplicates = [n for n, c in names.items() if c > 1]
    if duplicates:
        raise SystemExit(f"city names must be unique: {duplicates}")
    by_name = {p.name: p for p in places}
    for p in places:
        p.country = countries[p.cc]

    missing = sorted(cc for cc in countries if cc not in NO_CAPITAL and cc not in CAPITALS)
    if missing:
        raise SystemExit(f"countries without a capital: {missing}")
    for cc, city in CAPITALS.items():
        if city not in by_name or by_name[city].cc != cc:
            raise SystemExit(f"capital {city} of {cc} is not a place of that country")

    rules = {z: ZoneRule(z) for z in sorted({p.zone for p in places})}
    offsets = sorted({rules[p.zone].standard / 3600 for p in places})
    for hours in offsets:
        if hours not in LABEL_PLACES:
            raise SystemExit(f"no label for offset {hours}")
    for hours, text in LABEL_PLACES.items():
        for name in text.split(", "):
            if name not in by_name or rules[by_name[name].zone].standard / 3600 != hours:
                raise SystemExit(f"label place {name} is not at {hours_text(hours)}")
    labels = [zone_label(h) for h in sorted(LABEL_PLACES)]
    for label in labels:
        if len(label) > LABEL_LENGTH:
            raise SystemExit(f"zone label {label!r} is longer than {LABEL_LENGTH} characters")
    line_of = {h: i + 1 for i, h in enumerate(sorted(LABEL_PLACES))}

    def lines_of(place, first=None, second=None, slot=None):
        zr = rules[place.zone]
        return record_lines(place, line_of[zr.standard / 3600], zr.rule,
                            first if first is not None else place.name,
                            second if second is not None else place.country, slot)

    files = {"TimeZones.TXT": "".join(l + "\r\n" for l in labels).encode("utf-8")}
    listed = [p for p in places if not p.user_defined]
    for region in range(9):
        members = sorted((p for p in listed if p.region == region), key=lambda p: sort_key(p.name))
        files[LISTS[region]] = list_text([lines_of(p) for p in members])

    user = [p for p in places if p.user_defined]
    user_records = [lines_of(p, slot=str(age + 1)) for age, p in enumerate(user)]
    user_records.sort(key=lambda r: r[0].encode("utf-8"))
    files[LISTS[9]] = list_text(user_records)

    favourites = [lines_of(by_name[name], slot=slot) for name, slot in FAVOURITES]
    if [r[0] for r in favourites] != sorted((r[0] for r in favourites), key=lambda s: s.encode("utf-8")):
        raise SystemExit("favourites must be in file order")
    files[LISTS[10]] = list_text(favourites)

    # The two master lists name the country first, which is why the picker swaps its headings
    # for them.
    capitals = sorted(((countries[cc], by_name[city]) for cc, city in CAPITALS.items()),
                      key=lambda cp: sort_key(cp[0]))
    files[LISTS[11]] = list_text([lines_of(p, first=c, second=p.name) for c, p in capitals])
    everything = sorted(listed, key=lambda p: (sort_key(p.country), sort_key(p.name)))
    files[LISTS[12]] = list_text([lines_of(p, first=p.country, second=p.name) for p in everything])
    files = {os.path.join(OUT_DIR, name): data for name, data in files.items()}

    # The tests check every shipped rule against the zone's real changes; they need the zone
    # each place was given.
    zones = sorted((p.name, p.zone) for p in places)
    files[ZONES_FIXTURE] = "".join(f"{n}\t{z}\n" for n, z in zones).encode("utf-8")
    return files, rules, places


def report(rules, places):
    used = collections.defaultdict(list)
    for p in places:
        used[p.zone].append(p.name)
    for zone, zr in sorted(rules.items()):
        if zr.rule and zr.mismatch_years:
            print(f"rule differs from the zone in {zr.mismatch_years}: {zone} ({', '.join(used[zone])})",
                  file=sys.stderr)
        elif zr.irregular:
            print(f"no weekday rule, shipped without daylight saving: {zone} ({', '.join(used[zone])})",
                  file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed files")
    parser.add_argument("--report", action="store_true", help="list zones without an exact rule")
    args = parser.parse_args()
    files, rules, places = build()
    if args.report:
        report(rules, places)
    if args.check:
        stale = [n for n, data in files.items()
                 if not os.path.exists(os.path.join(REPO, n))
                 or open(os.path.join(REPO, n), "rb").read() != data]
        if stale:
            print("out of date: " + ", ".join(sorted(stale)), file=sys.stderr)
            return 1
        print(f"{len(files)} files up to date")
        return 0
    for name, data in files.items():
        path = os.path.join(REPO, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
