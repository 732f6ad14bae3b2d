#!/usr/bin/env python3
"""Writes every end-to-end case of tests/fixtures/e2e and the bytes that Kesto
must write back, each checked here independently of the program:

- closed formulas in doubles (tools/e2e/closed_form.py);
- answers worked out in 40-digit arithmetic from the modes' rules
  (tools/e2e/modes.py). A coordinate whose exact value lies far enough from a
  rounding boundary of its 15th digit is written from that value. One that
  lies nearer, below what double arithmetic settles, is taken from Kesto's
  output, and only when it lies within the rounding of 15 written digits of
  the exact value; Kesto's other coordinates must then be the exact ones;
- cases written by hand (tools/e2e/cases.py) are kept as they are, after
  their answer has passed its check.

Policy values (half-length, stub share, precision, the host's resolution)
come from the product's headers (tools/e2e/policy.py). Any case that fails
its check is named and the run ends with status 1.

Usage: tools/e2e_expected.py [OUTPUT] [KESTO]
OUTPUT is the fixture folder to write (default tests/fixtures: the cases are
admitted there, read the diff); KESTO the native program (default
build/native/Kesto). The test stage writes into a scratch folder and compares.
"""

import os
import shutil
import subprocess
import sys
import tempfile

import mpmath

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from e2e import cases, closed_form, modes, policy, text  # noqa: E402
from e2e.exact import Refused  # noqa: E402

SOURCE = os.path.join(policy.ROOT, 'tests', 'fixtures')
PEN = closed_form.PEN
README_BEGIN = '<!-- cases: written by tools/e2e_expected.py -->'
README_END = '<!-- /cases -->'


class Mismatch(Exception):
    """Bytes that fail their check."""


def run_kesto(kesto, args, lines):
    """Kesto's answer to one case, run from a folder of its own."""
    if not os.access(kesto, os.X_OK):
        raise Mismatch('needs the native program, not found at ' + kesto)
    with tempfile.TemporaryDirectory() as d:
        shutil.copy(kesto, os.path.join(d, 'Kesto'))
        with open(os.path.join(d, 'JWC_TEMP.TXT'), 'wb') as f:
            f.write(''.join(line + '\r\n' for line in lines).encode('ascii'))
        subprocess.run([os.path.join(d, 'Kesto')] + args, check=True, cwd='/')
        with open(os.path.join(d, 'JWC_TEMP.TXT'), 'rb') as f:
            return f.read().decode('ascii').split('\r\n')[:-1]


# The relative move of one written value for the derivatives of an answer:
# far below the written rounding, far above the 40 digits' own.
NUDGE = mpmath.mpf('1e-20')


def numbers_of(args, lines):
    """The places (line, word) of the written numbers of a case: the angle of
    the command line (line -1) and every number of the host file."""
    places = [(-1, 1)] if len(args) > 1 else []
    for i, line in enumerate(lines):
        words = line.split()
        first = 0 if modes.is_number(words[0]) else 1
        places += [(i, k) for k in range(first, len(words)) if modes.is_number(words[k])]
    return places


def nudged(args, lines, place):
    """The case with one written number moved by NUDGE of itself."""
    args, lines = list(args), list(lines)
    i, k = place
    words = (args if i < 0 else lines[i].split())
    words[k] = mpmath.nstr(mpmath.mpf(words[k]) * (1 + NUDGE), mpmath.mp.dps)
    if i >= 0:
        lines[i] = ' '.join(words)
    return args, lines


