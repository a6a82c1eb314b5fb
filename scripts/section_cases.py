"""The section cases of the cross comparison (cross_compare.py): random boxes with named points,
segments and the section through three of the points, as boxproj-render's arguments.

The boxes: cubes, cuboids, parallelepipeds and frusta (their coordinates halves and quarters, so
that the doubles read are the values meant and the faces are exactly plane, or tenths, whose
doubles may leave a face a little bent), and the near-default boxes the figure cases draw. The
points: on the lines of the box's edges at exact ratios (p/q, decimals, inside 0 ... 1 and
outside it), by their coordinates (on a face, inside the box or outside it), and from an earlier
point. Each case takes a names scheme (or the default), the vertices typed in the scheme's names
or the prime ones, random figure options, sometimes segments, --steps and --section-fill. Then
the cases no section comes of: three points on one line, a plane that misses the box, a box that
is not convex with plane faces, a plane that only touches the box at a vertex or along an edge,
given points inside the box with --steps, and texts that cannot name their points; their
messages are what is compared.
"""
from fractions import Fraction

VERTICES = ["A", "B", "C", "D", "A'", "B'", "C'", "D'"]
# The box's edges by their vertices, as the Start draws them.
EDGES = [(0, 1), (1, 2), (2, 3), (3, 0), (4, 5), (5, 6), (6, 7), (7, 4), (0, 4), (1, 5), (2, 6),
         (3, 7)]
# The faces by their vertices in order around them.
FACES = [(0, 1, 2, 3), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (0, 3, 7, 4)]
# Names a point may take in every scheme: none is a vertex's (E … H are in the letters scheme,
# A1 … D1 in the subscript one). K, L, Q and the others the section gives its corners are here
# too, so that the corners' names skip what is taken.
POINT_NAMES = ["M", "N", "P", "R", "S", "T", "U", "V", "W", "K", "L", "Q", "M1", "N2", "P'",
               "T12", "R''"]
SCHEMES = [None, "prime", "subscript", "letters"]
FILLS = ["lightblue", "#ffcc00", "gold", "#3366cc"]

# The good kinds with their weights among the cases after the first of each kind: the boxes near
# the default cube are mostly not convex, which the bad kinds already cover.
GOOD_KINDS = {"cube": 3, "cuboid": 2, "parallelepiped": 2, "frustum": 2, "near-default": 1}
BAD_KINDS = ["collinear", "miss", "not convex", "touches a vertex", "touches an edge",
             "inside, with steps", "bad text"]


def decimal(x):
    """The exact decimal text of a fraction whose denominator divides a power of ten."""
    x = Fraction(x)
    for places in range(40):
        whole_number = x * 10 ** places
        if whole_number.denominator == 1:
            digits = str(abs(whole_number.numerator)).rjust(places + 1, "0")
            whole, part = digits[:len(digits) - places], digits[len(digits) - places:]
            text = whole + ("." + part.rstrip("0") if part.rstrip("0") else "")
            return ("-" if x < 0 else "") + text
    raise ValueError(f"{x} has no finite decimal")


def add(p, q):
    return tuple(a + b for a, b in zip(p, q))


def scaled(p, k):
    return tuple(a * k for a in p)


def spanned(origin, u, v, w):
    """The box A + su + tv + rw: A, B = A + u, C = A + u + v, D = A + v and the top moved by
    w."""
    base = [origin, add(origin, u), add(add(origin, u), v), add(origin, v)]
    return base + [add(p, w) for p in base]


