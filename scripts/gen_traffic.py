#!/usr/bin/env python3
"""Makes inputs/DefaultTrafficData.cpp: the default axle-load tables of the
load-spectrum traffic (run from anywhere).

These tables are PLACEHOLDERS. They are invented, not measured traffic: a
fixed-seed generator draws smooth axle-load distributions of a plausible kind
(a discretised mixture of lognormal curves per axle type, an empty and a
loaded peak for the tandem and tridem axles) around a few rows of recorded
counts that the program has always carried, which are kept exactly.

  - per vehicle class (ten classes, the vehicle classes 4 to 13 in order):
    axle counts [class][axle type: Dual Tire, Dual Tandem, Dual Tridem,
    Steer][load level 0..44], level l standing for 2(l + 1) kips;
  - three ready-made spectra (Druvo WIM Average, Druvo WIM Heavy, MEPDG
    Default) of the same shape, whose Steer rows are empty.

What holds for every table, and is checked here and by a test:
  - the recorded rows stand verbatim;
  - "2 Axle 6 Tire" and "3 Axle Single" have no tridem axles;
  - the three ready-made spectra have no Steer axles;
  - no count is negative, and every row is 0 above its heaviest level, which
    lies at or below the heaviest plausible level of its axle type;
  - the class totals range from 5340 ("7+ Axle Multi-Trailer", the smallest)
    to 1996541 ("5 Axle Semi", the largest).

With --check the file is made again and compared with the committed one
(exit 1 when they differ).
"""
import math
import os
import sys

OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "inputs",
                      "DefaultTrafficData.cpp")

SEED = 0x7A11C0DE
LEVELS = 45
DUAL, TANDEM, TRIDEM, STEER = range(4)
AXLE_NAMES = ["Dual Tire", "Dual Tandem", "Dual Tridem", "Steer"]

# The heaviest level a row of each axle type may reach (34, 50, 82, 90 kips).
HEAVIEST = {STEER: 16, DUAL: 24, TANDEM: 40, TRIDEM: 44}

CLASS_NAMES = ["Buses", "2 Axle 6 Tire", "3 Axle Single", "4+ Axle Single", "3 & 4 Axle Semi",
               "5 Axle Semi", "6+ Axle Semi", "5 Axle Multi-Trailer", "6 Axle Multi-Trailer",
               "7+ Axle Multi-Trailer"]
TRTABLE_NAMES = ["Druvo WIM Average", "Druvo WIM Heavy", "MEPDG Default"]

SMALLEST_TOTAL = 5340      # "7+ Axle Multi-Trailer"
LARGEST_TOTAL = 1996541    # "5 Axle Semi"

# The recorded rows the program has always carried, from level 0 on; the levels
# after them are 0.
GIVEN_CLASS_ROWS = {
    (0, STEER): [0, 1423, 12168, 15827, 9668, 5811, 2852, 1024, 363, 148, 57, 19, 11, 5, 3, 0, 1],
    (0, DUAL): [1426, 445, 1322, 6179, 9524, 7010, 5493, 3764, 2015, 940, 390, 155, 72, 37, 14, 11,
                6, 2],
    (1, DUAL): [24571, 59565, 30340, 17490, 10554, 6490, 4268, 2736, 1602, 700, 287, 125, 58, 34, 14,
                7, 2, 3],
    (1, STEER): [0, 114676, 25831, 9258, 3581, 1006, 282, 113, 35, 8, 4, 4, 1],
}
GIVEN_TRTABLE_ROWS = {
    (0, DUAL): [12507, 14871, 15125, 20318, 36993, 38208, 15217, 6962, 5257, 2389, 614, 156, 53, 24,
                15, 10, 8, 6, 6, 3, 1],
}

# Invented class totals and each axle type's share of a class (Dual Tire,
# Tandem, Tridem, Steer). A class whose rows are all given takes their sum;
# None marks a row that is given.
CLASS_PLAN = [
    # total, shares
    (None, (None, 4000, 0, None)),                  # Buses: a few tandem-axle coaches
    (None, (None, 0, 0, None)),                     # 2 Axle 6 Tire
    (118000, (0.03, 0.48, 0, 0.49)),                # 3 Axle Single
    (23500, (0.03, 0.30, 0.33, 0.34)),              # 4+ Axle Single
    (61200, (0.46, 0.18, 0, 0.36)),                 # 3 & 4 Axle Semi
    (LARGEST_TOTAL, (0.006, 0.658, 0.003, 0.333)),  # 5 Axle Semi
    (44700, (0.04, 0.36, 0.30, 0.30)),              # 6+ Axle Semi
    (78300, (0.80, 0, 0, 0.20)),                    # 5 Axle Multi-Trailer
    (29400, (0.60, 0.20, 0, 0.20)),                 # 6 Axle Multi-Trailer
    (SMALLEST_TOTAL, (0.45, 0.30, 0.08, 0.17)),     # 7+ Axle Multi-Trailer
]

