#!/usr/bin/python3
"""Drives the program from outside through AT-SPI, as a screen reader would.

Finds the title window by its caption, presses OK, sets the room through the bars' accessible
values in metres and Increase actions, reads the result boxes and their units and tries to change
them as a reader could, then Quit, No, Quit, Yes, and checks that the program has ended with status 0. Then
once more from the start: Quit in the title window, status 0.

Usage: atspi_flow.py PROGRAM
"""
import functools
import os
import subprocess
import sys

import pyatspi

import xwindows
from xwindows import check

# The accessibility bus can be slow to show a new program: a longer patience than for X.
wait_for = functools.partial(xwindows.wait_for, timeout=20.0)


def application_of(process):
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is not None and application.get_process_id() == process.pid:
            return application
    return None


def window(application, caption):
    for child in application:
        if child is not None and child.name == caption and child.getState().contains(pyatspi.STATE_SHOWING):
            return child
    return None


UNITS = {'Width': 'metres', 'Length': 'metres', 'Height': 'metres', 'Volume': 'cubic metres',
         'Quantity of CO2 required': 'kilograms', '45 kg cylinders required': 'units',
         'Total quantity of CO2 required': 'kilograms'}


def descendant(root, role, name):
    return pyatspi.findDescendant(root, lambda node: node is not None and node.getRole() == role and node.name == name)


def press(button):
    actions = button.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    assert 'Press' in names, f'{button.name}: actions {names}'
    actions.doAction(names.index('Press'))


def text_of(box):
    return box.queryText().getText(0, -1)


def main(program):
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1', LC_ALL='C.UTF-8')
    process = subprocess.Popen([program], env=environment)
    try:
        application = wait_for('the program on the accessibility bus', lambda: application_of(process))
        title = wait_for('the title window', lambda: window(application, 'ZELVOR 1.0'))
        ok = wait_for('OK in the title window', lambda: descendant(title, pyatspi.ROLE_PUSH_BUTTON, 'OK'))
        wait_for('the title window to be the only one', lambda: descendant(title, pyatspi.ROLE_PUSH_BUTTON, 'About'))
        press(ok)

        def calculator_bar(name):
            for candidate in application:
                if candidate is not None and candidate.getState().contains(pyatspi.STATE_SHOWING):
                    bar = descendant(candidate, pyatspi.ROLE_SPIN_BUTTON, name)
                    if bar is not None:
                        return candidate, bar
            return None

        # The bars are spin buttons in metres, their unit in their names.
        calculator, width = wait_for('the calculator', lambda: calculator_bar('Width, metres'))
        length = descendant(calculator, pyatspi.ROLE_SPIN_BUTTON, 'Length, metres')
        height = descendant(calculator, pyatspi.ROLE_SPIN_BUTTON, 'Height, metres')
        boxes = {name: descendant(calculator, pyatspi.ROLE_TEXT, name)
                 for name in ('Width', 'Length', 'Height', 'Volume', 'Quantity of CO2 required',
                              '45 kg cylinders required', 'Total quantity of CO2 required')}
        assert all(boxes.values()), {name: box for name, box in boxes.items() if box is None}
        quit_button = descendant(calculator, pyatspi.ROLE_PUSH_BUTTON, 'Quit')
        check('Quit enabled with an empty room', quit_button.getState().contains(pyatspi.STATE_ENABLED), False)

        width.queryValue().currentValue = 6.6
        length.queryValue().currentValue = 3.2
        actions = length.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        assert 'Increase' in names, f'scroll bar actions: {names}'
        actions.doAction(names.index('Increase'))
        height.queryValue().currentValue = 3.3
        check('length read back by the screen reader', round(length.queryValue().currentValue, 6), 3.3)
        check('the length\'s step', round(length.queryValue().minimumIncrement, 6), 0.1)
        check('the length\'s range', (length.queryValue().minimumValue, length.queryValue().maximumValue), (0.0, 100.0))
        wait_for('the volume', lambda: text_of(boxes['Volume']) == '71.874')
        for name, expected in (('Width', '6.6'), ('Length', '3.3'), ('Height', '3.3'), ('Volume', '71.874'),
                               ('Quantity of CO2 required', '114.9984'), ('45 kg cylinders required', '3'),
                               ('Total quantity of CO2 required', '135')):
            check(name, text_of(boxes[name]), expected)
        check('Quit enabled with a volume', quit_button.getState().contains(pyatspi.STATE_ENABLED), True)

        # A screen reader may read and select a result, never change it.
        for name, box in boxes.items():
            before = text_of(box)
            states = box.getState()
            check(f'{name}: read-only', states.contains(pyatspi.STATE_READ_ONLY), True)
            check(f'{name}: editable', states.contains(pyatspi.STATE_EDITABLE), False)
            check(f'{name}: its unit', box.description, UNITS[name])
            try:
                editable = box.queryEditableText()
            except NotImplementedError:
                editable = None
            if editable is not None:
                check(f'{name}: setTextContents accepted', bool(editable.setTextContents('999')), False)
                check(f'{name}: insertText accepted', bool(editable.insertText(0, '9', 1)), False)
                check(f'{name}: deleteText accepted', bool(editable.deleteText(0, 1)), False)
            check(f'{name}: text after the attempts', text_of(box), before)
            text = box.queryText()
            text.setSelection(0, 0, 1) if text.getNSelections() else text.addSelection(0, 1)
            check(f'{name}: selected by the reader', text.getSelection(0), (0, 1))
            text.removeSelection(0)

        press(quit_button)
        question = wait_for('the question', lambda: window(application, 'Exiting...'))
        press(descendant(question, pyatspi.ROLE_PUSH_BUTTON, 'No'))
        wait_for('the question to go', lambda: window(application, 'Exiting...') is None)
        check('the room after No', text_of(boxes['Total quantity of CO2 required']), '135')
        wait_for('Quit usable again', lambda: quit_button.getState().contains(pyatspi.STATE_ENABLED))

        press(quit_button)
        question = wait_for('the question again', lambda: window(application, 'Exiting...'))
        press(descendant(question, pyatspi.ROLE_PUSH_BUTTON, 'Yes'))
        status = process.wait(timeout=20)
        check('exit status', status, 0)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def quit_in_the_title(program):
    """Quit in the title window ends the program at once, with status 0."""
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1', LC_ALL='C.UTF-8')
    process = subprocess.Popen([program], env=environment)
    try:
        application = wait_for('the program on the accessibility bus', lambda: application_of(process))
        title = wait_for('the title window', lambda: window(application, 'ZELVOR 1.0'))
        press(wait_for('Quit in the title window', lambda: descendant(title, pyatspi.ROLE_PUSH_BUTTON, 'Quit')))
        check('exit status after Quit in the title', process.wait(timeout=20), 0)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


if __name__ == '__main__':
    main(*sys.argv[1:])
    quit_in_the_title(*sys.argv[1:])
    print('2 passed, 0 failed')
