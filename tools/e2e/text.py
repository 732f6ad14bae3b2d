"""Coordinates as the host reads them: 15 significant digits, exact ties up,
fixed notation from 0.0001 below 10^15, exponent notation beyond. Written here
from that description, for doubles and for 40-digit values alike."""

import math
from decimal import Decimal, ROUND_HALF_UP

import mpmath

from . import policy


def _digits15(d):
    """15 significant digits of the magnitude d (trailing zeros stripped) and the
    exponent E with d = 0.d1d2... * 10^E, rounded half up."""
    e = d.adjusted() + 1
    q = d.scaleb(-e).quantize(Decimal(1).scaleb(-15), rounding=ROUND_HALF_UP)
    if q >= 1:
        q = q / 10
        e += 1
    return format(q, 'f')[2:].rstrip('0') or '0', e


def _text(negative, d):
    if d == 0:
        return '0'
    s, e = _digits15(d)
    sign = '-' if negative else ''
    if -3 <= e <= 15:
        if e <= 0:
            return sign + '0.' + '0' * (-e) + s
        if len(s) <= e:
            return sign + s + '0' * (e - len(s))
        return sign + s[:e] + '.' + s[e:]
    t = s[0] + ('.' + s[1:] if len(s) > 1 else '')
    return sign + t + 'E' + str(e - 1)


def fmt(x):
    """The text of a double, rounded on its exact binary value."""
    return _text(x < 0, Decimal(abs(x)))


def fmt_exact(w):
    """The text of a 40-digit value, rounded on its decimal expansion."""
    return _text(w < 0, Decimal(mpmath.nstr(abs(w), mpmath.mp.dps, strip_zeros=False)))


def stable(x, ulps=1):
    """True when x, moved by ulps units in the last place either way, prints the same."""
    if x == 0:
        return True
    lo = hi = x
    for _ in range(ulps):
        lo, hi = math.nextafter(lo, -math.inf), math.nextafter(hi, math.inf)
    return fmt(lo) == fmt(x) == fmt(hi)


def seg(x1, y1, x2, y2):
    """A segment of doubles, refused when a coordinate lies on a knife-edge."""
    for v in (x1, y1, x2, y2):
        if not stable(v):
            raise SystemExit('knife-edge coordinate %r: choose another case' % v)
    return ' '.join(fmt(v) for v in (x1, y1, x2, y2))


# An exact value within this share of the case's magnitude of a decimal of
# 15 digits is that decimal: the 40 digits' own rounding stays far below it,
# and a value that is not lies this close with a chance of 1e-15.
EXACT_NOISE = 1e-30

# The rounding of a written value to the nearest double, relative.
DOUBLE_ROUNDING = 2.0 ** -53

# A correct double computation gives a coordinate within this many units in
# the last place of the case's largest magnitude (a long line's end moves by
# its length times the rounding of its angle), beyond what the rounding of
# its inputs to doubles moves it ...
SETTLING_ULPS = 4
# ... which it may move this many times over: the exact answer of inputs
# moved by a few roundings.
SETTLING_ROUNDINGS = 2


def exact_text(w, scale):
    """The text of the exact w of a case of magnitude scale: 0 when w lies within
    the 40 digits' noise of it."""
    return '0' if abs(w) <= EXACT_NOISE * max(scale, 1) else fmt_exact(w)


def settled(w, scale, spread):
    """True when the program's 15 digits of w must be the exact ones: w is a
    decimal of at most 15 digits (a circle's point at a whole angle, an end of
    a line along an axis), which a correct computation hits within half a
    unit of its last digit; or every value a correct double computation can
    give prints as w does (within SETTLING_ULPS units of the larger of |w| and
    scale, plus SETTLING_ROUNDINGS times the move that the inputs' rounding to
    doubles makes; spread is the move under their written rounding)."""
    if abs(mpmath.mpf(exact_text(w, scale)) - w) <= EXACT_NOISE * max(scale, 1):
        return True
    margin = (SETTLING_ULPS * 2.0 ** -52 * max(abs(w), scale)
              + SETTLING_ROUNDINGS * spread * DOUBLE_ROUNDING / policy.WRITTEN_ROUNDING)
    return fmt_exact(w - margin) == fmt_exact(w) == fmt_exact(w + margin)


def tolerance(w, scale, spread):
    """How far a printed coordinate may lie from the exact w: the rounding of 15
    written digits of w and of the case's magnitude scale, plus spread, how far
    w moves when each value of the case moves by its written rounding."""
    return policy.WRITTEN_ROUNDING * (abs(w) + scale) + spread
