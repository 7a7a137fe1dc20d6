#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs Orca with its debug file written line by line, so that each spoken line can be read as
# soon as Orca says it (Orca itself writes the file in blocks).
import builtins
import runpy
import sys

_open = builtins.open


def _line_buffered_open(f, mode="r", buffering=-1, *args, **kwargs):
    if isinstance(f, str) and f.endswith(".orca-debug") and "w" in mode:
        buffering = 1
    return _open(f, mode, buffering, *args, **kwargs)


builtins.open = _line_buffered_open
sys.argv = ["orca"] + sys.argv[1:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
