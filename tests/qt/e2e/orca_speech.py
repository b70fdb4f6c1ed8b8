#!/usr/bin/python3
"""What a screen-reader user hears: the built program driven by real keys on Xvfb with Debian's Orca
listening, and what Orca says checked against a table of expected utterances.

One walk through all four windows, as a blind user would go: the title window on start, its title
bar read, Tab through its buttons, About (the disclaimer opens) and back, OK to the calculator, Tab
through every control, the room 12.3 x 4.5 x 2.7 m set with Up on the bars, Tab through every
control again, Ctrl+C (the record copied), Up and Down, where-am-I, a typed value and Ctrl+C again
on a bar, flat review of each window, Quit (the question opens), No, Quit and Yes. Each step's
utterances are kept under the step's name and printed as the transcript; then every row of
EXPECTED is checked against the step it names.

Rows tagged with one of the OPEN faults describe what Orca should say once that fault is mended;
they are expected to fail today, and one that passes fails the test, so that the row is switched
on (its fault taken out of OPEN) with the change that mends it. ZELVOR_ORCA_OPEN=1,3 overrides the
set (ZELVOR_ORCA_OPEN= for none); ZELVOR_ORCA_TRANSCRIPT=FILE also writes the transcript to FILE.

Usage: orca_speech.py PROGRAM   (under tests/e2e/run-on-display --private-home)
"""
import dataclasses
import os
import re
import shutil
import subprocess
import sys
import tempfile

from screen_reader import ScreenReader
from xwindows import Program

# The faults a screen-reader user meets today, by number:
# 1 the bars speak raw positions (123, "12 percent") instead of metres;
# 2 a box's text attributes report an empty run, so Orca drops the box's last character;
# 3 windows are fillers: no title bar to read, no dialog read when it opens;
# 4 the small "2" and "3" labels are read as words of their own;
# 5 no box says its unit;
# 6 a box says "selected" when tabbed to and "Text unselected" when left;
# 7 after No the focus is on the Width box, not on Quit;
# 8 a value typed on a bar is not taken.
# All are mended; OPEN holds the faults whose rows are expected to fail, none now.
OPEN = set()

TITLE_BAR = ('Insert', 'KP_Enter')  # Orca+KP_Enter, the desktop layout's "read title bar"
WHERE_AM_I = ('KP_Enter',)
# Keys Orca keeps for itself in the desktop layout (flat review: KP_Add twice, KP_Subtract to leave).
ORCA_KEYS = {'Insert', 'KP_Enter', 'KP_Add', 'KP_Subtract'}

# The room of the walk: 12.3 x 4.5 x 2.7 m, positions 123, 45 and 27.
ROOM = (('Width', 123, '12.3'), ('Length', 45, '4.5'), ('Height', 27, '2.7'))
RESULTS = (('Volume', '149.445'), ('Quantity of CO2 required', '198.7619'), ('45 kg cylinders required', '5'),
           ('Total quantity of CO2 required', '225'))
BOX_UNITS = {'Width': 'metres', 'Length': 'metres', 'Height': 'metres', 'Volume': 'cubic metres',
             'Quantity of CO2 required': 'kilograms|kg', '45 kg cylinders required': 'units',
             'Total quantity of CO2 required': 'kilograms|kg'}


# -- what was heard, and the checks on it

def words(utterances):
    return ' | '.join(utterances)


def _word(pattern):
    """The pattern as whole words: "2" is not found in "225", "2.7" or "CO2", "12." not in "12.3"."""
    return rf'(?<![\w.])(?:{pattern})(?!\w|\.\w)'


def says(*patterns):
    """Every pattern (a regular expression, matched as whole words) is somewhere in what was heard."""
    def check(utterances):
        heard = words(utterances)
        return all(re.search(_word(pattern), heard) for pattern in patterns)
    check.__doc__ = 'says ' + ', '.join(repr(p) for p in patterns)
    return check


