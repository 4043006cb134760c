#!/usr/bin/env python3
"""Makes the climate map's region: one invented region on the pixel grid of the
weather-station table and the latitude/longitude conversion.

Nothing here describes a real place. The outline, the 87 counties and their
names, the 8 districts, the soil classes and the lakes are all made up by this
script from a fixed seed, so that running it again gives the same bytes.

Writes (relative to the repository):
  res/bitmaps/350.bmp  county index bitmap     (county + 1 as base-5 digits x 51)
  res/bitmaps/354.bmp  district index bitmap   (district + 1, the same code)
  res/bitmaps/407.bmp  soil-class index bitmap (class + 1 in green and blue)
  res/bitmaps/357.bmp  the map shown for counties, coordinates and none
  res/bitmaps/408.bmp  the map shown for soil classes
  inputs/RegionData.cpp  county names, label anchors and districts

Index bitmaps are lossless 8-bit files without anti-aliasing: white outside
every entry, never black. Every land pixel lies within reach of a weather
station (1.22 d < 75), so the climate of any point on the map is interpolated.

  gen_region.py            write the files
  gen_region.py --check    write them aside and compare with the files in the
                           repository (exit status 1 when they differ)
  gen_region.py --preview DIR   also write PNG previews of every bitmap to DIR

Only the standard library is used; the arithmetic that decides a pixel uses
+, -, *, / and sqrt only, which IEEE 754 fixes exactly on every platform.
"""
import math
import os
import struct
import sys
import tempfile
import zlib

W, H = 320, 370
SEED = 0x5EA50A1
REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# The weather stations (map x, map y) in table order; the climate view
# interpolates between those within reach of a point.
STATIONS = [
    (30, 130), (108, 42), (166, 232), (34, 202), (151, 278), (24, 280), (172, 94), (212, 359),
    (201, 206), (213, 161), (203, 179), (248, 347), (75, 226), (284, 103), (312, 88), (154, 134),
    (262, 76), (180, 279), (8, 120), (160, 51), (242, 109), (85, 134), (116, 91), (240, 323),
    (80, 354), (112, 258), (120, 209), (44, 342), (61, 296), (62, 270), (185, 180), (166, 354),
    (69, 182), (90, 153), (1, 26), (129, 167), (61, 34), (22, 347), (10, 226), (189, 241),
    (135, 307), (121, 359), (45, 76), (230, 146), (80, 29), (89, 330), (188, 307),
]

COUNTIES = 87
USER_DEFINED = 87
# Counties whose place the program itself fixes: the default project point
# lies in county 17, and counties 0, 1 and 2 have these label anchors.
DEFAULT_POINT = (120, 193)
DEFAULT_COUNTY = 17
FIXED_ANCHORS = {0: (150, 175), 1: (165, 250), 2: (65, 152)}

DISTRICTS = 8
METRO = 4
DISTRICT_NAMES = ["District 1", "District 2", "District 3", "District 4", "Metro District",
                  "District 6", "District 7", "District 8"]
# Where each district grows from, and how many counties it aims for. District 1
# holds the default point; the Metro district is small.
DISTRICT_SEEDS = [(120, 193), (55, 70), (160, 45), (275, 85), (200, 245), (55, 305),
                  (135, 330), (230, 180)]
DISTRICT_TARGET = [12, 12, 12, 11, 6, 12, 11, 11]
DISTRICT_CAP = 20

SOIL_NAMES = [
    "Clay", "Clay Loam", "Clay Loam to Silty Clay Loam", "Loam", "Loam Sand", "Loam to Clay Loam",
    "Loam to Sand and Gravel", "Loam to Silt Loam", "Loam to Silty Clay",
    "Loam, Clay Loam, Sand and Gravel", "Loamy Sand to Sandy Loam", "Mine Dumps", "Peat", "Sand",
    "Sand to Loamy Sand", "Sandy Loam", "Sandy Loam to Loam", "Silt Loam",
    "Silt Loam to Silty Clay Loam", "Silty Clay", "Silty Clay Loam",
    "Silty Clay Loam to Silty Clay", "Silty Clay to Clay", "Water",
]
MINE_DUMPS, PEAT, WATER = 11, 12, 23


# ---------------------------------------------------------------- random numbers

