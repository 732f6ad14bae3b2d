"""The cases whose bytes follow a closed formula, computed here in double
precision with the program's conventions (the same libm rounding noise, e.g.
cos(pi/2), then shows in both), and the cases that follow from a rule alone.
Every line is checked geometrically (touching, through the point, along the
direction), and a coordinate lying within a unit in the last place of a
rounding boundary of its 15th digit is refused, since another libm could
round it the other way."""

import inspect
import math

from . import policy
from .scan import ellipse_point, normalize_degrees, rad, rotate, vector_angle
from .text import seg

HALF = policy.HALF
PI = math.pi

# ---- Double-precision helpers with the program's conventions ----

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
    u, v = rotate(px, py, -rad(30))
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



def case_mode11_circle_centre():
    # Every point of the circle is equally near its centre: nothing, not even the echo.
    return ['11'], ['bz', 'hp2 3 4', 'ci 3 4 10'], ['hq']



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


def first_stable(make):
    """The case of the first variant 0, 1, 2, ... whose coordinates lie on no knife-edge."""
    if not inspect.signature(make).parameters:
        return make()
    for v in range(50):
        try:
            return make(v)
        except SystemExit:
            continue
    raise SystemExit('no stable variant for ' + make.__name__)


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
