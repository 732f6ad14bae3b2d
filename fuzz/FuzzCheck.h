// What the fuzz targets share: a failed invariant stops the run with the
// evidence, a scratch folder on a memory file system, and the plain rules of
// the command list as the host reads it, written apart from the writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz_check {

// Reports a broken invariant and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Fail(const std::string& what, std::string_view detail = {});

// Aborts with what unless condition holds.
inline void Require(bool condition, const std::string& what, std::string_view detail = {}) {
    if (!condition) Fail(what, detail);
}

// A folder of this process, made once, on /dev/shm when it exists: the
// targets write files for every input, and a memory file system keeps
// flushing them cheap.
const std::string& ScratchFolder();

// Whole-file helpers; a missing file reads as "absent".
void WriteBytes(const std::string& path, std::string_view bytes);
bool ReadBytes(const std::string& path, std::string& bytes);

// The lines of a command list file: split at CR LF; the last line may lack it.
std::vector<std::string> FileLines(std::string_view bytes);

// True when text is a number exactly as the writer formats it: "0", or an
// optional minus, at most 15 significant digits without redundant zeros, in
// fixed notation for magnitudes from 1E-4 up to 1E15 and in exponent
// notation (d[.ddd]E[-]n) otherwise.
bool IsWriterNumber(std::string_view text);

}  // namespace fuzz_check
