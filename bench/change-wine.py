#!/usr/bin/python3
"""One change under Wine: a click on a scroll bar's up arrow until the screen shows its outcome,
for ZELVOR's calculator (VScroll1, the width: Recalculate, the five boxes written, repainted) and
for a plain Windows API window with an EDIT box and a SCROLLBAR that writes the new value into the
box (bench/win32/edit_and_scroll_bar.cpp). Goal: ZELVOR x1.2 or less. The same program with the
calculator's four result boxes besides, each written when its figure changes ("EDIT x5 +
SCROLLBAR"), shows how much of a change is the system's boxes repainting.

How it is measured: the click is real input (XTest press and release, the pointer already resting
on the arrow), and the time runs until the window's pixels on the X display are those of the
settled picture after that click, which a warm-up session recorded click by click. Blinking pixels
(the caret) are left out, and so is the clicked bar, whose look follows the pointer (xscreen.py).
Each click is watched in the box where it changes the picture: a grab of a small box costs the X
server next to nothing, so the watching hardly delays the drawing. So the figure is what a user
waits for: Wine's delivery of the click, the program's work, its painting and Wine's copy to the
screen. Clicks are 0.6 s apart, past the double-click time, each from an idle program. Before the
timed clicks the calculator's length and height are set by clicks of their own, so that every
width makes a new volume and new results.

Usage: bench/change-wine.py [BUILD-DIR] [SESSIONS] [CLICKS] [--also NAME=EXE ...]
       defaults: build/windows, 6 sessions of each program (taking turns), 10 clicks a session
       --also: another build of zelvor.exe to time alongside
Uses the Wine prefix and display of the build's tests (tests/wine/run) and stops them at the end.
"""

import argparse
import pathlib
import subprocess
import sys
import time

import xscreen

REFERENCE = xscreen.SOURCE / 'tests' / 'win32' / 'reference'
# Client coordinates at 96 dpi (forms/form1.cpp, forms/form3.cpp): the title's OK button, the
# calculator's up arrows a few pixels into each, and the width's bar (the peer's is in its place).
OK_BUTTON = (198, 318)
WIDTH_UP, LENGTH_UP, HEIGHT_UP = (141, 82), (141, 112), (141, 142)
WIDTH_BAR = (135, 78, 13, 25)


