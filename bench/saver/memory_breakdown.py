#!/usr/bin/env python3
"""Where a running Wine program's working set goes, page by page.

    memory_breakdown.py PID REGIONS PROGRAM_FILE PICTURE_BYTES...

PID is the Linux process of the program; REGIONS the meter's "regions"
output for it (the modules and committed regions as Windows sees them);
PROGRAM_FILE the program's file, whose section table tells its resources
from its code and data; PICTURE_BYTES the pixel bytes of each stored
picture, by which a private allocation is known as a picture's bitmap (a
bitmap's pixels are an allocation of their own, of exactly that size).

Every page Linux has in memory for the process (/proc/PID/pagemap) is
counted once, under the first of these that holds it: the program's
resources, the rest of the program's image, the pictures' bitmaps, other
private memory of the Windows side (heaps, stacks), Wine's Windows DLLs,
mapped files and sections; then what Windows does not see: Wine's Unix
libraries and files, its C library heap, the window's shared-memory surface
and other anonymous memory. Prints "category|bytes" lines and a total.
"""
import re
import struct
import sys

PAGE = 4096
PRESENT = 1 << 63

CATEGORIES = [
    "program image: stored resources",
    "program image: code and data",
    "picture bitmaps",
    "Windows side: heaps, stacks, other private",
    "Windows side: Wine's DLLs",
    "Windows side: mapped files and sections",
    "Unix side: Wine's libraries and files",
    "Unix side: C library heap",
    "Unix side: window surface (shared memory)",
    "Unix side: other anonymous",
]


def section_ranges(path, wanted):
    """The (start, end) offsets from the image base of the sections named WANTED."""
    with open(path, "rb") as f:
        head = f.read(4096)
    pe = struct.unpack_from("<I", head, 0x3C)[0]
    sections, optional = struct.unpack_from("<H12xH", head, pe + 6)
    first = pe + 24 + optional
    ranges = []
    for i in range(sections):
        name, size, address = struct.unpack_from("<8sII", head, first + 40 * i)
        if name.rstrip(b"\0").decode() == wanted:
            ranges.append((address, address + (size + PAGE - 1) // PAGE * PAGE))
    return ranges


def read_regions(path):
    modules, regions = [], []
    for line in open(path, encoding="utf-8", errors="replace"):
        fields = dict(re.findall(r"(\w+)=(\S+)", line))
        if line.startswith("module="):
            modules.append((int(fields["base"], 16), int(fields["size"])))
        elif line.startswith("region="):
            regions.append((int(fields["region"], 16), int(fields["size"]),
                            int(fields["allocation"], 16), fields["type"]))
    return modules, regions


def windows_side(modules, regions, program_file, picture_sizes):
    """(start, end, category) for what Windows sees, the first match first."""
    ranges = []
    # The program's own image is the first module; its resources first.
    base, size = modules[0]
    for start, end in section_ranges(program_file, ".rsrc"):
        ranges.append((base + start, base + end, CATEGORIES[0]))
    ranges.append((base, base + size, CATEGORIES[1]))
    committed = {}
    for start, length, allocation, kind in regions:
        if kind == "private":
            committed[allocation] = committed.get(allocation, 0) + length
    pictures = set(picture_sizes)
    for start, length, allocation, kind in regions:
        if kind == "private":
            category = CATEGORIES[2] if committed[allocation] in pictures else CATEGORIES[3]
        else:
            category = CATEGORIES[4] if kind == "image" else CATEGORIES[5]
        ranges.append((start, start + length, category))
    return sorted(ranges, key=lambda r: CATEGORIES.index(r[2]))


def unix_category(name):
    if name.startswith("/SYSV"):
        return CATEGORIES[8]
    if name == "[heap]":
        return CATEGORIES[7]
    if name.startswith("/"):
        return CATEGORIES[6]
    return CATEGORIES[9]


def main():
    pid, regions_file, program_file = sys.argv[1:4]
    picture_sizes = [int(n) for n in sys.argv[4:]]
    modules, regions = read_regions(regions_file)
    if not modules:
        sys.exit("no modules in " + regions_file)
    # The program's resources before its whole image, and both before the
    # image regions that cover them again.
    ordered = windows_side(modules, regions, program_file, picture_sizes)
    totals = dict.fromkeys(CATEGORIES, 0)
    areas = []
    with open("/proc/%s/smaps" % pid) as smaps:
        for line in smaps:
            m = re.match(r"^([0-9a-f]+)-([0-9a-f]+) \S+ \S+ \S+ \S+\s*(.*)$", line)
            if m:
                areas.append([int(m.group(1), 16), int(m.group(2), 16), m.group(3), 0])
            elif line.startswith("Rss:"):
                areas[-1][3] = int(line.split()[1])
    with open("/proc/%s/pagemap" % pid, "rb") as pagemap:
        for start, end, name, rss in areas:
            if rss == 0:
                continue
            pagemap.seek(start // PAGE * 8)
            entries = pagemap.read((end - start) // PAGE * 8)
            for i, (entry,) in enumerate(struct.iter_unpack("<Q", entries)):
                if not entry & PRESENT:
                    continue
                address = start + i * PAGE
                category = next((c for s, e, c in ordered if s <= address < e), None)
                totals[category or unix_category(name)] += PAGE
    for category in CATEGORIES:
        print("%s|%d" % (category, totals[category]))
    print("total|%d" % sum(totals.values()))


if __name__ == "__main__":
    main()
