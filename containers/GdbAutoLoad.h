// SPDX-License-Identifier: BSL-1.0

#pragma once

// Loads the lists' GDB pretty-printers into any program that includes the
// lists, with no .gdbinit work.
//
// The header places one entry in the program's .debug_gdb_scripts section: a
// short Python script that GDB runs when it loads the program (and the
// auto-load safe-path allows it). The script finds the printers from the
// path this header was compiled from (a relative one is taken from the
// current directory or the directory main was compiled in): in the source
// tree (debugger/gdb/) or in the install prefix (share/tallox/gdb/). It
// registers them for the program.
//
// Data only: the section is not loaded into memory and no instruction is
// added. The entry is a mergeable string, so the linker keeps one copy however
// many translation units include the lists. Compiled only for ELF targets with
// GCC-compatible inline assembly; define TALLOX_NO_GDB_AUTO_LOAD to leave it
// out.

#if defined(__ELF__) && defined(__GNUC__) && !defined(TALLOX_NO_GDB_AUTO_LOAD) && \
    !defined(__CUDACC__) && !defined(__INTEL_COMPILER)
// 4 is GDB's tag for inline Python text; the first line names the script.
// One line of the script per line of the source.
// clang-format off
asm(".pushsection \".debug_gdb_scripts\", \"MS\",@progbits,1\n"
    ".byte 4\n"
    ".ascii \"gdb.inlined-script.tallox-lists\\n\"\n"
    ".ascii \"import os, sys, gdb\\n\"\n"
    ".ascii \"def _tallox_printers_dir(header):\\n\"\n"
    ".ascii \"    bases = [os.getcwd()]\\n\"\n"
    ".ascii \"    try:\\n\"\n"
    ".ascii \"        symtab = gdb.decode_line('main')[1][0].symtab\\n\"\n"
    ".ascii \"        if symtab.fullname().endswith(symtab.filename):\\n\"\n"
    ".ascii \"            bases.append(symtab.fullname()[:-len(symtab.filename)])\\n\"\n"
    ".ascii \"    except Exception:\\n\"\n"
    ".ascii \"        pass\\n\"\n"
    ".ascii \"    for base in bases:\\n\"\n"
    ".ascii \"        root = os.path.dirname(os.path.dirname(os.path.join(base, header)))\\n\"\n"
    ".ascii \"        for place in (os.path.join(root, 'debugger', 'gdb'),\\n\"\n"
    ".ascii \"                      os.path.join(root, '..', '..', 'share', 'tallox', 'gdb')):\\n\"\n"
    ".ascii \"            if os.path.isfile(os.path.join(place, 'tallox_printers.py')):\\n\"\n"
    ".ascii \"                return os.path.normpath(place)\\n\"\n"
    ".ascii \"    return None\\n\"\n"
    ".ascii \"_tallox_dir = _tallox_printers_dir(r'" __FILE__ "')\\n\"\n"
    ".ascii \"if _tallox_dir and _tallox_dir not in sys.path:\\n\"\n"
    ".ascii \"    sys.path.insert(0, _tallox_dir)\\n\"\n"
    ".ascii \"try:\\n\"\n"
    ".ascii \"    import tallox_printers\\n\"\n"
    ".ascii \"    tallox_printers.register(gdb.current_objfile())\\n\"\n"
    ".ascii \"except ImportError:\\n\"\n"
    ".ascii \"    gdb.write('Tallox lists: no printers beside ' + r'" __FILE__ "' + '; source "
    "share/tallox/gdb/tallox-gdb.py from the install prefix\\\\n')\\n\"\n"
    ".byte 0\n"
    ".popsection\n");
// clang-format on
#endif
