"""What each drawing mode must answer, in 40-digit arithmetic: the segments it
writes, in its order, or none (the host reads "hq"). Built on exact.py and
pairs.py from the modes' rules, not from the program's code."""

import mpmath
from mpmath import mpf

from . import pairs, policy, scan
from .exact import (PI, Curve, Refused, about, below, centred, dist, from_to, rad, same_point,
                    tolerance)


class Selection:
    """What a case's host file holds, for the few commands the cases use."""

    def __init__(self, lines):
        self.circles, self.arcs, self.lines, self.picks = [], [], [], {}
        self.echo = False
        self.half = mpf(policy.HALF)
        for line in lines:
            words = line.split()
            head, numbers = words[0], words[1:]
            if head == 'ci':
                (self.circles if len(numbers) == 3 else self.arcs).append(Curve.stored(numbers))
            elif head == 'bz':
                self.echo = True
            elif head.startswith('hp') and head[2:].isdigit():
                self.picks[int(head[2:])] = (mpf(numbers[0]), mpf(numbers[1]))
            elif head == 'hzs':
                w, h = mpf(numbers[0]), mpf(numbers[1])
                if w > 0 and h > 0:
                    self.half = w + h
            elif len(words) == 4 and all(is_number(w) for w in words):
                self.lines.append([mpf(w) for w in words])
            else:
                raise Refused('a command this checker does not read: ' + line)

    def first_curve(self):
        """The first circle, else the first arc."""
        return (self.circles + self.arcs or [None])[0]

    def first_two_curves(self):
        """The first circle with the first arc, else the first two circles, else the first two arcs."""
        if self.circles and self.arcs:
            return self.circles[0], self.arcs[0]
        both = self.circles if self.circles else self.arcs
        return (both[0], both[1]) if len(both) >= 2 else None

    def values(self):
        """Every number of the selection, for the magnitude of the case."""
        out = [mpf(0)] + [v for p in self.picks.values() for v in p]
        out += [v for line in self.lines for v in line]
        for c in self.circles + self.arcs:
            out += c.values()
        return out


def is_number(word):
    try:
        mpf(word)
        return True
    except ValueError:
        return False


def _drawn_curve(sel):
    c = sel.first_curve()
    return c.positive() if c else None


def _drawn_pair(sel):
    pair = sel.first_two_curves()
    if not pair:
        return None
    a, b = pair[0].positive(), pair[1].positive()
    return (a, b) if a and b else None


# ---- Modes 1, 3 and 4: the whole curve, long lines ----

def mode1(sel, angle):
    """The tangent at the angle: the contact's direction on a circle, its parameter on an ellipse."""
    c = sel.first_curve()
    if not c or c.r <= 0:
        raise Refused('mode 1 without a curve of positive radius: not modelled')
    a = rad(angle)
    if c.circular:
        contact = (c.cx + c.r * mpmath.cos(a), c.cy + c.r * mpmath.sin(a))
        return [about(contact, a + PI / 2, a - PI / 2, sel.half)]
    return [centred(c.point(a), c.tangent_direction(a), sel.half)]


def mode3(sel):
    """The two tangents from pick point 2, centred on their contacts."""
    c, p = sel.first_curve(), sel.picks.get(policy.pick_slot('kThroughPick'))
    if not c or not p:
        raise Refused('mode 3 without a curve or pick: not modelled')
    contacts = c.contacts_from(p) or []
    return [centred(contact, d, sel.half) for contact, d in contacts]


def common_tangent_lines(a, b, half):
    """Mode 4's lines in its order, as (line, contact on a, contact on b)."""
    if a.circular and b.circular:
        return [(about((big.cx + big.r * mpmath.cos(t), big.cy + big.r * mpmath.sin(t)),
                       t + PI / 2, t - PI / 2, half), on_a, on_b)
                for big, t, on_a, on_b in pairs.circle_tangents(a, b)]
    return [(centred(ta, rad(d), half), ta, tb) for _, ta, d, tb, _ in ordered_common_tangents(a, b)]


def ordered_common_tangents(a, b):
    """The common tangents of curves with an ellipse in the order mode 4 draws
    them: those the coarse search accepts, in its order, then the rest by their
    parameter on B."""
    exact = pairs.common_tangents(a, b)
    order = []
    for h in scan.search_params(a, b):
        h = h % 360
        i = min(range(len(exact)), key=lambda j: min(abs(exact[j][0] - h), 360 - abs(exact[j][0] - h)))
        if i not in order:
            order.append(i)
    order += [i for i in range(len(exact)) if i not in order]
    return [exact[i] for i in order]


def mode4(sel):
    pair = sel.first_two_curves()
    if not pair:
        return []
    return [line for line, _, _ in common_tangent_lines(pair[0], pair[1], sel.half)]


# ---- Modes 11 to 16: the drawn part ----

def _signed_param(c, p):
    """The parameter (radians, (-pi, pi]) of a point of the curve."""
    u, v = c.own(p)
    return mpmath.atan2(v / (c.r * c.f), u / c.r)


def _tangent_at(c, p, half):
    """The tangent at a point of the curve, centred there as mode 1 draws it."""
    if c.circular:
        a = mpmath.atan2(p[1] - c.cy, p[0] - c.cx)
        return about(p, a + PI / 2, a - PI / 2, half)
    return centred(p, c.tangent_direction(_signed_param(c, p)), half)


def _nearest(points, pick, size):
    """The points nearest to the pick, and those as near at the drawing's precision."""
    if not points:
        return []
    least = min(dist(p, pick) for p in points)
    out = []
    for p in points:
        near = below(dist(p, pick) - least, tolerance(size, [p[0], p[1], pick[0], pick[1]]), 'a tie')
        if near and not any(same_point(p, q, size) for q in out):
            out.append(p)
    return out


