#!/usr/bin/env python3
"""Writes the end-to-end cases of the tangent and trimming modes, with the
bytes that Kesto must write back, derived here independently of the program.

Segments that follow a closed formula use that formula in double precision
(the same libm rounding noise, e.g. cos(pi/2), then shows in both). The common
tangents of curves with an ellipse come from exact arithmetic (mpmath, 40
digits) on the support functions of the two curves, a parametrisation that the
program does not use; the order of the lines that the coarse search finds is
taken from a separate implementation of that search here. Their 15th digits lie
below what double arithmetic settles, so for them Kesto's bytes are taken only
after every coordinate has been checked against the exact line. Every expected line
is checked geometrically (touching, through the point, along the direction),
and a coordinate lying within a unit in the last place of a rounding boundary
of its 15th digit is refused, since another libm could round it the other way.

Usage: tools/e2e_expected.py [fixture folder] [native Kesto]
(default tests/fixtures; without a Kesto the checked cases are left alone)
"""

import math
import os
import sys
from decimal import Decimal, ROUND_HALF_UP

import mpmath

mpmath.mp.dps = 40
HALF = 1189.0 + 841.0
PI = math.pi


# ---- Output format: 15 significant digits, exact ties up, no exponent padding ----

def digits15(x):
    """Sign, 15 significant digits (trailing zeros stripped) and exponent E with
    |x| = 0.d1d2... * 10^E, rounded half up on the exact binary value."""
    d = Decimal(abs(x))
    e = d.adjusted() + 1
    q = d.scaleb(-e).quantize(Decimal(1).scaleb(-15), rounding=ROUND_HALF_UP)
    if q >= 1:
        q = q / 10
        e += 1
    s = format(q, 'f')[2:].rstrip('0') or '0'
    return s, e


def fmt(x):
    if x == 0:
        return '0'
    s, e = digits15(x)
    sign = '-' if x < 0 else ''
    if -3 <= e <= 15:
        if e <= 0:
            return sign + '0.' + '0' * (-e) + s
        if len(s) <= e:
            return sign + s + '0' * (e - len(s))
        return sign + s[:e] + '.' + s[e:]
    t = s[0] + ('.' + s[1:] if len(s) > 1 else '')
    return sign + t + 'E' + str(e - 1)


def stable(x, ulps=1):
    """True when x, moved by a unit in the last place either way, prints the same."""
    if x == 0:
        return True
    lo = hi = x
    for _ in range(ulps):
        lo, hi = math.nextafter(lo, -math.inf), math.nextafter(hi, math.inf)
    return fmt(lo) == fmt(x) == fmt(hi)


def seg(x1, y1, x2, y2):
    for v in (x1, y1, x2, y2):
        if not stable(v):
            raise SystemExit('knife-edge coordinate %r: choose another case' % v)
    return ' '.join(fmt(v) for v in (x1, y1, x2, y2))


# ---- Double-precision helpers with the program's conventions ----

def vector_angle(dx, dy):
    if abs(dx) < 1e-10 and abs(dy) < 1e-10:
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


def rotate(px, py, cx, cy, ang):
    c, s = math.cos(ang), math.sin(ang)
    return cx + c * (px - cx) - s * (py - cy), cy + s * (px - cx) + c * (py - cy)


def ellipse_point(cx, cy, r, f, tilt, t):
    u, v = r * math.cos(t), math.sin(t) * (r * f)
    x, y = rotate(u, v, 0, 0, tilt)
    return x + cx, y + cy


def rad(deg):
    return deg / 180 * PI


def centred(x, y, d):
    return seg(x + HALF * math.cos(d), y + HALF * math.sin(d),
               x + HALF * math.cos(d + PI), y + HALF * math.sin(d + PI))


# ---- Geometric checks ----

def unit_distance(x1, y1, x2, y2, e):
    """Distance of the line from the ellipse's centre where it is the unit circle."""
    cx, cy, r, f, tilt = e
    c, s = math.cos(rad(tilt)), math.sin(rad(tilt))
    def m(dx, dy):
        return (c * dx + s * dy) / r, (-s * dx + c * dy) / (r * f)
    ux, uy = m(x1 - cx, y1 - cy)
    dx, dy = m(x2 - x1, y2 - y1)
    return abs(ux * dy - uy * dx) / math.hypot(dx, dy)


