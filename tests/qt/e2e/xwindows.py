"""What the X server sees of the program: its top-level windows, their stacking order, the
keyboard focus, and the requests a window manager sends them. Shared by the real-display tests."""
import os
import subprocess
import time

from Xlib import X, XK, Xatom, display as xdisplay, protocol
from Xlib.ext import xtest

import pyatspi

# The client sizes of the four windows in pixels at 96 dpi: how the X side tells them apart, since
# three of them share a caption.
SIZES = {'title': (382, 353), 'disclaimer': (357, 349), 'calculator': (384, 384), 'question': (312, 121)}


def wait_for(what, find, timeout=10.0):
    deadline = time.monotonic() + timeout
    while True:
        try:
            found = find()
        except Exception:  # the trees change while windows come and go
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            break
        time.sleep(0.05)
    raise AssertionError(f'timed out waiting for {what}')


def chord(display, *names):
    """A key, or a chord, from the X server's keyboard (XTEST): the keys pressed in order, released
    in reverse. Returns how many key events it sent."""
    codes = [display.keysym_to_keycode(XK.string_to_keysym(name)) for name in names]
    for code in codes:
        xtest.fake_input(display, X.KeyPress, code)
    for code in reversed(codes):
        xtest.fake_input(display, X.KeyRelease, code)
    display.sync()
    return 2 * len(codes)


def check(what, got, expected):
    if got != expected:
        raise AssertionError(f'{what}: got {got!r}, expected {expected!r}')
    print(f'ok: {what} = {got!r}')


