#!/usr/bin/python3
"""The desktop program's options, without a display: what each prints, where, and its status.

Usage: command_line.py PROGRAM
"""
import os
import subprocess
import sys

RECORD = ('ZELVOR 1.0 - CO2 Calculation Program\n'
          'Room: 12{0}3 m x 4{0}5 m x 2{0}7 m\n'
          'Volume: 149{0}445 m³\n'
          'Quantity of CO2 required: 198{0}7619 kg (1{0}33 kg per m³ above 71{0}874 m³)\n'
          '45 kg cylinders required: 5\n'
          'Total quantity of CO2 required: 225 kg\n'
          'The figures are estimates for planning. Have the design checked by a qualified engineer.\n')
FLAT = ('ZELVOR 1.0 - CO2 Calculation Program\n'
        'Room: 100 m x 0 m x 0.1 m\n'
        'Volume: none; a room needs all three dimensions above 0 m\n'
        'The figures are estimates for planning. Have the design checked by a qualified engineer.\n')
USAGE = 'Usage: zelvor [--room WIDTHxLENGTHxHEIGHT | --help | --version]\n'
NOT_A_ROOM = "is not a room: give its width, length and height in metres"

# name, arguments, locale, status, standard output (exact, or None: empty), a text the standard error holds (None: empty)
CASES = [
    ('help', ['--help'], 'C.UTF-8', 0, USAGE + 'The CO2 a total flooding', None),
    ('version', ['--version'], 'C.UTF-8', 0, 'zelvor 1.0.0.0\n', None),
    ('a room', ['--room', '12.3x4.5x2.7'], 'C.UTF-8', 0, RECORD.format('.'), None),
    ('a room, joined with =', ['--room=12.3x4.5x2.7'], 'C.UTF-8', 0, RECORD.format('.'), None),
    ('a room in the comma locale', ['--room', '12.3x4.5x2.7'], 'de_DE.UTF-8', 0, RECORD.format(','), None),
    ('a flat room', ['--room', '100x0x0.1'], 'C.UTF-8', 0, FLAT, None),
    ('unknown option', ['--colour'], 'C.UTF-8', 2, None, "zelvor: unknown option '--colour'\n" + USAGE),
    ('a word, not an option', ['room'], 'C.UTF-8', 2, None, "unexpected argument 'room'"),
    ('help with more', ['--help', 'me'], 'C.UTF-8', 2, None, "unexpected argument 'me'"),
    ('room without a room', ['--room'], 'C.UTF-8', 2, None, '--room needs the room'),
    ('room with two arguments', ['--room', '1x1x1', '2x2x2'], 'C.UTF-8', 2, None, "unexpected argument '2x2x2'"),
    ('two dimensions', ['--room', '12.3x4.5'], 'C.UTF-8', 2, None, "'12.3x4.5' " + NOT_A_ROOM),
    ('four dimensions', ['--room', '1x2x3x4'], 'C.UTF-8', 2, None, NOT_A_ROOM),
    ('hundredths', ['--room', '12.34x4.5x2.7'], 'C.UTF-8', 2, None, NOT_A_ROOM),
    ('above 100 m', ['--room', '100.1x1x1'], 'C.UTF-8', 2, None, NOT_A_ROOM),
    ('negative', ['--room', '-1x1x1'], 'C.UTF-8', 2, None, NOT_A_ROOM),
    ('comma as the separator', ['--room', '12,3x4,5x2,7'], 'de_DE.UTF-8', 2, None, NOT_A_ROOM),
    ('empty dimension', ['--room', '1xx1'], 'C.UTF-8', 2, None, NOT_A_ROOM),
    ('trailing point', ['--room', '1.x1x1'], 'C.UTF-8', 2, None, NOT_A_ROOM),
    ('blank inside', ['--room', '1 x1x1'], 'C.UTF-8', 2, None, NOT_A_ROOM),
    ('exponent', ['--room', '1e1x1x1'], 'C.UTF-8', 2, None, NOT_A_ROOM),
    ('empty', ['--room', ''], 'C.UTF-8', 2, None, NOT_A_ROOM),
]


def main(program):
    # No display: the options must not need one.
    environment = {name: value for name, value in os.environ.items()
                   if name not in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'LANG', 'LANGUAGE')
                   and not name.startswith('LC_')}
    failed = 0
    for name, arguments, locale, status, out, err in CASES:
        run = subprocess.run([program, *arguments], env=dict(environment, LC_ALL=locale), capture_output=True,
                             timeout=60)
        stdout, stderr = run.stdout.decode(), run.stderr.decode()
        problems = []
        if run.returncode != status:
            problems.append(f'status {run.returncode}, expected {status}')
        if out is None and stdout:
            problems.append('something on the standard output')
        if out is not None and not (stdout == out or (name == 'help' and stdout.startswith(out))):
            problems.append(f'standard output {stdout!r}, expected {out!r}')
        if err is None and stderr:
            problems.append('something on the standard error')
        if err is not None and err not in stderr:
            problems.append(f'no {err!r} on the standard error')
        if problems:
            failed += 1
            print(f'FAIL: {name}: {"; ".join(problems)}\n--- stdout:\n{stdout}--- stderr:\n{stderr}---')
        else:
            print(f'ok: {name}')
    print(f'{len(CASES) - failed} passed, {failed} failed')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