def check_touch(line, e, tol=1e-9):
    x1, y1, x2, y2 = (float(v) for v in line.split())
    d = unit_distance(x1, y1, x2, y2, e)
    assert abs(d - 1) < tol, (line, e, d)


# ---- Mode 4, general curves: exact common tangents from support functions ----

def support(e, psi):
    """Largest n.x over the ellipse, n = (cos psi, sin psi), and the point there."""
    cx, cy, r, f, tilt = (mpmath.mpf(v) for v in e)
    t = tilt / 180 * mpmath.pi
    ux, uy = mpmath.cos(t), mpmath.sin(t)
    vx, vy = -uy, ux
    nx, ny = mpmath.cos(psi), mpmath.sin(psi)
    a, b = r, r * f
    nu, nv = nx * ux + ny * uy, nx * vx + ny * vy
    w = mpmath.sqrt((a * nu) ** 2 + (b * nv) ** 2)
    px = cx + (a * a * nu * ux + b * b * nv * vx) / w
    py = cy + (a * a * nu * uy + b * b * nv * vy) / w
    return nx * cx + ny * cy + w, (px, py)


def param_on(e, p):
    cx, cy, r, f, tilt = (mpmath.mpf(v) for v in e)
    t = tilt / 180 * mpmath.pi
    dx, dy = p[0] - cx, p[1] - cy
    u = mpmath.cos(t) * dx + mpmath.sin(t) * dy
    v = -mpmath.sin(t) * dx + mpmath.cos(t) * dy
    h = mpmath.atan2(v / (r * f), u / r) * 180 / mpmath.pi
    return h % 360


def common_tangents_exact(a, b, samples=7200):
    """Every common tangent as (parameter on B in degrees, contact on A, direction
    in degrees in [0, 180)). Outer lines have both curves on one side
    (h_A(psi) = h_B(psi)), inner lines one on each side (h_A(psi) = -h_B(psi + pi))."""
    out = []
    for inner in (False, True):
        def g(psi):
            if inner:
                return support(a, psi)[0] + support(b, psi + mpmath.pi)[0]
            return support(a, psi)[0] - support(b, psi)[0]
        step = 2 * mpmath.pi / samples
        vals = [g(i * step) for i in range(samples)]
        for i in range(samples):
            g0, g1 = vals[i], vals[(i + 1) % samples]
            if g0 == 0 or (g0 < 0) != (g1 < 0):
                psi = mpmath.findroot(g, (i * step, (i + 1) * step), solver='anderson')
                _, ta = support(a, psi)
                _, tb = support(b, psi + mpmath.pi if inner else psi)
                d = (psi * 180 / mpmath.pi + 90) % 180
                out.append((float(param_on(b, tb)), ta, d))
    return sorted(out, key=lambda r: r[0])


# ---- Mode 4: the coarse search, written from its description ----

def arcsin(s):
    return math.atan2(s, math.sqrt(1 - s * s))


def tangents_from_point(cx, cy, r, f, tilt, px, py):
    xr, yr = rotate(px - cx, py - cy, 0, 0, -tilt)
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


def coarse_search_params(a, b):
    """Parameters on B (degrees) of the lines the coarse search accepts, in its order."""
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


def ordered_common_tangents(a, b):
    """The exact common tangents in the order mode 4 draws them: those the coarse
    search accepts, in its order, then the rest by their parameter on B."""
    exact = common_tangents_exact(a, b)
    order = []
    for h in coarse_search_params(a, b):
        h = h % 360
        i = min(range(len(exact)),
                key=lambda j: min(abs(exact[j][0] - h), 360 - abs(exact[j][0] - h)))
        if i not in order:
            order.append(i)
    order += [i for i in range(len(exact)) if i not in order]
    return [exact[i] for i in order]


def common_tangent_lines(a, b):
    """The segments mode 4 writes for two curves with an ellipse."""
    lines = []
    for _, (tx, ty), d in ordered_common_tangents(a, b):
        dr = d * mpmath.pi / 180
        lines.append(seg(float(tx + HALF * mpmath.cos(dr)), float(ty + HALF * mpmath.sin(dr)),
                         float(tx - HALF * mpmath.cos(dr)), float(ty - HALF * mpmath.sin(dr))))
    return lines


