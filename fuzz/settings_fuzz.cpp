// Fuzz target: arbitrary bytes as the settings file beside the program, and
// as the pen list file.
//
// LoadSettings must take the five fields that a plain reading of the lines
// gives (LF ends a line, CR is no part of it, Ctrl+Z ends the file, a missing
// line reads as empty text, malformed text as 0); SaveSettings must then write
// five decimal CR LF lines that load back as the same fields. LoadPenList
// must take the count of line 1 and that many following lines (missing ones
// empty); SavePenList must write them back so that they load the same.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "app/Settings.h"
#include "primitives/NumberText.h"

using fuzz_check::Require;

namespace {

// The settings file holds these fields, one per line, in this order.
constexpr std::size_t kSettingsLines = 5;

// The first `count` lines of a text file read the plain way.
std::vector<std::string> PlainLines(std::string_view bytes, std::size_t count) {
    const auto ctrlZ = bytes.find('\x1a');
    if (ctrlZ != std::string_view::npos) bytes = bytes.substr(0, ctrlZ);
    std::vector<std::string> lines;
    while (lines.size() < count && !bytes.empty()) {
        const auto lf = bytes.find('\n');
        std::string line(bytes.substr(0, lf));
        std::erase(line, '\r');
        lines.push_back(line);
        bytes = lf == std::string_view::npos ? std::string_view() : bytes.substr(lf + 1);
    }
    lines.resize(count);
    return lines;
}

// A count of pen list entries beyond this may be cut to a list box's size;
// below it every entry must be kept.
constexpr std::int32_t kSmallestPenListCap = 1000;

// A line's text without the spaces and tabs around it.
std::string_view Unpadded(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The pen list file holding bytes loads as many entries as its count line
// says and the file holds, and saves back so that it loads the same.
void CheckPenList(const std::string& path, std::string_view bytes) {
    fuzz_check::WriteBytes(path, bytes);
    const std::vector<std::string> entries = app::LoadPenList(path);
    const std::vector<std::string> first = PlainLines(bytes, 1);
    const std::int32_t count = numbers::ParseInt(Unpadded(first[0]));
    const auto kept = static_cast<std::int32_t>(entries.size());
    if (count <= 0 || bytes.empty()) {
        Require(kept == 0, "a pen list without a positive count has entries", bytes);
    } else {
        // The lines the file holds before any Ctrl+Z, its count line among them.
        std::int64_t held = 0;
        for (std::string_view rest = bytes.substr(0, bytes.find('\x1a')); !rest.empty(); ++held) {
            const auto lf = rest.find('\n');
            rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
        }
        const auto wanted = static_cast<std::int32_t>(std::min<std::int64_t>(count, held - 1));
        Require(kept == wanted ||
                    (wanted > kSmallestPenListCap && kept >= kSmallestPenListCap && kept < wanted),
                "pen list of count " + std::to_string(count) + " loaded " + std::to_string(kept) +
                    " entries",
                bytes);
    }
    const std::vector<std::string> lines = PlainLines(bytes, static_cast<std::size_t>(kept) + 1);
    for (std::size_t i = 0; i < entries.size(); ++i)
        Require(entries[i] == lines[i + 1], "pen list entry " + std::to_string(i) + " differs",
                entries[i]);

    Require(app::SavePenList(path, entries), "SavePenList failed on a writable folder");
    Require(app::LoadPenList(path) == entries, "a saved pen list loads back differently");
}

std::array<std::int32_t, kSettingsLines> Fields(const app::Settings& s) {
    return {s.Left, s.Top, s.Pen.ColorIndex, s.Pen.LineTypeIndex, s.Pen.Width};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string program = fuzz_check::ScratchFolder() + "Kesto";
    const std::string settingsPath = app::SettingsPath(program);
    fuzz_check::WriteBytes(settingsPath, bytes);

    const app::Settings settings = app::LoadSettings(settingsPath).Values;
    const auto loaded = Fields(settings);
    const std::vector<std::string> lines = PlainLines(bytes, kSettingsLines);
    for (std::size_t i = 0; i < kSettingsLines; ++i) {
        Require(
            loaded[i] == numbers::ParseInt(Unpadded(lines[i])),
            "settings line " + std::to_string(i + 1) + " loaded as " + std::to_string(loaded[i]),
            lines[i]);
    }

    Require(app::SaveSettings(settingsPath, settings), "SaveSettings failed on a writable folder");
    std::string saved;
    Require(fuzz_check::ReadBytes(settingsPath, saved), "the settings file is gone");
    std::string expected;
    for (std::int32_t v : loaded) expected += std::to_string(v) + "\r\n";
    Require(saved == expected, "SaveSettings wrote other bytes than five decimal lines", saved);

    Require(Fields(app::LoadSettings(settingsPath).Values) == loaded,
            "saved settings load back differently", saved);

    CheckPenList(app::PenListPath(program), bytes);
    return 0;
}
