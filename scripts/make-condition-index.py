#!/usr/bin/env python3
"""Makes models/ConditionIndexTables.inc, the constant tables of the
condition-index models (ConditionIndexTable, models/ConditionIndex.cpp), from
models/data/condition-index.txt (run from anywhere).

The data file holds the thresholds, the PSR and SR models of every cell and
the distress models that are known, with patterns that let one line stand for
several cells; this script checks the file (every cell has one PSR and SR
model, a model kind agrees with its coefficients, no distress model is given
twice) and writes the tables cell by cell. A distress that no line names is
written as a record of zeros marked as having no model.

With --check the tables are made again and compared with the committed file
(exit 1 when they differ).
"""
import os
import sys

from generated_source import write_or_check

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DATA = os.path.join(ROOT, "models", "data", "condition-index.txt")
TABLES = os.path.join(ROOT, "models", "ConditionIndexTables.inc")

CATEGORIES = 5
TYPES = 4
CELLS = CATEGORIES * TYPES * 8
DISTRESSES = [
    "total-transverse", "severe-transverse", "total-longitudinal", "severe-longitudinal",
    "longitudinal-sum", "multiple", "alligator", "rutting", "weathering", "patching",
]
KINDS = ["Linear", "Polynomial", "Sigmoidal"]


class DataError(Exception):
    pass


def literal(token):
    """The number as a C++ double literal, digits as written."""
    try:
        float(token)
    except ValueError:
        raise DataError("not a number: %s" % token)
    if not any(c in token for c in ".eE"):
        token += ".0"
    return token


def index_in(token, count, what):
    if not token.isdigit() or int(token) >= count:
        raise DataError("%s out of range: %s" % (what, token))
    return int(token)


def cells_of(category, ftype, h, e, n):
    """The cell numbers a pattern of category, type and three bits covers."""
    cat = index_in(category, CATEGORIES, "category")
    typ = index_in(ftype, TYPES, "functional type")
    bits = []
    for token in (h, e, n):
        if token not in ("0", "1", "*"):
            raise DataError("a bit is 0, 1 or *: %s" % token)
        bits.append([0, 1] if token == "*" else [int(token)])
    return [(((cat * 4 + typ) * 2 + hb) * 2 + eb) * 2 + nb
            for hb in bits[0] for eb in bits[1] for nb in bits[2]]


def index_model(kind, values):
    if kind not in KINDS:
        raise DataError("unknown model kind: %s" % kind)
    numbers = [literal(v) for v in values]
    linear_form = float(values[2]) == 0.0 and float(values[3]) == 0.0
    if kind == "Linear" and not linear_form:
        raise DataError("a linear model has a3 = a4 = 0")
    if kind == "Polynomial" and linear_form:
        raise DataError("a polynomial model with a3 = a4 = 0 reads as linear")
    return numbers, 1 if kind == "Sigmoidal" else 0


def read_data(path):
    thickness = [None] * CATEGORIES
    pair_default = None
    pairs = {}
    psr = [None] * CELLS
    sr = [None] * CELLS
    distress = [[None] * CELLS for _ in DISTRESSES]
    with open(path, encoding="ascii") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            try:
                kind = words[0]
                if kind == "thickness" and len(words) == 3:
                    cat = index_in(words[1], CATEGORIES, "category")
                    if thickness[cat] is not None:
                        raise DataError("a second thickness threshold")
                    thickness[cat] = literal(words[2])
                elif kind == "pair" and len(words) == 5:
                    limits = (literal(words[3]), literal(words[4]))
                    if words[1] == "*" and words[2] == "*":
                        if pair_default is not None:
                            raise DataError("a second default pair")
                        pair_default = limits
                    else:
                        key = (index_in(words[1], CATEGORIES, "category"),
                               index_in(words[2], TYPES, "functional type"))
                        if key in pairs:
                            raise DataError("a second line for the pair")
                        pairs[key] = limits
                elif kind == "index" and len(words) == 18:
                    psr_model = index_model(words[6], words[7:12])
                    sr_model = index_model(words[12], words[13:18])
                    for k in cells_of(*words[1:6]):
                        if psr[k] is not None:
                            raise DataError("cell %d has a second PSR and SR model" % k)
                        psr[k], sr[k] = psr_model, sr_model
                elif kind == "distress" and len(words) == 10:
                    if words[6] == "*":
                        which = range(len(DISTRESSES))
                    elif words[6] in DISTRESSES:
                        which = [DISTRESSES.index(words[6])]
                    else:
                        raise DataError("unknown distress: %s" % words[6])
                    record = [literal(v) for v in words[7:10]]
                    for k in cells_of(*words[1:6]):
                        for j in which:
                            if distress[j][k] is not None:
                                raise DataError("cell %d has a second %s model" % (k, DISTRESSES[j]))
                            distress[j][k] = record
                else:
                    raise DataError("not a line of this file")
            except DataError as error:
                raise DataError("%s:%d: %s" % (os.path.basename(path), number, error))
    if None in thickness:
        raise DataError("a category has no thickness threshold")
    if pair_default is None:
        raise DataError("no default pair")
    missing = [k for k in range(CELLS) if psr[k] is None]
    if missing:
        raise DataError("cells without a PSR and SR model: %s" % missing)
    return thickness, pair_default, pairs, psr, sr, distress