# ---- The cases ----

PEN = ['lg0', 'ly0', 'lc1', 'lt1', 'lw0']


def case_mode1_circle():
    # Circle (1, 2) r 10, angle 30: contact at the angle, ends along +-90 from it.
    cx, cy, r, a = 1.0, 2.0, 10.0, 30.0
    th = a / 180 * PI
    tx, ty = cx + r * math.cos(th), cy + r * math.sin(th)
    s = seg(tx + HALF * math.cos(th + PI / 2), ty + HALF * math.sin(th + PI / 2),
            tx + HALF * math.cos(th - PI / 2), ty + HALF * math.sin(th - PI / 2))
    check_touch(s, (cx, cy, r, 1, 0))
    return ['1', '30'], ['ci 1 2 10'], PEN + [s]


def case_mode1_ellipse(v):
    # Tilted ellipse, parameter 50 + v: the tangent runs along (sin t, -f cos t), turned by the tilt.
    e = (5.0, -3.0, 12.0, 0.4, 20.0)
    a = 50.0 + v
    th = a / 180 * PI
    tx, ty = ellipse_point(e[0], e[1], e[2], e[3], rad(e[4]), rad(a))
    c, s_ = math.cos(th) * e[2], math.sin(th) * (e[2] * e[3])
    phi = vector_angle(e[2] * e[2] * s_, -e[2] * e[2] * e[3] * e[3] * c) + rad(e[4])
    s = seg(tx + HALF * math.cos(phi), ty + HALF * math.sin(phi),
            tx + HALF * math.cos(phi + PI), ty + HALF * math.sin(phi + PI))
    check_touch(s, e)
    return ['1', '%g' % a], ['hzs 1189 841', 'ci 5 -3 12 0 360 0.4 20'], PEN + [s]


def case_mode2_circle():
    # hk 15 and direction 30: lines at 45 degrees, right-hand contact first.
    cx, cy, r = 0.0, 0.0, 10.0
    th = (30 + 15) / 180 * PI
    out = []
    for t in (th - PI / 2, th + PI / 2):
        x, y = cx + r * math.cos(t), cy + r * math.sin(t)
        out.append(seg(x + HALF * math.cos(th), y + HALF * math.sin(th),
                       x + HALF * math.cos(th + PI), y + HALF * math.sin(th + PI)))
        check_touch(out[-1], (cx, cy, r, 1, 0))
    return ['2', '30'], ['hk 15', 'bz', 'ci 0 0 10'], ['bz'] + PEN + out


def case_mode2_ellipse(v):
    # Ellipse r 10 f 0.5 tilt 10, direction 55 + v: contact parameter tan t = -f / tan(d - 10).
    e = (3.0, 4.0, 10.0, 0.5, 10.0)
    d = 55.0 + v
    th = d / 180 * PI
    delta = normalize_degrees(d - e[4])
    t0 = math.atan(-e[3] / math.tan(delta / 180 * PI))
    out = []
    for t in (t0, t0 + PI):
        x, y = ellipse_point(e[0], e[1], e[2], e[3], rad(e[4]), t)
        out.append(seg(x + HALF * math.cos(th), y + HALF * math.sin(th),
                       x + HALF * math.cos(th + PI), y + HALF * math.sin(th + PI)))
        check_touch(out[-1], e)
    return ['2', '%g' % d], ['ci 3 4 10 0 360 0.5 10'], PEN + out


def case_mode3_circle():
    # Circle r 5, point (10, 0): contacts (2.5, -+2.5 sqrt 3), lines at 30 and 150 degrees.
    out = []
    for sgn in (-1, 1):
        x, y = 2.5, sgn * 2.5 * math.sqrt(3)
        d = math.atan2(y, x) + PI / 2
        out.append(centred(x, y, d))
        check_touch(out[-1], (0, 0, 5, 1, 0))
    return ['3'], ['hp2 10 0', 'ci 0 0 5'], PEN + out