def never(*patterns):
    """No pattern is anywhere in what was heard."""
    def check(utterances):
        heard = words(utterances)
        return not any(re.search(_word(pattern), heard) for pattern in patterns)
    check.__doc__ = 'never says ' + ', '.join(repr(p) for p in patterns)
    return check


def all_of(*checks):
    def check(utterances):
        return all(one(utterances) for one in checks)
    check.__doc__ = '; '.join(one.__doc__ for one in checks)
    return check


def after(name, check):
    """The check holds for what is said after the utterance that names the control: its value and
    what follows, not what the previous control said on leaving."""
    def after_name(utterances):
        for index, utterance in enumerate(utterances):
            if utterance.startswith(name):
                rest = [utterance[len(name):]] + utterances[index + 1:]
                return check(rest)
        return False
    after_name.__doc__ = f'after "{name}": {check.__doc__}'
    return after_name


def no_lone_digit():
    """No "2" or "3" spoken as a word of its own: the small labels are part of the text beside them."""
    check = never('2', '3', 'CO 2', 'm 3')
    check.__doc__ = 'no lone "2" or "3"'
    return check


@dataclasses.dataclass
class Expect:
    step: str
    fault: int  # 0: holds today
    what: str
    check: object


def whole(value):
    """The value, and not the value short of its last character (as "22" for "225")."""
    if len(value) == 1:
        return says(re.escape(value))
    return all_of(says(re.escape(value)), never(re.escape(value[:-1])))


def box_on_tab(step, name, value, after_box=False):
    """What a box says when tabbed to: its name, its whole value and its unit, and no selection
    chatter."""
    rows = [
        Expect(step, 0, f'the {name} box by name and role', says(re.escape(name), 'read only text')),
        Expect(step, 2, f'the {name} box says its whole value {value}', after(name, whole(value))),
        Expect(step, 5, f'the {name} box says its unit', says(f'({BOX_UNITS[name]})')),
        Expect(step, 6, f'no selection chatter on entering the {name} box', never('selected')),
    ]
    if after_box:
        rows.append(Expect(step, 6, f'no "Text unselected" on leaving the box before {name}', never('unselected')))
    return rows


def in_metres(metres):
    """A bar's value as a reader says it: with the one decimal of its 0.1 steps ("0.0", "12.3")."""
    return f'{float(metres):.1f}'


def bar_on_tab(step, name, metres):
    """What a bar says when tabbed to: a spin control, its name and unit, its value in metres; not a
    scroll bar, not its position in tenths, not a percentage."""
    position = str(round(float(metres) * 10))
    raw = [position] if position != metres else []
    return [
        Expect(step, 0, f'the {name} bar by name', says(re.escape(name))),
        Expect(step, 1, f'the {name} bar as a spin control, in metres',
               all_of(says('spin button|slider'), says(re.escape(in_metres(metres))), says('metres'),
                      never('scroll bar', 'percent', *raw))),
    ]


def calculator_tab_rows(prefix, room, results, quit_enabled):
    """One Tab round through the calculator, from the Width box: the rows of each step."""
    width, length, height = room
    steps = [
        ('Width bar', bar_on_tab, ('Width', width)),
        ('Length box', box_on_tab, ('Length', length)),
        ('Height box', box_on_tab, ('Height', height)),
        ('Length bar', bar_on_tab, ('Length', length)),
        ('Height bar', bar_on_tab, ('Height', height)),
    ]
    steps += [(f'{name} box', box_on_tab, (name, value)) for name, value in results]
    rows = []
    for index, (label, make, arguments) in enumerate(steps):
        step = f'{prefix}: Tab to the {label}'
        if make is box_on_tab:
            rows += box_on_tab(step, *arguments, after_box=steps[index - 1][1] is box_on_tab)
        else:
            rows += make(step, *arguments)
    rows.append(Expect(f'{prefix}: Tab to Back', 0, 'Back by name and role', says('Back push button')))
    rows.append(Expect(f'{prefix}: Tab to Back', 6, 'no "Text unselected" on leaving the last box',
                       never('unselected')))
    if quit_enabled:
        rows.append(Expect(f'{prefix}: Tab to Quit', 0, 'Quit by name and role', says('Quit push button')))
    rows += box_on_tab(f'{prefix}: Tab round to the Width box', 'Width', width)
    return rows


