// The settings file: five decimal lines (position, colour, line type, width).

#include <array>
#include <string>

#include "../interchange/FileIO.h"
#include "../interchange/LineReader.h"
#include "../primitives/MyFunc.h"
#include "Unit1.h"

namespace {

constexpr std::int32_t kDefaultPosition = 100;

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
        content += "\r\n";
    }
    return FileIO::ReplaceFile(SettingsPath(), content);
}
