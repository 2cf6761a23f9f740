#!/usr/bin/env python3
"""The real-terminal tests' tools: a virtual X display with one xterm on it,
driven by xdotool; a run of the program in a folder of its own, inside a
wrapper that stands for the shell (run as `real_terminals.py --wrapper WORK
PROGRAM` in the terminal); waits, and readings of what ended."""
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import termios
import time
import tty

DEADLINE = 30  # seconds; generous, for a sanitizer build on a busy machine
TYPING = '150'  # ms between keys: a quick typist, never an Esc and a key in one read
MODES = (1, 25, 66, 1000, 1002, 1006, 2004)  # cursor keys, cursor, keypad, mouse, paste
COLS, ROWS, BORDER = 80, 25, 2
QUESTION_ROW = 5  # the question box's text row on the first screen


def publish(work, name, text):
    """Writes a file the test reads as soon as it is there: whole, or not at all."""
    part = os.path.join(work, name + '.part')
    with open(part, 'w') as f:
        f.write(text)
    os.replace(part, os.path.join(work, name))


def wrapper(work, program):
    """Runs inside the terminal, as a shell would: the modes and the tty's
    settings before and after the program, its exit status, then what a
    bracketed paste brings, and it waits until the test has looked."""
    fd = sys.stdin.fileno()

    def modes():
        saved = termios.tcgetattr(fd)
        tty.setraw(fd)
        os.write(1, b''.join(b'\x1b[?%d$p' % m for m in MODES))
        got, until = b'', time.time() + 2
        while time.time() < until and got.count(b'$y') < len(MODES):
            if select.select([fd], [], [], 0.1)[0]:
                got += os.read(fd, 1024)
        termios.tcsetattr(fd, termios.TCSAFLUSH, saved)
        return got.decode('latin1')

    def settings():
        return subprocess.run(['stty', '-g'], stdin=fd, capture_output=True, text=True).stdout

    result = {'modes_before': modes(), 'stty_before': settings(), 'tty': os.ttyname(fd)}
    publish(work, 'started', result['tty'])
    result['status'] = subprocess.call([program], cwd=work)
    result['modes_after'] = modes()
    result['stty_after'] = settings()
    publish(work, 'ended', json.dumps(result))
    # A paste now must come as plain text: bracketed paste is off again.
    saved = termios.tcgetattr(fd)
    tty.setraw(fd)
    got, until = b'', time.time() + DEADLINE
    while time.time() < until and not os.path.exists(os.path.join(work, 'release')):
        if select.select([fd], [], [], 0.1)[0]:
            got += os.read(fd, 1024)
            publish(work, 'pasting', got.decode('latin1'))
    termios.tcsetattr(fd, termios.TCSAFLUSH, saved)
    publish(work, 'pasted', got.decode('latin1'))


def wait(check, what, seconds=DEADLINE):
    until = time.time() + seconds
    while time.time() < until:
        value = check()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f'timed out waiting for {what}')


