"""The end-to-end cases that the generator does not take from closed_form.py:
those whose answer is worked out in 40 digits (modes.py), and those written by
hand, each with the check that its committed bytes must pass."""

# Cases whose answer modes.py works out: NAME -> (parameters, host file lines).
EXACT = {
    'mode4-circle-and-ellipse-four-tangents': (['4'], ['ci 0 0 10', 'ci 50 0 20 0 360 0.5 30']),
    'mode4-two-ellipses': (['4'], ['ci -30 10 25 10 200 0.3 65', 'ci 40 -5 15 0 90 0.8 -20']),
    'mode4-ellipse-touching-circle-far':
        (['4'], ['ci 10000 10000 50 0 360 0.6 0', 'ci 10046.2469504755 10025.8086880944 10']),
    'mode4-ellipse-overlapping-circle-far':
        (['4'], ['ci 10000 10000 50 0 360 0.6 0', 'ci 10043.1234752378 10021.9043440472 5']),
    'mode4-one-circle': (['4'], ['ci 0 0 10']),
    'mode11-circle': (['11'], ['bz', 'hp2 30 4', 'ci 3 4 10']),
    'mode11-pick-on-axis-two-points':
        (['11'], ['hp2 1004.3301270189222 -1997.5', 'ci 1000 -2000 20 0 360 0.5 30']),
    'mode11-arc-nearest-in-gap': (['11'], ['ci 0 0 10 0 90 1 0', 'hp2 -3 -4']),
    'mode11-ellipse-arc-other-foot': (['11'], ['ci 0 0 30 180 180 0.5 0', 'hp2 10 0.5']),
    'mode11-radius-zero': (['11'], ['ci 0 0 0', 'hp2 5 5']),
    'mode12-circle-90': (['12', '90'], ['bz', 'ci 0 0 10', '-100 -50 100 -50']),
    'mode12-tilted-ellipse': (['12', '30'], ['ci 1000 -2000 20 0 360 0.5 30', '900 -2100 1100 -2050']),
    'mode12-parallel-180': (['12', '180'], ['ci 1000 -2000 20 0 360 0.5 30', '900 -2100 1100 -2050']),
    'mode12-contact-on-chord-far':
        (['12', '95'], ['ci 10000000 10000000 100',
                        '9999900.38053019 10000008.7155743 10000099.6194698 10000008.7155743']),
    'mode13-circle': (['13'], ['hp2 40 -20', 'ci 3 4 10']),
    'mode13-arc-one-contact-in-gap': (['13'], ['ci 0 0 10 0 90 1 0', 'hp2 30 -40']),
    'mode13-negative-flatness': (['13'], ['ci 0 0 20 0 360 -0.5 30', 'hp2 40 10']),
    'mode13-no-pick': (['13'], ['hp1 40 -20', 'ci 3 4 10']),
    'mode13-pick-on-circle-far': (['13'], ['ci 100000 100000 1', 'hp2 100000.866025404 100000.5']),
    'mode14-circles-apart': (['14'], ['ci 0 0 10', 'ci 50 20 5']),
    'mode14-circles-touching': (['14'], ['ci 0 0 1.1', 'ci 3.3 0 2.2']),
    'mode14-circles-touching-far': (['14'], ['ci 10000000 10000000 3', 'ci 9999998.7684433 10000004.8459538 2']),
    'mode14-circle-touching-ellipse': (['14'], ['ci 44 23 6.40312423743285', 'ci 0 0 50 0 360 0.6 0']),
    'mode14-copy-moved-by-1e-6': (['14'], ['ci 0 0 50', 'ci 0.000001 0 50']),
    'mode14-half-arcs-back-to-back': (['14'], ['ci 0 0 10 90 180 1 0', 'ci 50 0 10 -90 180 1 0']),
    'mode15-circle': (['15'], ['ci 0 0 10', 'hp2 30 40']),
    'mode15-quarter-arc-nearest-in-gap': (['15'], ['ci 0 0 10 0 90 1 0', 'hp2 -30 -40']),
    'mode15-ellipse-centre': (['15'], ['ci 0 0 50 0 360 0.6 0', 'hp2 0 0']),
    'mode15-ellipse-inside-evolute': (['15'], ['ci 0 0 50 0 360 0.6 0', 'hp2 5 3']),
    'mode15-circle-centre': (['15'], ['ci 0 0 10', 'hp2 0 0']),
    'mode16-circles-apart': (['16'], ['ci 0 0 10', 'ci 30 40 5']),
    'mode16-circle-in-ellipse': (['16'], ['ci 0 0 50 0 360 0.6 0', 'ci 0 0 10']),
    'mode16-circles-crossing': (['16'], ['ci 0 0 10', 'ci 15 0 10']),
    'mode16-concentric-circles': (['16'], ['ci 0 0 10', 'ci 0 0 4']),
    'mode16-half-circle-ends': (['16'], ['ci 0 0 10 90 180 1 0', 'ci 30 0 5']),
    # The pick as given, never moved onto an axis: near a cusp of the evolute
    # (where the pick lies within the precision of the evolute, but stays
    # within it of the normals all the way to the nearest foot: two feet), and
    # just inside the evolute (four feet).
    'mode15-pick-by-the-cusp': (['15'], ['ci 0 0 10 0 360 0.5 0', 'hp2 7.499999 0.0000000005']),
    'mode15-pick-inside-the-cusp': (['15'], ['ci 0 0 10 0 360 0.5 0', 'hp2 7.4999 0.0000000005']),
    'mode11-pick-inside-the-cusp': (['11'], ['ci 0 0 10 0 360 0.5 0', 'hp2 7.4999 0.0000000005']),
    # A pick on the evolute: the double foot (6, 4) between the other two.
    'mode15-pick-on-the-evolute': (['15'], ['ci 0 0 10 0 360 0.5 0', 'hp2 1.62 -7.68']),
    # A large curve first and a small one second: the pair's precision is the
    # small one's.
    'mode16-large-and-small-apart':
        (['16'], ['ci 0 0 1000', 'ci 600.00060006 800.00080008 0.001']),
    'mode16-small-crossing-large':
        (['16'], ['ci 0 0 1000 0 360 0.3 0', 'ci 0 299.99900001 0.001 0 360 1 0']),
}

