"""Circles, arcs and ellipses in 40-digit arithmetic, written independently of
the program: their points, the part an arc draws, the feet of normals, the
tangents from a point and in a direction. Decisions of "the same", "on the
curve" and "touching" follow the product's precision rule (policy.py), and a
case whose exact value lies so near a decision's limit that doubles could
decide it either way is refused."""

import mpmath
from mpmath import mpf

from . import policy

mpmath.mp.dps = 40
PI = mpmath.pi


class Refused(Exception):
    """A case whose answer this checker cannot settle."""


# A decision whose exact value lies within this share of its limit is left
# undecided: the limit holds at least the written rounding of each value
# (some 20 units in the last place), so a program in doubles can land on
# either side only this close to it.
DECISION_MARGIN = mpf('0.1')


def below(value, limit, what):
    """value <= limit, refused when value lies within DECISION_MARGIN of the limit."""
    if abs(value - limit) <= DECISION_MARGIN * limit:
        raise Refused('%s: %s lies too near its limit %s' % (what, mpmath.nstr(value, 6),
                                                             mpmath.nstr(limit, 6)))
    return value <= limit


def tolerance(size, values):
    """The precision rule: a share of the size plus the rounding of each written value."""
    return (mpf(policy.RELATIVE_PRECISION) * abs(size)
            + mpf(policy.WRITTEN_ROUNDING) * sum(abs(v) for v in values))


def dist(p, q):
    return mpmath.hypot(q[0] - p[0], q[1] - p[1])


def same_point(p, q, size, what='same point'):
    return below(dist(p, q), tolerance(size, [p[0], p[1], q[0], q[1]]), what)


def direction(dx, dy):
    """Direction of the vector in [0, 2 pi); 0 for the null vector."""
    if dx == 0 and dy == 0:
        return mpf(0)
    return mpmath.atan2(dy, dx) % (2 * PI)


def rad(deg):
    return mpf(deg) * PI / 180


def deg(r):
    return r * 180 / PI


def along(p, d, length):
    """The point length from p in direction d (radians)."""
    return p[0] + length * mpmath.cos(d), p[1] + length * mpmath.sin(d)


def reduce_degrees(d):
    """The direction of an angle in [0, 360) degrees, as the program's
    geometry::ReduceDegrees takes it: whole turns taken off exactly (fmod),
    then one turn added to a negative remainder; a remainder that this
    rounds to 360 is the direction 0."""
    a = mpmath.fmod(d, 360)
    if a < 0:
        a = a + 360
    return mpf(0) if a >= 360 else a


def _places_where_pairs_meet(params):
    """The places (radians) of pairs of roots that meet or all but meet: the
    roots' arguments, those of one pair taken once."""
    places = []
    for t in sorted(params):
        if not places or t - places[-1] > mpf('1e-6'):
            places.append(t)
    return places


def _golden(f, lo, hi, sign):
    """The place between lo and hi where sign * f is greatest (golden section)."""
    ratio = (mpmath.sqrt(5) - 1) / 2
    x1, x2 = hi - ratio * (hi - lo), lo + ratio * (hi - lo)
    f1, f2 = sign * f(x1), sign * f(x2)
    for _ in range(120):
        if f1 > f2:
            hi, x2, f2 = x2, x1, f1
            x1 = hi - ratio * (hi - lo)
            f1 = sign * f(x1)
        else:
            lo, x1, f1 = x1, x2, f2
            x2 = lo + ratio * (hi - lo)
            f2 = sign * f(x2)
    return x1 if f1 > f2 else x2


