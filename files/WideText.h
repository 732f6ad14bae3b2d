// Conversions between byte strings and UTF-16, for the Windows-only code that
// meets the W API. Portable code never sees UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace files {

// Shift-JIS: the texts of the program and its files.
inline constexpr unsigned kShiftJis = 932;
// UTF-8: the paths that the file layer passes around.
inline constexpr unsigned kUtf8 = 65001;

// Bytes in codePage as UTF-16.
std::wstring Utf16FromBytes(std::string_view bytes, unsigned codePage);
// UTF-16 as bytes in codePage; characters the code page lacks become '?'.
std::string BytesFromUtf16(std::wstring_view text, unsigned codePage);

}  // namespace files