# Exact cases whose number of segments changes within the written rounding
# of their numbers: a pick on the evolute, where two feet meet, has three
# feet as written and four when moved inside by far less than doubles
# resolve. Their answer is the one for the numbers as written, each of
# Kesto's coordinates checked within the rounding of 15 digits of it.
UNSETTLED_COUNT = {'mode15-pick-on-the-evolute'}

# What the committed answer of a hand-written case must be.
HQ = 'the lone "hq"'
HD = 'the lone "hd"'
UNCHANGED = 'the host file left as it was (a dialog run)'


def plain(args, lines):
    """The segments of the plain equivalent: these parameters on this host file."""
    return (args, lines)


# Cases written by hand, for what their names say: NAME -> check. A check is
# HQ, HD, UNCHANGED, or the plain equivalent whose segments the case must
# draw (its pen and echo are its own).
HAND = {
    'byte-order-mark': plain(['1', '30'], ['ci 1 2 10']),
    'cmdline-angle-not-a-number': HQ,
    'cmdline-blank-after-mode': plain(['3'], ['hp2 30 0', 'ci 0 0 10']),
    'cmdline-blanks-around-angle': plain(['1', '30'], ['ci 1 2 10']),
    'ctrl-z-only': HQ,
    'missing-input': HQ,
    'mode-1e999': UNCHANGED,
    'mode-hex-max': HQ,
    'mode-hex-min': UNCHANGED,
    'mode-inf': UNCHANGED,
    'mode-minus-zero': UNCHANGED,
    'mode-nan': UNCHANGED,
    'mode5-line': HD,
    'mode5-no-line': HQ,
    'mode5-param-1e999': HD,
    'mode6-line-too-large': HQ,
    'mode6-number-not-read': HQ,
    'mode7-line-across-the-range': HQ,
    'mode99': HQ,
    'settings-pen-beyond-the-lists': plain(['1', '30'], ['ci 1 2 10']),
    'settings-read-only': plain(['1', '30'], ['ci 1 2 10']),
    'settings-rewritten': HQ,
}