class Session:
    """A program started and brought to the window with the arrow, the pointer on the arrow."""

    def __init__(self, screen, env, build, program, exe=None, arguments=()):
        self.screen = screen
        screen.listen()
        if exe:
            self.process = subprocess.Popen(['wine', str(exe)], env=env,
                                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL)
            title = self.settled('ZELVOR 1.0')
            self.press(title, 'form1-title.png', OK_BUTTON)
            self.window = self.settled('ZELVOR 1.0')
            client = self.client(self.window, 'form3-calculator.png')
            self.client_in_window = client[0] - screen.origin(self.window)[0], client[1] - screen.origin(self.window)[1]
            for arrow, clicks in ((LENGTH_UP, 25), (HEIGHT_UP, 12)):
                for _ in range(clicks):
                    screen.click(client[0] + arrow[0], client[1] + arrow[1], settle=0.05)
                    time.sleep(0.05)
            self.arrow = client[0] + WIDTH_UP[0], client[1] + WIDTH_UP[1]
        else:
            self.process = subprocess.Popen(['wine', str(build / 'bench' / 'win32' / 'edit_and_scroll_bar.exe'),
                                             *arguments],
                                            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                            stderr=subprocess.DEVNULL, text=True)
            self.window = self.settled('edit and scroll bar')
            _, x, y = self.process.stdout.readline().split()
            self.arrow = int(x) + WIDTH_UP[0], int(y) + WIDTH_UP[1]
            origin = screen.origin(self.window)
            self.client_in_window = int(x) - origin[0], int(y) - origin[1]
        screen.move(*self.arrow)
        time.sleep(1.0)

    def settled(self, title):
        window = self.screen.wait_for_window(title, self.process)
        time.sleep(0.6)
        return window

    def client(self, window, reference):
        width, height, data = self.screen.grab(window)
        dx, dy = xscreen.find_client(width, height, data, REFERENCE / reference)
        x, y = self.screen.origin(window)
        return x + dx, y + dy

    def press(self, window, reference, point):
        x, y = self.client(window, reference)
        self.screen.click(x + point[0], y + point[1])

    def still(self):
        """The window's settled picture, but for the bar that is clicked: its arrow's pressed and
        hover looks follow the pointer, not the program."""
        bar = (self.client_in_window[0] + WIDTH_BAR[0], self.client_in_window[1] + WIDTH_BAR[1]) + WIDTH_BAR[2:]
        for _ in range(5):  # taken twice over, to be sure it is what the window stays at
            taken = xscreen.Still(self.screen, self.window, leave_out=bar)
            if xscreen.Still(self.screen, self.window, leave_out=bar).matches(taken.data):
                return taken
        raise RuntimeError('the window does not settle')

    def click(self):
        """Clicks the arrow at once; the time of the click."""
        self.screen.click(*self.arrow, settle=0)
        return time.perf_counter()

    def end(self):
        self.process.kill()
        self.process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('build', nargs='?', default=str(xscreen.SOURCE / 'build' / 'windows'))
    parser.add_argument('sessions', nargs='?', type=int, default=6)
    parser.add_argument('clicks', nargs='?', type=int, default=10)
    parser.add_argument('--also', action='append', default=[], metavar='NAME=EXE')
    arguments = parser.parse_args()
    build = pathlib.Path(arguments.build).resolve()
    exes = {'ZELVOR': build / 'application' / 'zelvor.exe', 'EDIT + SCROLLBAR': None, 'EDIT x5 + SCROLLBAR': None}
    peer_arguments = {'EDIT x5 + SCROLLBAR': ('results',)}
    for also in arguments.also:
        name, _, exe = also.partition('=')
        exes[name] = pathlib.Path(exe).resolve()
    for exe in (build / 'application' / 'zelvor.exe', build / 'bench' / 'win32' / 'edit_and_scroll_bar.exe'):
        if not exe.is_file():
            sys.exit(f'{exe} is not built')

    display = xscreen.start_wine(build)
    try:
        env = xscreen.wine_environment(build, display)
        screen = xscreen.Screen(display)
        programs = list(exes)
        stills = {}
        for program in programs:  # the warm-up: each click's settled picture
            session = Session(screen, env, build, program, exes[program], peer_arguments.get(program, ()))
            stills[program] = [session.still()]
            for _ in range(arguments.clicks):
                session.click()
                time.sleep(0.6)
                stills[program].append(session.still())
                if not stills[program][-1].differs(stills[program][-2]):
                    raise RuntimeError(f'{program}: a click changed nothing on the screen')
            session.end()
        # Each click is watched where it changes the picture.
        boxes = {program: [None] + [after.changed_box(before) for before, after in zip(shots, shots[1:])]
                 for program, shots in stills.items()}
        times = {program: [] for program in programs}
        for number in range(arguments.sessions):
            shift = number % len(programs)
            for program in programs[shift:] + programs[:shift]:
                session = Session(screen, env, build, program, exes[program], peer_arguments.get(program, ()))
                if not stills[program][0].matches(screen.grab(session.window)[2]):
                    raise RuntimeError(f'{program}: the window does not start as in the warm-up')
                for click in range(1, arguments.clicks + 1):
                    time.sleep(0.6)
                    clicked = session.click()
                    try:
                        times[program].append(xscreen.wait_for_still(screen, session.window, stills[program][click],
                                                                     clicked, box=boxes[program][click]))
                    except RuntimeError as error:
                        raise RuntimeError(f'{program}, click {click}: {error}') from None
                session.end()

        print(f'click on the up arrow until the screen shows its outcome, {len(times[programs[0]])} clicks each, '
              f'Wine on Xvfb {display}; median [first quartile, third quartile] in ms')
        figures = {program: xscreen.spread(samples) for program, samples in times.items()}
        for program, (median, first, third) in figures.items():
            print(f'{program:19} {median:6.2f} [{first:6.2f}, {third:6.2f}]')
        for program in programs:
            if exes[program]:
                for peer in ('EDIT + SCROLLBAR', 'EDIT x5 + SCROLLBAR'):
                    goal = ' (goal x1.2 or less)' if peer == 'EDIT + SCROLLBAR' else ''
                    print(f'{program} against {peer}: x{figures[program][0] / figures[peer][0]:.3f}{goal}')
    finally:
        xscreen.stop_wine(build)


if __name__ == '__main__':
    main()
