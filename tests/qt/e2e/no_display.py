#!/usr/bin/python3
"""The program where no display can be opened, or no plugin for the platform asked for loaded: it
says which in its own words on the standard error and ends with status 1, not through an abort.

Usage: no_display.py PROGRAM
"""
import os
import resource
import subprocess
import sys


def unused_display():
    """A display number no X server on this machine answers at."""
    for number in range(977, 1100):
        if not os.path.exists(f'/tmp/.X11-unix/X{number}') and not os.path.exists(f'/tmp/.X{number}-lock'):
            return f':{number}'
    raise AssertionError('no unused display number')


def no_core_dump():
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


def main(program):
    environment = {name: value for name, value in os.environ.items()
                   if name not in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM')}
    display = unused_display()
    plugin = 'zelvor: the platform plugin "nonsense" could not be loaded'
    # (what, arguments, environment, expected, what must not be said)
    cases = [('no display set', [], {}, 'zelvor: cannot open a display', None),
             ('a display nobody answers', [], {'DISPLAY': display}, 'zelvor: cannot open a display', None),
             ('-platform nonsense', ['-platform', 'nonsense'], {'DISPLAY': display}, plugin, 'cannot open a display'),
             ('QT_QPA_PLATFORM=nonsense', [], {'DISPLAY': display, 'QT_QPA_PLATFORM': 'nonsense'}, plugin,
              'cannot open a display')]
    failed = 0
    for what, arguments, extra, expected, unsaid in cases:
        run = subprocess.run([program, *arguments], env=dict(environment, **extra), capture_output=True, text=True,
                             timeout=60, preexec_fn=no_core_dump)
        problems = []
        if run.returncode != 1:
            problems.append(f'status {run.returncode}, expected 1')
        if expected not in run.stderr:
            problems.append(f'no {expected!r} on the standard error')
        if unsaid and unsaid in run.stderr:
            problems.append(f'it says {unsaid!r}')
        if not arguments and 'QT_QPA_PLATFORM' not in extra and 'DISPLAY' in extra and extra['DISPLAY'] not in run.stderr:
            problems.append(f'the display {extra["DISPLAY"]} is not named')
        if problems:
            failed += 1
            print(f'FAIL: {what}: {"; ".join(problems)}\n--- standard error:\n{run.stderr}---')
        else:
            print(f'ok: {what}: status 1, {expected!r}')
    print(f'{len(cases) - failed} passed, {failed} failed')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
