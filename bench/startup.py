#!/usr/bin/python3
"""Start-up time and peak memory of the program against a bare Qt Widgets window.

For each run: the time from starting the process until its window is mapped and painted (its
pixels are no longer the empty window's black), and the process's peak resident memory. The
programs are run in turn, so that the machine's ups and downs fall on all alike. The ratios are
taken against the empty window; a second yardstick, the same window with one line of text, shows
how much of the difference is Qt's font machinery (fontconfig, FreeType, HarfBuzz), which any
window with text loads.

Run on an X display, e.g.: tests/e2e/run-on-display bench/startup.py build/default [RUNS]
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
    process.send_signal(signal.SIGTERM)
    _, _, usage = os.wait4(process.pid, 0)
    process.returncode = 0
    return shown, usage.ru_maxrss / 1024.0  # seconds, MiB


def main(build, runs='20'):
    connection = xdisplay.Display()
    programs = {
        'ZELVOR': ([os.path.join(build, 'application', 'zelvor')], 'ZELVOR 1.0'),
        'bare window': ([os.path.join(build, 'bench', 'bare_window')], 'bare window'),
        'with text': ([os.path.join(build, 'bench', 'bare_window'), 'text'], 'window with text'),
    }
    results = {name: ([], []) for name in programs}
    for name, (command, caption) in programs.items():  # warm the file cache
        start_and_measure(command, caption, connection)
    for _ in range(int(runs)):
        for name, (command, caption) in programs.items():
            shown, memory = start_and_measure(command, caption, connection)
            results[name][0].append(shown)
            results[name][1].append(memory)
    medians = {name: (statistics.median(times), statistics.median(memory)) for name, (times, memory) in results.items()}
    for name, (shown, memory) in medians.items():
        print(f'{name:12} start-up {shown * 1000:7.1f} ms   peak memory {memory:6.1f} MiB   (median of {runs})')
    time_ratio = medians['ZELVOR'][0] / medians['bare window'][0]
    memory_ratio = medians['ZELVOR'][1] / medians['bare window'][1]
    print(f'ratios: start-up {time_ratio:.3f} (target 1.25), peak memory {memory_ratio:.3f} (target 1.15)')
    text_time = medians['ZELVOR'][0] / medians['with text'][0]
    text_memory = medians['ZELVOR'][1] / medians['with text'][1]
    print(f'against the window with text: start-up {text_time:.3f}, peak memory {text_memory:.3f}')


if __name__ == '__main__':
    main(*sys.argv[1:])
