#!/usr/bin/python3
"""What a screen-reader user hears in the browser: the site in Chromium (not headless, its
accessibility on) driven by real keys on Xvfb with Debian's Orca listening, and what Orca says
checked against a table of what must and must not be heard.

One walk through all four windows, as a blind user would go, in focus mode (Tab from control to
control) and in browse mode (the page read line by line from the top): the title window as the
page loads, where-am-I, Tab round; About (the disclaimer opens) and the page read with it open;
OK, OK to the calculator; the room 12.3 x 4.5 x 2.7 m set with Up on the bars; Tab round, where-am-I
on a box, the calculator read line by line; Quit (the question opens), No, Quit, Yes (the end) and
Start again. Each step waits for the words that end it and keeps what Orca said under its name;
the transcript is printed, then every row of EXPECTED is checked against the step it names.

Usage: orca_page.py SITE   (under tests/qt/e2e/run-on-display --private-home)
ZELVOR_ORCA_TRANSCRIPT=FILE also writes the transcript to FILE, ZELVOR_ORCA_KEEP=FOLDER keeps
Orca's log and the browser's output.
"""
import dataclasses
import functools
import http.server
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'qt', 'e2e'))
from orca_speech import all_of, judge, never, open_faults, says, words  # noqa: E402
from screen_reader import ScreenReader  # noqa: E402
from xwindows import chord  # noqa: E402
from Xlib import display as xdisplay  # noqa: E402

CHROMIUM = os.environ.get('ZELVOR_CHROMIUM') or shutil.which('chromium') or shutil.which('chromium-browser')

WHERE_AM_I = ('KP_Enter',)
TOGGLE_MODE = ('Insert', 'a')  # Orca+A: browse mode and focus mode
TOP = ('Control_L', 'Home')  # browse mode: to the top of the page

ROOM = (('Width', 123), ('Length', 45), ('Height', 27))
BOXES = (('Width', '12.3', 'metres'), ('Length', '4.5', 'metres'), ('Height', '2.7', 'metres'),
         ('Volume', '149.445', 'cubic metres'), ('Quantity of CO2 required', '198.7619', 'kilograms'),
         ('45 kg cylinders required', '5', 'units'), ('Total quantity of CO2 required', '225', 'kilograms'))
PROMPT = 'Please enter the width, length and height of the room'
MODE_CHATTER = ('Focus mode', 'Browse mode')
# What a page's frame says that a window's does not: the caption bar's close box, leaving a group.
CLUTTER = ('Close push button',)
LEAVING = ('leaving panel', 'leaving grouping')


def once(pattern):
    """The pattern is heard exactly once."""
    def check(utterances):
        return len(re.findall(rf'(?<![\w.])(?:{pattern})(?!\w|\.\w)', words(utterances))) == 1
    check.__doc__ = f'says {pattern!r} once'
    return check


def in_order(*patterns):
    """The patterns are heard in this order."""
    def check(utterances):
        heard, at = words(utterances), 0
        for pattern in patterns:
            found = re.compile(rf'(?<![\w.])(?:{pattern})(?!\w|\.\w)').search(heard, at)
            if not found:
                return False
            at = found.end()
        return True
    check.__doc__ = 'says in order ' + ', '.join(repr(p) for p in patterns)
    return check


def line_with(pattern, check):
    """The check holds for the one utterance that contains pattern (a line of browse mode)."""
    def line(utterances):
        found = [u for u in utterances if re.search(pattern, u)]
        return bool(found) and all(check([u]) for u in found)
    line.__doc__ = f'the line with {pattern!r}: {check.__doc__}'
    return line