class Program:
    """The built program, started on the current display, seen through X and AT-SPI."""

    def __init__(self, path, environment=None, stderr=None):
        self.display = xdisplay.Display()
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.StructureNotifyMask)  # where pings are answered
        self.atoms = {name: self.display.intern_atom(name)
                      for name in ('_NET_WM_PID', 'WM_PROTOCOLS', 'WM_DELETE_WINDOW', '_NET_WM_PING', 'WM_STATE',
                                   'WM_CHANGE_STATE')}
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1', LC_ALL='C.UTF-8')
        for name, value in (environment or {}).items():  # None: unset
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        self.process = subprocess.Popen([path], env=env, stderr=stderr)
        self.pings = 0
        self._windows = {}
        self.window('title', timeout=20)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.display.close()

    # -- the X side

    def _ours(self, window):
        try:
            pid = window.get_full_property(self.atoms['_NET_WM_PID'], Xatom.CARDINAL)
        except Exception:
            return False
        return pid is not None and pid.value[0] == self.process.pid

    def _clients(self):
        """(stacking index among the root's children, client window) for each of the program's
        top-level windows, mapped or not; under a window manager the client sits inside a frame."""
        found = []
        for index, child in enumerate(self.root.query_tree().children):
            if self._ours(child):
                found.append((index, child))
                continue
            try:
                grandchildren = child.query_tree().children
            except Exception:
                continue
            found += [(index, grandchild) for grandchild in grandchildren if self._ours(grandchild)]
        return found

    def window(self, name, timeout=10.0):
        """The client window of one of the four windows, once it exists (mapped or not)."""
        def find():
            if name in self._windows:
                return self._windows[name]
            for _, client in self._clients():
                geometry = client.get_geometry()
                if (geometry.width, geometry.height) == SIZES[name]:
                    self._windows[name] = client
                    return client
            return None
        return wait_for(f'the {name} window', find, timeout)

    def viewable(self, name):
        return self.window(name).get_attributes().map_state == X.IsViewable

    def shown(self):
        """The names of the windows on screen, back to front."""
        ids = {window.id: name for name, window in self._windows.items()}
        for name in SIZES:
            if name not in self._windows:
                try:
                    self.window(name, timeout=0)
                except AssertionError:
                    continue
                ids[self._windows[name].id] = name
        stacked = sorted(self._clients(), key=lambda pair: pair[0])
        return [ids[client.id] for _, client in stacked
                if client.id in ids and client.get_attributes().map_state == X.IsViewable]

    def top(self):
        shown = self.shown()
        return shown[-1] if shown else None

    def focus(self):
        focused = self.display.get_input_focus().focus
        for name, window in self._windows.items():
            if isinstance(focused, type(window)) and focused.id == window.id:
                return name
        return None

    def send_protocol(self, name, protocol_atom, extra=0):
        message = protocol.event.ClientMessage(
            window=self.window(name), client_type=self.atoms['WM_PROTOCOLS'],
            data=(32, [self.atoms[protocol_atom], X.CurrentTime, extra, 0, 0]))
        self.window(name).send_event(message)
        self.display.flush()

    def close_box(self, name):
        """What a window manager sends when the user presses the window's close box."""
        self.send_protocol(name, 'WM_DELETE_WINDOW')

    def settle(self):
        """Returns once the program has handled every X event sent to it so far, and what those
        caused: it answers _NET_WM_PING in turn with its other events, and the second answer comes
        after the first round's consequences."""
        for _ in range(2):
            self.pings += 1
            token = 0x5A000000 + self.pings
            self.send_protocol('title', '_NET_WM_PING', token)
            deadline = time.monotonic() + 10
            while True:
                if self.process.poll() is not None:
                    return
                if time.monotonic() > deadline:
                    raise AssertionError('the program does not answer pings')
                if not self.display.pending_events():
                    time.sleep(0.01)
                    continue
                event = self.display.next_event()
                if (event.type == X.ClientMessage and event.client_type == self.atoms['WM_PROTOCOLS']
                        and event.data[1][0] == self.atoms['_NET_WM_PING'] and event.data[1][2] == token):
                    break

    def key(self, *names):
        """Types a key, or a chord: the keys pressed in order, released in reverse."""
        chord(self.display, *names)

    def click(self, name, x, y):
        """A click of the left mouse button at a point of a window's client area."""
        where = self.root.translate_coords(self.window(name), x, y)
        xtest.fake_input(self.display, X.MotionNotify, x=where.x, y=where.y)
        xtest.fake_input(self.display, X.ButtonPress, 1)
        xtest.fake_input(self.display, X.ButtonRelease, 1)
        self.display.sync()

    def minimise(self, name):
        """What a taskbar or a window manager's minimise button asks for (ICCCM IconicState)."""
        message = protocol.event.ClientMessage(window=self.window(name), client_type=self.atoms['WM_CHANGE_STATE'],
                                               data=(32, [3, 0, 0, 0, 0]))
        self.root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.display.flush()

    def minimised(self, name):
        state = self.window(name).get_full_property(self.atoms['WM_STATE'], self.atoms['WM_STATE'])
        return state is not None and state.value[0] == 3

    # -- the accessibility side, to press buttons and read boxes without caring where they are

    def application(self):
        def find():
            for application in pyatspi.Registry.getDesktop(0):
                if application is not None and application.get_process_id() == self.process.pid:
                    return application
            return None
        return wait_for('the program on the accessibility bus', find, 20)

    def accessible_window(self, button, without=None):
        """The showing window that holds a button of that name (and none named without)."""
        for candidate in self.application():
            if candidate is not None and candidate.getState().contains(pyatspi.STATE_SHOWING):
                if self.descendant(candidate, pyatspi.ROLE_PUSH_BUTTON, button) is None:
                    continue
                if without and self.descendant(candidate, pyatspi.ROLE_PUSH_BUTTON, without) is not None:
                    continue
                return candidate
        return None

    @staticmethod
    def descendant(root, role, name):
        return pyatspi.findDescendant(root, lambda node: node is not None and node.getRole() == role
                                      and node.name == name)

    def press(self, button, without=None):
        """Presses a button of a showing window through its accessible action; without tells two
        windows apart that both have a button of that name (the title and the disclaimer: OK)."""
        holder = wait_for(f'a window with {button}', lambda: self.accessible_window(button, without))
        target = self.descendant(holder, pyatspi.ROLE_PUSH_BUTTON, button)
        actions = target.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        actions.doAction(names.index('Press'))

    def set_room(self, width, length, height):
        calculator = wait_for('the calculator', lambda: self.accessible_window('Back'))
        for name, value in (('Width', width), ('Length', length), ('Height', height)):
            self.descendant(calculator, pyatspi.ROLE_SCROLL_BAR, name).queryValue().currentValue = value
        quit_button = self.descendant(calculator, pyatspi.ROLE_PUSH_BUTTON, 'Quit')
        wait_for('Quit enabled', lambda: quit_button.getState().contains(pyatspi.STATE_ENABLED))


def run_cases(path, cases, before=None):
    """Runs each case on a program of its own; before, if given, runs first on each. Prints the
    closing line and returns the exit status."""
    failed = 0
    for case in cases:
        print(f'-- {case.__name__}')
        program = Program(path)
        try:
            if before:
                before(program)
            case(program)
        except AssertionError as error:
            print(f'FAIL: {case.__name__}: {error}')
            failed += 1
        finally:
            program.close()
    print(f'{len(cases) - failed} passed, {failed} failed')
    return 1 if failed else 0
