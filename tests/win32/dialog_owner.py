#!/usr/bin/python3
"""The Windows program's dialogs as a desktop sees them, under a window manager that frames Wine's
windows (openbox): the disclaimer and the question are transient for the window they stand in front
of and skip the taskbar, which is what Wine makes of a window's owner. A dialog without an owner
would have a taskbar button of its own and stay on the screen when its window is minimised.

Usage: dialog_owner.py RUN... PROGRAM
       RUN is the Wine runner with a state of its own and --window-manager; PROGRAM is
       window_manager_program.exe, which says what Windows makes of the windows.
"""
import sys
import time

from Xlib import X, protocol

import window_manager
from window_manager import check


def x_window(screen, program, name, timeout=10):
    """The X window of the program's window of that name, once it is on the screen: the one whose
    place is the Windows window's client area."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        visible, _, _, client = program.windows().get(name, (False, False, None, None))
        if visible:
            for window in screen._clients(screen.root):
                if window.get_attributes().map_state == X.IsViewable and screen.geometry(window) == client:
                    return window
        time.sleep(0.1)
    raise RuntimeError(f'{name} is not on the display')


def click_button(screen, program, window, button):
    left, top, right, bottom = (int(word) for word in program.ask(f'control {window} {button}'))
    screen.click((left + right) // 2, (top + bottom) // 2)


def close_box(screen, window):
    """What the window manager sends when the window's close box is clicked."""
    event = protocol.event.ClientMessage(
        window=window, client_type=screen.atom('WM_PROTOCOLS'),
        data=(32, [screen.atom('WM_DELETE_WINDOW'), X.CurrentTime, 0, 0, 0]))
    window.send_event(event)
    screen.display.sync()


def check_owned(screen, dialog, owner, what):
    transient = dialog.get_full_property(screen.atom('WM_TRANSIENT_FOR'), X.AnyPropertyType)
    check(f'{what}: transient for its window', list(transient.value) if transient else [], [owner.id])
    check(f'{what}: no taskbar button of its own', '_NET_WM_STATE_SKIP_TASKBAR' in screen.states(dialog), True)


def main(arguments):
    screen, program = window_manager.start(arguments)
    try:
        screen.title_window()
        title = x_window(screen, program, 'Form1')
        click_button(screen, program, 'Form1', 'Command1')  # About
        check_owned(screen, x_window(screen, program, 'Form2'), title, 'the disclaimer')
        click_button(screen, program, 'Form2', 'Command1')  # its OK
        click_button(screen, program, 'Form1', 'Command2')  # OK: the calculator
        calculator = x_window(screen, program, 'Form3')
        close_box(screen, calculator)  # asks whether to quit
        check_owned(screen, x_window(screen, program, 'Form4'), calculator, 'the question')
    finally:
        program.end()
    if window_manager.failures:
        print(f'{len(window_manager.failures)} checks failed')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