# The faults a screen-reader user still meets in the page, by number; their rows are expected to
# fail, and one that passes fails the test, so that the row is switched on with the change that
# mends it. ZELVOR_ORCA_OPEN=1,3 overrides the set (ZELVOR_ORCA_OPEN= for none).
# 1 browse mode reads a box holding one character ("5") as its name: Orca's web script
#   (script_utilities.py, _getContentsForObj) takes an element that is not editable and whose
#   every line is one character (elementLinesAreSingleChars) for text laid out a letter a line, and
#   reads its name in place of its text; Chromium gives the editable state to no read-only text
#   (neither an <input readonly> nor a role="textbox" aria-readonly="true" element, both read as
#   "NAME read only entry NAME"; a contenteditable one is editable, but no longer read only);
# 2 where-am-I on a box says its value but neither its name, role nor unit ("read only 5."):
#   Orca's web script sets its place twice as a box takes the focus, once for the caret that
#   Chromium moves into it (script.py, onCaretMoved) and again for the new focus
#   (locusOfFocusChanged), so that the box is its own prior place; where-am-I
#   (default.py, doWhereAmI) takes that place as the object said before, and the speech generator
#   leaves out a name, a role and a description already said (speech_generator.py,
#   _generateLabelOrName, _generateRoleName, _generateDescription: obj == priorObj). A focusable
#   role="textbox" aria-readonly="true" element gets no caret as it takes the focus, and so its
#   name, role and unit, but Chromium's caret is then nowhere in it and where-am-I, which reads the
#   line at the caret (speech_generator.py, _getTextInformation), says no value;
# 6 Orca reads the page from the top once it has loaded (script.py, onBusyChanged: a say-all for
#   any focus but a link, a focus-mode widget or a caret past its start), its reading moves Orca's
#   focus along the page (__sayAllProgressCallback), and where-am-I says that, not the OK; the key
#   that stops the reading has Orca put the caret where it stopped (setCaretPosition), and Chromium
#   gives the focus to the window's element around it, so that Tab goes on from there;
# 8 "Focus mode" and "Browse mode" as Tab moves between a box and a button (script.py,
#   useFocusMode: a box is a focus-mode widget, a button is not), and "leaving panel" as the focus
#   or the reading leaves a frame (speech_generator.py, _generateLeaving): Orca's web script says
#   so of every named group;
# 9 after Yes, Start again is said only now and then: Chromium makes the end line's alert anew
#   just after it has made it (its object goes and a new one comes, whatever has the focus), Orca's
#   place after the line's block has taken the focus is the line, its first text, and when that
#   object has gone before Orca takes the focus on Start again, Orca's web script (script.py,
#   onFocusedChanged) finds its place dead, searches the focused button for a new one and moves
#   there without a word. The block taking the focus once the alert is made anew is no way out:
#   the focus is on the page meanwhile, Orca says "main content" and then nothing of Start again.
# Mended in the page, their rows on: 3 a window shown after another is hidden said nothing of itself
# (the calculator, the title window back from the disclaimer and after Start again), 4 the window behind a dialog read in
# browse mode, 5 nothing said after Yes, 7 the question heard twice, and of 8 the caption bar's
# "Close push button", a caption read twice as the window's name and as text, the wrapped credit
# line heard as two sentences, a frame's caption read twice in browse mode (as the group's name and
# as its text), and of 2 the value, which where-am-I left out with the caret after it.
OPEN = {1, 2, 6, 8, 9}


@dataclasses.dataclass
class Expect:
    step: str
    what: str
    check: object
    fault: int = 0
    sometimes: bool = False  # the open fault is a race: the row may hold now and then


def box_value(name, value, unit):
    """A box read whole: its name, then its value, then its unit, and the name not read again for the value."""
    return all_of(in_order(re.escape(name), re.escape(value), unit), never(f'{re.escape(name)} read only[^|]*{re.escape(name)}'))


TAB_ROUND = [('Width box', 'Width'), ('Width bar', 'Width, metres'), ('Length box', 'Length'), ('Height box', 'Height'),
             ('Length bar', 'Length, metres'), ('Height bar', 'Height, metres'), ('Volume box', 'Volume'),
             ('Quantity of CO2 required box', 'Quantity of CO2 required'),
             ('45 kg cylinders required box', '45 kg cylinders required'),
             ('Total quantity of CO2 required box', 'Total quantity of CO2 required'),
             ('Back', 'Back push button'), ('Quit', 'Quit push button')]
BOX_OF = {name: (value, unit) for name, value, unit in BOXES}
BAR_OF = {'Width, metres': '12.3', 'Length, metres': '4.5', 'Height, metres': '2.7'}