class SectionCases:
    def __init__(self, rng, names, figure_options, near_default_box):
        """names: the panel's fields in reading order (the vertices' 24 first);
        figure_options(rng) and near_default_box(rng): the figure cases' random options and
        boxes."""
        self.r = rng
        self.names = names
        self.figure_options = figure_options
        self.near_default_box = near_default_box

    # --- boxes ---------------------------------------------------------------------------

    def length(self, tenths=False):
        r = self.r
        if tenths:
            return Fraction(r.randint(5, 60), 10)
        return Fraction(r.randint(2, 24), 4)

    def small(self, tenths=False):
        r = self.r
        return Fraction(r.randint(-15, 15), 10) if tenths else Fraction(r.randint(-6, 6), 4)

    def origin(self):
        return tuple(Fraction(self.r.randint(-4, 2), 2) for _ in range(3))

    def box(self, kind):
        """The eight vertices of a box of the kind, exact."""
        r = self.r
        if kind == "cube":
            e = self.length()
            return spanned(self.origin(), (e, 0, 0), (0, e, 0), (0, 0, e))
        if kind == "cuboid":
            return spanned(self.origin(), (self.length(), 0, 0), (0, self.length(), 0),
                           (0, 0, self.length()))
        if kind == "parallelepiped":
            tenths = r.randrange(6) == 0
            while True:
                u = (self.length(tenths), self.small(tenths), 0)
                v = (self.small(tenths), self.length(tenths), 0)
                w = (self.small(tenths), self.small(tenths), self.length(tenths))
                if u[0] * v[1] - u[1] * v[0] != 0:
                    return spanned(self.origin(), u, v, w)
        # A frustum: the top is the base shrunk or grown about a point of its plane, then lifted,
        # so that each lateral face is a trapezoid.
        base = spanned(self.origin(), (self.length(), 0, 0), (0, self.length(), 0), (0, 0, 0))[:4]
        centre = add(scaled(add(base[0], base[2]), Fraction(1, 2)),
                     (self.small(), self.small(), self.length()))
        k = r.choice([Fraction(1, 2), Fraction(1, 4), Fraction(3, 4), Fraction(3, 2)])
        top = [add(centre, scaled(add(p, scaled(centre, -1)), k)) for p in base]
        top = [(x, y, centre[2]) for x, y, _ in top]
        return base + top

    def box_texts(self, box):
        return {self.names[3 * v + k]: decimal(box[v][k]) for v in range(8) for k in range(3)}

    # --- names and points -----------------------------------------------------------------

    def vertex(self, v, scheme):
        """Vertex v as a user may type it in the scheme: its name there or its prime name."""
        letter = "ABCD"[v % 4]
        if v < 4:
            return letter
        forms = [letter + "'", letter + "\u2032"]
        if scheme == "subscript":
            forms += [letter + "1", letter + "\u2081"]
        if scheme == "letters":
            forms += ["EFGH"[v - 4]]
        return self.r.choice(forms)

    def ratio(self):
        """T of XY:T: a fraction or a decimal, mostly in 0 … 1, sometimes outside."""
        r = self.r
        kind = r.randrange(6)
        if kind == 0:
            q = r.randint(2, 12)
            return f"{r.randint(1, q - 1)}/{q}"
        if kind == 1:
            q = r.randint(2, 9)
            return f"{r.randint(-2 * q, 3 * q)}/{q}"
        if kind == 2:
            return "0." + str(r.randint(1, 9999)).rjust(4, "0").rstrip("0")
        if kind == 3:
            return r.choice(["-0.5", "1.25", "2", "-1", "1.5", "-0.125", "3", "1e-1", "0"])
        if kind == 4:
            return "1/2"
        return decimal(Fraction(r.randint(-40, 140), 100))

    def on_edge(self, scheme, edge=None):
        a, b = EDGES[self.r.randrange(len(EDGES))] if edge is None else edge
        if self.r.randrange(2):
            a, b = b, a
        return f"{self.vertex(a, scheme)}{self.vertex(b, scheme)}:{self.ratio()}"

    def combination(self, box, vertices, inside):
        """A point of the vertices' hull (inside) or of their affine span beyond it, by weights
        in tenths, rounded to thousandths (so a point of a slanted face may lie just off it)."""
        r = self.r
        weights = [Fraction(r.randint(1 if inside else -6, 10), 10) for _ in vertices]
        total = sum(weights)
        if total == 0:
            weights[0] += 1
            total = 1
        weights = [w / total for w in weights]
        point = tuple(sum(w * box[v][k] for w, v in zip(weights, vertices)) for k in range(3))
        return tuple(Fraction(round(c * 1000), 1000) for c in point)

    @staticmethod
    def xyz(point):
        return ",".join(decimal(c) for c in point)

    def given_points(self, box, scheme, count):
        """count points of a section's exercise: mostly on the edges' lines, sometimes on a
        face, by their coordinates, or from an earlier point."""
        r = self.r
        names = r.sample(POINT_NAMES, count)
        edges = r.sample(EDGES, count)
        specs = []
        for k, name in enumerate(names):
            kind = r.randrange(16) if box is not None else 0
            if kind in (1, 2):
                specs.append(self.xyz(self.combination(box, r.choice(FACES), True)))
            elif kind == 3:
                specs.append(self.xyz(self.combination(box, range(8), r.randrange(2) == 0)))
            elif kind == 4 and k > 0:
                # From the point before and a vertex.
                specs.append(f"{names[k - 1]}{self.vertex(r.randrange(8), scheme)}:"
                             f"{self.ratio()}")
            else:
                specs.append(self.on_edge(scheme, edges[k]))
        return names, [f"{n}={s}" for n, s in zip(names, specs)]

    # --- cases ----------------------------------------------------------------------------

    def options(self, scheme, fit):
        """Figure options for a section: a true size or, mostly, a fitted window when the box
        leaves the default one; labels mostly, so that the points' names are placed too."""
        r = self.r
        args = self.figure_options(r)
        if fit and "--unit" not in args and "--fit" not in args and r.randrange(4):
            args.append("--fit")
        if "--labels" not in args and r.randrange(3):
            args.append("--labels")
        if scheme:
            args += ["--names", scheme]
        return ["--size", "350x354"] + args

    def segments(self, names, scheme):
        """Segments between the points and the vertices, each between two of them."""
        r = self.r
        args = []
        for _ in range(r.choice([0, 0, 1, 2])):
            ends = r.sample(names + list(range(8)), 2)
            p, q = (self.vertex(e, scheme) if isinstance(e, int) else e for e in ends)
            args += ["--segment", f"{p},{q}"]
        return args

    def construction(self, steps=None):
        """--steps (mostly, or as told) and sometimes --section-fill."""
        r = self.r
        args = []
        if steps if steps is not None else r.randrange(3):
            args.append("--steps")
        if r.randrange(3) == 0:
            args += ["--section-fill", r.choice(FILLS)]
        return args

    @staticmethod
    def points(texts):
        return [word for text in texts for word in ("--point", text)]

    def good(self, kind):
        r = self.r
        scheme = r.choice(SCHEMES)
        if kind == "near-default":
            fields = self.near_default_box(r)
            box = None
        else:
            box = self.box(kind)
            fields = self.box_texts(box)
        names, texts = self.given_points(box, scheme, r.choice([3, 3, 3, 4]))
        section = r.sample(names, 3)
        return (self.options(scheme, box is not None) + self.points(texts) +
                self.segments(names, scheme) + ["--section", ",".join(section)] +
                self.construction() + [f"{n}={t}" for n, t in fields.items()])

    def bad(self, kind):
        r = self.r
        scheme = r.choice(SCHEMES)
        box = self.box(r.choice(["cube", "cuboid"]))
        top = max(p[2] for p in box)
        names = r.sample(POINT_NAMES, 3)
        fields = [f"{n}={t}" for n, t in self.box_texts(box).items()]
        if kind == "bad text":
            return self.options(scheme, True) + self.bad_text(scheme, names) + fields
        steps = None
        if kind == "collinear":
            if r.randrange(2):
                edge = r.choice(EDGES)
                specs = [self.on_edge(scheme, edge) for _ in range(3)]
            else:
                specs = [self.on_edge(scheme), self.on_edge(scheme),
                         f"{names[0]}{names[1]}:{self.ratio()}"]
        elif kind == "miss":
            z = top + Fraction(r.randint(1, 8), 4)
            specs = [self.xyz((Fraction(r.randint(-20, 20), 4), Fraction(r.randint(-20, 20), 4),
                               z)) for _ in range(3)]
        elif kind == "not convex":
            # One vertex pulled towards the box's middle: its three faces bend.
            v = r.randrange(8)
            middle = scaled(add(box[0], box[6]), Fraction(1, 2))
            box[v] = tuple(Fraction(round((p + m) / 2 * 4), 4) for p, m in zip(box[v], middle))
            specs = [self.on_edge(scheme) for _ in range(3)]
        elif kind in ("touches a vertex", "touches an edge"):
            # The plane of x + y + z at C′, which of a cuboid holds C′ alone, and that of x + y at
            # C and C′, which holds the edge CC′ alone.
            c, cc = box[2], box[6]
            if kind == "touches a vertex":
                moves = [(1, -1, 0), (0, 1, -1), (1, 0, -1)]
                specs = [self.xyz(add(cc, m)) for m in moves]
            else:
                specs = [self.xyz(add(c, (1, -1, 0))), self.xyz(c),
                         self.xyz(add(cc, (-1, 1, 0)))]
            r.shuffle(specs)
        else:  # inside, with steps
            specs = [self.xyz(self.combination(box, range(8), True)) for _ in range(3)]
            steps = True
        texts = [f"{n}={s}" for n, s in zip(names, specs)]
        return (self.options(scheme, True) + self.points(texts) +
                ["--section", ",".join(names)] + self.construction(steps) + fields)

    def bad_text(self, scheme, names):
        """Texts that name no point: malformed, a vertex's name taken, an unknown name, a name
        twice; or --steps without a section."""
        r = self.r
        ok = [f"{names[0]}={self.on_edge(scheme)}", f"{names[1]}={self.on_edge(scheme)}"]
        kind = r.randrange(5)
        if kind == 0:
            return self.points(ok + [f"{names[2]}=AB"]) + ["--section", ",".join(names)]
        if kind == 1:
            return self.points(ok + [f"{self.vertex(r.randrange(8), scheme)}=1,2,3"])
        if kind == 2:
            return self.points(ok) + ["--segment", f"{names[0]},{names[2]}"]
        if kind == 3:
            return self.points(ok) + ["--section", f"{names[0]},{names[1]},{names[0]}"]
        return self.points(ok) + ["--steps"]

    def cases(self, count):
        """count cases: the first one of each kind in turn, then three good ones for each bad
        one."""
        kinds = list(GOOD_KINDS) + BAD_KINDS
        weighted = [kind for kind, weight in GOOD_KINDS.items() for _ in range(weight)]
        cases = []
        for i in range(count):
            if i < len(kinds):
                kind = kinds[i]
            elif self.r.randrange(4):
                kind = self.r.choice(weighted)
            else:
                kind = self.r.choice(BAD_KINDS)
            cases.append(self.good(kind) if kind in GOOD_KINDS else self.bad(kind))
        return cases
