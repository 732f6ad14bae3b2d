// The settings file, five decimal lines (position, colour, line type, width),
// and the pen list file, a count followed by that many pen list entries.
// Both are rewritten whole, so a failed write leaves the old file as it was.

#include <algorithm>
#include <array>
#include <string>

#include "../interchange/FileIO.h"
#include "../interchange/LineReader.h"
#include "../primitives/MyFunc.h"
#include "Unit1.h"

namespace {

constexpr std::int32_t kDefaultPosition = 100;

// Most entries a pen list file yields. Its count line is trusted for the lines
// that are missing at the end (they become empty entries), so a damaged count
// near 2^31 would otherwise fill memory with empty entries; 32767 is as many as
// a list box held on the systems the files were first written on.
constexpr std::int32_t kMaxPenListEntries = 32767;

constexpr const char* kLineEnd = "\r\n";

// A settings line as text: a lone CR inside it is no part of the number.
std::string WithoutCr(std::string_view line) {
    std::string text;
    text.reserve(line.size());
    for (char c : line)
        if (c != '\r') text.push_back(c);
    return text;
}

}  // namespace

bool TForm1::LoadSettings() {
    FormLeft = kDefaultPosition;
    FormTop = kDefaultPosition;
    ColorIndex = 0;
    LineTypeIndex = 0;
    LineWidth = -1;

    const std::string path = SettingsPath();
    if (!FileIO::FileExists(path)) return true;
    FileIO::InputFile file;
    if (!file.Open(path)) return false;

    std::array<std::int32_t*, 5> fields{&FormLeft, &FormTop, &ColorIndex, &LineTypeIndex,
                                        &LineWidth};
    JwwGaibu::LineReader reader(file);
    for (std::int32_t* field : fields) {
        std::string_view line;
        if (!reader.Next(line)) {
            // A read error keeps what was read; a short file reads as empty lines.
            if (reader.Failed()) return false;
            line = {};
        }
        *field = MyFunc::StrToIntSafe(WithoutCr(line));
    }
    return true;
}

bool TForm1::SaveSettings() {
    std::string content;
    for (std::int32_t value : {FormLeft, FormTop, ColorIndex, LineTypeIndex, LineWidth}) {
        content += std::to_string(value);
        content += kLineEnd;
    }
    return FileIO::ReplaceFile(SettingsPath(), content);
}

void TForm1::LoadPenList() {
    ListBox1.Items.Clear();
    const std::string path = PenListPath();
    if (!FileIO::FileExists(path)) return;
    FileIO::InputFile file;
    if (!file.Open(path)) return;

    JwwGaibu::LineReader reader(file);
    std::string_view line;
    // An empty file has no count: no entries.
    if (!reader.Next(line)) return;
    const std::int32_t count = std::min(MyFunc::StrToIntSafe(WithoutCr(line)), kMaxPenListEntries);
    for (std::int32_t i = 0; i < count; ++i) {
        if (!reader.Next(line)) {
            // A read error keeps the entries read so far; a short file adds empty ones.
            if (reader.Failed()) return;
            line = {};
        }
        ListBox1.Items.Add(std::string(line));
    }
}

bool TForm1::SavePenList() {
    std::string content = std::to_string(ListBox1.Items.Count()) + kLineEnd;
    for (const std::string& entry : ListBox1.Items.All()) {
        content += entry;
        content += kLineEnd;
    }
    return FileIO::ReplaceFile(PenListPath(), content);
}