def cell_name(k):
    cat, rest = divmod(k, 32)
    typ, bits = divmod(rest, 8)
    return "%d %d %d%d%d" % (cat, typ, bits >> 2, (bits >> 1) & 1, bits & 1)


def flag_lines(flags, indent):
    """Eight flags a line: the cells of one category and type."""
    return ["%s%s,  // %s" % (indent, ", ".join(flags[first:first + 8]), cell_name(first)[:3])
            for first in range(0, CELLS, 8)]


def per_distress(lines_of):
    """The ten distresses' blocks of a [distress][cell] array."""
    body = []
    for j, name in enumerate(DISTRESSES):
        body += ["    {", "        // %s" % name] + lines_of(j) + ["    },"]
    return body


def table_text(data):
    thickness, pair_default, pairs, psr, sr, distress = data
    given = sum(1 for records in distress for r in records if r is not None)
    out = [
        "// Made by scripts/make-condition-index.py from models/data/condition-index.txt.",
        "// Do not edit. Cells k = (((category * 4 + type) * 2 + H) * 2 + E) * 2 + N; the",
        "// comments name a cell as \"category type HEN\". %d of %d distress records are known."
        % (given, CELLS * len(DISTRESSES)),
        "",
        "constexpr double kThicknessThreshold[kPavementCategories] = {%s};" % ", ".join(thickness),
    ]
    for name, part in (("kModulusThreshold", 0), ("kEsalThreshold", 1)):
        out.append("constexpr double %s[kPavementCategories][kTableFunctionalTypes] = {" % name)
        for cat in range(CATEGORIES):
            row = [pairs.get((cat, typ), pair_default)[part] for typ in range(TYPES)]
            out.append("    {%s}," % ", ".join(row))
        out.append("};")
    for name, records in (("Psr", psr), ("Sr", sr)):
        out.append("")
        out.append("constexpr IndexModelRecord k%sRecords[kConditionCells] = {" % name)
        for k in range(CELLS):
            out.append("    {%s},  // %s" % (", ".join(records[k][0]), cell_name(k)))
        out.append("};")
        out.append("constexpr int k%sSigmoid[kConditionCells] = {" % name)
        out.extend(flag_lines([str(records[k][1]) for k in range(CELLS)], "    "))
        out.append("};")
    out.append("")

    def record_lines(j):
        return ["        {%s},  // %s" % (", ".join(r), cell_name(k)) if r is not None
                else "        {0.0, 0.0, 0.0},  // %s no model" % cell_name(k)
                for k, r in enumerate(distress[j])]

    def given_lines(j):
        return flag_lines(["true" if r is not None else "false" for r in distress[j]], "        ")

    out.append("constexpr DistressCurveRecord kDistressRecords[kDistresses][kConditionCells] = {")
    out.extend(per_distress(record_lines))
    out.append("};")
    out.append("constexpr bool kDistressGiven[kDistresses][kConditionCells] = {")
    out.extend(per_distress(given_lines))
    out.append("};")
    return "\n".join(out) + "\n"


def main():
    try:
        text = table_text(read_data(DATA))
    except DataError as error:
        print(error)
        return 2
    return write_or_check(TABLES, text, "models/ConditionIndexTables.inc")


if __name__ == "__main__":
    sys.exit(main())
