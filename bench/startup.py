#!/usr/bin/python3
"""Start-up time and peak memory of the program against the same title window written plainly.

For each run: the time from starting the process until its window is mapped and painted (its
pixels are no longer the empty window's black), and the process's own peak resident memory, its
VmHWM read from /proc just before it is ended (not the rusage of a child forked from Python, which
counts the forked interpreter's pages too). The programs are run in turn, in an order that rotates
from round to round, so that the machine's ups and downs and the file cache fall on all alike.

The yardstick that matters is "plain title": the title window written with Qt's own widgets, the
same pictures and icon, without the toolkit layer. The bare window and the window with one line of
text show what any Qt Widgets window, and any window with text (fontconfig, FreeType, HarfBuzz),
costs. Each figure is the median with its quartiles.

Run on an X display, e.g.: tests/qt/e2e/run-on-display bench/startup.py build/default [RUNS]
"""
import os
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, display as xdisplay


def start_and_measure(command, caption, connection):
    root = connection.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    connection.sync()
    started = time.perf_counter()
    process = subprocess.Popen(command, env=dict(os.environ, QT_QPA_PLATFORM='xcb'))
    window = None
    deadline = started + 30
    while window is None and time.perf_counter() < deadline:
        while connection.pending_events():
            event = connection.next_event()
            if event.type == X.MapNotify:
                name = event.window.get_wm_name()
                if name == caption:
                    window = event.window
        if window is None:
            time.sleep(0.0005)
    if window is None:
        process.kill()
        raise RuntimeError(f'{command[0]}: no window "{caption}"')
    geometry = window.get_geometry()
    points = [(geometry.width // 2, geometry.height // 2), (geometry.width // 4, geometry.height // 4)]
    while time.perf_counter() < deadline:
        try:
            if any(window.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF).data != b'\0\0\0\0' for x, y in points):
                break
        except Exception:
            pass
        time.sleep(0.0005)
    shown = time.perf_counter() - started
    root.change_attributes(event_mask=0)
    connection.sync()
    peak = own_peak_memory(process.pid)
    process.send_signal(signal.SIGTERM)
    process.wait()
    return shown, peak  # seconds, MiB


def own_peak_memory(pid):
    """The process's own resident high-water mark, in MiB."""
    with open(f'/proc/{pid}/status') as status:
        for line in status:
            if line.startswith('VmHWM:'):
                return int(line.split()[1]) / 1024.0
    raise RuntimeError(f'no VmHWM for process {pid}')


def spread(values):
    """Median and quartiles."""
    first, median, third = statistics.quantiles(values, n=4, method='inclusive')
    return median, first, third


def main(build, runs='20'):
    connection = xdisplay.Display()
    programs = {
        'ZELVOR': ([os.path.join(build, 'application', 'zelvor')], 'ZELVOR 1.0'),
        'plain title': ([os.path.join(build, 'bench', 'plain_title')], 'plain title window'),
        'bare window': ([os.path.join(build, 'bench', 'bare_window')], 'bare window'),
        'with text': ([os.path.join(build, 'bench', 'bare_window'), 'text'], 'window with text'),
    }
    names = list(programs)
    results = {name: ([], []) for name in programs}
    for name, (command, caption) in programs.items():  # warm the file cache
        start_and_measure(command, caption, connection)
    for round_ in range(int(runs)):
        shift = round_ % len(names)
        for name in names[shift:] + names[:shift]:
            command, caption = programs[name]
            shown, memory = start_and_measure(command, caption, connection)
            results[name][0].append(shown * 1000)
            results[name][1].append(memory)
    figures = {name: (spread(times), spread(memory)) for name, (times, memory) in results.items()}
    print(f'{runs} runs each; median [first quartile, third quartile]')
    for name, ((time_median, time_q1, time_q3), (memory_median, memory_q1, memory_q3)) in figures.items():
        print(f'{name:12} start-up {time_median:6.1f} ms [{time_q1:6.1f}, {time_q3:6.1f}]   '
              f'peak memory {memory_median:5.1f} MiB [{memory_q1:5.1f}, {memory_q3:5.1f}]')
    for yardstick in ('plain title', 'bare window', 'with text'):
        time_ratio = figures['ZELVOR'][0][0] / figures[yardstick][0][0]
        memory_ratio = figures['ZELVOR'][1][0] / figures[yardstick][1][0]
        print(f'ZELVOR against {yardstick:11}: start-up x{time_ratio:.3f}, peak memory x{memory_ratio:.3f}')


if __name__ == '__main__':
    main(*sys.argv[1:])