class Rng:
    """splitmix64: the same sequence on every platform and Python version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def u64(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def uniform(self):
        """A double in [0, 1)."""
        return (self.u64() >> 11) * (1.0 / 9007199254740992.0)

    def below(self, n):
        return self.u64() % n

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.below(i + 1)
            items[i], items[j] = items[j], items[i]


class Noise:
    """Smooth value noise in [-1, 1] on a lattice of the given spacing."""

    def __init__(self, rng, spacing):
        self.spacing = spacing
        nx, ny = W // spacing + 3, H // spacing + 3
        self.nx = nx
        self.grid = [rng.uniform() * 2.0 - 1.0 for _ in range(nx * ny)]

    def at(self, x, y):
        fx, fy = x / self.spacing, y / self.spacing
        ix, iy = int(fx), int(fy)
        tx, ty = fx - ix, fy - iy
        sx, sy = tx * tx * (3.0 - 2.0 * tx), ty * ty * (3.0 - 2.0 * ty)
        g, n = self.grid, self.nx
        a, b = g[iy * n + ix], g[iy * n + ix + 1]
        c, d = g[(iy + 1) * n + ix], g[(iy + 1) * n + ix + 1]
        top, bottom = a + (b - a) * sx, c + (d - c) * sx
        return top + (bottom - top) * sy


# ---------------------------------------------------------------- geometry

def squared(dx, dy):
    return dx * dx + dy * dy


def within_station_reach(x, y):
    for sx, sy in STATIONS:
        dx, dy = x - sx, y - sy
        if 1.22 * math.sqrt(squared(dx, dy)) < 75.0:
            return True
    return False


# The outline, clockwise from the north-west; the fractal step below roughens
# it. It keeps clear of the south-east, where no station reaches.
OUTLINE = [
    (14, 30), (44, 26), (70, 34), (96, 27), (122, 36), (146, 30), (176, 24), (200, 34),
    (222, 50), (248, 52), (272, 58), (298, 60), (314, 74), (308, 96), (288, 106), (266, 116),
    (254, 136), (246, 160), (252, 184), (246, 206), (238, 228), (244, 252), (238, 276),
    (250, 298), (264, 318), (262, 342), (246, 356), (218, 352), (196, 360), (168, 354),
    (142, 360), (118, 352), (92, 358), (64, 352), (40, 358), (18, 348), (20, 326), (12, 304),
    (18, 280), (10, 258), (16, 236), (8, 212), (14, 190), (6, 168), (12, 146), (6, 122),
    (12, 100), (6, 76), (14, 54)]


def roughen(points, rng, rough, min_len):
    out = []
    n = len(points)

    def split(a, b, depth):
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.sqrt(squared(dx, dy))
        if length < min_len or depth > 12:
            out.append(a)
            return
        off = (rng.uniform() * 2.0 - 1.0) * rough * length
        mid = ((a[0] + b[0]) / 2.0 - dy / length * off, (a[1] + b[1]) / 2.0 + dx / length * off)
        split(a, mid, depth + 1)
        split(mid, b, depth + 1)

    for i in range(n):
        split(points[i], points[(i + 1) % n], 0)
    return out


def fill_polygon(points):
    """Pixels whose centres lie inside the polygon (even-odd rule)."""
    inside = [[False] * W for _ in range(H)]
    n = len(points)
    for y in range(H):
        cy = y + 0.5
        xs = []
        for i in range(n):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
            if (y0 <= cy) != (y1 <= cy):
                xs.append(x0 + (cy - y0) * (x1 - x0) / (y1 - y0))
        xs.sort()
        for k in range(0, len(xs) - 1, 2):
            for x in range(W):
                if xs[k] <= x + 0.5 < xs[k + 1]:
                    inside[y][x] = True
    return inside


def neighbours4(x, y):
    if x > 0:
        yield x - 1, y
    if x < W - 1:
        yield x + 1, y
    if y > 0:
        yield x, y - 1
    if y < H - 1:
        yield x, y + 1


def components(mask):
    """4-connected components of a boolean mask, largest first."""
    seen = [[False] * W for _ in range(H)]
    comps = []
    for y in range(H):
        for x in range(W):
            if mask[y][x] and not seen[y][x]:
                stack, comp = [(x, y)], []
                seen[y][x] = True
                while stack:
                    p = stack.pop()
                    comp.append(p)
                    for q in neighbours4(*p):
                        if mask[q[1]][q[0]] and not seen[q[1]][q[0]]:
                            seen[q[1]][q[0]] = True
                            stack.append(q)
                comps.append(comp)
    comps.sort(key=lambda c: (-len(c), c[0]))
    return comps


def make_land(rng):
    points = roughen([(float(x), float(y)) for x, y in OUTLINE], rng, 0.19, 2.5)
    land = fill_polygon(points)
    # One landmass without holes: keep the largest piece, fill what the sea
    # cannot reach.
    keep = components(land)[0]
    land = [[False] * W for _ in range(H)]
    for x, y in keep:
        land[y][x] = True
    sea = [[not land[y][x] for x in range(W)] for y in range(H)]
    outside = [[False] * W for _ in range(H)]
    for comp in components(sea):
        if any(x in (0, W - 1) or y in (0, H - 1) for x, y in comp):
            for x, y in comp:
                outside[y][x] = True
    land = [[not outside[y][x] for x in range(W)] for y in range(H)]
    # Smooth away one-pixel spurs, which look like dirt on the map.
    for _ in range(2):
        nxt = [row[:] for row in land]
        for y in range(1, H - 1):
            for x in range(1, W - 1):
                n = sum(land[q][p] for p, q in neighbours4(x, y))
                if land[y][x] and n <= 1:
                    nxt[y][x] = False
                elif not land[y][x] and n >= 3:
                    nxt[y][x] = True
        land = nxt
    bad = [(x, y) for y in range(H) for x in range(W) if land[y][x] and not within_station_reach(x, y)]
    if bad:
        raise SystemExit("land out of every station's reach at %d pixels, e.g. %s" % (len(bad), bad[:8]))
    for y in range(H):
        if land[y][0] or land[y][W - 1]:
            raise SystemExit("land touches the map's side at row %d" % y)
    if any(land[0]) or any(land[H - 1]):
        raise SystemExit("land touches the map's top or bottom")
    return land


# Lakes: (centre x, centre y, radius x, radius y). They keep away from the
# county anchors and from the outline.
LAKES = [(92, 70, 9, 5), (206, 108, 7, 11), (46, 238, 6, 8), (182, 318, 10, 5), (278, 80, 6, 4),
         (232, 268, 5, 7), (100, 290, 5, 4)]


def make_lakes(land, rng):
    noise = Noise(rng, 6)
    lake = [[False] * W for _ in range(H)]
    for cx, cy, rx, ry in LAKES:
        for y in range(cy - ry - 4, cy + ry + 5):
            for x in range(cx - rx - 4, cx + rx + 5):
                dx, dy = (x - cx) / rx, (y - cy) / ry
                if dx * dx + dy * dy < 1.0 + 0.45 * noise.at(x, y) and land[y][x]:
                    lake[y][x] = True
    return lake


# ---------------------------------------------------------------- counties

class Buckets:
    """Nearest-seed search on a grid of buckets."""

    SIZE = 32

    def __init__(self, seeds):
        self.seeds = seeds
        self.nx, self.ny = W // self.SIZE + 1, H // self.SIZE + 1
        self.cells = [[] for _ in range(self.nx * self.ny)]
        for i, (x, y) in enumerate(seeds):
            bx = min(max(int(x) // self.SIZE, 0), self.nx - 1)
            by = min(max(int(y) // self.SIZE, 0), self.ny - 1)
            self.cells[by * self.nx + bx].append(i)

    def nearest(self, x, y):
        bx = min(max(int(x) // self.SIZE, 0), self.nx - 1)
        by = min(max(int(y) // self.SIZE, 0), self.ny - 1)
        best, best_d = -1, 0.0
        r = 0
        while True:
            for j in range(by - r, by + r + 1):
                for i in range(bx - r, bx + r + 1):
                    if max(abs(i - bx), abs(j - by)) != r or not (0 <= i < self.nx and 0 <= j < self.ny):
                        continue
                    for k in self.cells[j * self.nx + i]:
                        sx, sy = self.seeds[k]
                        d = (x - sx) * (x - sx) + (y - sy) * (y - sy)
                        if best < 0 or d < best_d or (d == best_d and k < best):
                            best, best_d = k, d
            # Every seed not yet looked at is at least r buckets away.
            if best >= 0 and best_d <= (r * self.SIZE) * (r * self.SIZE):
                return best
            r += 1
            if r > self.nx + self.ny:
                return best


def place_seeds(land, lake, rng):
    """87 seeds spread evenly over the land by Lloyd's relaxation; the seeds of
    the counties with fixed places stay where they are."""
    pinned = [DEFAULT_POINT] + [FIXED_ANCHORS[k] for k in sorted(FIXED_ANCHORS)]
    dry = [(x, y) for y in range(H) for x in range(W) if land[y][x] and not lake[y][x]]
    samples = [(x + 0.5, y + 0.5) for x, y in dry if x % 2 == 0 and y % 2 == 0]
    seeds = [(float(x), float(y)) for x, y in pinned]
    while len(seeds) < COUNTIES:
        x, y = dry[rng.below(len(dry))]
        if all(squared(x - sx, y - sy) > 18 * 18 for sx, sy in seeds):
            seeds.append((x + 0.5, y + 0.5))
    for _ in range(30):
        buckets = Buckets(seeds)
        sx = [0.0] * COUNTIES
        sy = [0.0] * COUNTIES
        n = [0] * COUNTIES
        members = [[] for _ in range(COUNTIES)]
        for x, y in samples:
            k = buckets.nearest(x, y)
            sx[k] += x
            sy[k] += y
            n[k] += 1
            members[k].append((x, y))
        moved = []
        for k in range(COUNTIES):
            if k < len(pinned) or n[k] == 0:
                moved.append(seeds[k])
            else:
                moved.append((sx[k] / n[k], sy[k] / n[k]))
        seeds = moved
    # Anchors are whole pixels on dry land. A centroid that fell into a lake
    # or a bay moves to its county's dry point nearest to it.
    anchors = []
    for k, (x, y) in enumerate(seeds):
        ax, ay = int(x), int(y)
        if k < len(pinned):
            ax, ay = pinned[k]
        elif not land[ay][ax] or lake[ay][ax]:
            px, py = min(members[k], key=lambda p: (squared(p[0] - x, p[1] - y), p))
            ax, ay = int(px), int(py)
        if not land[ay][ax] or lake[ay][ax]:
            raise SystemExit("seed %d at (%d, %d) is not on dry land" % (k, ax, ay))
        anchors.append((ax, ay))
    return anchors


def assign_counties(land, lake, anchors, rng):
    """Each dry pixel goes to the nearest seed after a slight warp of the
    plane, so that county lines wander a little as surveyed lines over real
    ground do; then every county is made one piece."""
    wx, wy = Noise(rng, 22), Noise(rng, 22)
    buckets = Buckets([(x + 0.5, y + 0.5) for x, y in anchors])
    cell = [[-1] * W for _ in range(H)]
    for y in range(H):
        for x in range(W):
            if land[y][x] and not lake[y][x]:
                px = x + 0.5 + 3.0 * wx.at(x, y)
                py = y + 0.5 + 3.0 * wy.at(x, y)
                cell[y][x] = buckets.nearest(px, py)
    for k, (x, y) in enumerate(anchors):
        if cell[y][x] != k:
            raise SystemExit("anchor %d lies outside its county" % k)
    # Pieces cut off from their anchor join the neighbour they share most
    # border with.
    while True:
        changed = False
        for k, (ax, ay) in enumerate(anchors):
            mask = [[cell[y][x] == k for x in range(W)] for y in range(H)]
            for comp in components(mask):
                if (ax, ay) in comp:
                    continue
                votes = {}
                for p in comp:
                    for q in neighbours4(*p):
                        c = cell[q[1]][q[0]]
                        if c >= 0 and c != k:
                            votes[c] = votes.get(c, 0) + 1
                if votes:
                    winner = min(votes, key=lambda c: (-votes[c], c))
                    for x, y in comp:
                        cell[y][x] = winner
                    changed = True
        if not changed:
            break
    return cell


def adjacency(cell):
    adj = [set() for _ in range(COUNTIES)]
    for y in range(H):
        for x in range(W):
            a = cell[y][x]
            if a < 0:
                continue
            for q in ((x + 1, y), (x, y + 1)):
                if q[0] < W and q[1] < H:
                    b = cell[q[1]][q[0]]
                    if b >= 0 and b != a:
                        adj[a].add(b)
                        adj[b].add(a)
    return adj


def assign_districts(cell, anchors, adj):
    district = [-1] * COUNTIES
    size = [0] * DISTRICTS
    for d, (x, y) in enumerate(DISTRICT_SEEDS):
        k = cell[y][x]
        if k < 0 or district[k] >= 0:
            raise SystemExit("district seed %d is not in a free county" % d)
        district[k] = d
        size[d] = 1
    while -1 in district:
        grown = False
        for d in sorted(range(DISTRICTS), key=lambda d: (size[d] / DISTRICT_TARGET[d], d)):
            if size[d] >= DISTRICT_CAP or (d == METRO and size[d] >= DISTRICT_TARGET[d]):
                continue
            free = {n for k in range(COUNTIES) if district[k] == d for n in adj[k] if district[n] < 0}
            if not free:
                continue
            sx, sy = DISTRICT_SEEDS[d]
            pick = min(free, key=lambda n: (squared(anchors[n][0] - sx, anchors[n][1] - sy), n))
            district[pick] = d
            size[d] += 1
            grown = True
            break
        if not grown:
            raise SystemExit("districts cannot take every county")
    return district, size


# ---------------------------------------------------------------- names

ONSETS = ["B", "Br", "C", "D", "Dr", "F", "G", "Gr", "H", "K", "L", "M", "N", "P", "R", "S",
          "St", "T", "Tr", "V", "W"]
VOWELS = ["a", "e", "i", "o", "a", "e", "o", "u"]
MIDDLES = ["l", "n", "r", "s", "v", "m", "d", "th", "nd", "rr", "lv", "rn", "st", "ll", "nt"]
# Candidates that read as an existing word or name are left out.
BLOCKED = {"Malina", "Revelle", "Vereda"}
ENDINGS = ["ara", "ane", "ora", "esk", "avin", "oril", "ent", "ava", "ith", "ond", "elle", "ast",
           "anth", "eda", "ivar", "olm", "ina", "and", "oven", "ell", "isk", "ama", "enne", "orth"]


def make_names(rng):
    """Invented names from a small syllable grammar, in alphabetical order."""
    names = set()
    stems = set()
    while len(names) < COUNTIES:
        parts = [ONSETS[rng.below(len(ONSETS))], VOWELS[rng.below(len(VOWELS))]]
        if rng.below(6) == 0:
            parts += [MIDDLES[rng.below(len(MIDDLES))], VOWELS[rng.below(len(VOWELS))]]
        parts += [MIDDLES[rng.below(len(MIDDLES))], ENDINGS[rng.below(len(ENDINGS))]]
        name = "".join(parts)
        # Names a reader tells apart at a glance (no shared first four
        # letters) and says easily (at most one doubled letter, no syllable
        # said twice).
        doubled = sum(name[i] == name[i + 1] for i in range(len(name) - 1))
        pairs = [name[i:i + 2].lower() for i in range(len(name) - 1)]
        if (len(name) > 10 or name in BLOCKED or name[:4] in stems or doubled > 1 or
                len(set(pairs)) < len(pairs)):
            continue
        names.add(name)
        stems.add(name[:4])
    return sorted(names)


def index_counties(cell, anchors, names, rng):
    """County index = the place of its name in alphabetical order. The
    counties with fixed places take the indexes the program fixes; the others
    take the remaining names at random."""
    fixed = {DEFAULT_COUNTY: 0}
    for index, point in FIXED_ANCHORS.items():
        fixed[index] = anchors.index(point)
    rest_index = [i for i in range(COUNTIES) if i not in fixed]
    rest_seed = [k for k in range(COUNTIES) if k not in fixed.values()]
    rng.shuffle(rest_seed)
    order = dict(fixed)
    order.update(zip(rest_index, rest_seed))
    seed_of = [order[i] for i in range(COUNTIES)]  # county index -> seed number
    index_of = [0] * COUNTIES
    for i, k in enumerate(seed_of):
        index_of[k] = i
    remapped = [[index_of[c] if c >= 0 else -1 for c in row] for row in cell]
    return remapped, [anchors[k] for k in seed_of]


# ---------------------------------------------------------------- bitmaps

def code_colour(value):
    """value (1..124) as three base-5 digits times 51: (r, g, b)."""
    return ((value // 25) * 51, (value // 5 % 5) * 51, (value % 5) * 51)


def write_bmp8(path, pixels, palette):
    """An uncompressed 8-bit bitmap, rows bottom-up, 256-entry colour table."""
    palette = list(palette) + [(255, 255, 255)] * (256 - len(palette))
    stride = (W + 3) // 4 * 4
    rows = bytearray()
    for y in range(H - 1, -1, -1):
        rows += bytes(pixels[y]) + bytes(stride - W)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 8, 0, len(rows), 2835, 2835, 256, 0)
    with open(path, "wb") as f:
        f.write(header + info + table + rows)


def write_png(path, pixels, palette):
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for v in row:
            raw += bytes(palette[v])

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def index_bitmap(values, count):
    """Pixels and palette of an index bitmap: palette entry 0 is white (no
    entry), entry v + 1 the code of value v."""
    palette = [(255, 255, 255)] + [code_colour(v + 1) for v in range(count)]
    pixels = [[v + 1 if v >= 0 else 0 for v in row] for row in values]
    return pixels, palette


def soil_code_colour(soil):
    r, g, b = code_colour(soil + 1)
    return (255, g, b)  # red is not part of a soil code


# ---------------------------------------------------------------- soils

# The texture classes from sand to clay: the bands of the soil map run through
# them in this order, so that neighbouring bands are alike.
SOIL_RAMP = [13, 14, 4, 10, 15, 16, 6, 9, 3, 7, 17, 18, 20, 21, 19, 8, 5, 1, 2, 22, 0]
# Spoil heaps of old workings in the north-east: (x, y, radius).
MINE_DUMP_SITES = [(246, 72, 4), (226, 92, 3), (288, 84, 3)]


def make_soils(land, lake, rng):
    """Bands of texture classes running from the sandy north-east to the
    clayey south-west, bent by two scales of noise; peat in wet hollows of the
    north, spoil heaps by old workings, and the lakes."""
    broad, fine, wet = Noise(rng, 64), Noise(rng, 16), Noise(rng, 18)
    soil = [[-1] * W for _ in range(H)]
    # Place along the band axis (north-east to south-west), bent by noise and
    # then stretched so that the bands span the land.
    along = {}
    for y in range(H):
        for x in range(W):
            if land[y][x] and not lake[y][x]:
                along[(x, y)] = ((W - x) * 0.55 + y * 0.84 + 60.0 * broad.at(x, y) +
                                 12.0 * fine.at(x, y))
    low, high = min(along.values()), max(along.values())
    for y in range(H):
        for x in range(W):
            if not land[y][x]:
                continue
            if lake[y][x]:
                soil[y][x] = WATER
                continue
            band = int((along[(x, y)] - low) / (high - low) * len(SOIL_RAMP))
            soil[y][x] = SOIL_RAMP[min(band, len(SOIL_RAMP) - 1)]
            if y < 170 and wet.at(x, y) > 0.74:
                soil[y][x] = PEAT
    for cx, cy, r in MINE_DUMP_SITES:
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if squared(x - cx, y - cy) <= r * r + r and land[y][x] and not lake[y][x]:
                    soil[y][x] = MINE_DUMPS
    counts = [0] * len(SOIL_NAMES)
    for row in soil:
        for v in row:
            if v >= 0:
                counts[v] += 1
    missing = [SOIL_NAMES[k] for k, n in enumerate(counts) if n < 12]
    if missing:
        raise SystemExit("soil classes hardly on the map: %s" % missing)
    return soil


# ---------------------------------------------------------------- the maps shown

PAPER = (238, 238, 232)       # around the region
SHADOW = (214, 214, 206)      # the region's shadow on the paper
OUTLINE_INK = (70, 74, 80)    # the region's edge
DISTRICT_INK = (96, 100, 108)
LAKE_FILL = (164, 204, 236)
LAKE_SHORE = (92, 142, 196)
# One soft colour per district, chosen to differ from every neighbour's.
DISTRICT_FILL = [
    (189, 222, 168),  # District 1: sage
    (248, 210, 186),  # District 2: peach
    (200, 214, 238),  # District 3: sky
    (214, 198, 234),  # District 4: lilac
    (244, 196, 188),  # Metro District: rose
    (168, 220, 212),  # District 6: sea green
    (234, 222, 184),  # District 7: wheat
    (246, 236, 160),  # District 8: primrose
]
# Soil colours by family, each class a step of its family's colour: sands
# yellow, sandy and gravelly loams orange, loams tan, silts green, silty clays
# blue-grey, clay loams rose and clays brown.
SOIL_FILL = {
    13: (252, 242, 178), 14: (248, 232, 152), 4: (244, 222, 134), 10: (240, 210, 120),
    15: (246, 204, 150), 16: (238, 188, 132), 6: (232, 196, 170), 9: (222, 182, 158),
    3: (226, 208, 164), 7: (214, 214, 156), 17: (198, 226, 164), 18: (178, 214, 156),
    20: (156, 204, 178), 21: (146, 190, 192), 19: (172, 184, 214), 8: (190, 178, 212),
    5: (220, 176, 186), 1: (210, 160, 168), 2: (198, 148, 160), 22: (194, 142, 124),
    0: (180, 126, 108), PEAT: (160, 150, 118), MINE_DUMPS: (150, 150, 156), WATER: LAKE_FILL,
}


def shade(colour, f):
    return tuple(int(c * f) for c in colour)


def tint_counties(cell, district, adj):
    """Three tints per district; neighbouring counties of one district differ."""
    tint = [0] * COUNTIES
    for k in range(COUNTIES):
        used = {tint[n] for n in adj[k] if n < k and district[n] == district[k]}
        tint[k] = min(t for t in (0, 1, 2, 3) if t not in used) % 3
    return tint


def draw_edges(pixels, cell, land, lake, inks, key):
    """Lines between regions of different keys: county lines one pixel wide on
    the right and lower side of a change, district lines two pixels wide, the
    coast and the lake shores on the land side."""
    county_line, district_line = inks
    out = [row[:] for row in pixels]
    for y in range(H):
        for x in range(W):
            if not land[y][x]:
                continue
            if lake[y][x]:
                if any(not lake[q[1]][q[0]] for q in neighbours4(x, y)):
                    out[y][x] = "shore"
                continue
            if any(not land[q[1]][q[0]] for q in neighbours4(x, y)):
                out[y][x] = "coast"
                continue
            c = cell[y][x]
            around = [cell[q[1]][q[0]] for q in neighbours4(x, y)]
            if any(a >= 0 and key(a) != key(c) for a in around):
                out[y][x] = district_line
            elif any(cell[q[1]][q[0]] not in (-1, c) for q in ((x + 1, y), (x, y + 1))
                     if q[0] < W and q[1] < H):
                out[y][x] = county_line
    return out


def shadowed_paper(land):
    """The paper around the region, with the region's shadow cast two pixels
    down and to the right."""
    return [["shadow" if not land[y][x] and x >= 2 and y >= 2 and land[y - 2][x - 2] else
             "paper" for x in range(W)] for y in range(H)]


def render(layers, palette_of):
    """Turns a grid of colour keys into palette indexes and a palette."""
    palette, index = [], {}
    pixels = []
    for row in layers:
        out = []
        for key in row:
            if key not in index:
                index[key] = len(palette)
                palette.append(palette_of(key))
            out.append(index[key])
        pixels.append(out)
    if len(palette) > 256:
        raise SystemExit("too many colours for an 8-bit map")
    return pixels, palette


INKS = {"paper": PAPER, "shadow": SHADOW, "lake": LAKE_FILL, "shore": LAKE_SHORE,
        "coast": OUTLINE_INK, "district line": DISTRICT_INK}


def paint_map(region, fill, group, line_shade):
    """A shown map: the paper with the region's shadow, dry land in the
    colour fill(x, y), the lakes, the coast and the lake shores, a line two
    pixels wide where group(county) changes and one pixel wide between other
    counties, the latter in a deeper shade of the land's colour."""
    land, lake, cell = region["land"], region["lake"], region["cell"]
    keys = shadowed_paper(land)
    for y in range(H):
        for x in range(W):
            if lake[y][x]:
                keys[y][x] = "lake"
            elif land[y][x]:
                keys[y][x] = ("fill", fill(x, y))
    keys = draw_edges(keys, cell, land, lake, ("county line", "district line"), group)
    for y in range(H):
        for x in range(W):
            if keys[y][x] == "county line":
                keys[y][x] = ("fill", shade(fill(x, y), line_shade))
    return render(keys, lambda key: INKS[key] if isinstance(key, str) else key[1])


