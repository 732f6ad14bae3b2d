"""The product's policy values, read from the text of its C++ headers, so that
the fixtures' checker and the program cannot drift apart: the half-length of
the lines of a file without paper size, the stub share, the precision rule,
the host's resolution, the roundness of a circle and the pick slots."""

import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))

# The product's folders whose headers may hold a policy value.
LAYERS = ('primitives', 'files', 'interchange', 'curves', 'constructions')


class MissingConstant(Exception):
    """A constant the checker needs that no header of the product defines."""


def _headers():
    for layer in LAYERS:
        folder = os.path.join(ROOT, layer)
        for name in sorted(os.listdir(folder)):
            if name.endswith('.h'):
                yield os.path.join(folder, name)


def _value(text):
    """A number, or a braced list of numbers, as a C++ initialiser writes them."""
    text = text.strip()
    if text.startswith('{'):
        return [_value(part) for part in text.strip('{}').split(',')]
    return float(text.rstrip('uUlLfF'))


def constant(name):
    """The value of the constexpr constant of that name: defined once, in one header."""
    pattern = re.compile(r'\bconstexpr\b[^=;{}]*\b' + re.escape(name) + r'\s*=\s*([^;]+);')
    found = []
    for header in _headers():
        with open(header, encoding='utf-8') as f:
            found += [(header, m.group(1)) for m in pattern.finditer(f.read())]
    if not found:
        raise MissingConstant('no header of the product defines %s' % name)
    if len(found) > 1:
        raise SystemExit('%s is defined more than once: %s' % (name, [h for h, _ in found]))
    return _value(found[0][1])


# Half the length of a long line in a file without paper size: the two sizes added.
HALF = sum(constant('kMissingPaperSize'))
# A trimmed segment shorter than this share of the curves' size is drawn whole.
STUB_SHARE = constant('kStubShare')
# The precision rule: a share of the size, plus the rounding of each written value.
RELATIVE_PRECISION = constant('kRelativePrecision')
WRITTEN_ROUNDING = constant('kWrittenRounding')
# The host draws no segment shorter than this in both coordinates.
MIN_SEGMENT_LENGTH = constant('kMinSegmentLength')
# A flatness this close to 1 makes a circle.
CIRCLE_FLATNESS_TOLERANCE = constant('kCircleFlatnessTolerance')


def pick_slot(name):
    """The pick point a mode reads, by the name of its slot constant."""
    return int(constant(name))
