#!/usr/bin/env python3
"""Jestpane in real terminals, driven as a user drives it: an xterm with
Debian's stock settings on a virtual X display (Xvfb), keys and clicks from
xdotool; then tmux inside such an xterm, tmux as reached over ssh (TERM
xterm-256color, TMUX unset), and GNU screen inside one.

Judged by what the program does, never by pixels: its exit status after a
Close that only working keys reach, the terminal's modes asked back from
xterm itself (DECRQM) and the tty's settings; inside tmux and screen, their
own copy of the screen (capture-pane, hardcopy).

    real_terminals_test.py JESTPANE SOURCE_DIR [TEST...]

Exits 77 (skipped) when xterm, Xvfb, xdotool, tmux or screen are missing.
"""
import json
import os
import select
import shlex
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


def xterm_keys(x, source, program):
    """Alt+Space opens the menu, Esc closes it; Alt+Space and its letter C
    close the window. Had a key failed, C would type nothing and it would run on."""
    run = Run(source, 'xterm-keys')
    x.xterm('jestpane-xterm-keys', run.command(program))
    run.wait_shown()
    x.keys('alt+space', 'Escape', 'alt+space', 'c')
    check_ended(run.result(), 'xterm keys')
    run.release()
    x.close()
    run.done()


def xterm_mouse(x, source, program):
    """Ctrl+F10 maximizes; the buttons then stand where a click on the normal
    form hits only blank client area: Answer, then Quit, end the run."""
    run = Run(source, 'xterm-mouse')
    x.xterm('jestpane-xterm-mouse', run.command(program))
    run.wait_shown()
    x.keys('ctrl+F10')
    x.click(15, 13)  # Answer, maximized
    x.click(40, 13)  # Quit, maximized
    check_ended(run.result(), 'xterm mouse')
    run.release()
    x.close()
    run.done()


def holds(lines, text):
    """Whether a line of a screen's copy holds `text`."""
    return any(text in line for line in lines)


def menu_then_maximize(x, read, where, maximized, seconds=DEADLINE):
    """Through a multiplexer's copy of the screen, got by `read`: the form
    shows, Alt+Space opens the window menu and the first Esc closes it (within
    `seconds`), then Ctrl+F10 maximizes, until `maximized` holds for the top row."""
    wait(lambda: holds(read(), 'Gigglewhistleborne'), f'the form in {where}')
    x.keys('alt+space')
    wait(lambda: holds(read(), 'Ctrl+F10'), 'the window menu')
    x.keys('Escape')
    wait(lambda: not holds(read(), 'Ctrl+F10'), 'the menu to close on the first Esc', seconds)
    x.keys('ctrl+F10')
    wait(lambda: maximized((read() or [''])[0]), 'the form maximized')


def tmux_run(x, source, program):
    """The same in tmux (its status line off), read back by capture-pane."""
    run = Run(source, 'tmux')
    socket = 'jestpane-test-%d' % os.getpid()
    conf = run.path('tmux.conf')
    with open(conf, 'w') as f:
        f.write('set -g status off\n')  # all 25 rows for the program; else as it comes
    tmux = ['tmux', '-L', socket]
    # tmux hands its command to a shell: quoted, for paths with blanks in them.
    x.xterm('jestpane-tmux', [*tmux, '-f', conf, 'new-session', shlex.join(run.command(program))])
    try:
        def pane():
            out = subprocess.run([*tmux, 'capture-pane', '-p'], capture_output=True, text=True)
            return out.stdout.splitlines()

        def answered():
            lines = pane()
            return holds(lines, 'Another Joke') and not holds(lines, "press the 'ANSWER' key")

        run.wait_shown()
        menu_then_maximize(x, pane, 'tmux', lambda top: top.startswith('┌[≡]'))
        x.click(15, 13)
        wait(answered, 'the answer')
        x.click(40, 13)
        check_ended(run.result(), 'tmux', modes=False)
        assert not any(line.strip() for line in pane()), 'tmux: the screen is not cleared'
        flags = subprocess.run([*tmux, 'display', '-p',
                                '#{mouse_any_flag}#{keypad_flag}#{keypad_cursor_flag}'
                                '#{cursor_flag}'], capture_output=True, text=True).stdout.strip()
        assert flags == '0001', f'tmux: mouse, keypad, cursor keys, cursor flags {flags}'
        subprocess.run([*tmux, 'set-buffer', 'x'], check=True)
        subprocess.run([*tmux, 'paste-buffer', '-p'], check=True)
        wait(lambda: os.path.exists(run.path('pasting')) and 'x' in open(run.path('pasting')).read(),
             'the paste')
        pasted = run.release()
        assert 'x' in pasted and '\x1b[200~' not in pasted, f'tmux: a paste came as {pasted!r}'
    finally:
        subprocess.run([*tmux, 'kill-server'], capture_output=True)
        x.close()
        run.done()