def spreads(args, lines, segments, unsettled_count=False):
    """Per coordinate, how far it moves when every written number of the case moves
    by its written rounding: the sum of the moves each one makes alone; and
    whether a move changed the number of segments. Such a move refuses the
    case, unless its count is known to be unsettled there: then it is left
    out, and every coordinate is left to Kesto's digits."""
    out = [[mpmath.mpf(0)] * 4 for _ in segments]
    count_moved = False
    for place in numbers_of(args, lines):
        _, moved = modes.answer(*nudged(args, lines, place))
        if len(moved) != len(segments) and unsettled_count:
            count_moved = True
            continue
        if len(moved) != len(segments):
            raise Refused('the answer changes within the written rounding of its numbers')
        for s, m, o in zip(segments, moved, out):
            for k in range(4):
                o[k] += abs(m[k] - s[k]) / NUDGE * policy.WRITTEN_ROUNDING
    return out, count_moved


def expected_texts(args, lines, unsettled_count=False):
    """The exact answer of a case and, per segment, per coordinate: (exact value,
    magnitude of the case, spread, its text when settled or None)."""
    sel, segments = modes.answer(args, lines)
    values = max(abs(v) for v in sel.values())
    out = []
    moves, count_moved = spreads(args, lines, segments, unsettled_count)
    for s, spread in zip(segments, moves):
        scale = max([values] + [abs(v) for v in s])
        out.append([(w, scale, u, text.exact_text(w, scale)
                     if text.settled(w, scale, u) and not count_moved else None)
                    for w, u in zip(s, spread)])
    return sel, out


def check_segment_lines(got, want):
    """Segment lines against their exact coordinates: a settled text must be met
    exactly, any other coordinate within the tolerance of 15 written digits."""
    if len(got) != len(want):
        raise Mismatch('%d segments, %d expected: %s' % (len(got), len(want), got))
    for line, coords in zip(got, want):
        for g, (w, scale, spread, settled) in zip(line.split(), coords):
            if settled is not None and g != settled:
                raise Mismatch('%s: %s where the exact value prints as %s' % (line, g, settled))
            gap = abs(mpmath.mpf(g) - w)
            if gap > text.tolerance(w, scale, spread):
                raise Mismatch('%s: %s lies %s from the exact %s' % (
                    line, g, mpmath.nstr(gap, 3), mpmath.nstr(w, 20)))


def exact_case(args, lines, kesto, unsettled_count=False):
    """The answer of a case worked out in 40 digits, with Kesto's bytes where
    they are needed; and how the bytes came about."""
    sel, want = expected_texts(args, lines, unsettled_count)
    if not want:
        return ['hq'], 'exact (40 digits): nothing to draw, "hq"'
    prefix = (['bz'] if sel.echo else []) + PEN
    open_coords = sum(t is None for coords in want for *_, t in coords)
    if not open_coords:
        return prefix + [' '.join(t for *_, t in coords) for coords in want], 'exact (40 digits)'
    got = run_kesto(kesto, args, lines)
    if got[:len(prefix)] != prefix:
        raise Mismatch('Kesto wrote %s' % got)
    check_segment_lines(got[len(prefix):], want)
    return got, "Kesto's, checked in 40 digits: %d of %d coordinates below what doubles settle" % (
        open_coords, 4 * len(want))


def segment_lines(lines):
    """The lines of an answer that draw segments: four numbers."""
    return [line for line in lines if len(line.split()) == 4 and not line[0].isalpha()]


def check_hand_case(base, check):
    """Holds a hand-written case's committed answer to its check."""
    if not os.path.exists(base + '.out.txt'):
        raise Mismatch('no answer')
    with open(base + '.out.txt', 'rb') as f:
        out = f.read()
    if check == cases.HQ and out != b'hq\r\n':
        raise Mismatch('not the lone "hq"')
    if check == cases.HD and out != b'hd\r\n':
        raise Mismatch('not the lone "hd"')
    if check == cases.UNCHANGED:
        with open(base + '.in.txt', 'rb') as f:
            if f.read() != out:
                raise Mismatch('the host file changed')
    if isinstance(check, tuple):
        got = segment_lines(out.decode('ascii').split('\r\n'))
        check_segment_lines(got, expected_texts(*check)[1])


