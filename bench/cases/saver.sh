#!/usr/bin/env bash
# The full-screen saver: idle processor time, time to end on a key, memory,
# and GDI and USER objects over many picture changes.
exec bash "$(dirname "$0")/../saver/run"
