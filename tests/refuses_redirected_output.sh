#!/bin/sh
# Runs the program with a terminal on standard input (script(1) gives it one)
# and standard output sent to /dev/null: it must refuse in one line, status 1.
# The program's path goes by the environment: quoted into script's command, a
# quote in it would break it.
PROGRAM=$1
export PROGRAM
out=$(script -qec '"$PROGRAM" >/dev/null; echo status=$?' /dev/null | tr -d '\r')
printf '%s\n' "$out"
printf '%s\n' "$out" | grep -qx 'jestpane: standard output is not a terminal' &&
  printf '%s\n' "$out" | grep -qx 'status=1'