def county_map(region):
    cell, district, tint = region["cell"], region["district"], region["tint"]

    def fill(x, y):
        c = cell[y][x]
        return shade(DISTRICT_FILL[district[c]], (1.0, 0.955, 0.91)[tint[c]])

    return paint_map(region, fill, lambda c: district[c], 0.75)


def soil_map(region):
    soil = region["soil"]
    return paint_map(region, lambda x, y: SOIL_FILL[soil[y][x]], lambda c: 0, 0.78)


# ---------------------------------------------------------------- the county table

def region_source(region):
    names, anchors, district = region["names"], region["anchors"], region["district"]
    lines = [
        "// Generated by scripts/gen_region.py from its fixed seed; do not edit.",
        "// The invented region of the climate map: the counties in alphabetical",
        "// order with their label anchors (map pixels) and their districts.",
        "",
        '#include "inputs/Region.h"',
        "",
        "const RegionCounty kRegionCounties[kRegionCountyCount] = {",
    ]
    for k in range(COUNTIES):
        x, y = anchors[k]
        lines.append('    {"%s", {%d, %d}, %d},' % (names[k], x, y, district[k]))
    lines.append("};")
    lines.append("")
    return "\n".join(lines)


# ---------------------------------------------------------------- main

def build():
    rng = Rng(SEED)
    land = make_land(rng)
    lake = make_lakes(land, rng)
    anchors = place_seeds(land, lake, rng)
    cell = assign_counties(land, lake, anchors, rng)
    names = make_names(rng)
    cell, anchors = index_counties(cell, anchors, names, rng)
    adj = adjacency(cell)
    district, size = assign_districts(cell, anchors, adj)
    soil = make_soils(land, lake, rng)
    region = dict(land=land, lake=lake, cell=cell, anchors=anchors, names=names, adj=adj,
                  district=district, district_size=size, soil=soil)
    region["tint"] = tint_counties(cell, district, adj)
    check(region)
    return region


