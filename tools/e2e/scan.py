"""The coarse search that orders mode 4's lines for curves with an ellipse,
written here from its description in doubles: for each of the two tangents
from a point of B to A, the angle between that tangent and B's own tangent is
sampled at 36 parameters of B 10 degrees apart; the best and the second best
sample of each are refined on a grid that shrinks tenfold ten times; a line
is accepted within 1e-8 degrees. Both curves are taken with A's centre as the
origin."""

import math

PI = math.pi


def vector_angle(dx, dy):
    if dx == 0 and dy == 0:
        return 0.0
    a = math.atan2(dy, dx)
    return a + 2 * PI if a < 0 else a


def normalize_degrees(x):
    a = abs(x)
    if a >= 360:
        a = a - math.trunc(a / 360) * 360
    if x < 0:
        a = -a
    if a < 0:
        a = a + 360
    if a >= 360:
        a = a - 360
    return a


def rotate(px, py, ang):
    c, s = math.cos(ang), math.sin(ang)
    return c * px - s * py, s * px + c * py


def ellipse_point(cx, cy, r, f, tilt, t):
    x, y = rotate(r * math.cos(t), math.sin(t) * (r * f), tilt)
    return x + cx, y + cy


def rad(deg):
    return deg / 180 * PI


def arcsin(s):
    return math.atan2(s, math.sqrt(1 - s * s))


def tangents_from_point(cx, cy, r, f, tilt, px, py):
    xr, yr = rotate(px - cx, py - cy, -tilt)
    Y, X = yr / (r * f), xr / r
    R = math.sqrt(X * X + Y * Y)
    if R == 0 or 1 / R > 1:
        return None
    al, be = arcsin(1 / R), arcsin(X / R)
    u = normalize_degrees((al - be) * 180 / PI) * PI / 180
    if yr < 0:
        u = 2 * PI - u
    phi = vector_angle(xr, yr * r / (r * f))
    de = normalize_degrees((u - phi) * 180 / PI) * PI / 180
    w = normalize_degrees((phi - de) * 180 / PI) * PI / 180
    res = []
    for t in (u, w):
        x, y = ellipse_point(cx, cy, r, f, tilt, t)
        d = vector_angle(x - px, y - py)
        res.append((x, y, d - PI if d >= PI else d))
    return res


def tangent_dir(r, f, tilt, t):
    x0, y0 = math.cos(t) * r, math.sin(t) * (r * f)
    d = vector_angle(r * r * y0, -(r * r * f * f) * x0) + tilt
    n = normalize_degrees(d * 180 / PI) * PI / 180
    return n - PI if n >= PI else n


def residual(k, h, a, b):
    px, py = ellipse_point(b[0], b[1], b[2], b[3], rad(b[4]), rad(h))
    tp = tangents_from_point(a[0], a[1], a[2], a[3], rad(a[4]), px, py)
    if tp is None:
        return None
    res = abs(tp[k][2] - tangent_dir(b[2], b[3], rad(b[4]), rad(h))) * 180 / PI
    return 180 - res if res > 90 else res


def refine(k, param, a, b):
    step, centre = 1.0, param
    for _ in range(10):
        best, bh = 90.0, 0.0
        h = centre - 9 * step
        for _ in range(19):
            r = residual(k, h, a, b)
            if r is not None and r < best:
                best, bh = r, h
            h = h + step
        centre, step = bh, step * 0.1
    return bh, best


def _search(a, b):
    best = []
    for k in (0, 1):
        bb = (0.0, 90.0, -1)
        for i in range(36):
            r = residual(k, 10.0 * i, a, b)
            if r is not None and r < bb[1]:
                bb = (10.0 * i, r, i)
        best.append(bb)
    second = []
    for k in (0, 1):
        sb = (0.0, 90.0, -1)
        for i in range(36):
            r = residual(k, 10.0 * i, a, b)
            if r is not None and r < sb[1] and i != best[k][2]:
                sb = (10.0 * i, r, i)
        second.append(sb)
    refined = [refine(k, best[k][0], a, b) for k in (0, 1)]
    refined2 = [refine(k, second[k][0], a, b) for k in (0, 1)]
    hits = [h for h, r in refined if abs(r) <= 1e-8]
    for k in (0, 1):
        d = abs(refined[k][0] - refined2[k][0])
        if d <= 1e-8 or abs(d - 360) <= 1e-8:
            continue
        if abs(refined2[k][1]) <= 1e-8:
            hits.append(refined2[k][0])
    return hits


def search_params(a, b):
    """Parameters on B (degrees) of the lines the search accepts, in its order,
    for two curves (exact.Curve) moved so that A's centre is the origin."""
    ox, oy = float(a.cx), float(a.cy)

    def local(c):
        return float(c.cx) - ox, float(c.cy) - oy, float(c.r), float(c.f), float(c.tilt)

    return _search(local(a), local(b))