def case_files(folder, name):
    return sorted(f for f in os.listdir(folder) if f.split('.')[0] == name)


def write_case(e2e, name, args, lines, want):
    base = os.path.join(e2e, name)
    with open(base + '.args', 'w') as f:
        f.write(' '.join(args) + '\n')
    with open(base + '.in.txt', 'wb') as f:
        f.write(''.join(line + '\r\n' for line in lines).encode('ascii'))
    with open(base + '.out.txt', 'wb') as f:
        f.write(''.join(line + '\r\n' for line in want).encode('ascii'))


def write_inc(folder):
    """The circle-and-ellipse tangents for the unit test: contact on A and direction."""
    from e2e.exact import Curve
    exact = modes.ordered_common_tangents(Curve(0, 0, 10), Curve(50, 0, 20, 0.5, 30))
    os.makedirs(os.path.join(folder, 'constructions'), exist_ok=True)
    with open(os.path.join(folder, 'constructions', 'circle_ellipse_tangents.inc'), 'w') as f:
        f.write('// Written by tools/e2e_expected.py: contact x, contact y, direction (degrees).\n')
        for _, (tx, ty), d, _, _ in exact:
            f.write('{%s, %s, %s},\n' % tuple(mpmath.nstr(v, 20) for v in (tx, ty, d)))


def write_readme(e2e, sources):
    """The fixtures' README with its table of where each case's bytes come from."""
    with open(os.path.join(SOURCE, 'e2e', 'README.md'), encoding='utf-8') as f:
        readme = f.read()
    head, rest = readme.split(README_BEGIN)
    tail = rest.split(README_END)[1]
    rows = ['| `%s` | %s |' % (name, how) for name, how in sorted(sources.items())]
    table = '\n'.join(['', '| Case | Bytes |', '|---|---|'] + rows + [''])
    with open(os.path.join(e2e, 'README.md'), 'w', encoding='utf-8') as f:
        f.write(head + README_BEGIN + table + README_END + tail)


def main():
    folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else SOURCE)
    kesto = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else
                            os.path.join(policy.ROOT, 'build', 'native', 'Kesto'))
    e2e, source_e2e = os.path.join(folder, 'e2e'), os.path.join(SOURCE, 'e2e')
    os.makedirs(e2e, exist_ok=True)
    sources, failures = {}, []
    for name, make in closed_form.CASES.items():
        write_case(e2e, name, *closed_form.first_stable(make))
        sources[name] = 'closed formula in doubles'
    for name, (args, lines) in cases.EXACT.items():
        try:
            want, how = exact_case(args, lines, kesto, name in cases.UNSETTLED_COUNT)
        except (Refused, Mismatch, policy.MissingConstant, subprocess.CalledProcessError) as e:
            failures.append('%s: %s' % (name, e))
            continue
        write_case(e2e, name, args, lines, want)
        sources[name] = how
    for name, check in cases.HAND.items():
        try:
            check_hand_case(os.path.join(source_e2e, name), check)
        except (Refused, Mismatch) as e:
            failures.append('%s (by hand): %s' % (name, e))
        if e2e != source_e2e:
            for f in case_files(source_e2e, name):
                shutil.copy(os.path.join(source_e2e, f), os.path.join(e2e, f))
        sources[name] = 'by hand: ' + (check if isinstance(check, str) else
                                       'the segments of `%s` on `%s`' % (' '.join(check[0]),
                                                                          ' / '.join(check[1])))
    known = set(closed_form.CASES) | set(cases.EXACT) | set(cases.HAND) | {'README'}
    strays = [f for f in os.listdir(source_e2e) if f.split('.')[0] not in known]
    failures += ['%s: no case of the generator' % f for f in sorted(strays)]
    write_readme(e2e, sources)
    write_inc(folder)
    for failure in failures:
        print('FAILED ' + failure, file=sys.stderr)
    print('%d cases written or checked, %d failed' % (len(sources), len(failures)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