# Row totals of the ready-made spectra (axles per 200,000 trucks): Dual Tire,
# Tandem, Tridem; None marks the given row. Steer rows are empty.
TRTABLE_PLAN = [
    (None, 276000, 9800),
    (150000, 330000, 24000),
    (175000, 262000, 14000),
]

# Lognormal components per axle type: (weight, median kips, sigma). The
# generator varies each median and weight a little per row.
SHAPES = {
    STEER: [(0.85, 10.5, 0.16), (0.15, 7.5, 0.20)],
    DUAL: [(0.55, 9.0, 0.35), (0.45, 18.0, 0.22)],
    TANDEM: [(0.42, 14.0, 0.20), (0.58, 31.0, 0.13)],
    TRIDEM: [(0.40, 21.0, 0.20), (0.60, 42.0, 0.13)],
}
# The ready-made spectra of heavy traffic lean to the loaded peak.
HEAVY_LOADED_SHIFT = 1.08


class Rng:
    """splitmix64: the same numbers from every Python version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def uniform(self, low, high):
        return low + (high - low) * (self.next() >> 11) / float(1 << 53)


def lognormal_cdf(x, median, sigma):
    if x <= 0:
        return 0.0
    return 0.5 * (1.0 + math.erf(math.log(x / median) / (sigma * math.sqrt(2.0))))


def level_shares(components, heaviest, rng):
    """Probability of each level 0..heaviest (level l covers 2l+1 to 2l+3 kips,
    level 0 everything below 3 kips), with a little seeded roughness; 0 above."""
    shares = [0.0] * LEVELS
    for weight, median, sigma in components:
        for level in range(heaviest + 1):
            low = 0.0 if level == 0 else 2 * level + 1
            high = 2 * level + 3
            shares[level] += weight * (lognormal_cdf(high, median, sigma) -
                                       lognormal_cdf(low, median, sigma))
    for level in range(heaviest + 1):
        shares[level] *= 1.0 + rng.uniform(-0.12, 0.12)
    total = sum(shares)
    return [s / total for s in shares]


def largest_remainder(total, shares):
    """Whole numbers in proportion to shares that add up to total exactly; ties
    go to the earlier position."""
    exact = [total * s for s in shares]
    counts = [int(math.floor(e)) for e in exact]
    left = total - sum(counts)
    order = sorted(range(len(shares)), key=lambda i: (-(exact[i] - counts[i]), i))
    for i in order[:left]:
        counts[i] += 1
    return counts


def varied_components(axle, rng, loaded_shift=1.0):
    out = []
    for index, (weight, median, sigma) in enumerate(SHAPES[axle]):
        shift = loaded_shift if index == len(SHAPES[axle]) - 1 and axle != STEER else 1.0
        out.append((weight * rng.uniform(0.8, 1.2), median * shift * rng.uniform(0.93, 1.07),
                    sigma * rng.uniform(0.9, 1.1)))
    return out


def generated_row(axle, total, rng, loaded_shift=1.0):
    if total == 0:
        return [0] * LEVELS
    components = varied_components(axle, rng, loaded_shift)
    return largest_remainder(total, level_shares(components, HEAVIEST[axle], rng))


def given_row(values):
    return values + [0] * (LEVELS - len(values))


def row_totals(class_total, shares, given_sums):
    """Totals of the rows to generate: what the class total leaves after the
    given rows, split by the shares."""
    free = [axle for axle in range(4) if shares[axle] is not None]
    rest = class_total - sum(given_sums.values())
    weights = [shares[axle] for axle in free]
    parts = largest_remainder(rest, [w / sum(weights) for w in weights])
    return dict(zip(free, parts))


def class_tables(rng):
    tables = []
    for c, (class_total, shares) in enumerate(CLASS_PLAN):
        given = {axle: given_row(GIVEN_CLASS_ROWS[(c, axle)])
                 for axle in range(4) if (c, axle) in GIVEN_CLASS_ROWS}
        given_sums = {axle: sum(row) for axle, row in given.items()}
        if class_total is None:
            totals = {axle: share for axle, share in enumerate(shares) if share is not None}
        else:
            totals = row_totals(class_total, shares, given_sums)
        rows = []
        for axle in range(4):
            rows.append(given[axle] if axle in given else generated_row(axle, totals[axle], rng))
        tables.append(rows)
    return tables


def trtable_tables(rng):
    tables = []
    for t, plan in enumerate(TRTABLE_PLAN):
        shift = HEAVY_LOADED_SHIFT if t == 1 else 1.0
        rows = []
        for axle in (DUAL, TANDEM, TRIDEM):
            if (t, axle) in GIVEN_TRTABLE_ROWS:
                rows.append(given_row(GIVEN_TRTABLE_ROWS[(t, axle)]))
            else:
                rows.append(generated_row(axle, plan[axle], rng, shift))
        rows.append([0] * LEVELS)  # no Steer axles
        tables.append(rows)
    return tables


def heaviest_level(row):
    loaded = [level for level, count in enumerate(row) if count != 0]
    return loaded[-1] if loaded else -1


def check(classes, trtables):
    """The rules the tables keep (see the module's text)."""
    for (c, axle), values in GIVEN_CLASS_ROWS.items():
        assert classes[c][axle] == given_row(values), (c, axle)
    for (t, axle), values in GIVEN_TRTABLE_ROWS.items():
        assert trtables[t][axle] == given_row(values), (t, axle)
    for c in (1, 2):
        assert not any(classes[c][TRIDEM]), CLASS_NAMES[c]
    for t in range(3):
        assert not any(trtables[t][STEER]), TRTABLE_NAMES[t]
    for table in classes + trtables:
        for axle, row in enumerate(table):
            assert len(row) == LEVELS and min(row) >= 0
            assert heaviest_level(row) <= HEAVIEST[axle], (AXLE_NAMES[axle], row)
    totals = [sum(map(sum, table)) for table in classes]
    assert min(totals) == SMALLEST_TOTAL and totals.index(SMALLEST_TOTAL) == 9, totals
    assert max(totals) == LARGEST_TOTAL and totals.index(LARGEST_TOTAL) == 5, totals
    assert totals.count(SMALLEST_TOTAL) == 1 and totals.count(LARGEST_TOTAL) == 1, totals


def array_text(name, tables, names):
    lines = ["const %s %s = {{" % ("DefaultClassTables" if len(tables) == 10 else "TrtableTables",
                                  name)]
    for table, table_name in zip(tables, names):
        lines.append("    // %s" % table_name)
        lines.append("    {{")
        for axle, row in enumerate(table):
            lines.append("        // %s" % AXLE_NAMES[axle])
            lines.append("        {{")
            for start in range(0, LEVELS, 15):
                lines.append("            " + " ".join("%d," % v for v in row[start:start + 15]))
            lines.append("        }},")
        lines.append("    }},")
    lines.append("}};")
    return lines


def file_text():
    rng = Rng(SEED)
    classes = class_tables(rng)
    trtables = trtable_tables(rng)
    check(classes, trtables)
    lines = [
        "// Made by scripts/gen_traffic.py (seed 0x%X). Do not edit." % SEED,
        "//",
        "// PLACEHOLDER DATA: invented axle-load tables, not measured traffic. Only the",
        "// recorded rows the program has always carried are real; the generator draws",
        "// the others as smooth synthetic distributions around them (see the script).",
        "",
        '#include "inputs/DefaultTraffic.h"',
        "",
    ]
    lines += array_text("kDefaultClassTables", classes, CLASS_NAMES)
    lines.append("")
    lines += array_text("kTrtableTables", trtables, TRTABLE_NAMES)
    return "\n".join(lines) + "\n"


def main():
    text = file_text()
    if "--check" in sys.argv[1:]:
        with open(OUTPUT, encoding="utf-8") as f:
            committed = f.read()
        if committed != text:
            print("%s differs from what scripts/gen_traffic.py makes" % OUTPUT, file=sys.stderr)
            return 1
        return 0
    with open(OUTPUT, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
