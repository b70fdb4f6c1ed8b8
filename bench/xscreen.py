"""What the Wine benchmarks see of a program on the X display: its window appearing, and its
pixels reaching a settled picture, as a user sees them (python3-xlib).

A settled picture is taken a few times over a second and a half; the pixels that differ between
those shots (a caret, a focused scroll bar's blinking thumb) are left out of every comparison with
it, so that "the window shows this picture" does not depend on where a blink happens to be.
"""

import pathlib
import subprocess
import sys
import time

from Xlib import X, display as xdisplay
from Xlib.ext import xtest

SOURCE = pathlib.Path(__file__).resolve().parent.parent
RUN = SOURCE / 'tests' / 'wine' / 'run'
sys.path.insert(0, str(SOURCE / 'tests' / 'win32'))
from compare_pictures import read_png  # noqa: E402  the tests' own PNG reader


def wine_environment(build, display):
    import os
    state = build / 'wine'
    return dict(os.environ, DISPLAY=display, WINEPREFIX=str(state / 'prefix'), WINEDEBUG='-all',
                WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe=d')


def start_wine(build):
    """The display of the tests' Wine runner for this build, with its prefix and a warm wineserver."""
    return subprocess.run([str(RUN), '--state', str(build / 'wine'), '--display'], check=True, capture_output=True,
                          text=True).stdout.strip()


def stop_wine(build):
    subprocess.run([str(RUN), '--state', str(build / 'wine'), '--stop'], check=False)


def window_name(window):
    try:
        name = window.get_full_property(window.display.get_atom('_NET_WM_NAME'), 0)
        if name is not None:
            return name.value.decode('utf-8', 'replace')
        name = window.get_wm_name()
        return name if isinstance(name, str) else None
    except Exception:  # the window may be gone already
        return None


class Screen:
    def __init__(self, display):
        self.connection = xdisplay.Display(display)
        self.root = self.connection.screen().root

    def listen(self):
        """Starts watching for windows being mapped; call before starting the program."""
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.connection.sync()
        while self.connection.pending_events():
            self.connection.next_event()

    def wait_for_window(self, title, process, timeout=30.0):
        """The next window named title to be mapped, once it is."""
        deadline = time.perf_counter() + timeout
        while time.perf_counter() < deadline:
            if process.poll() is not None:
                raise RuntimeError(f'the program ended with status {process.returncode} before showing "{title}"')
            if not self.connection.pending_events():
                time.sleep(0.0002)
                continue
            event = self.connection.next_event()
            if event.type == X.MapNotify:
                # The name may be set just after the map: look at the window itself.
                if window_name(event.window) == title:
                    return event.window
                event.window.change_attributes(event_mask=X.PropertyChangeMask)
            elif event.type == X.PropertyNotify and window_name(event.window) == title:
                return event.window
        raise RuntimeError(f'no window "{title}" within {timeout} s')

    def grab(self, window):
        """The window's pixels as the screen shows them: rows of 4 bytes a pixel (blue, green, red, -)."""
        geometry = window.get_geometry()
        return geometry.width, geometry.height, window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap,
                                                                 0xFFFFFFFF).data

    def origin(self, window):
        """The window's top-left corner on the screen."""
        at = window.translate_coords(self.root, 0, 0)
        return -at.x, -at.y

    def click(self, x, y, settle=0.3):
        """Moves the pointer to x, y, lets it rest, then presses and releases the left button at once."""
        self.move(x, y)
        time.sleep(settle)
        xtest.fake_input(self.connection, X.ButtonPress, 1)
        xtest.fake_input(self.connection, X.ButtonRelease, 1)
        self.connection.sync()

    def move(self, x, y):
        xtest.fake_input(self.connection, X.MotionNotify, x=x, y=y)
        self.connection.sync()


