"""Two curves in 40-digit arithmetic: their common tangents, from the support
functions of the curves (a parametrisation the program does not use), and the
shortest segments between their drawn parts, from the common normals and the
feet from the ends of arcs."""

import math

import mpmath
from mpmath import mpf

from .exact import PI, Refused, below, direction, dist, same_point, tolerance


def pair_precision(a, b):
    """What the numbers of two curves tell apart: a share of the smaller, plus
    the written rounding of both centres and semi-axes."""
    return tolerance(min(a.size, b.size), [a.cx, a.cy, a.r, a.r * a.f, b.cx, b.cy, b.r, b.r * b.f])


# ---- Two circles: the closed form ----

def circle_tangents(first, second):
    """The common tangents of two circles as (larger circle, angle of the contact on
    it, contact on the first, contact on the second): the outer pair, then the
    inner, each at the direction to the other centre plus and minus beta; the
    second counts as the larger when the radii are equal. Circles that touch
    give their shared tangent twice; one circle twice gives none."""
    swapped = first.r <= second.r
    big, small = (second, first) if swapped else (first, second)
    theta = direction(small.cx - big.cx, small.cy - big.cy)
    d = dist(big.centre, small.centre)
    precision = pair_precision(big, small)
    if below(d, precision, 'one centre') and below(abs(big.r - small.r), precision, 'one radius'):
        return []
    out = []
    for radial, inner in ((big.r - small.r, False), (big.r + small.r, True)):
        touching = below(abs(d - radial), precision, 'circles touching')
        d2 = 0 if touching else d * d - radial * radial
        if d2 < 0:
            continue
        beta = direction(radial, mpmath.sqrt(d2))
        for angle in (theta + beta, theta - beta):
            on_big = (big.cx + big.r * mpmath.cos(angle), big.cy + big.r * mpmath.sin(angle))
            rs = -small.r if inner else small.r
            on_small = (small.cx + rs * mpmath.cos(angle), small.cy + rs * mpmath.sin(angle))
            out.append((big, angle) + ((on_small, on_big) if swapped else (on_big, on_small)))
    return out


# ---- Curves with an ellipse: roots of the support functions ----

def support(e, psi):
    """Largest n.x over the curve, n = (cos psi, sin psi), and the point there."""
    t = e.tilt * PI / 180
    ux, uy = mpmath.cos(t), mpmath.sin(t)
    vx, vy = -uy, ux
    nx, ny = mpmath.cos(psi), mpmath.sin(psi)
    a, b = e.r, e.r * e.f
    nu, nv = nx * ux + ny * uy, nx * vx + ny * vy
    w = mpmath.sqrt((a * nu) ** 2 + (b * nv) ** 2)
    px = e.cx + (a * a * nu * ux + b * b * nv * vx) / w
    py = e.cy + (a * a * nu * uy + b * b * nv * vy) / w
    return nx * e.cx + ny * e.cy + w, (px, py)


# Samples of the normal's direction for bracketing the roots.
TANGENT_SAMPLES = 7200

# The roots found for each pair of curves, by their values to this many
# digits: the same pair moved by a rounding of its written digits starts its
# roots from them instead of bracketing them again.
_ROOTS = {}
KEY_DIGITS = 12


def _gap(a, b, inner):
    """The gap between the support lines of a and b across the normal psi: zero
    where a line along psi + 90 degrees touches both."""
    if inner:
        return lambda psi: support(a, psi)[0] + support(b, psi + PI)[0]
    return lambda psi: support(a, psi)[0] - support(b, psi)[0]


def _bracketed_roots(g, precision):
    """The roots of g by sign changes between samples, and where an extremum of g
    between samples comes within the precision of zero, one touching root there."""
    step = 2 * PI / TANGENT_SAMPLES
    vals = [g(i * step) for i in range(TANGENT_SAMPLES)]
    roots = []
    for i in range(TANGENT_SAMPLES):
        g0, g1 = vals[i], vals[(i + 1) % TANGENT_SAMPLES]
        if g0 == 0 or (g0 < 0) != (g1 < 0):
            roots.append((mpmath.findroot(g, (i * step, (i + 1) * step), solver='anderson'), False))
    for i in range(TANGENT_SAMPLES):
        gp, g0, g1 = vals[i - 1], vals[i], vals[(i + 1) % TANGENT_SAMPLES]
        if not (abs(g0) < abs(gp) and abs(g0) <= abs(g1)):
            continue
        if (gp < 0) != (g0 < 0) or (g1 < 0) != (g0 < 0):
            continue
        m = mpmath.findroot(lambda s: mpmath.diff(g, s), i * step)
        if not below(abs(g(m)), precision, 'curves touching'):
            continue
        roots = [r for r in roots if abs(r[0] - m) > 2 * step]
        roots.append((m, True))
    return roots


