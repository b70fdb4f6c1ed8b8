#!/usr/bin/python3
"""The program under a real window manager (openbox): a close request that the window manager
sends after the program has hidden the window (Enter then Alt+F4 at once) does not end it, and a
maximise it offers although the windows have no maximise button leaves the window whole and
working. (What else a window manager does to the windows, the contract suite checks under openbox.)

Usage: ZELVOR_WINDOW_MANAGER=openbox run-on-display window_manager.py PROGRAM
"""
import sys
import time

from Xlib import X, protocol

from xwindows import check, run_cases, wait_for

OK_BUTTON = (198, 318)  # the title window's OK, in its client area (forms/form1.cpp)
GREY = (192, 192, 192)


def on_screen(program, name):
    wait_for(f'the {name} window on screen', lambda: program.viewable(name) and not program.minimised(name))
    check(f'{name} on screen, not minimised', (program.viewable(name), program.minimised(name)), (True, False))


def enter_then_alt_f4_on_the_title(program):
    wait_for('the title window focused', lambda: program.focus() == 'title')
    program.key('Return')  # OK: the title goes, the calculator comes
    program.key('Alt_L', 'F4')  # the window manager's close, for the window that had the keyboard
    on_screen(program, 'calculator')
    program.settle()
    check('the program still runs', program.process.poll(), None)
    check('the windows on screen', program.shown(), ['calculator'])


def pixel(program, name, x, y):
    """The colour the screen shows at a point of a window's client area."""
    where = program.root.translate_coords(program.window(name), x, y)
    image = program.root.get_image(where.x, where.y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
    blue, green, red = image.data[0], image.data[1], image.data[2]
    return red, green, blue


def maximised_title_stays_whole_and_working(program):
    wait_for('the title window focused', lambda: program.focus() == 'title')
    atom = program.display.intern_atom
    # What openbox's maximise (its menu, a double click on the title bar) amounts to.
    message = protocol.event.ClientMessage(
        window=program.window('title'), client_type=atom('_NET_WM_STATE'),
        data=(32, [1, atom('_NET_WM_STATE_MAXIMIZED_VERT'), atom('_NET_WM_STATE_MAXIMIZED_HORZ'), 1, 0]))
    program.root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    program.display.flush()
    time.sleep(1.0)
    program.settle()
    geometry = program.window('title').get_geometry()
    # Whatever size it now has, all of it is the window's own grey, painted, to its far corner.
    for x, y in ((3, 3), (geometry.width - 3, geometry.height - 3), (geometry.width - 3, 3), (3, geometry.height - 3)):
        check(f'the title window painted at ({x}, {y}) of its {geometry.width}x{geometry.height}',
              pixel(program, 'title', x, y), GREY)
    program.click('title', *OK_BUTTON)
    on_screen(program, 'calculator')
    check('the windows on screen', program.shown(), ['calculator'])


CASES = [enter_then_alt_f4_on_the_title, maximised_title_stays_whole_and_working]


def main(path):
    return run_cases(path, CASES)


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
