#!/usr/bin/python3
"""Start-up time of the Windows program under Wine: from process start until the title window
"ZELVOR 1.0" is mapped on the display, the median of N runs with a warm wineserver (the first run
is a warm-up and not counted). With --linux, the Linux program is timed the same way on the same
display, for comparison.

Usage: bench/startup-wine.py [BUILD-DIR] [N] [--linux PATH-TO-zelvor]
       BUILD-DIR: the Windows build (default build/windows); N: runs (default 20)
"""

import argparse
import os
import pathlib
import statistics
import subprocess
import sys
import time

from Xlib import X, display as xdisplay

TITLE = 'ZELVOR 1.0'
SOURCE = pathlib.Path(__file__).resolve().parent.parent
RUN = SOURCE / 'tests' / 'wine' / 'run'


def window_name(window):
    try:
        name = window.get_full_property(window.display.get_atom('_NET_WM_NAME'), 0)
        if name is not None:
            return name.value.decode('utf-8', 'replace')
        name = window.get_wm_name()
        return name if isinstance(name, str) else None
    except Exception:  # the window may be gone already
        return None


def time_to_title(command, env, connection, timeout=30.0):
    """Seconds from starting command until a window named TITLE is mapped."""
    root = connection.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    connection.sync()
    while connection.pending_events():
        connection.next_event()
    started = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        deadline = started + timeout
        while time.perf_counter() < deadline:
            if process.poll() is not None:
                raise RuntimeError(f'{command[-1]} ended with status {process.returncode} before showing its window')
            if not connection.pending_events():
                time.sleep(0.0005)
                continue
            event = connection.next_event()
            if event.type == X.MapNotify:
                # The name may be set just after the map: look at the window itself.
                if window_name(event.window) == TITLE:
                    return time.perf_counter() - started
                event.window.change_attributes(event_mask=X.PropertyChangeMask)
            elif event.type == X.PropertyNotify and window_name(event.window) == TITLE:
                return time.perf_counter() - started
        raise RuntimeError(f'no window "{TITLE}" within {timeout} s')
    finally:
        process.kill()
        process.wait()


def median_ms(samples):
    return statistics.median(samples) * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('build', nargs='?', default=str(SOURCE / 'build' / 'windows'))
    parser.add_argument('runs', nargs='?', type=int, default=20)
    parser.add_argument('--linux', help='the Linux program, timed on the same display')
    arguments = parser.parse_args()

    build = pathlib.Path(arguments.build).resolve()
    exe = build / 'application' / 'zelvor.exe'
    state = build / 'wine'
    if not exe.is_file():
        sys.exit(f'{exe} is not built')

    # The runner makes the prefix, the display and a persistent wineserver; the program is then
    # started with wine itself, so that the runner's own start is not timed.
    display = subprocess.run([str(RUN), '--state', str(state), '--display'], check=True, capture_output=True,
                             text=True).stdout.strip()
    try:
        env = dict(os.environ, DISPLAY=display, WINEPREFIX=str(state / 'prefix'), WINEDEBUG='-all',
                   WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe=d')
        connection = xdisplay.Display(display)
        rows = []
        wine = [time_to_title(['wine', str(exe)], env, connection) for _ in range(arguments.runs + 1)][1:]
        rows.append(('zelvor.exe under Wine', wine))
        if arguments.linux:
            linux_env = dict(env, QT_QPA_PLATFORM='xcb')
            linux = [time_to_title([arguments.linux], linux_env, connection) for _ in range(arguments.runs + 1)][1:]
            rows.append(('Linux zelvor (Qt)', linux))
        print(f'time from process start to the "{TITLE}" window mapped, {arguments.runs} runs, Xvfb {display}')
        for name, samples in rows:
            print(f'{name:24} median {median_ms(samples):7.1f} ms   min {min(samples) * 1000:7.1f}   '
                  f'max {max(samples) * 1000:7.1f}')
    finally:
        subprocess.run([str(RUN), '--state', str(state), '--stop'], check=False)


if __name__ == '__main__':
    main()
