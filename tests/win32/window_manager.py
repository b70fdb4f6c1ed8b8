#!/usr/bin/python3
"""The Windows program under a window manager that frames its windows (openbox, with Wine's windows
left to it as on a desktop): a maximise it offers whatever the window says is refused, and leaves
the window whole, at its place and working, as X and Windows both see it. The maximise comes the
ways openbox takes it: a _NET_WM_STATE request to the root window, as a taskbar or a pager sends
it, and a double click on the title bar. The disclaimer and the quit question, once shown, are the
window manager's active window and have their title bar drawn as active, not their owner. A
question the program has hidden stays hidden when its owner is minimised and restored.

Usage: window_manager.py RUN... PROGRAM
       RUN is the Wine runner with a state of its own and --window-manager; PROGRAM is
       window_manager_program.exe, which says what Windows makes of the windows.
"""
import select
import subprocess
import sys
import time

from Xlib import X, display as xdisplay, protocol
from Xlib.ext import xtest

TITLE = 'ZELVOR 1.0'
failures = []


def check(what, got, expected):
    if got != expected:
        failures.append(what)
        print(f'FAIL: {what}: got {got!r}, expected {expected!r}')
    else:
        print(f'ok: {what} = {got!r}')


class Program:
    def __init__(self, run, program):
        self.process = subprocess.Popen(run + [program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def ask(self, command):
        self.process.stdin.write(command + '\n')
        self.process.stdin.flush()
        return self.process.stdout.readline().split()

    def windows(self):
        """{name: (visible, maximised, frame, client)} as Windows has them, rectangles as
        (left, top, width, height)."""
        self.process.stdin.write('windows\n')
        self.process.stdin.flush()
        found = {}
        for line in iter(self.process.stdout.readline, ''):
            words = line.split()
            if words == ['end']:
                return found
            numbers = [int(w) for w in words[1:]]
            rect = lambda l, t, r, b: (l, t, r - l, b - t)
            found[words[0]] = (bool(numbers[0]), bool(numbers[1]), rect(*numbers[2:6]), rect(*numbers[6:10]))
        raise RuntimeError('the program ended')

    def end(self):
        try:
            self.process.stdin.write('quit\n')
            self.process.stdin.flush()
            self.process.wait(timeout=10)
        except Exception:
            self.process.kill()
            self.process.wait()


class Screen:
    def __init__(self, name):
        self.display = xdisplay.Display(name)
        self.root = self.display.screen().root
        self.atom = self.display.intern_atom

    def title_window(self, timeout=30):
        """The mapped client window of the title, once there is one."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for window in self._clients(self.root):
                if window.get_attributes().map_state == X.IsViewable and self.name(window) == TITLE:
                    return window
            time.sleep(0.05)
        raise RuntimeError('no title window on the display')

    def client_window(self, title, other_than, timeout=10):
        """A mapped client window of that title other than the given one, once there is one."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for window in self._clients(self.root):
                if (window.id != other_than.id and self.name(window) == title
                        and window.get_attributes().map_state == X.IsViewable):
                    return window
            time.sleep(0.05)
        raise RuntimeError(f'no other window "{title}" on the display')

    def _clients(self, window):
        for child in window.query_tree().children:
            if child.get_full_property(self.atom('WM_STATE'), X.AnyPropertyType) is not None:
                yield child
            else:
                yield from self._clients(child)

    def name(self, window):
        name = window.get_full_property(self.atom('_NET_WM_NAME'), X.AnyPropertyType)
        return name.value.decode() if name else None

    def geometry(self, window):
        """(left, top, width, height) on the screen."""
        at = window.translate_coords(self.root, 0, 0)
        size = window.get_geometry()
        return -at.x, -at.y, size.width, size.height

    def states(self, window):
        states = window.get_full_property(self.atom('_NET_WM_STATE'), X.AnyPropertyType)
        return sorted(self.display.get_atom_name(atom) for atom in (states.value if states else []))

    def frame_extents(self, window):
        return list(window.get_full_property(self.atom('_NET_FRAME_EXTENTS'), X.AnyPropertyType).value)

    def request_maximise(self, window):
        event = protocol.event.ClientMessage(
            window=window, client_type=self.atom('_NET_WM_STATE'),
            data=(32, [1, self.atom('_NET_WM_STATE_MAXIMIZED_VERT'), self.atom('_NET_WM_STATE_MAXIMIZED_HORZ'), 1, 0]))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.display.sync()

    def click(self, x, y, times=1):
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        self.display.sync()
        time.sleep(0.2)
        for _ in range(times):
            xtest.fake_input(self.display, X.ButtonPress, 1)
            xtest.fake_input(self.display, X.ButtonRelease, 1)
            self.display.sync()
            time.sleep(0.05)

    def iconify(self, window):
        """Minimise the window as a taskbar or the title bar's button asks for it (ICCCM's
        WM_CHANGE_STATE to IconicState)."""
        event = protocol.event.ClientMessage(
            window=window, client_type=self.atom('WM_CHANGE_STATE'), data=(32, [3, 0, 0, 0, 0]))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.display.sync()

    def activate(self, window):
        """Make the window active as a taskbar does when its button is clicked: restored if it was
        minimised, and in front."""
        event = protocol.event.ClientMessage(
            window=window, client_type=self.atom('_NET_ACTIVE_WINDOW'), data=(32, [2, X.CurrentTime, 0, 0, 0]))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.display.sync()

    def viewable(self, window):
        return window.get_attributes().map_state == X.IsViewable

    def active_window(self):
        active = self.root.get_full_property(self.atom('_NET_ACTIVE_WINDOW'), X.AnyPropertyType)
        return active.value[0] if active and len(active.value) else 0

    def wait_active(self, window, timeout=10):
        """Whether the window manager makes the window its active one, as its changes of
        _NET_ACTIVE_WINDOW on the root window say, within the timeout."""
        self.root.change_attributes(event_mask=X.PropertyChangeMask)
        self.display.sync()
        deadline = time.monotonic() + timeout
        while self.active_window() != window.id:
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            if not self.display.pending_events():
                select.select([self.display.fileno()], [], [], left)
            while self.display.pending_events():
                self.display.next_event()
        return True

    def caption_colour(self, window):
        """The colour of the title bar the window manager draws for the window, left of its text."""
        left, top, _, _ = self.geometry(window)
        title = self.frame_extents(window)[2]
        pixel = self.root.get_image(left + 30, top - title // 2, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
        return tuple(pixel[2::-1])

    def watch(self, window):
        window.change_attributes(event_mask=X.StructureNotifyMask | X.PropertyChangeMask)
        self.display.sync()
        while self.display.pending_events():
            self.display.next_event()

    def sizes_seen(self, window, seconds):
        """The sizes the window took, as configure events said, over the next seconds."""
        sizes = []
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while self.display.pending_events():
                event = self.display.next_event()
                if event.type == X.ConfigureNotify and event.window == window:
                    sizes.append((event.width, event.height))
            time.sleep(0.01)
        return sizes


def click(screen, program, window, control):
    left, top, right, bottom = (int(word) for word in program.ask(f'control {window} {control}'))
    screen.click((left + right) // 2, (top + bottom) // 2)


def wait_for(program, shown, timeout=10):
    """Windows' view of the windows once shown(view) holds, or the last one."""
    deadline = time.monotonic() + timeout
    windows = program.windows()
    while not shown(windows) and time.monotonic() < deadline:
        time.sleep(0.05)
        windows = program.windows()
    return windows


def dialog_is_active(screen, owner, name, what, active_caption):
    """The window in front of owner that Windows calls name is the one the window manager has
    active, and its title bar is drawn in the colour the owner's had while it was active. (The
    owner's own title bar is mostly behind the dialog: the active window says it is inactive.)"""
    dialog = screen.client_window(screen_title(name), other_than=owner)
    check(f"{what}: the window manager's active window", screen.wait_active(dialog), True)
    deadline = time.monotonic() + 10
    colour = screen.caption_colour(dialog)
    while colour != active_caption and time.monotonic() < deadline:
        time.sleep(0.05)
        colour = screen.caption_colour(dialog)
    check(f'{what}: its title bar drawn as an active one', colour, active_caption)


def screen_title(name):
    return 'Exiting...' if name == 'Form4' else TITLE


def settle(screen, program, window, seconds=3.0):
    """Until X and Windows both keep the window still: its geometry as X has it, and Windows' view."""
    deadline = time.monotonic() + seconds
    last = None
    while time.monotonic() < deadline:
        now = (screen.geometry(window), program.windows().get('Form1'), tuple(screen.states(window)))
        if now == last:
            return now
        last = now
        time.sleep(0.3)
    return last


def whole_at_its_place(screen, program, window, placed, how):
    geometry, form1, states = settle(screen, program, window)
    check(f'{how}: the X window keeps its place and size', geometry, placed)
    check(f'{how}: the window manager holds no maximised state', [s for s in states if 'MAXIMIZED' in s], [])
    visible, maximised, _, client = form1
    check(f"{how}: Windows' window is visible, not maximised", (visible, maximised), (True, False))
    check(f"{how}: Windows' client area is the X window", client, geometry)


def start(arguments):
    """The display and the program (the last of the arguments), run by the Wine runner before it."""
    run, program_path = arguments[:-1], arguments[-1]
    display = subprocess.run(run + ['--display'], check=True, capture_output=True, text=True).stdout.strip()
    return Screen(display), Program(run, program_path)


def main(arguments):
    screen, program = start(arguments)
    try:
        window = screen.title_window()
        time.sleep(0.5)
        placed, form1, _ = settle(screen, program, window)
        check("before: Windows' client area is the X window", form1[3], placed)

        for how in ('a _NET_WM_STATE request', 'a double click on the title bar'):
            screen.watch(window)
            if how.startswith('a _NET'):
                screen.request_maximise(window)
            else:
                top = screen.frame_extents(window)[2]
                screen.click(placed[0] + placed[2] // 2, placed[1] - top // 2, times=2)
            sizes = screen.sizes_seen(window, 1.5)
            # Else the test would prove nothing: the window manager did maximise the window.
            check(f'{how}: the window manager maximised the window at first',
                  any(width > placed[2] * 2 for width, _ in sizes), True)
            whole_at_its_place(screen, program, window, placed, how)

        check('the title is active', screen.wait_active(window), True)
        active_caption = screen.caption_colour(window)

        # Still working: About shows the disclaimer, active in front of its owner; its OK closes it.
        click(screen, program, 'Form1', 'Command1')
        dialog_is_active(screen, window, 'Form2', 'the disclaimer', active_caption)
        click(screen, program, 'Form2', 'Command1')
        check('OK in the disclaimer: the title is active again', screen.wait_active(window), True)
        # OK brings the calculator.
        click(screen, program, 'Form1', 'Command2')
        windows = wait_for(program, lambda windows: windows.get('Form3', (False,))[0])
        check('a click on OK: the calculator is shown, the title hidden',
              (windows.get('Form3', (False,))[0], windows.get('Form1', (True,))[0]), (True, False))
        calculator = screen.client_window('ZELVOR 1.0', other_than=window)
        check('the calculator is active', screen.wait_active(calculator), True)
        # A room, so that Quit can be pressed: one step up on each bar's up arrow.
        for bar in ('VScroll1', 'VScroll2', 'VScroll3'):
            left, top, right, _ = (int(word) for word in program.ask(f'control Form3 {bar}'))
            screen.click((left + right) // 2, top + 4)
        wait_for(program, lambda _: program.ask('enabled Form3 Command2') == ['1'])
        click(screen, program, 'Form3', 'Command2')
        dialog_is_active(screen, calculator, 'Form4', 'the quit question', active_caption)

        # A window the program has hidden stays hidden, whatever the window manager does to its
        # owner: the question minimised and its owner activated brings both back; No hides the
        # question; the calculator minimised and restored comes back alone.
        question = screen.client_window('Exiting...', other_than=calculator)
        screen.iconify(question)
        # The window manager minimises the question's owner with it.
        windows = wait_for(program, lambda windows: windows['Form3'][2][0] == -32000)
        check('the question minimised: Windows has the calculator as an icon', windows['Form3'][2][0], -32000)
        screen.activate(calculator)
        check('the question minimised, the calculator activated: the question is active again',
              screen.wait_active(question), True)
        click(screen, program, 'Form4', 'Command1')  # No
        windows = wait_for(program, lambda windows: not windows.get('Form4', (True,))[0])
        check('No: the calculator is active', screen.wait_active(calculator), True)
        before = windows['Form3'][2]
        screen.iconify(calculator)
        # Windows' minimising, not only the display's: a window restored before Windows has heard
        # that it was minimised is not restored in Windows' eyes.
        windows = wait_for(program, lambda windows: windows['Form3'][2][0] == -32000 and not screen.viewable(calculator))
        check('the calculator minimised: Windows has it as an icon', windows['Form3'][2][0], -32000)
        check('the calculator minimised: not on the screen', screen.viewable(calculator), False)
        screen.activate(calculator)
        check('the calculator restored: it is active', screen.wait_active(calculator), True)
        # Windows brings back a minimised window's owned windows as it restores it.
        windows = wait_for(program, lambda windows: windows['Form3'][2] == before)
        check("the calculator restored: Windows' window back at its place", windows['Form3'][2], before)
        # And what the display had sent before a click on the width's up arrow has reached the
        # program by the time the step has.
        width = program.ask('value Form3 VScroll1')
        left, top, right, _ = (int(word) for word in program.ask('control Form3 VScroll1'))
        screen.click((left + right) // 2, top + 4)
        windows = wait_for(program, lambda _: program.ask('value Form3 VScroll1') != width)
        check('the calculator restored: a click on the width steps it', program.ask('value Form3 VScroll1') != width, True)
        check('the calculator restored: Windows has the question hidden', windows.get('Form4', (True,))[0], False)
        check('the calculator restored: the question is not on the screen', screen.viewable(question), False)
    finally:
        program.end()
    if failures:
        print(f'{len(failures)} checks failed')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