class X:
    """A virtual display with one terminal window on it at a time."""

    def __init__(self):
        read, write = os.pipe()  # the server picks a free display and says which
        # Only the abstract socket: the socket file of a server that is just
        # ending could otherwise be removed under one starting on its number.
        self.server = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0',
                                        '1024x768x24', '-nolisten', 'tcp', '-nolisten', 'unix'],
                                       pass_fds=(write,),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as said:
            number = said.readline().strip()
        if not number:
            raise AssertionError('Xvfb did not start')
        self.display = ':' + number
        self.env = dict(os.environ, DISPLAY=self.display, LANG='C.UTF-8', LC_ALL='C.UTF-8')
        for name in ('TMUX', 'STY', 'COLORTERM', 'XTERM_VERSION'):
            self.env.pop(name, None)
        wait(lambda: subprocess.run(['xdotool', 'getdisplaygeometry'], env=self.env,
                                    capture_output=True).returncode == 0, 'the X display')

    def xdotool(self, *args):
        return subprocess.run(['xdotool', *args], env=self.env, check=True, capture_output=True,
                              text=True).stdout

    def xterm(self, title, command):
        """An xterm as Debian ships it (no resources of ours), running `command`."""
        self.window = None
        search = ['xdotool', 'search', '--name', '^' + title + '$']  # fails while there is none
        # Now and then, with several virtual displays starting at once, xterm
        # finds its display refusing it ("Can't open display") although
        # xdotool reaches it: that xterm never ran the command, so it is
        # started again, a few times at most.
        for attempt in range(3):
            complaints = tempfile.TemporaryFile(mode='w+')  # what xterm says, for a failure
            self.term = subprocess.Popen(['xterm', '-title', title, '-geometry', '80x25+0+0',
                                          '-e', *command], env=self.env,
                                         stdout=subprocess.DEVNULL, stderr=complaints)

            def window():
                if self.term.poll() is not None:
                    return 'ended'
                return subprocess.run(search, env=self.env, capture_output=True,
                                      text=True).stdout.split()

            found = wait(window, 'the xterm window')
            if found != 'ended':
                self.window = found[0]
                break
            complaints.seek(0)
            said = complaints.read()
            if "Can't open display" not in said or attempt == 2:
                raise AssertionError(f'xterm ended with status {self.term.returncode} before '
                                     f'its window showed: {said!r}')
        focus = ['xdotool', 'windowfocus', '--sync', self.window]  # fails until it is mapped
        wait(lambda: subprocess.run(focus, env=self.env, capture_output=True).returncode == 0,
             'the xterm window mapped')
        geometry = dict(kv.split('=') for kv in
                        self.xdotool('getwindowgeometry', '--shell', self.window).split())
        self.cell = ((int(geometry['WIDTH']) - 2 * BORDER) / COLS,
                     (int(geometry['HEIGHT']) - 2 * BORDER) / ROWS)

    def keys(self, *names):
        self.xdotool('key', '--delay', TYPING, *names)

    def click(self, col, row):
        x = int(BORDER + (col + 0.5) * self.cell[0])
        y = int(BORDER + (row + 0.5) * self.cell[1])
        self.xdotool('mousemove', '--window', self.window, str(x), str(y))
        self.xdotool('click', '1')

    def close(self):
        if self.term.poll() is None:
            self.term.kill()
        self.term.wait()

    def stop(self):
        self.server.terminate()
        self.server.wait()


class Run:
    """One run of the program in a folder of its own, with the shipped jokes."""

    def __init__(self, source, name):
        self.work = tempfile.mkdtemp(prefix=f'jestpane-{name}.')
        shutil.copy(os.path.join(source, 'BLONDES.fil'), self.work)
        self.name = name

    def command(self, program):
        return [sys.executable, os.path.abspath(__file__), '--wrapper', self.work, program]

    def path(self, name):
        return os.path.join(self.work, name)

    def wait_shown(self):
        """Until the program has taken the terminal over (raw mode: its first frame)."""
        tty_name = wait(lambda: os.path.exists(self.path('started')) and
                        open(self.path('started')).read(), 'the program starting')
        wait(lambda: '-icanon' in subprocess.run(['stty', '-F', tty_name, '-a'],
                                                 capture_output=True, text=True).stdout,
             'the first frame')

    def result(self):
        wait(lambda: os.path.exists(self.path('ended')), 'the program ending')
        with open(self.path('ended')) as f:
            return json.load(f)

    def release(self):
        open(self.path('release'), 'w').close()
        wait(lambda: os.path.exists(self.path('pasted')), 'the wrapper ending')
        with open(self.path('pasted')) as f:
            return f.read()

    def done(self):
        shutil.rmtree(self.work, ignore_errors=True)


def check_ended(result, what, modes=True):
    assert result['status'] == 0, f'{what}: exit status {result["status"]}'
    assert result['stty_after'] == result['stty_before'], f'{what}: tty settings not put back'
    if modes:
        assert result['modes_before'], f'{what}: xterm did not say its modes'
        assert result['modes_after'] == result['modes_before'], \
            f'{what}: modes {result["modes_after"]!r}, before {result["modes_before"]!r}'


def holds(lines, text):
    """Whether a line of a screen's copy holds `text`."""
    return any(text in line for line in lines)


if __name__ == '__main__' and len(sys.argv) == 4 and sys.argv[1] == '--wrapper':
    wrapper(sys.argv[2], sys.argv[3])