class Curve:
    """A circle, arc or ellipse: radius r along its first axis, r f along the
    second, the first axis turned by tilt degrees; drawn from start through
    sweep degrees of its own parameter unless whole."""

    def __init__(self, cx, cy, r, f=1, tilt=0, start=0, sweep=360, whole=True):
        self.cx, self.cy, self.r, self.f = mpf(cx), mpf(cy), mpf(r), mpf(f)
        self.tilt = reduce_degrees(mpf(tilt))
        self.start, self.sweep, self.whole = mpf(start), mpf(sweep), whole

    @staticmethod
    def stored(numbers):
        """The curve of a "ci" line: three numbers a circle, seven an arc."""
        if len(numbers) == 3:
            return Curve(*numbers)
        cx, cy, r, start, sweep, f, tilt = numbers
        whole = mpf(sweep) == 0 or abs(mpf(sweep)) >= 360
        return Curve(cx, cy, r, f, tilt, start, sweep, whole)

    def positive(self):
        """The same points with a positive radius and flatness, the drawn part
        going along; None without extent."""
        r, rf = self.r, self.r * self.f
        if r == 0 or rf == 0:
            return None
        start, sweep = reduce_degrees(self.start), self.sweep
        if r < 0 and rf < 0:
            start = start + 180
        elif r < 0:
            start, sweep = 180 - start, -sweep
        elif rf < 0:
            start, sweep = -start, -sweep
        return Curve(self.cx, self.cy, abs(r), abs(self.f), self.tilt, start, sweep, self.whole)

    @property
    def centre(self):
        return self.cx, self.cy

    @property
    def size(self):
        return max(abs(self.r), abs(self.r * self.f))

    @property
    def circular(self):
        return abs(self.f - 1) <= mpf(policy.CIRCLE_FLATNESS_TOLERANCE)

    def values(self):
        """The written values that fix where the curve lies."""
        return [self.cx, self.cy, self.r]

    def point(self, t):
        """The point of parameter t (radians)."""
        u, v = self.r * mpmath.cos(t), self.r * self.f * mpmath.sin(t)
        c, s = mpmath.cos(rad(self.tilt)), mpmath.sin(rad(self.tilt))
        return self.cx + c * u - s * v, self.cy + s * u + c * v

    def own(self, p):
        """p in the curve's own frame: from its centre, turned back by the tilt."""
        c, s = mpmath.cos(rad(self.tilt)), mpmath.sin(rad(self.tilt))
        dx, dy = p[0] - self.cx, p[1] - self.cy
        return c * dx + s * dy, -s * dx + c * dy

    def param_deg(self, p):
        """The parameter (degrees, [0, 360)) of the curve's point on the way from the centre to p."""
        u, v = self.own(p)
        return deg(direction(u / self.r, v / (self.r * self.f)))

    def covers(self, tdeg):
        """True when the drawn part holds the parameter tdeg."""
        if self.whole:
            return True
        start = reduce_degrees(self.start)
        t = tdeg % 360
        if self.sweep > 0:
            return (t - start) % 360 <= self.sweep
        return (start - t) % 360 <= -self.sweep

    def ends(self):
        start = reduce_degrees(self.start)
        return [self.point(rad(start)), self.point(rad(start + self.sweep))]

    def on_drawn_part(self, p):
        """True when p, a point of the curve, lies on the drawn part or is the same as an end."""
        if self.covers(self.param_deg(p)):
            return True
        return any(same_point(p, e, self.size, 'beyond an end') for e in self.ends())

    def tangent_direction(self, t):
        """Direction of the tangent at t, the way of decreasing parameter."""
        return (mpmath.atan2(-self.r * self.f * mpmath.cos(t), self.r * mpmath.sin(t))
                + rad(self.tilt))

    def normal_direction(self, t):
        """Direction of the outward normal at t."""
        return self.tangent_direction(t) + PI / 2

    def point_precision(self, p):
        """The drawing's precision of a point against the curve: a share of its
        size, plus the written rounding of its centre, semi-axes and the point."""
        return tolerance(self.size, [self.cx, self.cy, self.r, self.r * self.f, p[0], p[1]])

    def normal_feet(self, p):
        """Parameters (radians, [0, 2 pi)) of every foot of a normal from p on an
        ellipse, at the drawing's precision of a point against the curve: the
        roots on the unit circle of the quartic that the condition
        (P(t) - p) . P'(t) = 0 becomes in z = exp(i t). Where a pair of roots
        meets or all but meets (the pick on the evolute, or just outside it),
        the place where the pick lies nearest the normals is a foot when it lies
        within the precision of the normal there, unless it stays within the
        precision all the way to a neighbouring foot. Feet closer together than
        the precision are one."""
        u, v = self.own(p)
        a, b = self.r, self.r * self.f
        c = a * a - b * b
        roots = mpmath.polyroots([c, -2 * a * u + 2j * b * v, 0, 2 * a * u + 2j * b * v, -c],
                                 maxsteps=500, extraprec=500)

        def g(t):
            return c * mpmath.sin(t) * mpmath.cos(t) - a * u * mpmath.sin(t) + b * v * mpmath.cos(t)

        def off(t):
            return abs(g(t)) / mpmath.hypot(a * mpmath.sin(t), b * mpmath.cos(t))

        feet, meeting = [], []
        for z in roots:
            gap = abs(abs(z) - 1)
            if gap > mpf('1e-6'):
                continue
            t = mpmath.arg(z) % (2 * PI)
            if gap > mpf('1e-25'):
                meeting.append(t)
                continue
            t = mpmath.findroot(g, t) % (2 * PI)
            twice = [s for s in feet if abs(t - s) < mpf('1e-20')]
            if twice:
                feet.remove(twice[0])
                meeting.append(t)
                continue
            feet.append(t)
        precision = self.point_precision(p)
        for t in _places_where_pairs_meet(meeting):
            t = _golden(off, t - mpf('1e-4'), t + mpf('1e-4'), -1)
            if not below(off(t), precision, 'a pick on the evolute'):
                continue
            below_t = max([s for s in feet if s < t] or [max(feet) - 2 * PI])
            above_t = min([s for s in feet if s > t] or [min(feet) + 2 * PI])
            joined = any(below(off(_golden(off, lo, hi, 1)), precision, 'a touching foot joined')
                         for lo, hi in ((below_t, t), (t, above_t)))
            if not joined:
                feet.append(t % (2 * PI))
        return self._one_each(sorted(feet))

    def _one_each(self, params):
        """The parameters, each whose point is the same as that of one kept
        before it dropped."""
        kept = []
        for t in params:
            if not any(same_point(self.point(k), self.point(t), self.size, 'one foot') for k in kept):
                kept.append(t)
        return kept

    def feet_points(self, p):
        """Every foot of a normal from p, as points: on a circle the nearest and
        the farthest, none from its centre."""
        if self.circular:
            d = dist(self.centre, p)
            if below(d, self.point_precision(p), 'a pick at the centre'):
                return []
            ux, uy = (p[0] - self.cx) / d, (p[1] - self.cy) / d
            return [(self.cx + self.r * ux, self.cy + self.r * uy),
                    (self.cx - self.r * ux, self.cy - self.r * uy)]
        return [self.point(t) for t in self.normal_feet(p)]

    def on_curve_tolerance(self, p):
        return tolerance(self.size, [self.cx, self.cy, self.r, p[0], p[1]])

    def contacts_from(self, p):
        """The two tangents from p as (contact, direction of the line): on a
        circle the contact on the right of the way from the centre to p first,
        on an ellipse the one clockwise from p in its unit frame when p lies on
        the positive side of the first axis; None when p lies on or inside."""
        if self.circular:
            vx, vy = p[0] - self.cx, p[1] - self.cy
            d = mpmath.hypot(vx, vy)
            if below(d - self.r, self.on_curve_tolerance(p), 'a pick on the circle'):
                return None
            ux, uy = vx / d, vy / d
            al, ac = self.r * self.r / d, self.r * mpmath.sqrt(d * d - self.r * self.r) / d
            out = []
            for rx, ry in ((al * ux + ac * uy, al * uy - ac * ux), (al * ux - ac * uy, al * uy + ac * ux)):
                out.append(((self.cx + rx, self.cy + ry), direction(rx, ry) + PI / 2))
            return out
        u, v = self.own(p)
        x, y = u / self.r, v / (self.r * self.f)
        rho = mpmath.hypot(x, y)
        if rho <= 1:
            return None
        outside = (rho - 1) / rho * dist(p, self.centre)
        if below(outside, self.on_curve_tolerance(p), 'a pick on the ellipse'):
            return None
        phi, g = mpmath.atan2(y, x), mpmath.acos(1 / rho)
        ts = (phi - g, phi + g) if v >= 0 else (phi + g, phi - g)
        out = []
        for t in ts:
            c = self.point(t)
            out.append((c, direction(c[0] - p[0], c[1] - p[1])))
        return out

    def contacts_in_direction(self, theta):
        """The contacts of the two tangents running along theta (radians): on a
        circle the right-hand one first; on an ellipse the one of parameter in
        (-90, 90) degrees in its own frame, then the one opposite."""
        if self.circular:
            return [along(self.centre, theta - PI / 2, self.r), along(self.centre, theta + PI / 2, self.r)]
        delta = theta - rad(self.tilt)
        tan = mpmath.tan(delta)
        t0 = -PI / 2 if tan == 0 else mpmath.atan(-self.f / tan)
        return [self.point(t0), self.point(t0 + PI)]


def centred(p, d, half):
    """The segment 2 half long centred on p, its first end along d."""
    return along(p, d, half) + along(p, d + PI, half)


def about(p, first, second, half):
    """The segment from p + half along first to p + half along second."""
    return along(p, first, half) + along(p, second, half)


def has_length(s):
    """True when the host draws the segment: at least its resolution long in one coordinate."""
    m = mpf(policy.MIN_SEGMENT_LENGTH)
    return not (abs(s[2] - s[0]) < m and abs(s[3] - s[1]) < m)


def from_to(start, end, untrimmed, size):
    """A segment trimmed to its ends, or the untrimmed line when it would be a
    stub: shorter than the stub share of the size, its ends one point, or too
    short for the host."""
    d = dist(start, end)
    trimmed = start + end
    stub = (below(d, mpf(policy.STUB_SHARE) * size, 'a stub')
            or same_point(start, end, size, 'ends of a segment'))
    return untrimmed if stub or not has_length(trimmed) else trimmed
