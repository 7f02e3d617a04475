#!/usr/bin/env python3
"""Checks a built .scr as Windows will load it: headers, imports, resources.

    pe_check.py ASPECT --arch x86|x64 [--resource-script RC] FILE

ASPECT is one of: format, imports, version, icons, bitmaps, strings, typelib,
stripped, size (size needs the resource script of the stored pictures and
icons). Prints one line per check and exits 1 if any does not hold. A small
reader of our own: the 32-bit build cannot run here, so its file is all
there is to look at.
"""

import argparse
import os
import re
import struct
import sys

MACHINES = {"x86": (0x014C, 0x10B, "PE32 (i386)"), "x64": (0x8664, 0x20B, "PE32+ (x86-64)")}
SUBSYSTEM_GUI = 2

# Every DLL the program may import: the system's own. A C++ runtime DLL
# (libstdc++, libgcc, libwinpthread) would have to ship beside the .scr.
SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll", "advapi32.dll", "shell32.dll",
    "comctl32.dll", "comdlg32.dll", "ole32.dll", "oleaut32.dll", "winmm.dll", "version.dll",
    "shlwapi.dll", "imm32.dll", "uxtheme.dll", "ntdll.dll",
}
# Bound by name at their first call: password.cpl does not exist on the NT
# family, and a static import of it would stop the program from loading.
LATE_BOUND_DLLS = {"password.cpl", "mpr.dll"}

RT_ICON, RT_BITMAP, RT_STRING, RT_GROUP_ICON, RT_VERSION = 3, 2, 6, 14, 16

EXPECTED_VERSION_STRINGS = {
    "FileVersion": "1.00",
    "CompanyName": "ZTK Corvane",
    "InternalName": "Lumra Saver",
    "OriginalFilename": "Lumra Saver.scr",
}
# String 1 is the name the display settings list; nothing else is in the table.
EXPECTED_STRINGS = {1: "Lumra Saver", 2: "SCRNSAVE:LumraSaver"}
EXPECTED_ICON_GROUP = (1, [30001])
# id: (width, height, bits per pixel, colours in the palette; 0 for none)
EXPECTED_BITMAPS = {
    101: (1024, 768, 8, 236),
    102: (512, 384, 8, 236),
    103: (512, 384, 8, 236),
    104: (512, 384, 8, 236),
    105: (512, 384, 8, 236),
    106: (512, 384, 8, 236),
    110: (148, 120, 24, 0),
}
# The type library: a compiled one ("MSFT") for the build's platform (its
# SYSKIND: 1 SYS_WIN32, 3 SYS_WIN64), holding the default interface of each
# of the three forms.
TYPELIB_SYSKIND = {"x86": 1, "x64": 3}
TYPELIB_TYPE_INFOS = 3
# What the release file may carry beyond the stored pictures and icons.
CODE_AND_DATA_ALLOWANCE = 300 * 1024


