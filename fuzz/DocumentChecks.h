// The reader fuzz target's checks of what the reader made of its input: the
// document and the reading state as bytes (for comparing two readings), the
// input's lines split the plain way, and the soundness of the document that
// the constructions rely on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/Reader.h"

namespace reader_fuzz {

// Every value of the document and of the reading state, as bytes, for
// comparing two readings.
std::string Dump(const interchange::Reader& reader);

// The lines of the file split the plain way: LF ends a line, CR is no part
// of it, Ctrl+Z ends the file, and the last line needs no line end.
std::vector<std::string> PlainLines(std::string_view bytes);

// The length of the input's leading bytes that hold a byte-order mark once
// the CRs among them are dropped; 0 when the first line does not begin with
// one.
std::size_t LeadingMark(std::string_view input);

// A document that the constructions can rely on: every entity order entry
// names a stored record, every record's attribute set exists, layers stay
// within their tables, texts within 255 bytes, every number is finite (or NaN
// where a value the modes use was not read). Aborts otherwise.
void CheckDocument(const interchange::Reader& reader);

}  // namespace reader_fuzz