def case_mode3_ellipse(v):
    # Tilted ellipse and an outside point: contacts where the line from P touches.
    e = (0.0, 0.0, 10.0, 0.5, 30.0)
    px, py = 15.0 + v, 20.0
    # Exact contact parameters: in the unit frame, the contacts are at phi -+ acos(1/R).
    u, v = rotate(px, py, 0, 0, -rad(30))
    X, Y = u / 10, v / 5
    R = math.hypot(X, Y)
    phi, g = math.atan2(Y, X), math.acos(1 / R)
    ts = (phi - g, phi + g) if v >= 0 else (phi + g, phi - g)
    out = []
    for t in ts:
        x, y = ellipse_point(*e[:4], rad(e[4]), t)
        out.append(centred(x, y, vector_angle(x - px, y - py)))
        check_touch(out[-1], e)
        x1, y1, x2, y2 = (float(s) for s in out[-1].split())
        assert abs((x2 - x1) * (py - y1) - (y2 - y1) * (px - x1)) / math.hypot(x2 - x1, y2 - y1) < 1e-9
    return ['3'], ['hp2 %g 20' % px, 'ci 0 0 10 0 360 0.5 30'], PEN + out


def case_mode3_on_ellipse():
    # The point is the ellipse's vertex: nothing is drawn, not even the echo.
    return ['3'], ['bz', 'hp2 10 0', 'ci 0 0 10 0 360 0.5 0'], ['hq']


def case_mode4_circles(v):
    # Circles r 30 and r 10, centres 100 + v apart: outer pair, then inner pair.
    d = 100.0 + v
    out = []
    for radial in (20.0, 40.0):
        D = d * d - radial * radial
        beta = vector_angle(radial, math.sqrt(D))
        for h in (beta, -beta):
            x, y = 30 * math.cos(h), 30 * math.sin(h)
            out.append(seg(x + HALF * math.cos(h + PI / 2), y + HALF * math.sin(h + PI / 2),
                           x + HALF * math.cos(h - PI / 2), y + HALF * math.sin(h - PI / 2)))
            check_touch(out[-1], (0, 0, 30, 1, 0))
            check_touch(out[-1], (d, 0, 10, 1, 0))
    return ['4'], ['ci 0 0 30', 'ci %g 0 10' % d], PEN + out


def run_kesto(kesto, args, lines):
    """Kesto's answer to one case, run from a folder of its own."""
    import shutil, subprocess, tempfile
    with tempfile.TemporaryDirectory() as d:
        shutil.copy(kesto, os.path.join(d, 'Kesto'))
        with open(os.path.join(d, 'JWC_TEMP.TXT'), 'wb') as f:
            f.write(''.join(l + '\r\n' for l in lines).encode('ascii'))
        subprocess.run([os.path.join(d, 'Kesto')] + args, check=True, cwd='/')
        with open(os.path.join(d, 'JWC_TEMP.TXT'), 'rb') as f:
            return f.read().decode('ascii').split('\r\n')[:-1]


# Largest gap allowed between a printed coordinate and the exact one: the
# line's direction is known to about 1e-15, which at 2030 from the contact
# moves an end by a few 1e-13.
EXACT_TOLERANCE = 1e-11


def checked_common_tangents(kesto, a, b, args, lines):
    """Mode 4 on two curves with an ellipse. The 15th digit of a coordinate is
    finer than the double arithmetic that yields it, so the bytes are Kesto's
    own, accepted only when every coordinate lies within EXACT_TOLERANCE of the
    exact tangent at the same place in the order, and every line touches both."""
    exact = ordered_common_tangents(a, b)
    got = run_kesto(kesto, args, lines)
    assert got[:5] == PEN, got
    segs = got[5:]
    assert len(segs) == len(exact), (len(segs), len(exact))
    for line, (_, (tx, ty), d) in zip(segs, exact):
        dr = d * mpmath.pi / 180
        want = (tx + HALF * mpmath.cos(dr), ty + HALF * mpmath.sin(dr),
                tx - HALF * mpmath.cos(dr), ty - HALF * mpmath.sin(dr))
        for g, w in zip(line.split(), want):
            assert abs(mpmath.mpf(g) - w) < EXACT_TOLERANCE, (line, g, w)
        check_touch(line, a)
        check_touch(line, b)
    return args, lines, got


def case_mode4_ellipse(kesto):
    # The coarse search finds three of these four; the fourth must follow.
    a = (0.0, 0.0, 10.0, 1.0, 0.0)
    b = (50.0, 0.0, 20.0, 0.5, 30.0)
    return checked_common_tangents(kesto, a, b, ['4'], ['ci 0 0 10', 'ci 50 0 20 0 360 0.5 30'])


