#!/usr/bin/env python3
"""Makes base/CaseFoldingTable.inc, the Unicode simple case folding that
SimpleCaseFold (base/CaseFolding.cpp) applies (run from anywhere).

Each line is a run of code points that fold by the same offset, every code
point or every other one: {first, last, stride, offset}. The folding is the
Unicode Character Database's simple one (one code point to one code point),
taken from this Python's unicodedata; the table names that version.

With --check the table is made again and compared with the committed file
(exit 1 when they differ, 2 when this Python knows another Unicode version).
"""
import os
import sys
import unicodedata

from generated_source import write_or_check

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "base", "CaseFoldingTable.inc")


def simple_fold(c):
    # Full folding where it gives one code point (status C); where it gives
    # more (status F), the simple mapping is the lower case when that is one
    # code point (status S), else the character itself.
    folded = c.casefold()
    if len(folded) == 1:
        return folded
    lower = c.lower()
    return lower if len(lower) == 1 else c


def runs():
    found = []
    for cp in range(0x110000):
        if 0xD800 <= cp <= 0xDFFF:
            continue
        folded = ord(simple_fold(chr(cp)))
        if folded == cp:
            continue
        offset = folded - cp
        if found:
            first, last, stride, previous = found[-1]
            step = cp - last
            if previous == offset and step in (1, 2) and (first == last or step == stride):
                found[-1] = (first, cp, step, offset)
                continue
        found.append((cp, cp, 1, offset))
    return found


def table_text():
    lines = [
        "// Made by scripts/make-case-folding.py from the Unicode Character Database",
        "// %s: simple case folding as {first, last, stride, offset} runs. Do not edit." % unicodedata.unidata_version,
    ]
    for first, last, stride, offset in runs():
        lines.append("{0x%04X, 0x%04X, %d, %d}," % (first, last, stride, offset))
    return "\n".join(lines) + "\n"


def main():
    text = table_text()
    if "--check" in sys.argv:
        with open(TABLE, encoding="ascii") as f:
            made_from = f.readlines()[1].split(":")[0]
        if made_from != "// " + unicodedata.unidata_version:
            print("this Python's Unicode version is %s; the table was made from another" % unicodedata.unidata_version)
            return 2
    return write_or_check(TABLE, text, "base/CaseFoldingTable.inc")


if __name__ == "__main__":
    sys.exit(main())
