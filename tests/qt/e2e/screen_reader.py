"""A real screen reader for the real-display tests: Debian's Orca, speaking through
speech-dispatcher's dummy output, in the private session of tests/e2e/run-on-display
(--private-home). What Orca says is read off its own debug log, where every utterance it hands to
the speech server stands as a "SPEECH OUTPUT" line, in order, at the moment it says it.

Run as a program, this module is Orca itself: `screen_reader.py --orca PREFERENCES LOG`. Orca's
own launcher would write its log through a buffer (so the test could not read it as it grows) and
refuses to start while another Orca of the same user runs anywhere on the machine (tests run in
parallel, and a developer's own Orca may be running); this starts it the same way without either.
"""
import os
import re
import subprocess
import sys
import time

# What the user hears, set the way a user would leave them except for the key echo ("tab",
# "return"), which says what was pressed and not what the program answered. No braille display, no
# sound theme: neither exists here.
ORCA_SETTINGS = {'enableBraille': False, 'enableSound': False, 'enableKeyEcho': False}

# "SPEECH OUTPUT: 'text'" and then the voice: a dict, a list of them, or None.
_UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)?\s*(?:None|\[.*\]|\{.*\})?$")
# Orca sees every key the program is given (the toolkit hands each one to the accessibility
# registry first) and logs each press and release as it takes it.
_KEY_EVENT = 'KEYBOARD_EVENT:'


def _run_orca(preferences, log):
    sys.argv = ['orca']
    from orca import debug
    debug.debugLevel = debug.LEVEL_INFO
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(log, 'w', buffering=1)  # line by line, so that it can be followed
    from orca import orca
    manager = orca.getSettingsManager()
    manager.activate(preferences, dict(ORCA_SETTINGS))
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


class ScreenReader:
    """Orca and its speech server, started in a folder of the run's own; the session (display,
    buses, home) is the one this process runs in."""

    def __init__(self, folder, timeout=60.0):
        self.folder = folder
        self.log = os.path.join(folder, 'orca.log')
        speechd = os.path.join(folder, 'speech-dispatcher')
        preferences = os.path.join(folder, 'orca')
        os.makedirs(speechd, exist_ok=True)
        os.makedirs(preferences, exist_ok=True)
        # The dummy output module, playing into libao's null driver: there is no sound device.
        with open(os.path.join(speechd, 'speechd.conf'), 'w') as conf:
            conf.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\nAudioOutputMethod "libao"\n'
                       f'LogDir "{speechd}"\nLogLevel 3\n')
        with open(os.path.join(speechd, '.libao'), 'w') as conf:
            conf.write('default_driver=null\n')
        self._outputs = []
        # The socket goes to $XDG_RUNTIME_DIR/speech-dispatcher, where Orca's client looks for it.
        socket = os.path.join(os.environ['XDG_RUNTIME_DIR'], 'speech-dispatcher', 'speechd.sock')
        self.speechd = self._start('speech-dispatcher',
                                   ['speech-dispatcher', '--run-single', '--timeout', '0', '--config-dir', speechd],
                                   HOME=speechd)
        deadline = time.monotonic() + timeout
        while not os.path.exists(socket):
            if self.speechd.poll() is not None or time.monotonic() > deadline:
                raise AssertionError(f'speech-dispatcher did not start: see {speechd}')
            time.sleep(0.05)
        self.orca = self._start('orca', [sys.executable, os.path.abspath(__file__), '--orca', preferences, self.log])
        self.wait_for_words('Screen reader on.', timeout)
        if any('Speech Dispatcher service failed to connect' in line for line in self._lines()):
            raise AssertionError('Orca found no speech server')

    def _start(self, name, command, **environment):
        output = open(os.path.join(self.folder, f'{name}.out'), 'w')
        self._outputs.append(output)
        return subprocess.Popen(command, stdout=output, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                env=dict(os.environ, **environment))

    def close(self):
        for process in (self.orca, self.speechd):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        for output in self._outputs:
            output.close()

    # -- what was said

    def _lines(self):
        try:
            with open(self.log, encoding='utf-8', errors='replace') as log:
                return log.read().splitlines()
        except FileNotFoundError:
            return []

    def mark(self):
        """Where the log stands now: what is said from here on is what follows."""
        return len(self._lines())

    def heard(self, since=0):
        """The utterances since a mark, in order."""
        return [match.group(1) for match in map(_UTTERANCE.search, self._lines()[since:]) if match]

    def keys_seen(self, since=0):
        return sum(1 for line in self._lines()[since:] if line.startswith(_KEY_EVENT))

    def lines(self, since=0):
        return self._lines()[since:]

    def wait_for_words(self, words, timeout=20.0, since=0):
        deadline = time.monotonic() + timeout
        while not any(words in utterance for utterance in self.heard(since)):
            if self.orca.poll() is not None:
                raise AssertionError(f'Orca ended with status {self.orca.returncode}: {self._tail()}')
            if time.monotonic() > deadline:
                raise AssertionError(f'Orca did not say {words!r}; it said {self.heard(since)!r}')
            time.sleep(0.05)

    def wait_for_keys(self, count, since, timeout=20.0):
        """Until Orca has taken count key events (presses and releases) since a mark."""
        deadline = time.monotonic() + timeout
        while self.keys_seen(since) < count:
            if time.monotonic() > deadline:
                raise AssertionError(f'Orca saw {self.keys_seen(since)} of {count} key events')
            time.sleep(0.02)

    def quiet(self, still=1.0, timeout=30.0):
        """Until Orca has written nothing for a while: it logs every event it takes, so a still log
        means it has said all it had to say about what came before."""
        deadline = time.monotonic() + timeout
        size, since = -1, time.monotonic()
        while True:
            now = time.monotonic()
            current = os.path.getsize(self.log)
            if current != size:
                size, since = current, now
            elif now - since >= still:
                return
            if now > deadline:
                raise AssertionError('Orca does not fall quiet')
            time.sleep(0.05)

    def _tail(self):
        return '\n'.join(self._lines()[-20:])


if __name__ == '__main__' and len(sys.argv) == 4 and sys.argv[1] == '--orca':
    sys.exit(_run_orca(sys.argv[2], sys.argv[3]))
