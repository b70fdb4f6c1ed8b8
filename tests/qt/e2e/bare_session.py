#!/usr/bin/python3
"""The program in a bare X session: no session bus (as under ssh -X), a fresh empty home and
temporary folder. Started and ended through its title window's close box, it must leave no bus
behind it, and no file anywhere it may write.

Usage: bare_session.py PROGRAM
"""
import os
import signal
import sys
import tempfile

from xwindows import Program, check, wait_for


def processes_with(variable):
    """The processes whose environment holds that NAME=value: the program's children and theirs."""
    found = []
    for entry in os.listdir('/proc'):
        if not entry.isdigit():
            continue
        try:
            with open(f'/proc/{entry}/environ', 'rb') as environ:
                if variable.encode() in environ.read().split(b'\0'):
                    with open(f'/proc/{entry}/comm') as comm:
                        found.append(f'{entry} {comm.read().strip()}')
        except OSError:
            continue  # gone, or not ours to read
    return found


def end_processes(found):
    for process in found:
        try:
            os.kill(int(process.split()[0]), signal.SIGTERM)
        except OSError:
            pass


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(top, name), folder)
                  for top, folders, files in os.walk(folder) for name in folders + files)


def main(path):
    with tempfile.TemporaryDirectory() as scratch:
        home, tmp, runtime = (os.path.join(scratch, name) for name in ('home', 'tmp', 'runtime'))
        for folder in (home, tmp, runtime):
            os.mkdir(folder, 0o700)
        environment = {'HOME': home, 'TMPDIR': tmp, 'XDG_RUNTIME_DIR': runtime}
        for name in ('DBUS_SESSION_BUS_ADDRESS', 'AT_SPI_BUS_ADDRESS', 'XDG_CONFIG_HOME', 'XDG_CACHE_HOME',
                     'XDG_DATA_HOME', 'XDG_STATE_HOME'):
            environment[name] = None
        program = Program(path, environment)
        try:
            program.settle()
            program.close_box('title')  # the title's close box is its Quit
            check('exit status', program.process.wait(timeout=20), 0)
        finally:
            program.close()
        try:  # what the program started may take a moment to go after it
            wait_for('the processes of the run to end', lambda: not processes_with(f'HOME={home}'), timeout=3)
        except AssertionError:
            pass
        left = processes_with(f'HOME={home}')
        end_processes(left)  # started by this run, so ours to end
        check('processes of the run still running', left, [])
        for folder in (home, tmp, runtime):
            check(f'files written under {os.path.basename(folder)}', files_under(folder), [])
    print('1 passed, 0 failed')
    return 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