class Still:
    """A settled picture of a window, without the pixels that blink."""

    def __init__(self, screen, window, shots=6, interval=0.25, leave_out=None):
        """leave_out: a box (left, top, width, height) of the window not to compare, e.g. a control
        the pointer rests on, whose hover look comes and goes with the pointer's own timing."""
        width, height, first = screen.grab(window)
        varying = bytearray(len(first))
        if leave_out:
            left, top, box_width, box_height = leave_out
            for y in range(max(0, top), min(height, top + box_height)):
                start = (y * width + max(0, left)) * 4
                end = (y * width + min(width, left + box_width)) * 4
                varying[start:end] = b'\1' * (end - start)
        for _ in range(shots - 1):
            time.sleep(interval)
            _, _, again = screen.grab(window)
            if len(again) != len(first):
                raise RuntimeError('the window changed its size while it was being taken')
            for i in range(0, len(first), 4):
                if again[i:i + 3] != first[i:i + 3]:
                    varying[i:i + 4] = b'\1\1\1\1'
        self.width, self.height, self.data, self.varying = width, height, first, varying
        # The steady parts of each row as byte ranges, compared slice by slice.
        stride = width * 4
        self.ranges = []
        for row in range(height):
            start, end = row * stride, (row + 1) * stride
            at = start
            while at < end:
                while at < end and varying[at]:
                    at += 4
                steady = at
                while at < end and not varying[at]:
                    at += 4
                if at > steady:
                    self.ranges.append((steady, at))
        self.left_out = sum(varying[i] for i in range(0, len(varying), 4))

    def changed_box(self, before):
        """The box (left, top, width, height) that holds every compared pixel that differs from the
        still before: where the change shows."""
        xs, ys = [], []
        for i in range(0, len(self.data), 4):
            if not self.varying[i] and not before.varying[i] and self.data[i:i + 3] != before.data[i:i + 3]:
                ys.append(i // 4 // self.width)
                xs.append(i // 4 % self.width)
        if not xs:
            raise RuntimeError('nothing changed')
        return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1

    def box_matcher(self, box):
        """A test of a grab of just that box against this still."""
        left, top, width, height = box
        parts = []
        for y in range(height):
            row = (top + y) * self.width
            for x in range(width):
                i = (row + left + x) * 4
                if not self.varying[i]:
                    at = (y * width + x) * 4
                    if parts and parts[-1][1] == at and parts[-1][2] + (at - parts[-1][0]) == i:
                        parts[-1] = (parts[-1][0], at + 4, parts[-1][2])
                    else:
                        parts.append((at, at + 4, i))
        expected = [(a, b, self.data[i:i + (b - a)]) for a, b, i in parts]
        return lambda data: all(data[a:b] == want for a, b, want in expected)

    def matches(self, data):
        return len(data) == len(self.data) and all(data[a:b] == self.data[a:b] for a, b in self.ranges)

    def differs(self, other):
        return not other.matches(self.data)


def wait_for_still(screen, window, still, started, timeout=10.0, box=None):
    """Seconds from started until the window shows the still picture (within box, when given:
    a grab of the whole window takes the X server a millisecond and more, one of a small box
    hardly any, and the program's own drawing waits for the server meanwhile)."""
    matcher = still.box_matcher(box) if box else still.matches
    left, top, width, height = box if box else (0, 0, still.width, still.height)
    deadline = time.perf_counter() + timeout
    while time.perf_counter() < deadline:
        try:
            data = window.get_image(left, top, width, height, X.ZPixmap, 0xFFFFFFFF).data
        except Exception:  # not viewable for a moment
            data = b''
        if len(data) == width * height * 4 and matcher(data):
            return time.perf_counter() - started
        time.sleep(0.0005)
    raise RuntimeError(f'the window did not show its settled picture within {timeout} s')


def find_client(width, height, data, reference_png, rows=24):
    """Where, in a grabbed window picture, the client area of a reviewed reference picture of the
    same window begins: Wine draws the frame and caption itself, and their sizes are its own."""
    ref_width, _, ref_rows = read_png(reference_png)
    needles = [bytes(b for x in range(ref_width) for b in (row[x * 3 + 2], row[x * 3 + 1], row[x * 3])) for row in
               ref_rows[:rows]]
    stride = width * 4

    def bgr(y):
        line = data[y * stride:(y + 1) * stride]
        return b''.join(line[i:i + 3] for i in range(0, len(line), 4))

    lines = [bgr(y) for y in range(min(height, 80 + rows))]
    for dy in range(0, min(80, height - rows)):
        at = lines[dy].find(needles[0])
        while at >= 0:
            if at % 3 == 0 and all(lines[dy + r][at:at + len(needles[r])] == needles[r] for r in range(rows)):
                return at // 3, dy
            at = lines[dy].find(needles[0], at + 1)
    raise RuntimeError(f'the picture of {reference_png.name} is not in the window')


def spread(samples):
    """Median and quartiles, in milliseconds."""
    import statistics
    ms = [s * 1000 for s in samples]
    if len(ms) < 2:
        return ms[0], ms[0], ms[0]
    first, median, third = statistics.quantiles(ms, n=4, method='inclusive')
    return median, first, third
