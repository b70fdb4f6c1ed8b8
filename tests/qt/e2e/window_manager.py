#!/usr/bin/python3
"""The program under a real window manager (openbox): a window the program shows comes back from
the minimised state, and a close request that arrives after the program has hidden the window
(Enter then Alt+F4 at once) does not end it.

Usage: window_manager.py PROGRAM
"""
import os
import subprocess
import sys
import tempfile

from xwindows import SIZES, check, run_cases, wait_for


def on_screen(program, name):
    wait_for(f'the {name} window on screen', lambda: program.viewable(name) and not program.minimised(name))
    check(f'{name} on screen, not minimised', (program.viewable(name), program.minimised(name)), (True, False))


def minimise(program, name):
    program.minimise(name)
    wait_for(f'the {name} window minimised', lambda: program.minimised(name) and not program.viewable(name))


def to_the_question(program):
    """From the title window to the question over a calculator with a room."""
    program.press('OK', without='Back')
    on_screen(program, 'calculator')
    program.set_room(10, 10, 10)
    program.press('Quit')
    on_screen(program, 'question')


def title_minimised_behind_the_disclaimer(program):
    program.press('About')
    on_screen(program, 'disclaimer')
    minimise(program, 'title')
    program.press('OK', without='About')
    on_screen(program, 'title')


def calculator_minimised_behind_the_question(program):
    to_the_question(program)
    minimise(program, 'calculator')
    program.press('No')
    on_screen(program, 'calculator')


def question_minimised_then_the_calculators_close_box(program):
    to_the_question(program)
    minimise(program, 'question')
    program.close_box('calculator')
    on_screen(program, 'question')


def disclaimer_minimised_then_the_titles_close_box(program):
    program.press('About')
    on_screen(program, 'disclaimer')
    minimise(program, 'disclaimer')
    program.close_box('title')
    on_screen(program, 'disclaimer')
    check('the program still runs', program.process.poll(), None)


def enter_then_alt_f4_on_the_title(program):
    wait_for('the title window focused', lambda: program.focus() == 'title')
    program.key('Return')  # OK: the title goes, the calculator comes
    program.key('Alt_L', 'F4')  # the window manager's close, for the window that had the keyboard
    on_screen(program, 'calculator')
    program.settle()
    check('the program still runs', program.process.poll(), None)
    check('the windows on screen', program.shown(), ['calculator'])


def stays_in_front(program, front, behind):
    """A click into the window behind, beside the one in front (both are centred, the one behind
    is the larger), leaves the one in front above it."""
    on_screen(program, front)
    program.click(behind, 4, 100)
    program.settle()
    check(f'{front} still in front of {behind}', program.shown()[-2:], [behind, front])


def disclaimer_stays_in_front_of_the_title(program):
    program.press('About')
    stays_in_front(program, 'disclaimer', 'title')


def question_stays_in_front_of_the_calculator(program):
    to_the_question(program)
    stays_in_front(program, 'question', 'calculator')


def centred_with_its_frame(program, name):
    """The window manager's frame around the window sits in the middle of the screen (openbox
    reserves no part of it), to the pixel."""
    on_screen(program, name)
    client = program.window(name)
    frame = client
    for child in program.root.query_tree().children:
        try:
            if any(grandchild.id == client.id for grandchild in child.query_tree().children):
                frame = child
        except Exception:
            continue
    program.settle()
    geometry = frame.get_geometry()
    screen = program.root.get_geometry()
    framed = (geometry.width, geometry.height) != SIZES[name]
    left_over = (screen.width - geometry.width - 2 * geometry.x, screen.height - geometry.height - 2 * geometry.y)
    check(f'{name} framed and centred (twice the margin left over, left and top against right and bottom)',
          (framed, all(abs(margin) <= 1 for margin in left_over)), (True, True))


def every_window_centred_when_first_shown(program):
    centred_with_its_frame(program, 'title')
    program.press('About')
    centred_with_its_frame(program, 'disclaimer')
    program.press('OK', without='About')
    wait_for('the title window focused', lambda: program.focus() == 'title')
    program.key('Return')
    centred_with_its_frame(program, 'calculator')
    program.set_room(10, 10, 10)
    program.press('Quit')
    centred_with_its_frame(program, 'question')


CASES = [title_minimised_behind_the_disclaimer, calculator_minimised_behind_the_question,
         question_minimised_then_the_calculators_close_box, disclaimer_minimised_then_the_titles_close_box,
         enter_then_alt_f4_on_the_title, every_window_centred_when_first_shown,
         disclaimer_stays_in_front_of_the_title, question_stays_in_front_of_the_calculator]


def main(path):
    with tempfile.TemporaryDirectory() as home:
        window_manager = subprocess.Popen(['openbox', '--sm-disable'], env=dict(os.environ, HOME=home),
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            return run_cases(path, CASES)
        finally:
            window_manager.terminate()
            window_manager.wait()


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
