#!/usr/bin/python3
"""The program's windows as the X server stacks and focuses them, on a display with no window
manager to tidy up after it: a window shown again comes to the front with the keyboard, however
often it is shown, and a close request sent to a window the program has hidden does nothing.

Each case starts the program afresh, walks to a state through the buttons' accessible actions and
the close requests a window manager would send, then checks what is in front and where Enter goes.

Usage: window_order.py PROGRAM
"""
import sys

from xwindows import check, run_cases, wait_for


def in_front(program, name):
    """The window is on top of the stacking order and has the keyboard focus."""
    wait_for(f'the {name} window on top', lambda: program.top() == name)
    wait_for(f'the {name} window to have the keyboard', lambda: program.focus() == name)
    check(f'on top and focused', (program.top(), program.focus()), (name, name))


def hidden_after_settling(program, shown):
    program.settle()
    check('the program still runs', program.process.poll(), None)
    check('the windows on screen', program.shown(), shown)


def about_ok_about(program):
    program.press('About')
    in_front(program, 'disclaimer')
    program.key('Return')  # the disclaimer's OK
    in_front(program, 'title')
    program.press('About')
    in_front(program, 'disclaimer')
    program.key('Return')
    wait_for('the disclaimer to go', lambda: program.shown() == ['title'])
    in_front(program, 'title')


def quit_no_quit(program):
    program.key('Return')  # OK in the title
    in_front(program, 'calculator')
    program.set_room(10, 10, 10)
    for _ in range(2):
        program.press('Quit')
        in_front(program, 'question')
        program.key('Return')  # No
        wait_for('the question to go', lambda: program.shown() == ['calculator'])
        in_front(program, 'calculator')


def calculator_close_box_twice(program):
    program.key('Return')
    in_front(program, 'calculator')
    for _ in range(2):
        program.close_box('calculator')
        in_front(program, 'question')
        program.press('No')
        wait_for('the question to go', lambda: program.shown() == ['calculator'])
        in_front(program, 'calculator')


def close_requests_to_hidden_windows(program):
    # Each request goes where obeying it would change what is on screen.
    program.press('About')
    in_front(program, 'disclaimer')
    program.key('Return')
    wait_for('the disclaimer to go', lambda: program.shown() == ['title'])
    program.key('Return')
    in_front(program, 'calculator')
    program.close_box('disclaimer')  # its close box is its OK, which shows the title
    hidden_after_settling(program, ['calculator'])
    program.close_box('title')  # the title's close box ends the program
    hidden_after_settling(program, ['calculator'])

    program.set_room(10, 10, 10)
    program.press('Quit')
    in_front(program, 'question')
    program.press('No')
    wait_for('the question to go', lambda: program.shown() == ['calculator'])
    program.press('Back')
    in_front(program, 'title')
    program.close_box('question')  # its close box is its No, which shows the calculator
    hidden_after_settling(program, ['title'])
    program.close_box('calculator')  # its close box asks the question
    hidden_after_settling(program, ['title'])


CASES = [about_ok_about, quit_no_quit, calculator_close_box_twice, close_requests_to_hidden_windows]


def main(path):
    return run_cases(path, CASES, before=lambda program: in_front(program, 'title'))


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