EMPTY_ROOM = ('0', '0', '0')
NO_RESULTS = tuple((name, '0') for name, _ in RESULTS)

EXPECTED = [
    # The title window
    Expect('title window opens', 0, 'its caption and the focused OK', says('ZELVOR 1.0', 'OK push button')),
    Expect('title window opens', 3, 'announced as a frame', says('ZELVOR 1.0 frame')),
    Expect('title window: read title bar', 3, 'the title', says('ZELVOR 1.0')),
    Expect('title window: Tab', 0, 'About by name and role', says('About push button')),
    Expect('title window: Tab again', 0, 'Quit by name and role', says('Quit push button')),
    Expect('title window: Tab round to OK', 0, 'OK by name and role', says('OK push button')),
    Expect('title window: flat review', 0, 'the title and version', says('CO2 CALCULATION PROGRAM|CO', 'Version 1.0')),
    Expect('title window: flat review', 4, 'the title whole', all_of(says('CO2 CALCULATION PROGRAM'), no_lone_digit())),
    # The disclaimer
    Expect('About: the disclaimer opens', 0, 'its OK, focused', says('OK push button')),
    Expect('About: the disclaimer opens', 3, 'announced as a dialog with its title',
           says('ZELVOR 1.0 dialog|Disclaimer dialog')),
    Expect('About: the disclaimer opens', 3, 'its text read', says('The figures are estimates for planning')),
    Expect('About: the disclaimer opens', 4, 'its title read whole',
           all_of(says('CO2 CALCULATION PROGRAM'), no_lone_digit())),
    Expect('disclaimer: read title bar', 3, 'the title', says('ZELVOR 1.0')),
    Expect('disclaimer: flat review', 4, 'the title whole', all_of(says('CO2 CALCULATION PROGRAM'), no_lone_digit())),
    Expect('disclaimer: OK', 0, 'back in the title window', says('ZELVOR 1.0')),
    # The calculator, empty
    Expect('title window: OK, the calculator opens', 0, 'the Width box focused', says('Width')),
    Expect('title window: OK, the calculator opens', 3, 'announced as a frame', says('ZELVOR 1.0 frame')),
    Expect('calculator: read title bar', 3, 'the title', says('ZELVOR 1.0')),
    *calculator_tab_rows('empty calculator', EMPTY_ROOM, NO_RESULTS, quit_enabled=False),
    # The room set with Up
    Expect('Up 123 times on the Width bar', 1, 'the width in metres', all_of(says('12\\.3'), never('123'))),
    Expect('Up 45 times on the Length bar', 1, 'the length in metres', all_of(says('4\\.5'), never('45'))),
    Expect('Up 27 times on the Height bar', 1, 'the height in metres', all_of(says('2\\.7'), never('27'))),
    *calculator_tab_rows('calculator at 12.3 x 4.5 x 2.7 m', tuple(metres for _, _, metres in ROOM), RESULTS,
                         quit_enabled=True),
    Expect('calculator: flat review', 0, 'the captions, values and units', says('Volume', '149\\.445', 'kg', 'units')),
    Expect('calculator: flat review', 4, 'CO2 and cubic metres read whole',
           all_of(says('CO2 CALCULATION PROGRAM', 'Quantity of CO2 required', 'Total quantity of CO2 required'),
                  no_lone_digit())),
    Expect('calculator: Ctrl+C in the Width box', 0, 'the copy announced',
           says('Calculation copied to the clipboard')),
    Expect('calculator: flat review', 0, 'the announcement is not on the screen',
           never('Calculation copied to the clipboard', 'notification')),
    Expect('Width bar: Up', 1, 'the new width in metres', all_of(says('12\\.4'), never('124'))),
    Expect('Width bar: Down', 1, 'the width in metres again', all_of(says('12\\.3'), never('123'))),
    Expect('Width bar: where am I', 0, 'the bar by name', says('Width')),
    Expect('Width bar: where am I', 1, 'the width in metres, no percent',
           all_of(says('12\\.3'), says('metres'), never('123', 'percent'))),
    Expect('Width bar: Home', 1, 'the top of the range in metres', all_of(says('100\\.0'), never('1000'))),
    Expect('Width bar: End', 0, 'the bottom of the range', says('0|0\\.0')),
    Expect('Width bar: 12.3 typed, Return', 8, 'the new width in metres', all_of(says('12\\.3'), never('123'))),
    Expect('Width bar: Ctrl+C, once more', 0, 'the copy announced again', says('Calculation copied to the clipboard')),
    # The question
    Expect('calculator: Quit, the question opens', 0, 'No, focused', says('No push button')),
    Expect('calculator: Quit, the question opens', 3, 'announced as a dialog with its title',
           says('Exiting... dialog|Exiting.. dialog|Exiting dialog')),
    Expect('calculator: Quit, the question opens', 0, 'the question read', says('Do you want to quit ZELVOR\\?')),
    Expect('question: read title bar', 3, 'the title', says('Exiting\\.\\.\\.|Exiting')),
    Expect('question: Tab', 0, 'Yes by name and role', says('Yes push button')),
    Expect('question: Tab again', 0, 'No by name and role', says('No push button')),
    Expect('question: No', 7, 'the focus back on Quit', all_of(says('Quit push button'), never('Width'))),
]


