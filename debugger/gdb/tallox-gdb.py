# SPDX-License-Identifier: BSL-1.0

# Loads the Tallox lists' pretty-printers into GDB for every program:
#
#   source /usr/share/tallox/gdb/tallox-gdb.py
#
# (in ~/.gdbinit, or at GDB's prompt). Programs built with the lists' header
# hook load the printers by themselves once GDB's auto-load safe-path allows
# them; this file is for the others.

import os
import sys

_here = os.path.dirname(os.path.abspath(os.path.expanduser(__file__)))
if _here not in sys.path:
    sys.path.insert(0, _here)

import tallox_printers  # noqa: E402

tallox_printers.register(None)