def tab_rows():
    rows = []
    for label, said in TAB_ROUND:
        step = f'calculator: Tab to the {label}'
        if said in BOX_OF:
            value, unit = BOX_OF[said]
            rows.append(Expect(step, f'the {said} box, its value {value} and unit', box_value(said, value, unit)))
        elif said in BAR_OF:
            rows.append(Expect(step, f'the {said} spin button at {BAR_OF[said]}',
                               all_of(says(re.escape(said), re.escape(BAR_OF[said]), 'spin button'), never('percent'))))
        else:
            rows.append(Expect(step, said, says(said)))
        rows.append(Expect(step, 'no caption bar', never(*CLUTTER)))
        rows.append(Expect(step, 'no frame left', never(*LEAVING), 8 if label in ('Width box', 'Quantity of CO2 required box') else 0))
        # Whether Orca is in focus mode as Tab comes back to the Width box depends on where the
        # reading before left it.
        rows.append(Expect(step, 'no mode change said', never(*MODE_CHATTER),
                           8 if label in ('Width box', 'Back') else 0, sometimes=True))
    return rows


def read_rows(step, present, absent=(), fault=0):
    return [Expect(step, f'reads {p!r}', says(p)) for p in present] + [
        Expect(step, 'nothing of the caption bar', never(*CLUTTER)),
        Expect(step, 'nothing of the windows behind', never(*absent), fault),
        Expect(step, 'no frame left', never(*LEAVING), 8 if step.startswith('calculator') else 0)]


TITLE_LINES = ('CO2 CALCULATION PROGRAM', 'Version 1\\.0', 'About push button', 'OK push button', 'Quit push button')

EXPECTED = [
    # The title window
    Expect('the page loads', 'the page by its title', says('ZELVOR 1\\.0')),
    Expect('title window: where am I', 'the focused OK', all_of(says('OK'), never('Quit')), 6),
    Expect('title window: Tab', 'About', says('About push button')),
    Expect('title window: Tab again', 'Quit', says('Quit push button')),
    Expect('title window: Tab round to OK', 'OK', says('OK push button')),
    *read_rows('title window: read from the top', TITLE_LINES),
    Expect('title window: read from the top', 'the wrapped credit line as one line',
           line_with('A planning aid', says('A planning aid for CO2 total flooding'))),
    Expect('title window: read from the top', 'the caption not twice', never('ZELVOR 1\\.0[^|]*\\| ZELVOR 1\\.0')),
    # The disclaimer
    Expect('About: the disclaimer opens', 'a dialog by name, with its text, then its OK',
           in_order('ZELVOR 1\\.0 dialog', 'Disclaimer', 'The figures are estimates for planning', 'OK push button')),
    # Its first line, the title heard as it opened, now and then not: Orca's Ctrl+Home may stop
    # first on the window behind, just gone ("region ZELVOR 1.0"), and go on below the title.
    *read_rows('disclaimer: read from the top', ('The figures are estimates for planning', 'OK push button'),
               ('About', 'Version 1\\.0', 'grayed')),
    Expect('disclaimer: OK', 'back in the title window', says('push button'), 3),
    # The calculator
    Expect('title window: OK, the calculator opens', 'the window, its prompt and the focused box, in order',
           in_order('ZELVOR 1\\.0', PROMPT, 'Width', '0', 'metres'), 3),
    Expect('title window: OK, the calculator opens', 'the prompt once', once(PROMPT), 3),
    *[Expect(f'Up {times} times on the {name} bar', 'the value in metres', all_of(says(re.escape(f'{times / 10}')),
                                                                                  never(str(times), 'percent')))
      for name, times in ROOM],
    *tab_rows(),
    Expect('calculator: where am I on the cylinders box', 'its value', says('5')),
    Expect('calculator: where am I on the cylinders box', 'its name, value and unit',
           box_value('45 kg cylinders required', '5', 'units'), 2),
    Expect('calculator: where am I on the Width box', 'its value', says('12\\.3')),
    Expect('calculator: where am I on the Width box', 'its name, value and unit', box_value('Width', '12.3', 'metres'), 2),
    *read_rows('calculator: read from the top', ('CO2 CALCULATION PROGRAM', PROMPT, 'RESULTS', 'Back push button')),
    *[Expect('calculator: read from the top', f'the {name} box read whole',
             says(f'{re.escape(name)} read only \\w+ {re.escape(value)}'), 1 if len(value) == 1 else 0)
      for name, value, unit in BOXES],
    Expect('calculator: read from the top', 'the prompt and the results once', all_of(once(PROMPT), once('RESULTS'))),
    # The question, the end
    Expect('calculator: Quit, the question opens', 'a dialog by name, its question once, No focused',
           all_of(in_order('Exiting\\.\\.\\. dialog', 'Do you want to quit ZELVOR\\?', 'No push button'),
                  once('Do you want to quit ZELVOR\\?'), never('panel', *CLUTTER))),
    Expect('question: Tab', 'Yes', says('Yes push button')),
    Expect('question: Tab again', 'No', says('No push button')),
    Expect('question: No', 'the focus back on Quit', says('Quit push button')),
    Expect('question: Yes', 'the end said', says('ZELVOR has ended\\.?')),
    Expect('question: Yes', 'Start again, focused', says('Start again push button'), 9, sometimes=True),
    Expect('Start again', 'the title window again, OK focused', in_order('ZELVOR 1\\.0', 'OK push button'), 3),
]


