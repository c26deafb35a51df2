#!/usr/bin/env python3
"""Start-up of the program beside a bare Qt program, from process start to the first paint
of the main window: wall time and peak memory, offscreen and on an X server (Xvfb), run in
alternating pairs so that both see the same machine. Prints medians and ratios.

Usage: bench/startup.py BIN_DIR [ROUNDS]"""
import json
import os
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

GOALS = {"offscreen": (1.2, None), "X server (Xvfb)": (1.1, 1.2)}


def run_once(program, environment):
    start = time.perf_counter()
    process = subprocess.Popen(program.split(" "), env=environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    if status != 0:
        sys.exit(f"{program} ended with status {status}")
    return elapsed, usage.ru_maxrss / 1024


def compare(label, programs, environment, rounds):
    for program in programs:  # warm the caches
        run_once(program, environment)
    figures = {program: ([], []) for program in programs}
    for _ in range(rounds):
        for program in programs:
            elapsed, peak = run_once(program, environment)
            figures[program][0].append(elapsed)
            figures[program][1].append(peak)
    (time_ours, memory_ours), (time_bare, memory_bare) = (
        (statistics.median(times), statistics.median(peaks)) for times, peaks in figures.values())
    time_goal, memory_goal = GOALS[label]
    print(f"  {label}, {rounds} pairs, medians:")
    print(f"    time:   Tappolin {time_ours:.1f} ms, bare {time_bare:.1f} ms, "
          f"ratio {time_ours / time_bare:.2f} (goal: at most {time_goal})")
    memory_goal_text = f" (goal: at most {memory_goal})" if memory_goal else ""
    print(f"    memory: Tappolin {memory_ours:.1f} MiB, bare {memory_bare:.1f} MiB, "
          f"ratio {memory_ours / memory_bare:.2f}{memory_goal_text}")


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=[write_end],
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as display:
        return server, ":" + display.readline().strip()


# The most own drinks a user may keep, and categories a drink may have (user/own_data.h).
MOST_OWN_DRINKS = 5000
MOST_CATEGORIES = 20


def fill_user_data(bin_dir, data_home):
    """Gives the user the most own drinks there may be, each in the most categories (the drink
    list's own, which start-up looks up), through the program's own import."""
    with sqlite3.connect(f"file:{os.path.join(bin_dir, 'DavirodazUravi.zuv')}?mode=ro",
                         uri=True) as drinks:
        categories = [row[0] for row in drinks.execute("SELECT Category FROM DrinkCategories")]
    # The drink list's categories, then names it does not have, up to the most.
    categories = (categories + [f"Own Category {number}" for number in range(MOST_CATEGORIES)])[
        :MOST_CATEGORIES]
    recipes = [{"@type": "Recipe", "name": f"Own Drink {number}", "recipeCategory": categories,
                "recipeIngredient": ["2 oz (60 ml) gin", "3/4 oz (22.5 ml) lemon juice",
                                     "1/2 oz (15 ml) simple syrup"],
                "recipeInstructions": "Shake with ice and strain."}
               for number in range(MOST_OWN_DRINKS)]
    with tempfile.NamedTemporaryFile("w", suffix=".jsonld") as file:
        json.dump({"@graph": recipes}, file)
        file.flush()
        subprocess.run([os.path.join(bin_dir, "tappolin"), "--import", file.name], check=True,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_DATA_HOME=data_home))


def main():
    bin_dir = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    programs = [os.path.join(bin_dir, name) for name in ("bench_startup_tappolin", "bench_startup_bare")]
    print("Start-up, process start to the first paint of the main window")
    # A data folder of its own: the user's own drinks would change what start-up reads.
    user_data = tempfile.TemporaryDirectory()
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_DATA_HOME=user_data.name)
    compare("offscreen", programs, environment, rounds)
    server, display = start_xvfb()
    try:
        environment = dict(environment, QT_QPA_PLATFORM="xcb", DISPLAY=display)
        compare("X server (Xvfb)", programs, environment, rounds)
        full = tempfile.TemporaryDirectory()
        fill_user_data(bin_dir, full.name)
        print(f"  With {MOST_OWN_DRINKS} own drinks in {MOST_CATEGORIES} categories each:")
        environment = dict(environment, QT_QPA_PLATFORM="offscreen", XDG_DATA_HOME=full.name)
        compare("offscreen", programs, environment, rounds)
        environment = dict(environment, QT_QPA_PLATFORM="xcb", DISPLAY=display)
        compare("X server (Xvfb)", programs, environment, rounds)
        print("  ... and until the own drinks are in the drink list, after the first paint:")
        compare("X server (Xvfb)", [programs[0] + " --until-ready", programs[1]], environment,
                rounds)
    finally:
        server.terminate()
        server.wait()
    print()


main()
