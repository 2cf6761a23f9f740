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
import os
import shlex
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # no cache of the tools' module in the source tree
from real_terminals import COLS, DEADLINE, ROWS, QUESTION_ROW, X, Run, check_ended, holds, wait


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


def in_tmux(x, run, title, command):
    """An xterm running tmux (its status line off) with `command` in its one
    window: tmux's command line, and its copy of the screen (capture-pane)."""
    conf = run.path('tmux.conf')
    with open(conf, 'w') as f:
        f.write('set -g status off\n')  # all 25 rows for the program; else as it comes
    tmux = ['tmux', '-L', '%s-%d' % (title, os.getpid())]
    x.xterm(title, [*tmux, '-f', conf, 'new-session', command])

    def pane():
        out = subprocess.run([*tmux, 'capture-pane', '-p'], capture_output=True, text=True)
        return out.stdout.splitlines()
    return tmux, pane


def tmux_run(x, source, program):
    """The same in tmux (its status line off), read back by capture-pane."""
    run = Run(source, 'tmux')
    # tmux hands its command to a shell: quoted, for paths with blanks in them.
    tmux, pane = in_tmux(x, run, 'jestpane-tmux', shlex.join(run.command(program)))
    try:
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
    inner = shlex.join(['env', '-u', 'TMUX', 'TERM=xterm-256color', *run.command(program)])
    tmux, pane = in_tmux(x, run, 'jestpane-tmux-remote', inner)
    want = first_screen(source)
    try:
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
