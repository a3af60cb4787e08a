#!/usr/bin/env python3
"""Remakes src/app/start_order.txt: the functions of the program that a later start and a first
start run up to their first frame and in the seconds after it, which the link lays out together
ahead of the rest (src/CMakeLists.txt). Without it the code a start runs lies among the code of
pages nobody has opened yet, and the kernel, which maps a program's code 64 KiB around each page
touched, made nearly the whole program resident at the first frame.

The program of the build folder starts once on a new program folder (which seeds it), once more,
then again, as a later start, under valgrind's callgrind on a virtual screen with openbox and a
session bus, as bench/startup/peer runs it; a first start on a folder of its own is profiled the
same way. Every function of the program that ran in either is listed, the later start's first, each
part in the order the build lays them out now (code that runs together tends to sit together in
the sources). After them come the functions a later start runs as every page of the window is
visited (bench/startup/page_visitor, as the memory benchmark visits them): laid out together, the
pages' code leaves what no page runs (rare windows, failures) out of memory after the visits.

    tools/start_order/make_start_order.py [build folder] [seconds under callgrind]

Needs valgrind, xvfb-run, openbox, dbus-run-session and nm, and the build's page visitor. Run it after changes that move the
start's work to other functions; a list that has fallen behind costs memory, never behaviour.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LIST = os.path.join(ROOT, "src", "app", "start_order.txt")


def in_session(command, env):
    """Runs `command` (a shell command line) on a virtual screen under openbox and a session bus."""
    script = 'openbox >/dev/null 2>&1 & dbus-run-session -- sh -c "$0"; true'
    subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", "sh", "-c", script, command],
                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)


def ran_functions(profile, program):
    """The names (as linked) of the functions of `program` that have a cost in the callgrind
    profile: callgrind names each object and function in full once, then by number."""
    objects, functions, ran = {}, {}, []
    current = None
    for line in open(profile, encoding="utf-8", errors="replace"):
        m = re.match(r"(c?ob|c?fn)=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
        if not m:
            continue
        kind, number, name = m.groups()
        table = objects if kind.endswith("ob") else functions
        if name:
            table[number] = name
        if kind == "ob":
            current = objects.get(number)
        elif kind == "fn" and current and os.path.realpath(current) == os.path.realpath(program):
            # A function called within its own recursion is named with a count ("f'2").
            ran.append(re.sub(r"'\d+$", "", functions[number]))
    return set(ran)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    seconds = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    program = os.path.join(build, "src", "velmiro")
    factory = os.path.join(build, "factory")
    with tempfile.TemporaryDirectory() as temporary:
        folder = os.path.join(temporary, "app")
        home = os.path.join(temporary, "home")
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=home + "/data", XDG_CONFIG_HOME=home + "/config",
                   VELMIRO_UNATTENDED="1")
        os.makedirs(home)
        run = f"'{program}' --appdir '{folder}' --factory '{factory}'"
        # A first start runs the seeding of a new program folder besides: profiled on a folder of
        # its own, its functions join the list.
        first = os.path.join(temporary, "first.out")
        in_session(f"timeout -s TERM {seconds} valgrind --tool=callgrind --demangle=no --callgrind-out-file='{first}' "
                   f"'{program}' --appdir '{os.path.join(temporary, 'first')}' --factory '{factory}'", env)
        # The first start seeds the folder; it is let run until the seed is done.
        in_session(f"timeout -s TERM 30 {run}", env)
        settings = os.path.join(folder, "VL600.INI")
        if not os.path.exists(settings) or os.path.exists(os.path.join(folder, ".velmiro-seed-rest")):
            sys.exit("the first start did not seed the program folder")
        # Marked as started before: a later start asks nothing (as the start benchmark's).
        with open(settings, "rb") as f:
            text = f.read()
        text = re.sub(rb"(?m)^(Times VL Used: =)\d+", rb"\g<1>10", text)
        with open(settings, "wb") as f:
            f.write(text)
        # One later start first: what it learns of the system's fonts and writes after its frame
        # is read, not learnt again, by the starts after it, as by most of a user's.
        in_session(f"timeout -s TERM 10 {run}", env)
        profile = os.path.join(temporary, "callgrind.out")
        began = time.monotonic()
        in_session(f"timeout -s TERM {seconds} valgrind --tool=callgrind --demangle=no "
                   f"--callgrind-out-file='{profile}' {run}", env)
        # The pages visited one by one once the window is up, each built and painted.
        visits = os.path.join(temporary, "visits.out")
        done = os.path.join(temporary, "visited")
        visitor = os.path.join(build, "bench", "startup", "libpage_visitor.so")
        in_session(f"LD_PRELOAD='{visitor}' VELMIRO_VISIT_PAGES_DONE='{done}' valgrind --tool=callgrind "
                   f"--demangle=no --callgrind-out-file='{visits}' {run} & p=$!; sleep {seconds}; kill -USR1 $p; "
                   f"t=0; while [ ! -e '{done}' ] && [ $t -lt 1800 ]; do sleep 2; t=$((t+2)); done; "
                   f"sleep 10; kill -TERM $p; wait $p", env)
        if not os.path.exists(profile) or not os.path.exists(first) or not os.path.exists(visits):
            sys.exit("callgrind wrote no profile")
        if not os.path.exists(done):
            sys.exit("the pages were not all visited")
        later = ran_functions(profile, program)
        started = later | ran_functions(first, program)
        ran = started | ran_functions(visits, program)
    symbols = subprocess.run(["nm", "-S", "--defined-only", program], capture_output=True, text=True,
                             check=True).stdout
    placed = []
    for line in symbols.splitlines():
        fields = line.split()
        if len(fields) == 4 and fields[2] in "tTwW" and fields[3] in ran:
            placed.append((int(fields[0], 16), fields[3]))
    # A later start's functions first, as a user's starts mostly are; then what only a first
    # start runs; then what only the pages run.
    placed.sort(key=lambda p: (p[1] not in later, p[1] not in started, p[0]))
    names = list(dict.fromkeys(name for _, name in placed))
    with open(LIST, "w", encoding="utf-8") as f:
        f.write("\n".join(names) + "\n")
    print(f"{len(names)} functions ran ({time.monotonic() - began:.0f} s under callgrind); {LIST} written")


if __name__ == "__main__":
    main()