def first_screen(source):
    """The first screen as the README shows it, but for the question's text."""
    with open(os.path.join(source, 'docs', 'screen.txt'), encoding='utf-8') as f:
        return f.read().split('\n')[:ROWS]


def same_picture(lines, want):
    """Whether a copy of the screen is the first screen, cell for cell but
    for the question box's inside (the question is the clock's pick)."""
    if len(lines) < ROWS:
        return False
    for row in range(ROWS):
        got = lines[row]
        if row == QUESTION_ROW:
            got, line = got[:3] + got[73:], want[row][:3] + want[row][73:]
        else:
            line = want[row]
        if got != line:
            return False
    return True


def tmux_remote(x, source, program):
    """tmux reached as over ssh: TMUX unset and TERM=xterm-256color inside,
    whose rep tmux carries out for ASCII characters only. The picture, read
    back by capture-pane, is the first screen cell for cell; so it is again
    after the window menu and after maximize and restore."""
    run = Run(source, 'tmux-remote')
    socket = 'jestpane-remote-%d' % os.getpid()
    conf = run.path('tmux.conf')
    with open(conf, 'w') as f:
        f.write('set -g status off\n')
    tmux = ['tmux', '-L', socket]
    inner = 'env -u TMUX TERM=xterm-256color ' + ' '.join(run.command(program))
    x.xterm('jestpane-tmux-remote', [*tmux, '-f', conf, 'new-session', inner])
    want = first_screen(source)
    try:
        def pane():
            out = subprocess.run([*tmux, 'capture-pane', '-p'], capture_output=True, text=True)
            return out.stdout.split('\n')

        def first(what):
            wait(lambda: same_picture(pane(), want), what)

        run.wait_shown()
        first('the first screen')
        x.keys('alt+space')
        wait(lambda: holds(pane(), 'Ctrl+F10'), 'the window menu')
        x.keys('Escape')
        first('the first screen again after the menu')
        x.keys('ctrl+F10')
        wait(lambda: pane()[0].startswith('┌[≡]') and pane()[0].endswith('[↓][↕]┐') and
             pane()[ROWS - 1] == '└' + '─' * (COLS - 2) + '┘', 'the form maximized')
        x.keys('ctrl+F5')
        first('the first screen again after restore')
        x.keys('ctrl+F4')
        check_ended(run.result(), 'remote tmux', modes=False)
        run.release()
    finally:
        subprocess.run([*tmux, 'kill-server'], capture_output=True)
        x.close()
        run.done()


def screen_run(x, source, program):
    """In GNU screen the first Esc after the menu opened closes it, without a
    second Esc or another key; then Ctrl+F10, Enter on Answer, and Close by
    the menu. Read back by screen's hardcopy."""
    run = Run(source, 'screen')
    session = 'jestpane-test-%d' % os.getpid()
    x.xterm('jestpane-screen', ['screen', '-S', session, '-c', '/dev/null', *run.command(program)])
    try:
        def shown():
            copy = run.path('hardcopy')
            subprocess.run(['screen', '-S', session, '-X', 'hardcopy', copy], capture_output=True)
            if not os.path.exists(copy):
                return []
            # Screen's own cell codes: line drawing is not UTF-8 there, and
            # some of its codes are line ends to str.splitlines.
            with open(copy, encoding='latin1') as f:
                text = f.read().split('\n')
            os.unlink(copy)
            return text

        run.wait_shown()
        menu_then_maximize(x, shown, 'screen', lambda top: 'Gigglewhistleborne' in top, seconds=10)
        x.keys('Return')
        wait(lambda: holds(shown(), 'Another Joke'), 'the answer')
        x.keys('alt+space', 'c')
        check_ended(run.result(), 'screen', modes=False)
        run.release()
    finally:
        subprocess.run(['screen', '-S', session, '-X', 'quit'], capture_output=True)
        x.close()
        run.done()


def main():
    if len(sys.argv) == 4 and sys.argv[1] == '--wrapper':
        wrapper(sys.argv[2], sys.argv[3])
        return 0
    program, source = os.path.abspath(sys.argv[1]), sys.argv[2]
    missing = [t for t in ('xterm', 'Xvfb', 'xdotool', 'tmux', 'screen') if not shutil.which(t)]
    if missing:
        print('skipped: missing ' + ' '.join(missing))
        return 77
    x = X()
    try:
        for test in (xterm_keys, xterm_mouse, tmux_run, tmux_remote, screen_run):
            if sys.argv[3:] and test.__name__ not in sys.argv[3:]:
                continue
            print(f'== {test.__name__}', flush=True)
            test(x, source, program)
    finally:
        x.stop()
    print('all passed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
