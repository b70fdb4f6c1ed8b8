#!/usr/bin/python3
"""The program under a real window manager (openbox): a close request that the window manager
sends after the program has hidden the window (Enter then Alt+F4 at once) does not end it. (What
else a window manager does to the windows, the contract suite checks under openbox.)

Usage: ZELVOR_WINDOW_MANAGER=openbox run-on-display window_manager.py PROGRAM
"""
import sys

from xwindows import check, run_cases, wait_for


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


CASES = [enter_then_alt_f4_on_the_title]


def main(path):
    return run_cases(path, CASES)


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