def case_mode4_two_ellipses(kesto):
    a = (-30.0, 10.0, 25.0, 0.3, 65.0)
    b = (40.0, -5.0, 15.0, 0.8, -20.0)
    return checked_common_tangents(kesto, a, b, ['4'],
                                   ['ci -30 10 25 10 200 0.3 65', 'ci 40 -5 15 0 90 0.8 -20'])


# ---- Modes 11 and 12: exact contacts, Kesto's bytes checked against them ----

def exact_point(e, t):
    """The point of parameter t of the ellipse e, in 40 digits."""
    cx, cy, r, f, tilt = (mpmath.mpf(v) for v in e)
    tr = tilt * mpmath.pi / 180
    u, v = r * mpmath.cos(t), r * f * mpmath.sin(t)
    return (cx + mpmath.cos(tr) * u - mpmath.sin(tr) * v,
            cy + mpmath.sin(tr) * u + mpmath.cos(tr) * v)


def exact_direction(e, t):
    """Direction (radians) of the tangent at t, the way of decreasing parameter."""
    r, f, tilt = (mpmath.mpf(v) for v in e[2:])
    return mpmath.atan2(-r * f * mpmath.cos(t), r * mpmath.sin(t)) + tilt * mpmath.pi / 180


def exact_centred(p, d):
    return (p[0] + HALF * mpmath.cos(d), p[1] + HALF * mpmath.sin(d),
            p[0] - HALF * mpmath.cos(d), p[1] - HALF * mpmath.sin(d))


def checked_segments(kesto, args, lines, prefix, exact, e):
    """Kesto's bytes for a case, accepted only when after the commands in prefix
    every coordinate lies within EXACT_TOLERANCE of the exact segment at the
    same place and every line touches the curve."""
    got = run_kesto(kesto, args, lines)
    assert got[:len(prefix)] == prefix, got
    segs = got[len(prefix):]
    assert len(segs) == len(exact), (segs, exact)
    for line, want in zip(segs, exact):
        for g, w in zip(line.split(), want):
            assert abs(mpmath.mpf(g) - w) < EXACT_TOLERANCE, (line, g, w)
        check_touch(line, e)
    return args, lines, got


def case_mode11_circle(kesto):
    # The pick on the horizontal through the centre: contact (13, 4), vertical
    # line, its first end upwards as mode 1 draws it at angle 0.
    e = (3.0, 4.0, 10.0, 1.0, 0.0)
    exact = [(13, 4 + HALF, 13, 4 - HALF)]
    return checked_segments(kesto, ['11'], ['bz', 'hp2 30 4', 'ci 3 4 10'], ['bz'] + PEN, exact, e)


def case_mode11_two_points(kesto):
    # A pick on the major axis, 5 from the centre of an ellipse with semi-axes
    # 20 and 10: between the evolute's cusps (at 15), so the two points at
    # cos t = a x / (a^2 - b^2) = 1/3, mirrored about the axis, are equally near.
    e = (1000.0, -2000.0, 20.0, 0.5, 30.0)
    t = mpmath.acos(mpmath.mpf(1) / 3)
    px = 1000 + 5 * mpmath.cos(mpmath.pi / 6)
    py = -2000 + 5 * mpmath.sin(mpmath.pi / 6)
    exact = [exact_centred(exact_point(e, tk), exact_direction(e, tk)) for tk in (-t, t)]
    lines = ['hp2 %s %s' % (mpmath.nstr(px, 17), mpmath.nstr(py, 17)),
             'ci 1000 -2000 20 0 360 0.5 30']
    return checked_segments(kesto, ['11'], lines, PEN, exact, e)


def case_mode11_circle_centre():
    # Every point of the circle is equally near its centre: nothing, not even the echo.
    return ['11'], ['bz', 'hp2 3 4', 'ci 3 4 10'], ['hq']


def same_segments(exact, closed):
    """True when the 40-digit segments are the closed-form ones."""
    return len(exact) == len(closed) and all(
        abs(a - b) < 1e-30 for s, c in zip(exact, closed) for a, b in zip(s, c))


