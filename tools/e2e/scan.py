"""The coarse search that orders mode 4's lines for curves with an ellipse,
written here from its description in doubles: for each of the two tangents
from a point of B to A, the angle between that tangent and B's own tangent is
sampled at evenly spaced parameters of B; the best and the second best sample
of each are refined on a shrinking grid; a line is accepted within the
residual the scan accepts. Both curves are taken with A's centre as the
origin. The scan's values are the product's (curves/CommonTangentSearches.h),
read through policy.py."""

import math

from . import policy

PI = math.pi

# The scan's values, as the product's header names them.
COARSE_SAMPLES = int(policy.constant('kCoarseSamples'))
COARSE_STEP_DEG = policy.constant('kCoarseStepDeg')
WORST_RESIDUAL_DEG = policy.constant('kWorstResidualDeg')
REFINE_FIRST_STEP_DEG = policy.constant('kRefineFirstStepDeg')
REFINE_SHRINK = policy.constant('kRefineShrink')
REFINE_ROUNDS = int(policy.constant('kRefineRounds'))
REFINE_HALF_WIDTH = int(policy.constant('kRefineHalfWidth'))
ACCEPTED_RESIDUAL_DEG = policy.constant('kAcceptedResidualDeg')
SAME_PARAM_DEG = policy.constant('kSameParamDeg')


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
    return 180 - res if res > WORST_RESIDUAL_DEG else res


def refine(k, param, a, b):
    step, centre = REFINE_FIRST_STEP_DEG, param
    for _ in range(REFINE_ROUNDS):
        best, bh = WORST_RESIDUAL_DEG, 0.0
        h = centre - REFINE_HALF_WIDTH * step
        for _ in range(2 * REFINE_HALF_WIDTH + 1):
            r = residual(k, h, a, b)
            if r is not None and r < best:
                best, bh = r, h
            h = h + step
        centre, step = bh, step * REFINE_SHRINK
    return bh, best


def _coarse_best(k, a, b, exclude):
    """The best coarse sample of tangent k, other than the one at index exclude."""
    found = (0.0, WORST_RESIDUAL_DEG, -1)
    for i in range(COARSE_SAMPLES):
        h = COARSE_STEP_DEG * i
        r = residual(k, h, a, b)
        if r is not None and r < found[1] and i != exclude:
            found = (h, r, i)
    return found


def _search(a, b):
    best = [_coarse_best(k, a, b, -1) for k in (0, 1)]
    second = [_coarse_best(k, a, b, best[k][2]) for k in (0, 1)]
    refined = [refine(k, best[k][0], a, b) for k in (0, 1)]
    refined2 = [refine(k, second[k][0], a, b) for k in (0, 1)]
    hits = [h for h, r in refined if abs(r) <= ACCEPTED_RESIDUAL_DEG]
    for k in (0, 1):
        d = abs(refined[k][0] - refined2[k][0])
        if d <= SAME_PARAM_DEG or abs(d - 360) <= SAME_PARAM_DEG:
            continue
        if abs(refined2[k][1]) <= ACCEPTED_RESIDUAL_DEG:
            hits.append(refined2[k][0])
    return hits


def search_params(a, b):
    """Parameters on B (degrees) of the lines the search accepts, in its order,
    for two curves (exact.Curve) moved so that A's centre is the origin."""
    ox, oy = float(a.cx), float(a.cy)

    def local(c):
        return float(c.cx) - ox, float(c.cy) - oy, float(c.r), float(c.f), float(c.tilt)

    return _search(local(a), local(b))
