#!/usr/bin/env python3
"""Writes the golden settings files of the settings-store round-trip test.

Source: the program's documented settings-file layout (files, sections, key spellings and the
order in which "Save Settings" and the handlers that write at once write them), transcribed by
hand below, independently of the C++ key tables. The values are the ones the round-trip test
gives every variable (tests/app/core/settings_store_test.cpp, FillEveryVariable).

The test writes, into an empty program folder: Save Settings, then the appearance schemes, the
report layouts, the event-scheme list and the MSInfo path. A new key goes after the last key of
its section, a new section after a blank line at the end of the file.

Run: python3 tools/settings_golden/make_settings_golden.py  (writes tests/data/app/settings/)
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "tests", "data", "app", "settings")


def write(name, sections):
    lines = []
    for i, (section, keys) in enumerate(sections):
        if i:
            lines.append("")
        lines.append("[%s]" % section)
        lines.extend("%s=%s" % kv for kv in keys)
    path = os.path.join(OUT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write("".join(l + "\r\n" for l in lines).encode("utf-8"))


def alarm(day, month, year, hours, minutes, seconds, sound, path, note, on, date, time):
    return [("Day: ", day), ("Month: ", month), ("Year: ", year), ("Hours: ", hours),
            ("Minutes: ", minutes), ("Seconds: ", seconds), ("Sound: ", sound),
            ("Path: ", path), ("Note: ", note), ("Alarm On: ", on), ("Alarm Date: ", date),
            ("Alarm Time: ", time)]


SCHEME_NAMES = ["Holidays", "Birthdays", "Work", "Église & fêtes"]
scheme_names = [("Scheme Name: %d" % (n + 1), name) for n, name in enumerate(SCHEME_NAMES)]

fonts, colours = [], []
for n in range(1, 13):
    name, size = ("Font %d" % n, 8 + n) if n < 12 else ("CurrentPosition", 4)
    fonts += [("Font Name: %d" % n, name), ("Font Size: %d" % n, size)]
    c = [n * 1000 + k for k in (1, 2, 3, 4)] if n < 12 else [0, 0, 0, 0]
    colours += [("Top Text: %d" % n, c[0]), ("Top Back: %d" % n, c[1]),
                ("Bottom Text: %d" % n, c[2]), ("Bottom Back: %d" % n, c[3])]

write("VL600.INI", [
    ("Settings", [
        ("Distance Type: ", 3), ("Twilight Type: ", 2), ("24 Hour Clock: ", 1),
        ("Wallpapers By: ", 2), ("Location Code: ", 41), ("Continent: ", 6),
        ("Daylight Type: ", 2), ("Mem Location: ", 5), ("Mem Continent: ", 7),
        ("Sunday Monday: ", 1), ("Page Index: ", 12), ("Scheme Count: ", 4),
        ("Scheme Chosen: ", 3), ("System Clock: ", 17), ("Always On Top: ", 1),
        ("Hide Icons: ", 1), ("Hide Title Bar: ", 1), ("Run At Startup: ", 1),
        ("Times VL Used: ", 42), ("Show At Startup: ", 1), ("Disable Sundial: ", 1),
        ("One Click: ", 1), ("Auto Centre: ", 1)]),
    ("Pictures", [
        ("Wallpapers By: ", "Nature Pack 2"),
        ("Events Image ", "/home/user/Pictures/events.jpg"),
        ("Astronomy Image ", "/home/user/Pictures/astronomy.jpg"),
        ("Moon Phase Image ", "/home/user/Pictures/moon.jpg")]),
    ("Statistics", [("Current Date ", 1), ("Chosen Date ", "05/03/2009")]),
    ("Chimes", [("Chime ", 3), ("Chime Path ", "/home/user/Sounds/bell.wav ")]),
    ("Fonts", fonts),
    ("Colours", colours),
    ("Events", scheme_names),
    ("MSINFO", [("MSInfo Path ", "/usr/bin/hardinfo")]),
])

write("VL2002.INI", [
    ("Horoscope", [("Starsign: ", 7)]),
    ("Saints", [("Show Saints: ", 1)]),
])

preview = []
selection = []
for n in range(1, 24):
    preview += [("X Offset %d:" % n, "%d.25" % n), ("Y Offset %d:" % n, "%d.50" % n),
                ("FontName %d:" % n, "Report Font %d" % n), ("Font Bit %d:" % n, n + 1)]
    selection += [("Italic %d:" % n, 1 if n % 2 else 0), ("Centre %d:" % n, 1 if n % 3 == 0 else 0)]
preview.append(("DPI:", 360))

write("VL2003.INI", [
    ("Prefs 2003", [
        ("Big Sundial: ", 1), ("Solar Event: ", 1), ("Win 95 Compatibility: ", 1),
        ("Auto-Detect News: ", 1), ("Night-Day Icon: ", 1), ("Mini Calendar: ", 4),
        ("Clock Face: ", 5), ("Clock Hands: ", 6), ("Clock Digits: ", 1), ("Clock Text: ", 1),
        ("Restart Prompt: ", 1), ("Show Quotes: ", 1), ("Hide Quote Editor: ", 1),
        ("Real Time Astronomy: ", 1), ("Favourite Contact: ", 2), ("Favourite Report: ", 14)]),
    ("Alarm Clock", alarm(24, 12, 2009, 7, 30, 15, 2, "/home/user/Sounds/wake.wav",
                          "Réveil à 7h30 €", 1, 1, 1)),
    ("Print Preview", preview),
])

write(os.path.join("Data", "SCHEMES.INI"), [
    ("Location", [("Location Code: ", 41), ("Continent: ", 6), ("Mem Location: ", 5),
                  ("Mem Continent: ", 7), ("Scheme Count: ", 4), ("Scheme Chosen: ", 3)]),
    ("Events", scheme_names),
])

vl2004 = [
    ("Zone", [("Zone Map: ", 1)]),
    ("Cursor", [("Cursor Position: ", 1)]),
    ("Labels", [("City Labels: ", 1)]),
    ("Contrast", [("Sundial Brightness: ", 200)]),
    ("Location", [("Holiday: ", 6)]),
    ("Julian Calendar", [("AD1752: ", 1)]),
]
for n in range(1, 5):
    vl2004.append(("Alarm Clock %d" % n,
                   alarm(n + 10, n + 2, 2010 + n, n + 8, n * 10, n * 5, n,
                         "/home/user/Sounds/alarm%d.wav" % n, "Alarm %d" % n,
                         1, 1 if n % 2 else 0, 1)))
write("VL2004.INI", vl2004)

write("VL2005.INI", [
    ("Location", [("3D:", 1), ("Locked Zoom:", 1), ("Show Time Zone Map:", 1), ("X:", -120),
                  ("Y:", 35), ("DMS:", 1), ("Outlook:", 1)]),
    ("Sundial", [("3D:", 1), ("Chosen Map:", 9)]),
    ("Image", [("User:", 1), ("Report Path:", "/home/user/Pictures/my calendar.jpg")]),
])

write("CONTRAST.INI", [
    ("Contrast", [("AutoBrightness: ", 1), ("Moon Contrast: ", -75), ("Events Contrast: ", 30),
                  ("Astronomy Contrast: ", 75)]),
])

write("VL2006.INI", [
    ("Atomic Clock", [("Synchro:", 1)]),
    ("Auto Backups", [("Automatic:", 1)]),
    ("Print Selection", selection),
])
