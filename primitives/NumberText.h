// Numbers read from text: every number the program takes from a file or from
// its command line goes through these routines. Malformed text is never
// an error here: it reads as 0, or, where a value must not be taken from a
// number that was not read, as NaN (ParseRealOrNaN, ReadReal).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace numbers {

// Integer text: optional leading spaces, sign, decimal or $/x/0x hexadecimal
// digits; 0 if malformed or beyond 32 bits.
std::int32_t ParseInt(std::string_view text);

// Real text: optional leading spaces, sign, digits with an optional fraction
// and exponent, correctly rounded; 0 if malformed or beyond the range of a double.
double ParseReal(std::string_view text);

// Real text as ParseReal reads it, but NaN for text that is no number of the
// grammar or beyond the range of a double: for the values that a
// construction uses, which no unread number may stand in for.
double ParseRealOrNaN(std::string_view text);

// The real at the very start of text (no spaces first), as far as the grammar
// above reaches: the count of its bytes, 0 when no real starts there. value
// becomes what ParseRealOrNaN gives for exactly those bytes. For reading a
// number and finding its end in one pass.
std::size_t ReadReal(std::string_view text, double& value);

// Text without the blanks (spaces and tabs) around it: a number that fills a
// field of its own (a command-line parameter, a line of a settings file) is
// read without them.
std::string_view TrimBlanks(std::string_view text);

}  // namespace numbers