class PE:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("no MZ header")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        (self.machine, sections, _, self.symbol_table, self.symbols, optional_size,
         _) = struct.unpack_from("<HHIIIHH", data, pe + 4)
        optional = pe + 24
        self.magic = struct.unpack_from("<H", data, optional)[0]
        self.subsystem = struct.unpack_from("<H", data, optional + 68)[0]
        directories = optional + (96 if self.magic == 0x10B else 112)
        count = struct.unpack_from("<I", data, directories - 4)[0]
        self.directories = [struct.unpack_from("<II", data, directories + 8 * i) for i in range(count)]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            name, vsize, vaddr, rawsize, rawptr = struct.unpack_from("<8sIIII", data, table + 40 * i)
            self.sections.append((name.rstrip(b"\0").decode(), vaddr, max(vsize, rawsize), rawptr))

    def offset(self, rva):
        for _, vaddr, size, rawptr in self.sections:
            if vaddr <= rva < vaddr + size:
                return rva - vaddr + rawptr
        raise ValueError(f"RVA {rva:#x} lies in no section")

    def c_string(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("latin-1")

    def directory(self, index):
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def imported_dlls(self):
        names = []
        for index, size in ((1, 20), (13, 32)):  # imports, delay-load imports
            rva, _ = self.directory(index)
            if not rva:
                continue
            at = self.offset(rva)
            while True:
                entry = struct.unpack_from("<" + "I" * (size // 4), self.data, at)
                if not any(entry):
                    break
                names.append(self.c_string(entry[3] if index == 1 else entry[1]))
                at += size
        return names

    def resources(self):
        """{(type, id): {language: bytes}}; a named type or id is its name."""
        rva, _ = self.directory(2)
        found = {}
        if not rva:
            return found
        base = self.offset(rva)

        def name_at(at):
            length = struct.unpack_from("<H", self.data, at)[0]
            return self.data[at + 2:at + 2 + 2 * length].decode("utf-16-le")

        def entries(at):
            named, numbered = struct.unpack_from("<HH", self.data, at + 12)
            for i in range(named + numbered):
                name, target = struct.unpack_from("<II", self.data, at + 16 + 8 * i)
                yield (name_at(base + (name & 0x7FFFFFFF)) if name & 0x80000000 else name), target

        for rtype, types in entries(base):
            for rid, ids in entries(base + (types & 0x7FFFFFFF)):
                for lang, leaf in entries(base + (ids & 0x7FFFFFFF)):
                    data_rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    start = self.offset(data_rva)
                    found.setdefault((rtype, rid), {})[lang] = self.data[start:start + size]
        return found


def string_table(resources):
    """{id: text} of every non-empty string in the RT_STRING blocks: block
    b holds strings 16 * (b - 1) to 16 * b - 1, each a length-counted run
    of UTF-16 words."""
    strings = {}
    for (rtype, block), languages in resources.items():
        if rtype != RT_STRING:
            continue
        for data in languages.values():
            at = 0
            for index in range(16):
                length = struct.unpack_from("<H", data, at)[0]
                if length:
                    strings[16 * (block - 1) + index] = data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
                at += 2 + 2 * length
    return strings


def resource_files(resource_script):
    """The files a resource script's statements take in (its #include lines
    aside), as paths beside it."""
    with open(resource_script, encoding="latin-1") as f:
        text = re.sub(r"/\*.*?\*/|//[^\n]*|^\s*#[^\n]*", "", f.read(), flags=re.S | re.M)
    folder = os.path.dirname(resource_script)
    return [os.path.join(folder, name) for name in re.findall(r'"([^"]+)"', text)]


def version_strings(block):
    """The StringFileInfo strings of a VS_VERSIONINFO block."""
    strings = {}

    def walk(at, end, depth):
        while at + 6 <= end:
            length, value_length, kind = struct.unpack_from("<HHH", block, at)
            if length == 0:
                break
            key_end = at + 6
            while block[key_end:key_end + 2] != b"\0\0":
                key_end += 2
            key = block[at + 6:key_end].decode("utf-16-le")
            value_at = (key_end + 2 + 3) & ~3
            if depth == 3 and kind == 1:  # a String: its value in UTF-16 words
                raw = block[value_at:value_at + 2 * value_length].decode("utf-16-le")
                strings[key] = raw.split("\0", 1)[0]
            else:
                children = value_at + (value_length if kind == 0 else 2 * value_length)
                children = (children + 3) & ~3
                if depth == 0 or key == "StringFileInfo" or depth == 2:
                    walk(children, at + length, depth + 1)
            at = (at + length + 3) & ~3

    walk(0, len(block), 0)
    return strings


class Report:
    def __init__(self):
        self.failed = 0

    def check(self, ok, what):
        print(("ok    " if ok else "FAIL  ") + what)
        self.failed += 0 if ok else 1


def check_format(pe, args, report):
    machine, magic, label = MACHINES[args.arch]
    report.check(pe.machine == machine and pe.magic == magic,
                 f"{label}: machine {pe.machine:#06x}, optional header {pe.magic:#05x}")
    report.check(pe.subsystem == SUBSYSTEM_GUI, f"GUI subsystem (2): {pe.subsystem}")


def check_imports(pe, args, report):
    dlls = pe.imported_dlls()
    report.check(bool(dlls), "imports: " + ", ".join(dlls))
    for dll in dlls:
        lower = dll.lower()
        if lower in LATE_BOUND_DLLS:
            report.check(False, f"{dll} is imported; it must be bound at its first call")
        else:
            report.check(lower in SYSTEM_DLLS, f"{dll} is a system DLL")


def first(resource):
    return next(iter(resource.values())) if resource else None


def check_version(pe, args, report):
    block = first(pe.resources().get((RT_VERSION, 1)))
    report.check(block is not None, "version resource 1 exists")
    if block is None:
        return
    strings = version_strings(block)
    for key, expected in EXPECTED_VERSION_STRINGS.items():
        report.check(strings.get(key) == expected, f"{key} = {strings.get(key)!r}, expected {expected!r}")


def check_icons(pe, args, report):
    resources = pe.resources()
    group_id, expected = EXPECTED_ICON_GROUP
    group = first(resources.get((RT_GROUP_ICON, group_id)))
    report.check(group is not None, f"icon group {group_id} exists")
    if group is None:
        return
    _, kind, count = struct.unpack_from("<HHH", group, 0)
    ids = [struct.unpack_from("<H", group, 6 + 14 * i + 12)[0] for i in range(count)]
    report.check(kind == 1 and ids == expected, f"icon group {group_id} holds icons {ids}, expected {expected}")
    for icon in ids:
        report.check((RT_ICON, icon) in resources, f"icon {icon} exists")


def check_bitmaps(pe, args, report):
    resources = pe.resources()
    for rid, (width, height, bits, colours) in EXPECTED_BITMAPS.items():
        dib = first(resources.get((RT_BITMAP, rid)))
        if dib is None:
            report.check(False, f"bitmap {rid} exists")
            continue
        size, w, h, _, b, compression, _, _, _, used = struct.unpack_from("<IiiHHIIiiI", dib, 0)
        palette = used if used or b > 8 else 1 << b
        seen = (w, abs(h), b, palette if b <= 8 else used)
        report.check(seen == (width, height, bits, colours) and compression == 0,
                     f"bitmap {rid}: {w}x{abs(h)}, {b} bpp, {seen[3]} colours, compression {compression};"
                     f" expected {width}x{height}, {bits} bpp, {colours} colours, uncompressed")
        pixels = ((w * b + 31) // 32) * 4 * abs(h)
        report.check(len(dib) >= size + 4 * palette * (b <= 8) + pixels,
                     f"bitmap {rid}: palette and pixels fit in its {len(dib)} bytes")


def check_strings(pe, args, report):
    strings = string_table(pe.resources())
    report.check(strings == EXPECTED_STRINGS, f"string table {strings}, expected {EXPECTED_STRINGS}")


def check_typelib(pe, args, report):
    library = first(pe.resources().get(("TYPELIB", 1)))
    report.check(library is not None, "TYPELIB resource 1 exists")
    if library is None:
        return
    report.check(library[:4] == b"MSFT", f"TYPELIB 1 starts with {library[:4]!r}, expected b'MSFT'")
    if len(library) < 0x24:
        report.check(False, f"TYPELIB 1 is too short for its header: {len(library)} bytes")
        return
    # The header's flags at 0x14 carry the SYSKIND in their low four bits;
    # the count of type infos is at 0x20.
    syskind = struct.unpack_from("<I", library, 0x14)[0] & 0xF
    type_infos = struct.unpack_from("<I", library, 0x20)[0]
    expected = TYPELIB_SYSKIND[args.arch]
    report.check(syskind == expected, f"TYPELIB 1 syskind {syskind}, expected {expected}")
    report.check(type_infos == TYPELIB_TYPE_INFOS, f"TYPELIB 1 holds {type_infos} type infos, expected {TYPELIB_TYPE_INFOS}")


def check_stripped(pe, args, report):
    # Linkers name long sections "/<offset into the string table>": debug
    # sections such as .debug_info end up so.
    debug = [name for name, *_ in pe.sections if name.startswith((".debug", "/"))]
    report.check(not debug, f"no debug sections: {debug}")
    report.check(pe.symbol_table == 0 and pe.symbols == 0,
                 f"no symbol table: pointer {pe.symbol_table:#x}, {pe.symbols} symbols")


def check_size(pe, args, report):
    assets = sum(os.path.getsize(path) for path in resource_files(args.resource_script))
    bound = assets + CODE_AND_DATA_ALLOWANCE
    report.check(0 < assets and len(pe.data) <= bound,
                 f"{len(pe.data)} bytes, at most {bound}: the pictures and icons ({assets}) plus {CODE_AND_DATA_ALLOWANCE}")


CHECKS = {"format": check_format, "imports": check_imports, "version": check_version,
          "icons": check_icons, "bitmaps": check_bitmaps, "strings": check_strings,
          "typelib": check_typelib, "stripped": check_stripped, "size": check_size}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("aspect", choices=sorted(CHECKS))
    parser.add_argument("--arch", choices=sorted(MACHINES), required=True)
    parser.add_argument("--resource-script", help="the resource script of the stored pictures and icons")
    parser.add_argument("file")
    args = parser.parse_args()
    if args.aspect == "size" and not args.resource_script:
        parser.error("size needs --resource-script")
    try:
        with open(args.file, "rb") as f:
            pe = PE(f.read())
    except (OSError, ValueError, struct.error) as error:
        print(f"FAIL  {args.file}: {error}")
        return 1
    report = Report()
    CHECKS[args.aspect](pe, args, report)
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main())