# -- the walk

class VoidWalk(AssertionError):
    """A walk whose keys did not all reach Orca first: it says nothing of the program."""


class Walk:
    """The program and Orca on the current display; each step's keys and what Orca said then."""

    def __init__(self, path, folder):
        self.reader = ScreenReader(folder)
        self.errors = open(os.path.join(folder, 'program.err'), 'w+')
        self.heard = {}
        mark = self.reader.mark()
        # Orca turns the toolkits' accessibility on, as it does on a desktop. Under the sanitizers,
        # no leak check at the end: what Qt's accessibility bridge has in flight to a listening
        # screen reader when the program ends (a key event's copy, a D-Bus message) is never freed.
        # The other tests check for leaks, with accessibility on but no reader listening.
        sanitizer = ':'.join(filter(None, (os.environ.get('ASAN_OPTIONS'), 'detect_leaks=0')))
        self.program = Program(path, environment={'QT_LINUX_ACCESSIBILITY_ALWAYS_ON': None, 'ASAN_OPTIONS': sanitizer},
                               stderr=self.errors)
        self._settle()
        self._keep('title window opens', mark)

    def close(self):
        self.program.close()
        self.reader.close()
        self.errors.close()

    def _settle(self):
        self.program.settle()
        self.reader.quiet()

    def _keep(self, step, mark):
        if step in self.heard:
            raise AssertionError(f'two steps named {step!r}')
        self.heard[step] = self.reader.heard(mark)
        print(f'{step}: {words(self.heard[step]) or "(nothing)"}', flush=True)
        return self.heard[step]

    def _send(self, keys):
        mark = self.reader.mark()
        self.program.key(*keys)
        self.reader.wait_for_keys(2 * len(keys), mark)

    def press(self, step, *keys, times=1):
        mark, leaks = self.reader.mark(), self._leaks()
        for _ in range(times):
            self._send(keys)  # one at a time: Orca takes each before the next comes
        self._settle()
        self._check_leaks(keys, leaks)
        return self._keep(step, mark) if step else self.reader.heard(mark)

    def twice(self, step, key):
        """A double press, as Orca's double-press commands want it: both within its half second."""
        mark, leaks = self.reader.mark(), self._leaks()
        self.program.key(key)
        self.program.key(key)
        self.reader.wait_for_keys(4, mark)
        self._settle()
        self._check_leaks((key,), leaks)
        return self._keep(step, mark)

    def flat_review(self, step):
        """The whole window read line by line as it stands on the screen (KP_Add twice), then back
        to following the focus (KP_Subtract)."""
        heard = self.twice(step, 'KP_Add')
        self.press(None, 'KP_Subtract')
        return heard

    def tab_to(self, name, role=None, limit=16):
        """Tab until Orca names the control, as a user would look for it; without a role, any
        control of that name but a text box."""
        def found(utterance):
            return utterance.startswith(name) and (role in utterance if role else 'text' not in utterance)
        for _ in range(limit):
            if any(found(utterance) for utterance in self.press(None, 'Tab')):
                return
        raise AssertionError(f'no {name} {role or "bar"} within {limit} Tabs')

    def _leaks(self):
        """How many keys the program was given without Orca's answer: Qt waits 100 ms for it."""
        self.errors.seek(0)
        return self.errors.read().count('keyEventError')

    def _check_leaks(self, keys, before):
        # A key Orca lets through anyway (Tab, Up) does no harm when late; one of Orca's own
        # commands would reach the program too (KP_Enter presses the default button).
        if self._leaks() > before and any(key in ORCA_KEYS for key in keys):
            raise VoidWalk(f'Orca answered {"+".join(keys)} too late, so the program took it too; the walk is void')