def check(region):
    cell, district, anchors = region["cell"], region["district"], region["anchors"]
    x, y = DEFAULT_POINT
    if cell[y][x] != DEFAULT_COUNTY or district[DEFAULT_COUNTY] != 0:
        raise SystemExit("the default point is not in county %d of District 1" % DEFAULT_COUNTY)
    for k, point in FIXED_ANCHORS.items():
        if anchors[k] != point:
            raise SystemExit("county %d does not have its anchor %s" % (k, point))
    for k, (x, y) in enumerate(anchors):
        if cell[y][x] != k:
            raise SystemExit("anchor of county %d lies outside it" % k)
    sizes = region["district_size"]
    if len(sizes) != DISTRICTS or max(sizes) > DISTRICT_CAP or min(sizes) < 1:
        raise SystemExit("district sizes %s" % sizes)


def outputs(region):
    """Every generated file: path relative to the repository -> bytes."""
    files = {}
    cell, district, soil = region["cell"], region["district"], region["soil"]
    county_px, county_pal = index_bitmap(cell, COUNTIES)
    districts = [[district[c] if c >= 0 else -1 for c in row] for row in cell]
    district_px, district_pal = index_bitmap(districts, DISTRICTS)
    soil_pal = [(255, 255, 255)] + [soil_code_colour(k) for k in range(len(SOIL_NAMES))]
    soil_px = [[v + 1 if v >= 0 else 0 for v in row] for row in soil]
    shown = {"357": county_map(region), "408": soil_map(region)}
    bitmaps = {"350": (county_px, county_pal), "354": (district_px, district_pal),
               "407": (soil_px, soil_pal), **shown}
    with tempfile.TemporaryDirectory() as tmp:
        for name, (px, pal) in bitmaps.items():
            path = os.path.join(tmp, name + ".bmp")
            write_bmp8(path, px, pal)
            with open(path, "rb") as f:
                files["res/bitmaps/%s.bmp" % name] = f.read()
    files["inputs/RegionData.cpp"] = region_source(region).encode("ascii")
    return files, bitmaps


def main(argv):
    region = build()
    files, bitmaps = outputs(region)
    if "--preview" in argv:
        folder = argv[argv.index("--preview") + 1]
        os.makedirs(folder, exist_ok=True)
        for name, (px, pal) in bitmaps.items():
            write_png(os.path.join(folder, name + ".png"), px, pal)
        print("district sizes", region["district_size"])
        print(", ".join(region["names"]))
    if "--check" in argv:
        stale = []
        for rel, data in sorted(files.items()):
            path = os.path.join(REPO, rel)
            if not os.path.exists(path) or open(path, "rb").read() != data:
                stale.append(rel)
        if stale:
            print("out of date (run scripts/gen_region.py): " + ", ".join(stale))
            return 1
        return 0
    for rel, data in sorted(files.items()):
        path = os.path.join(REPO, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