def mode11(sel):
    """The tangent at the point of the drawn part nearest to pick point 2: the
    nearest of the whole curve when the part holds it, else the nearest of the
    part's ends and the feet of normals it holds; points as near at the
    drawing's precision in the order of their parameter from 0 up to 360
    degrees, as mode 15 orders its feet; none where even the farthest foot is
    as near, as every point is."""
    c, pick = _drawn_curve(sel), sel.picks.get(policy.pick_slot('kNearestPick'))
    if not c or not pick:
        return []
    feet = c.feet_points(pick)
    if feet and below(max(dist(p, pick) for p in feet) - min(dist(p, pick) for p in feet),
                      tolerance(c.size, [pick[0], pick[1]] + list(max(feet, key=lambda p: dist(p, pick)))),
                      'every point as near'):
        return []
    nearest = [p for p in _nearest(feet, pick, c.size) if c.on_drawn_part(p)]
    if not nearest and feet:
        nearest = _nearest(c.ends() + [p for p in feet if c.on_drawn_part(p)], pick, c.size)
    return [_tangent_at(c, p, sel.half) for p in sorted(nearest, key=c.param_deg)]


def _meeting(p, d, q, u):
    """Where the line through p along d meets the line through q along u."""
    t = ((q[0] - p[0]) * u[1] - (q[1] - p[1]) * u[0]) / (d[0] * u[1] - d[1] * u[0])
    return p[0] + t * d[0], p[1] + t * d[1]


def mode12(sel, angle):
    """The tangents at the angle to the first line, each from the line to its contact."""
    c = _drawn_curve(sel)
    if not c or not sel.lines:
        return []
    x1, y1, x2, y2 = sel.lines[0]
    if x1 == x2 and y1 == y2:
        return []
    theta = mpmath.atan2(y2 - y1, x2 - x1) + rad(angle)
    d = (mpmath.cos(theta), mpmath.sin(theta))
    out = []
    for contact in c.contacts_in_direction(theta):
        if not c.on_drawn_part(contact):
            continue
        line = centred(contact, theta, sel.half)
        if mpf(angle) % 180 == 0:
            out.append(line)
            continue
        start = _meeting(contact, d, (x1, y1), (x2 - x1, y2 - y1))
        out.append(from_to(start, contact, line, c.size))
    return out


def mode13(sel):
    """The tangents from pick point 2 to the drawn part, each from the pick to its contact."""
    c, pick = _drawn_curve(sel), sel.picks.get(policy.pick_slot('kFromPick'))
    if not c or not pick:
        return []
    return [from_to(pick, contact, centred(contact, d, sel.half), c.size)
            for contact, d in c.contacts_from(pick) or [] if c.on_drawn_part(contact)]


def mode14(sel):
    """Mode 4's tangents that touch both drawn parts, each from its contact on the
    first to its contact on the second; every line once (mode 4 writes the
    shared tangent of two touching circles twice)."""
    pair = _drawn_pair(sel)
    if not pair:
        return []
    a, b = pair
    size = min(a.size, b.size)
    out = []
    for line, on_a, on_b in common_tangent_lines(a, b, sel.half):
        if not (a.on_drawn_part(on_a) and b.on_drawn_part(on_b)):
            continue
        segment = from_to(on_a, on_b, line, size)
        if segment not in out:
            out.append(segment)
    return out


def _no_stub(start, end, size):
    """Refuses a segment that the stub rule would draw whole: not modelled."""
    if below(dist(start, end), mpf(policy.STUB_SHARE) * size, 'a stub'):
        raise Refused('a stub: not modelled')
    return start + end


def mode15(sel):
    """Every normal from pick point 2 to the drawn part, from the pick to its
    foot, the nearest first; feet as near at the drawing's precision in the
    order of their parameter. A foot at the pick draws nothing."""
    c, pick = _drawn_curve(sel), sel.picks.get(policy.pick_slot('kFootPick'))
    if not c or not pick:
        return []
    feet = [p for p in c.feet_points(pick) if c.on_drawn_part(p) and not same_point(p, pick, c.size)]
    feet.sort(key=lambda p: dist(p, pick))
    for i in range(1, len(feet)):
        for j in range(i, 0, -1):
            p, q = feet[j - 1], feet[j]
            tie = below(dist(q, pick) - dist(p, pick),
                        tolerance(c.size, [p[0], p[1], q[0], q[1], pick[0], pick[1]]), 'a tie of feet')
            if not tie or c.param_deg(p) <= c.param_deg(q):
                break
            feet[j - 1], feet[j] = q, p
    return [_no_stub(pick, p, c.size) for p in feet]


def mode16(sel):
    """The shortest segments from the drawn part of the first curve to that of the second."""
    pair = _drawn_pair(sel)
    if not pair:
        return []
    a, b = pair
    return [_no_stub(p, q, min(a.size, b.size)) for p, q in pairs.clearance(a, b) or []]


def answer(args, lines):
    """The segments a run with these parameters writes for this host file."""
    sel = Selection(lines)
    mode = int(args[0])
    angle = mpf(args[1]) if len(args) > 1 else mpf(0)
    rules = {1: lambda: mode1(sel, angle), 3: lambda: mode3(sel), 4: lambda: mode4(sel),
             11: lambda: mode11(sel), 12: lambda: mode12(sel, angle), 13: lambda: mode13(sel),
             14: lambda: mode14(sel), 15: lambda: mode15(sel), 16: lambda: mode16(sel)}
    if mode not in rules:
        raise Refused('mode %d: not modelled' % mode)
    return sel, rules[mode]()