def exact_meeting(p, d, q, u):
    """Where the line through p along d meets the line through q along u."""
    t = ((q[0] - p[0]) * u[1] - (q[1] - p[1]) * u[0]) / (d[0] * u[1] - d[1] * u[0])
    return p[0] + t * d[0], p[1] + t * d[1]


def mode12_exact(e, line, angle, parallel=False):
    """Mode 12's segments in 40 digits: the contacts of the direction at the
    angle to the line (right-hand first on a circle; on an ellipse the
    parameter in (-90, 90) degrees first), each from the line to the contact."""
    x1, y1, x2, y2 = (mpmath.mpf(v) for v in line)
    th = mpmath.atan2(y2 - y1, x2 - x1) + mpmath.mpf(angle) * mpmath.pi / 180
    d = (mpmath.cos(th), mpmath.sin(th))
    if e[3] == 1:
        contacts = [(e[0] + e[2] * mpmath.cos(th + k), e[1] + e[2] * mpmath.sin(th + k))
                    for k in (-mpmath.pi / 2, mpmath.pi / 2)]
    else:
        # The tangent (-sin t, f cos t) in the ellipse's frame runs along delta.
        delta = th - mpmath.mpf(e[4]) * mpmath.pi / 180
        t0 = mpmath.atan(-mpmath.mpf(e[3]) / mpmath.tan(delta))
        contacts = [exact_point(e, t0), exact_point(e, t0 + mpmath.pi)]
    out = []
    for c in contacts:
        if parallel:
            out.append(exact_centred(c, th))
            continue
        m = exact_meeting(c, d, (x1, y1), (x2 - x1, y2 - y1))
        if abs(m[0] - c[0]) < 1e-8 and abs(m[1] - c[1]) < 1e-8:
            out.append(exact_centred(c, th))
        else:
            out.append((m[0], m[1], c[0], c[1]))
    return out


def case_mode12_circle_90(kesto):
    # Vertical tangents from the line y = -50 up to the contacts (10, 0) and (-10, 0).
    e = (0.0, 0.0, 10.0, 1.0, 0.0)
    line = (-100, -50, 100, -50)
    exact = mode12_exact(e, line, 90)
    assert same_segments(exact, [(10, -50, 10, 0), (-10, -50, -10, 0)])
    return checked_segments(kesto, ['12', '90'], ['bz', 'ci 0 0 10', '-100 -50 100 -50'],
                            ['bz'] + PEN, exact, e)


def case_mode12_tilted_ellipse(kesto):
    e = (1000.0, -2000.0, 20.0, 0.5, 30.0)
    line = (900, -2100, 1100, -2050)
    exact = mode12_exact(e, line, 30)
    return checked_segments(kesto, ['12', '30'],
                            ['ci 1000 -2000 20 0 360 0.5 30', '900 -2100 1100 -2050'], PEN, exact, e)


def case_mode12_parallel(kesto):
    # 180 degrees: the tangents never meet the line and are drawn as mode 2 draws them.
    e = (1000.0, -2000.0, 20.0, 0.5, 30.0)
    line = (900, -2100, 1100, -2050)
    exact = mode12_exact(e, line, 180, parallel=True)
    return checked_segments(kesto, ['12', '180'],
                            ['ci 1000 -2000 20 0 360 0.5 30', '900 -2100 1100 -2050'], PEN, exact, e)


def case_mode12_line_of_no_length():
    # No direction to take the angle from.
    return ['12', '30'], ['bz', 'ci 0 0 10', '5 5 5 5'], ['hq']


def case_mode12_no_curve():
    return ['12', '30'], ['0 0 1 1'], ['hq']


def trim(args, picks, want):
    lines = ['lg2', 'ly4', 'lc3', 'lt2', 'lw7', 'z2', '0 0 100 0']
    return [args], [('hp%d %s %s' % p) for p in picks] + lines, \
        ['hd', 'lg2', 'ly4', 'lc3', 'lt2', 'lw7', 'z2'] + want


def case_mode6():
    return trim('6', [(2, 30, 5), (3, 60, -5)], [seg(0, 0, 30, 0), seg(60, 0, 100, 0)])


def case_mode7():
    return trim('7', [(2, 60, -5), (3, 30, 5)], [seg(30, 0, 60, 0)])