# -- the page, the browser, the keys

class Site(http.server.SimpleHTTPRequestHandler):
    extensions_map = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
                      '.svg': 'image/svg+xml', '.png': 'image/png', '.webmanifest': 'application/manifest+json'}

    def log_message(self, *arguments):
        pass


class Walk:
    """The site served, Chromium showing it with Orca listening; each step's keys and what Orca said."""

    def __init__(self, site, folder):
        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Site, directory=site))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.reader = ScreenReader(folder)
        self.display = xdisplay.Display()
        self.heard = {}
        self.output = open(os.path.join(folder, 'chromium.out'), 'w')
        mark = self.reader.mark()
        # Not headless: a headless browser has no accessibility bridge. Chromium exposes pages on
        # Linux's accessibility bus once both of these are set.
        self.browser = subprocess.Popen(
            [CHROMIUM, '--no-sandbox', f'--user-data-dir={folder}/profile', '--no-first-run',
             '--no-default-browser-check', '--password-store=basic', '--disable-gpu', '--kiosk',
             '--window-position=0,0', '--window-size=1280,1024', '--force-renderer-accessibility',
             f'http://127.0.0.1:{self.server.server_address[1]}/index.html'],
            env=dict(os.environ, ACCESSIBILITY_ENABLED='1'), stdout=self.output, stderr=subprocess.STDOUT,
            stdin=subprocess.DEVNULL)
        self._wait(mark, 'OK push button', 90)
        self._keep('the page loads', mark)

    def close(self):
        if self.browser.poll() is None:
            self.browser.terminate()
            try:
                self.browser.wait(20)
            except subprocess.TimeoutExpired:
                self.browser.kill()
                self.browser.wait()
        self.reader.close()
        self.server.shutdown()
        self.output.close()

    def _wait(self, mark, until, timeout=20.0):
        """Until Orca has said the words that end a step; a step that never says them is kept as
        it stands, for the table to judge."""
        try:
            self._wait_for(until, mark, timeout)
        except AssertionError as missing:
            print(f'(waited in vain: {missing})', flush=True)
            return False
        return True

    def _wait_for(self, pattern, mark, timeout):
        deadline = time.monotonic() + timeout
        while not re.search(pattern, words(self.reader.heard(mark))):
            if self.reader.orca.poll() is not None or self.browser.poll() is not None:
                raise RuntimeError('Orca or the browser has ended')
            if time.monotonic() > deadline:
                raise AssertionError(f'Orca did not say {pattern!r}; it said {self.reader.heard(mark)!r}')
            time.sleep(0.05)

    def _keep(self, step, mark):
        if step in self.heard:
            raise AssertionError(f'two steps named {step!r}')
        self.heard[step] = self.reader.heard(mark)
        print(f'{step}: {words(self.heard[step]) or "(nothing)"}', flush=True)

    def key(self, *names):
        """A key or a chord from the X server's keyboard, once Orca has taken it."""
        mark = self.reader.mark()
        self.reader.wait_for_keys(chord(self.display, *names), mark)

    def press(self, step, keys, until, times=1, timeout=20.0):
        mark = self.reader.mark()
        for _ in range(times):
            self.key(*keys)
        self._wait(mark, until, timeout)
        if step:
            self._keep(step, mark)
        return self.reader.heard(mark)

    def read_from_top(self, step, last, limit=30):
        """Browse mode: from the top of the page, Down line by line until Orca reads the line with `last`."""
        mark = self.reader.mark()
        self.press(None, TOP, r'.', timeout=10)
        for _ in range(limit):
            if re.search(last, words(self.reader.heard(mark))):
                break
            self.press(None, ('Down',), r'.', timeout=10)
        self._keep(step, mark)

    def tab_to(self, said, limit=16):
        for _ in range(limit):
            if said in words(self.press(None, ('Tab',), r'push button|spin button|metres|units|kilograms', timeout=10)):
                return
        raise AssertionError(f'no {said!r} within {limit} Tabs')


