#!/usr/bin/python3
"""Start-up of the Windows program under Wine against plain Windows API programs, in one run on
one display with a warm wineserver: from process start until the first window is mapped, and
until it shows its settled picture (painted, every part of it), as seen on the X display.

The programs take turns, in an order that rotates from round to round, so that the machine's ups
and downs fall on all alike; a first round is a warm-up and records each program's settled
picture (bench/xscreen.py). The yardsticks (bench/win32/):
  plain title   the title window written plainly on the Windows API: same controls, texts,
                pictures and fonts, the same resources, no toolkit layer (goal: ZELVOR x1.0 or less)
  bare window   one empty window and nothing else (goal: ZELVOR x1.2 or less)

Usage: bench/startup-wine.py [BUILD-DIR] [N] [--also NAME=EXE ...] [--linux PATH-TO-zelvor]
       BUILD-DIR: the Windows build (default build/windows); N: timed rounds (default 20)
       --also: another build of zelvor.exe to time alongside (e.g. one made with other flags)
       --linux: the Linux program too, on the same display
Uses the Wine prefix and display of the build's tests (tests/wine/run) and stops them at the end:
run it when no Windows tests are running.
"""

import argparse
import pathlib
import subprocess
import sys
import time

import xscreen

TITLE = 'ZELVOR 1.0'


def start(command, env, screen, title, still=None):
    """(seconds to mapped, seconds to settled, the still) for one start of the program."""
    screen.listen()
    started = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        window = screen.wait_for_window(title, process)
        mapped = time.perf_counter() - started
        if still is None:  # the warm-up: what the window settles to
            time.sleep(1.5)
            still = xscreen.Still(screen, window)
            painted = None
        else:
            painted = xscreen.wait_for_still(screen, window, still, started)
        return mapped, painted, still
    finally:
        process.kill()
        process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('build', nargs='?', default=str(xscreen.SOURCE / 'build' / 'windows'))
    parser.add_argument('runs', nargs='?', type=int, default=20)
    parser.add_argument('--also', action='append', default=[], metavar='NAME=EXE')
    parser.add_argument('--linux', help='the Linux program, timed on the same display')
    arguments = parser.parse_args()

    build = pathlib.Path(arguments.build).resolve()
    programs = {
        'ZELVOR': (['wine', str(build / 'application' / 'zelvor.exe')], TITLE),
        'plain title': (['wine', str(build / 'bench' / 'win32' / 'plain_title.exe')], 'plain title window'),
        'bare window': (['wine', str(build / 'bench' / 'win32' / 'bare_window.exe')], 'bare window'),
    }
    for also in arguments.also:
        name, _, exe = also.partition('=')
        programs[name] = (['wine', str(pathlib.Path(exe).resolve())], TITLE)
    for name, (command, _) in programs.items():
        if not pathlib.Path(command[-1]).is_file():
            sys.exit(f'{command[-1]} is not built')
    if arguments.linux:
        programs['Linux (Qt)'] = ([arguments.linux], TITLE)

    display = xscreen.start_wine(build)
    try:
        env = xscreen.wine_environment(build, display)
        screen = xscreen.Screen(display)
        environments = {name: dict(env, QT_QPA_PLATFORM='xcb') if name.startswith('Linux') else env
                        for name in programs}
        stills = {}
        for name, (command, title) in programs.items():
            stills[name] = start(command, environments[name], screen, title)[2]
        names = list(programs)
        mapped = {name: [] for name in names}
        painted = {name: [] for name in names}
        for round_ in range(arguments.runs):
            shift = round_ % len(names)
            for name in names[shift:] + names[:shift]:
                command, title = programs[name]
                to_map, to_paint, _ = start(command, environments[name], screen, title, stills[name])
                mapped[name].append(to_map)
                painted[name].append(to_paint)

        print(f'from process start, {arguments.runs} runs each, Wine on Xvfb {display}; '
              f'median [first quartile, third quartile] in ms')
        figures = {}
        for name in names:
            figures[name] = xscreen.spread(mapped[name]), xscreen.spread(painted[name])
            (map_median, map_q1, map_q3), (paint_median, paint_q1, paint_q3) = figures[name]
            print(f'{name:14} mapped {map_median:6.1f} [{map_q1:6.1f}, {map_q3:6.1f}]   '
                  f'painted {paint_median:6.1f} [{paint_q1:6.1f}, {paint_q3:6.1f}]')
        for name in [n for n in names if n not in ('plain title', 'bare window')]:
            for yardstick, goal in (('plain title', 1.0), ('bare window', 1.2)):
                ratio = figures[name][1][0] / figures[yardstick][1][0]
                map_ratio = figures[name][0][0] / figures[yardstick][0][0]
                print(f'{name} against {yardstick:11}: painted x{ratio:.3f} (goal x{goal:.1f} or less), '
                      f'mapped x{map_ratio:.3f}')
    finally:
        xscreen.stop_wine(build)


if __name__ == '__main__':
    main()