def walk(path, folder):
    run = Walk(path, folder)
    try:
        run.press('title window: read title bar', *TITLE_BAR)
        run.press('title window: Tab', 'Tab')
        run.press('title window: Tab again', 'Tab')
        run.press('title window: Tab round to OK', 'Tab')
        run.flat_review('title window: flat review')
        run.tab_to('About', 'push button')
        run.press('About: the disclaimer opens', 'Return')
        run.press('disclaimer: read title bar', *TITLE_BAR)
        run.flat_review('disclaimer: flat review')
        run.press('disclaimer: OK', 'Return')
        run.tab_to('OK', 'push button')
        run.press('title window: OK, the calculator opens', 'Return')
        run.press('calculator: read title bar', *TITLE_BAR)
        tab_round(run, 'empty calculator', quit_enabled=False)
        for name, position, _ in ROOM:
            run.tab_to(name)
            run.press(f'Up {position} times on the {name} bar', 'Up', times=position)
        run.tab_to('Width', 'text')
        tab_round(run, 'calculator at 12.3 x 4.5 x 2.7 m', quit_enabled=True)
        run.press('calculator: Ctrl+C in the Width box', 'Control_L', 'c')
        check_clipboard()
        run.flat_review('calculator: flat review')
        run.press(None, 'Tab')
        run.press('Width bar: Up', 'Up')
        run.press('Width bar: Down', 'Down')
        run.press('Width bar: where am I', *WHERE_AM_I)
        run.press('Width bar: Home', 'Home')
        run.press('Width bar: End', 'End')
        for key in ('1', '2', 'period', '3'):
            run.press(None, key)
        run.press('Width bar: 12.3 typed, Return', 'Return')
        run.press('Width bar: Ctrl+C, once more', 'Control_L', 'c')
        run.tab_to('Quit', 'push button')
        run.press('calculator: Quit, the question opens', 'Return')
        run.press('question: read title bar', *TITLE_BAR)
        run.press('question: Tab', 'Tab')
        run.press('question: Tab again', 'Tab')
        run.press('question: No', 'Return')
        run.tab_to('Quit', 'push button')
        run.press(None, 'Return')
        run.tab_to('Yes', 'push button')
        run.program.key('Return')
        status = run.program.process.wait(20)
        if status != 0:
            raise AssertionError(f'Yes ended the program with status {status}')
        return run.heard
    finally:
        run.close()


