#include "Settings.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "../files/LineReader.h"
#include "../primitives/NumberText.h"

namespace app {

namespace {

// Most entries a pen list file yields: the largest signed 16-bit count. A
// list longer than that is more than the dialog's list box can show, and
// its count line is taken for damage beyond that many entries.
constexpr std::int32_t kMaxPenListEntries = 32767;

constexpr const char* kLineEnd = "\r\n";

// Parts of a pen list entry: "C=<colour> L=<line type> W=<width text>".
constexpr std::string_view kColorTag = "C=";
constexpr std::string_view kLineTypeTag = " L=";
constexpr std::string_view kWidthTag = " W=";

// The text of s from `from` up to the first tag; empty when the tag is absent
// or starts before `from`.
std::string_view UpToTag(std::string_view s, std::size_t from, std::string_view tag) {
    const auto at = s.find(tag);
    if (at == std::string_view::npos || at < from) return {};
    return s.substr(from, at - from);
}

// The text of s after the first tag. Entries written by hand may lack a tag:
// the text then starts one byte short of the tag's length into s, where the
// pen list's format places the value (so "C=5 W=9" reads 5 as the line type).
std::string_view AfterTag(std::string_view s, std::string_view tag) {
    const auto at = s.find(tag);
    const std::size_t start = at == std::string_view::npos ? tag.size() - 1 : at + tag.size();
    return s.substr(std::min(start, s.size()));
}

// The file beside the program with the program's name and the extension ext.
std::string SiblingWithExtension(const std::string& programPath, const std::string& ext) {
    const std::string dir = files::DirectoryOf(programPath);
    std::string name = programPath.substr(dir.size());
    auto dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return dir + name + ext;
}

}  // namespace

std::string SettingsPath(const std::string& programPath) {
    return SiblingWithExtension(programPath, ".dat");
}

std::string PenListPath(const std::string& programPath) {
    return SiblingWithExtension(programPath, ".lst");
}

LoadedSettings LoadSettings(const std::string& path) {
    LoadedSettings loaded;
    if (!files::FileExists(path)) return loaded;
    files::InputFile file;
    if (!file.Open(path)) return {loaded.Values, false};

    Settings& s = loaded.Values;
    std::array<std::int32_t*, 5> fields{&s.Left, &s.Top, &s.Pen.ColorIndex, &s.Pen.LineTypeIndex,
                                        &s.Pen.Width};
    files::LineReader lines(file);
    for (std::int32_t* field : fields) {
        std::string_view line;
        if (!lines.Next(line)) {
            // A read error keeps what was read; a short file reads as empty lines.
            if (lines.Failed()) {
                loaded.Complete = false;
                return loaded;
            }
            line = {};
        }
        *field = numbers::ParseInt(numbers::TrimBlanks(line));
    }
    return loaded;
}

bool SaveSettings(const std::string& path, const Settings& settings, files::WriteBudget* budget) {
    // A settings file the user made read-only keeps what it holds.
    if (files::IsReadOnlyFile(path)) return false;
    std::string content;
    for (std::int32_t value : {settings.Left, settings.Top, settings.Pen.ColorIndex,
                               settings.Pen.LineTypeIndex, settings.Pen.Width}) {
        content += std::to_string(value);
        content += kLineEnd;
    }
    return files::ReplaceFile(path, content, budget);
}

std::vector<std::string> LoadPenList(const std::string& path) {
    std::vector<std::string> entries;
    if (!files::FileExists(path)) return entries;
    files::InputFile file;
    if (!file.Open(path)) return entries;

    files::LineReader lines(file);
    std::string_view line;
    // An empty file has no count: no entries.
    if (!lines.Next(line)) return entries;
    const std::int32_t count =
        std::min(numbers::ParseInt(numbers::TrimBlanks(line)), kMaxPenListEntries);
    // A count beyond the lines the file holds promises entries that are not
    // there: only those it holds are loaded, so that no blank entry is made
    // up and written back. A read error keeps the entries read so far.
    for (std::int32_t i = 0; i < count && lines.Next(line); ++i) entries.emplace_back(line);
    return entries;
}

bool SavePenList(const std::string& path, const std::vector<std::string>& entries,
                 files::WriteBudget* budget) {
    // A pen list the user made read-only keeps what it holds.
    if (files::IsReadOnlyFile(path)) return false;
    std::string content = std::to_string(entries.size()) + kLineEnd;
    for (const std::string& entry : entries) {
        content += entry;
        content += kLineEnd;
    }
    return files::ReplaceFile(path, content, budget);
}

std::string FormatPenEntry(const PenEntry& pen) {
    std::string entry(kColorTag);
    entry += std::to_string(pen.ColorIndex);
    entry += kLineTypeTag;
    entry += std::to_string(pen.LineTypeIndex);
    entry += kWidthTag;
    entry += pen.WidthText;
    return entry;
}

PenEntry ParsePenEntry(std::string_view entry) {
    PenEntry pen;
    pen.ColorIndex = numbers::ParseInt(UpToTag(entry, kColorTag.size(), kLineTypeTag));
    const std::string_view rest = AfterTag(entry, kLineTypeTag);
    pen.LineTypeIndex = numbers::ParseInt(UpToTag(rest, 0, kWidthTag));
    pen.WidthText = AfterTag(rest, kWidthTag);
    return pen;
}

}  // namespace app