def walk(site, folder):
    run = Walk(site, folder)
    try:
        run.press('title window: where am I', WHERE_AM_I, 'OK')
        run.press('title window: Tab', ('Tab',), 'About push button')
        run.press('title window: Tab again', ('Tab',), 'Quit push button')
        run.press('title window: Tab round to OK', ('Tab',), 'OK push button')
        run.read_from_top('title window: read from the top', 'Quit push button')
        run.tab_to('About push button')
        run.press('About: the disclaimer opens', ('Return',), 'OK push button')
        run.read_from_top('disclaimer: read from the top', r'OK push button\.( \||$)')
        # Its OK is the only control, focused: Tab stays there, and Enter presses it.
        run.press('disclaimer: OK', ('Return',), 'push button')
        run.tab_to('OK push button')
        run.press('title window: OK, the calculator opens', ('Return',), 'metres')
        for name, times in ROOM:
            run.tab_to(f'{name}, metres')
            run.press(f'Up {times} times on the {name} bar', ('Up',), re.escape(str(times / 10)), times=times)
        run.tab_to('Quit push button')
        for label, said in TAB_ROUND:
            ends = 'spin button' if said in BAR_OF else '(metres|units|kilograms)' if said in BOX_OF else ''
            run.press(f'calculator: Tab to the {label}', ('Tab',), re.escape(said) + '.*' + ends)
        run.tab_to('45 kg cylinders required')
        run.press('calculator: where am I on the cylinders box', WHERE_AM_I, 'units')
        run.tab_to('Total quantity of CO2 required')
        run.tab_to('Width')
        run.press('calculator: where am I on the Width box', WHERE_AM_I, 'metres')
        run.press(None, TOGGLE_MODE, 'Browse mode', timeout=10)
        run.read_from_top('calculator: read from the top', 'Quit push button')
        run.tab_to('Quit push button')
        run.press('calculator: Quit, the question opens', ('Return',), 'No push button')
        run.press('question: Tab', ('Tab',), 'Yes push button')
        run.press('question: Tab again', ('Tab',), 'No push button')
        run.press('question: No', ('Return',), 'Quit push button')
        run.press(None, ('Return',), 'No push button')
        run.press(None, ('Tab',), 'Yes push button')
        run.press('question: Yes', ('Return',), 'ZELVOR has ended')
        run.tab_to('Start again push button')
        run.press('Start again', ('Return',), 'OK push button')
        return run.heard
    finally:
        run.close()


def main(site):
    # CTest's timeout ends the run with SIGTERM: the browser and Orca go with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    if not CHROMIUM:
        print('no Chromium: set ZELVOR_CHROMIUM')
        return 1
    folder = tempfile.mkdtemp(prefix='orca-page-', dir=os.environ.get('XDG_RUNTIME_DIR'))
    try:
        heard = walk(site, folder)
    finally:
        keep = os.environ.get('ZELVOR_ORCA_KEEP')
        if keep:
            shutil.copytree(folder, keep, dirs_exist_ok=True, ignore=shutil.ignore_patterns('profile'))
    transcript = os.environ.get('ZELVOR_ORCA_TRANSCRIPT')
    if transcript:
        with open(transcript, 'w') as out:
            out.writelines(f'{step}: {words(utterances)}\n' for step, utterances in heard.items())
    failed = judge(heard, open_faults(OPEN), EXPECTED)
    print(f'{len(EXPECTED) - failed} passed, {failed} failed')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