# What the clipboard holds after Ctrl+C: the record of the walk's room (calculation/record.cpp).
RECORD_LINES = ('ZELVOR 1.0 - CO2 Calculation Program', 'Room: 12.3 m x 4.5 m x 2.7 m', 'Volume: 149.445 m³')


def check_clipboard():
    """The record is on the clipboard, as another program pastes it."""
    pasted = subprocess.run(['xclip', '-out', '-selection', 'clipboard'], capture_output=True, text=True,
                            timeout=20, check=True).stdout
    if pasted.splitlines()[:len(RECORD_LINES)] != list(RECORD_LINES):
        raise AssertionError(f'Ctrl+C put {pasted!r} on the clipboard, not the record')


def tab_round(run, prefix, quit_enabled):
    """From the Width box once round the calculator with Tab."""
    for label in ('Width bar', 'Length box', 'Height box', 'Length bar', 'Height bar', 'Volume box',
                  'Quantity of CO2 required box', '45 kg cylinders required box', 'Total quantity of CO2 required box'):
        run.press(f'{prefix}: Tab to the {label}', 'Tab')
    run.press(f'{prefix}: Tab to Back', 'Tab')
    if quit_enabled:
        run.press(f'{prefix}: Tab to Quit', 'Tab')
    run.press(f'{prefix}: Tab round to the Width box', 'Tab')


def open_faults(open_now=None):
    """The faults whose rows are expected to fail: ZELVOR_ORCA_OPEN, else the test's own set."""
    setting = os.environ.get('ZELVOR_ORCA_OPEN')
    if setting is None:
        return OPEN if open_now is None else open_now
    return {int(number) for number in setting.split(',') if number.strip()}


def judge(heard, open_now, rows=None):
    """Every row checked against its step; a row of an open fault that passes fails, but for one
    whose fault is a race (sometimes)."""
    failed = 0
    for row in EXPECTED if rows is None else rows:
        if row.step not in heard:
            print(f'FAIL: no step {row.step!r} in the walk')
            failed += 1
            continue
        held = bool(row.check(heard[row.step]))
        tag = f'fault {row.fault}: ' if row.fault else ''
        if row.fault in open_now:
            if held and getattr(row, 'sometimes', False):
                print(f'held this time: {tag}{row.step}: {row.what}')
            elif held:
                print(f'FAIL (unexpected pass): {tag}{row.step}: {row.what} holds; take fault {row.fault} out of OPEN')
                failed += 1
            else:
                print(f'expected failure: {tag}{row.step}: {row.what}')
        elif held:
            print(f'ok: {tag}{row.step}: {row.what}')
        else:
            print(f'FAIL: {tag}{row.step}: {row.what} ({row.check.__doc__}); heard: {words(heard[row.step])!r}')
            failed += 1
    return failed


WALKS = 3


def main(path):
    folder = tempfile.mkdtemp(prefix='orca-', dir=os.environ.get('XDG_RUNTIME_DIR'))
    try:
        # On a busy machine Orca can take one of its own keys too late, so that the program gets it
        # as well; such a walk is no verdict, and is walked again, a few times at most.
        for attempt in range(1, WALKS + 1):
            try:
                where = os.path.join(folder, f'walk-{attempt}') if attempt > 1 else folder
                os.makedirs(where, exist_ok=True)
                heard = walk(path, where)
                break
            except VoidWalk as void:
                if attempt == WALKS:
                    raise
                print(f'{void}: walking again', flush=True)
    finally:
        keep = os.environ.get('ZELVOR_ORCA_KEEP')  # a folder for Orca's log and the program's errors
        if keep:
            shutil.copytree(folder, keep, dirs_exist_ok=True)
    transcript = os.environ.get('ZELVOR_ORCA_TRANSCRIPT')
    if transcript:
        with open(transcript, 'w') as out:
            out.writelines(f'{step}: {words(utterances)}\n' for step, utterances in heard.items())
    failed = judge(heard, open_faults())
    print(f'{len(EXPECTED) - failed} passed, {failed} failed')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