def _roots(a, b, inner):
    """The roots of the gap of one side, bracketed, or started from those of the
    same pair to KEY_DIGITS."""
    g = _gap(a, b, inner)
    key = (inner,) + _key(a, b)
    if key not in _ROOTS:
        _ROOTS[key] = _bracketed_roots(g, pair_precision(a, b))
        return _ROOTS[key]
    return [(mpmath.findroot(lambda s: mpmath.diff(g, s), psi) if touching else mpmath.findroot(g, psi),
             touching) for psi, touching in _ROOTS[key]]


def common_tangents(a, b):
    """Every common tangent as (parameter on B in degrees, contact on A, direction
    in degrees in [0, 180), contact on B, touching). Outer lines have both curves
    on one side (h_A(psi) = h_B(psi)), inner lines one on each side
    (h_A(psi) = -h_B(psi + pi)). Where the gap between the curves' support lines
    has an extremum within the pair's precision of zero, the curves touch: one
    tangent there, through the place of least gap."""
    out = []
    for inner in (False, True):
        for psi, touching in _roots(a, b, inner):
            _, ta = support(a, psi)
            _, tb = support(b, psi + PI if inner else psi)
            d = (psi * 180 / PI + 90) % 180
            out.append((float(b.param_deg(tb)), ta, d, tb, touching))
    return sorted(out, key=lambda r: r[0])


# ---- The shortest segments between drawn parts ----

# Samples of each drawn part in the search for the shortest segment: a basin
# of the distance narrower than a sample would need curves all but touching.
CLEARANCE_SAMPLES = 720


def _params(c):
    """Parameters (radians) sampling the drawn part, its ends included."""
    if c.whole:
        return [2 * math.pi * i / CLEARANCE_SAMPLES for i in range(CLEARANCE_SAMPLES)]
    start, sweep = float(c.start), float(c.sweep)
    return [math.radians(start + sweep * i / CLEARANCE_SAMPLES) for i in range(CLEARANCE_SAMPLES + 1)]


def _point_d(c, t):
    """The point of parameter t in doubles, for the sampling only."""
    u, v = float(c.r) * math.cos(t), float(c.r * c.f) * math.sin(t)
    tr = math.radians(float(c.tilt))
    return float(c.cx) + math.cos(tr) * u - math.sin(tr) * v, float(c.cy) + math.sin(tr) * u + math.cos(tr) * v


def _key(*curves):
    """A pair of curves by its values to KEY_DIGITS."""
    return tuple(mpmath.nstr(v, KEY_DIGITS) for c in curves
                 for v in (c.cx, c.cy, c.r, c.f, c.tilt, c.start, c.sweep))


_BASINS = {}


def _basins(a, b):
    """Pairs of parameters (radians) at the sampled local minima of the distance
    between the drawn parts, sampled once for the same pair to KEY_DIGITS."""
    key = _key(a, b)
    if key not in _BASINS:
        _BASINS[key] = _sampled_basins(a, b)
    return _BASINS[key]


def _sampled_basins(a, b):
    ta, tb = _params(a), _params(b)
    pa, pb = [_point_d(a, t) for t in ta], [_point_d(b, t) for t in tb]
    d = [[math.hypot(p[0] - q[0], p[1] - q[1]) for q in pb] for p in pa]
    na, nb = len(ta), len(tb)

    def near(i, n, whole):
        return [(i + k) % n for k in (-1, 0, 1)] if whole else [k for k in (i - 1, i, i + 1) if 0 <= k < n]

    out = []
    for i in range(na):
        for j in range(nb):
            if all(d[i][j] <= d[k][m] for k in near(i, na, a.whole) for m in near(j, nb, b.whole)):
                out.append((ta[i], tb[j]))
    return out