def case_mode8():
    return trim('8', [(1, 80, 3), (2, 130, 0)], [seg(0, 0, 130, 0)])


def case_mode6_unused_slot():
    return ['6'], ['hp2 30 5', '0 0 100 0'], ['hq']


def case_mode7_unused_slot():
    return ['7'], ['hp3 30 5', '0 0 100 0'], ['hq']


def case_mode8_unused_slot():
    return ['8'], ['hp2 130 0', 'hp3 80 3', '0 0 100 0'], ['hq']


# Closed forms; those taking a variant try 0, 1, 2, ... until no coordinate
# lies on a knife-edge.
CASES = {
    'mode1-circle-30': case_mode1_circle,
    'mode1-tilted-ellipse': case_mode1_ellipse,
    'mode2-circle-base-angle': case_mode2_circle,
    'mode2-tilted-ellipse': case_mode2_ellipse,
    'mode3-circle': case_mode3_circle,
    'mode3-tilted-ellipse': case_mode3_ellipse,
    'mode3-point-on-ellipse': case_mode3_on_ellipse,
    'mode4-circles-apart': case_mode4_circles,
    'mode6-erase-between-picks': case_mode6,
    'mode7-keep-between-picks': case_mode7,
    'mode8-stretch-end': case_mode8,
    'mode6-unused-pick-slot': case_mode6_unused_slot,
    'mode7-unused-pick-slot': case_mode7_unused_slot,
    'mode8-unused-pick-slot': case_mode8_unused_slot,
    'mode11-circle-centre': case_mode11_circle_centre,
    'mode12-line-of-no-length': case_mode12_line_of_no_length,
    'mode12-no-curve': case_mode12_no_curve,
}

# Cases whose bytes come from Kesto, checked against exact values.
CHECKED_CASES = {
    'mode4-circle-and-ellipse-four-tangents': case_mode4_ellipse,
    'mode4-two-ellipses': case_mode4_two_ellipses,
    'mode11-circle': case_mode11_circle,
    'mode11-pick-on-axis-two-points': case_mode11_two_points,
    'mode12-circle-90': case_mode12_circle_90,
    'mode12-tilted-ellipse': case_mode12_tilted_ellipse,
    'mode12-parallel-180': case_mode12_parallel,
}


def first_stable(make):
    import inspect
    if not inspect.signature(make).parameters:
        return make()
    for v in range(50):
        try:
            return make(v)
        except SystemExit:
            continue
    raise SystemExit('no stable variant for ' + make.__name__)


def write_inc(folder):
    """The circle-and-ellipse tangents for the unit test: contact on A and direction."""
    a = (0.0, 0.0, 10.0, 1.0, 0.0)
    b = (50.0, 0.0, 20.0, 0.5, 30.0)
    exact = ordered_common_tangents(a, b)
    os.makedirs(os.path.join(folder, 'constructions'), exist_ok=True)
    with open(os.path.join(folder, 'constructions', 'circle_ellipse_tangents.inc'), 'w') as f:
        f.write('// Written by tools/e2e_expected.py: contact x, contact y, direction (degrees).\n')
        for _, (tx, ty), d in exact:
            f.write('{%s, %s, %s},\n' % (mpmath.nstr(tx, 20), mpmath.nstr(ty, 20), mpmath.nstr(d, 20)))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else 'tests/fixtures'
    e2e = os.path.join(folder, 'e2e')
    os.makedirs(e2e, exist_ok=True)
    kesto = sys.argv[2] if len(sys.argv) > 2 else None
    cases = [(n, lambda m=m: first_stable(m)) for n, m in CASES.items()]
    if kesto:
        cases += [(n, lambda m=m: m(kesto)) for n, m in CHECKED_CASES.items()]
    for name, make in cases:
        args, lines, want = make()
        base = os.path.join(e2e, name)
        with open(base + '.args', 'w') as f:
            f.write(' '.join(args) + '\n')
        with open(base + '.in.txt', 'wb') as f:
            f.write(''.join(l + '\r\n' for l in lines).encode('ascii'))
        with open(base + '.out.txt', 'wb') as f:
            f.write(''.join(l + '\r\n' for l in want).encode('ascii'))
    write_inc(folder)


if __name__ == '__main__':
    main()