def _common_normal(a, b, t1, t2):
    """The pair of parameters near (t1, t2) where the segment between the curves
    is normal to both; None when the search leaves the neighbourhood."""
    def f(s1, s2):
        p, q = a.point(s1), b.point(s2)
        dx, dy = q[0] - p[0], q[1] - p[1]
        ta, tb = a.tangent_direction(s1), b.tangent_direction(s2)
        return [dx * mpmath.cos(ta) + dy * mpmath.sin(ta), dx * mpmath.cos(tb) + dy * mpmath.sin(tb)]
    try:
        s1, s2 = mpmath.findroot(f, (mpf(t1), mpf(t2)))
    except (ValueError, ZeroDivisionError):
        return None
    return s1, s2


def _feet_on(c, p):
    """The feet of normals from p on the drawn part of c, and its ends."""
    pts = [q for q in c.feet_points(p) if c.on_drawn_part(q)]
    return pts + ([] if c.whole else c.ends())


def _circles_clearance(a, b, precision):
    """The shortest segment between two whole circles that are not concentric,
    along the line of their centres; None when they cross or touch."""
    d = dist(a.centre, b.centre)
    ux, uy = (b.cx - a.cx) / d, (b.cy - a.cy) / d

    def on(c, s):
        return c.cx + s * c.r * ux, c.cy + s * c.r * uy

    if not below(d - a.r - b.r, precision, 'circles touching outside'):
        return [(on(a, 1), on(b, -1))]
    if not below(b.r - a.r - d, precision, 'circles touching inside'):
        return [(on(a, -1), on(b, -1))]
    if not below(a.r - b.r - d, precision, 'circles touching inside'):
        return [(on(a, 1), on(b, 1))]
    return None


def _crossings(a, b):
    """The points where the whole curves cross, found along the smaller: sign
    changes of the other's unit-frame radius less one, sampled over the
    smaller's turn and refined by bisection."""
    walked, other = (a, b) if a.size <= b.size else (b, a)

    def inside(t):
        u, v = other.own(walked.point(t))
        return (u / other.r) ** 2 + (v / (other.r * other.f)) ** 2 - 1

    ts = [2 * PI * i / CLEARANCE_SAMPLES for i in range(CLEARANCE_SAMPLES + 1)]
    values = [inside(t) for t in ts]
    points = []
    for i in range(CLEARANCE_SAMPLES):
        if values[i] == 0 or (values[i] < 0) != (values[i + 1] < 0):
            points.append(walked.point(mpmath.findroot(inside, (ts[i], ts[i + 1]), solver='bisect')))
    return points


def clearance(a, b):
    """The shortest segments from the drawn part of a to that of b, as point
    pairs, every one as short as the shortest at the pair's precision, in the
    order of the first point's parameter on a, then the second's on b. Two whole
    circles take the closed form. None when the drawn parts meet (the whole
    curves cross at a point of both, or the shortest is within the pair's
    precision), or when concentric circles make every radial segment as
    short."""
    precision = pair_precision(a, b)
    if a.circular and b.circular and below(dist(a.centre, b.centre), precision, 'concentric circles'):
        if not (a.whole and b.whole):
            raise Refused('concentric arcs: not modelled')
        return None
    if a.circular and b.circular and a.whole and b.whole:
        return _circles_clearance(a, b, precision)
    if any(a.on_drawn_part(x) and b.on_drawn_part(x) for x in _crossings(a, b)):
        return None
    candidates = []
    for t1, t2 in _basins(a, b):
        found = _common_normal(a, b, t1, t2)
        if found:
            p, q = a.point(found[0]), b.point(found[1])
            if a.on_drawn_part(p) and b.on_drawn_part(q):
                candidates.append((p, q))
    if not a.whole:
        candidates += [(e, q) for e in a.ends() for q in _feet_on(b, e)]
    if not b.whole:
        candidates += [(p, e) for e in b.ends() for p in _feet_on(a, e)]
    if not candidates:
        raise Refused('no shortest segment found')
    least = min(dist(p, q) for p, q in candidates)
    if below(least, precision, 'drawn parts meeting'):
        return None
    size = min(a.size, b.size)
    shortest = []
    for p, q in candidates:
        if not below(dist(p, q) - least, precision, 'a tie of the shortest'):
            continue
        if any(same_point(p, s[0], size) and same_point(q, s[1], size) for s in shortest):
            continue
        shortest.append((p, q))
    return sorted(shortest, key=lambda s: (a.param_deg(s[0]), b.param_deg(s[1])))
