// Fuzz target: arbitrary bytes as JWC_TEMP.TXT, read, then handed to every
// batch mode through the program's own batch run, and the command list checked
// as the host would read it.
//
// For each input:
// 1. The file read by Reader::ReadFile gives the same document and reading
//    state as Reader::ParseLine over the lines split the plain way (LF, CR
//    dropped, Ctrl+Z ends the file), also when the reader's first chunk ends
//    inside it. ReadFile reads lines of plain numbers by a shortcut that
//    ParseLine never takes, so this holds the two ways equal. The document
//    is sound: every entity order entry names a stored record, layers stay
//    within their tables, texts within 255 bytes, every number is finite
//    (DocumentChecks.h).
// 2. Every batch mode (and a dialog run) runs in-process on a fresh copy of
//    the file beside a fake program path, through app::RunBatch. Afterwards
//    the file holds exactly the command list: lines of at most 255 bytes,
//    each a known command or four numbers in the writer's format; a failed
//    precondition gives the lone "hq" (worked out apart from the program:
//    the selection lacks what the mode needs, or a number it uses was not
//    read, for modes 11 to 16 also the start and sweep of their arcs), and
//    so does a curve of radius or flatness 0 in modes 11 to 16 and mode 15
//    without pick 2; mode 5 gives the lone "hd"; the settings file is
//    written exactly when the precondition holds; a dialog run leaves the
//    file as it was.
// 3. The answer's invariants (AnswerChecks.h): no pen command without a later
//    segment; no segment of no length; "hd" only with a segment, but for
//    mode 6 whose picks cover the whole line; the pieces of modes 6 to 8 on
//    the line they replace; mode 11 draws only long lines (2 * the paper
//    sizes added); no trimmed segment of modes 12 to 16 shorter than 1e-6 of
//    the smaller curve's size or with its ends one point (only the long line
//    drawn instead may be); and, for curves where the guides promise exact
//    results, the segments of modes 1 to 4 and 11 to 14 touch their curves
//    and the contacts of modes 11 to 14 (a trimmed segment's end on the
//    curve, a long line's midpoint) lie on the drawn parts of their arcs;
//    each segment of mode 15 starts at the pick and meets the curve at a
//    right angle on its drawn part; each of mode 16 runs from the first
//    drawn part to the second, no longer than any two sampled points of the
//    parts lie apart, beyond the precision; modes 14 and 16 on the two
//    curves swapped draw the same segments reversed (mode 16 exactly).
// 4. The command list read back by our own reader (CommandListChecks.h)
//    gives the segments that the construction handed over and the list
//    wrote, in order, within the format's 15 digits, each with the layer,
//    colour, line type, width and z flags in force when it was written, and
//    the list's final attribute state.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "AnswerChecks.h"
#include "CommandListChecks.h"
#include "DocumentChecks.h"
#include "FuzzCheck.h"
#include "app/BatchRun.h"
#include "app/CommandLine.h"
#include "app/Settings.h"
#include "files/LineReader.h"
#include "interchange/Reader.h"
#include "primitives/NumberText.h"

using namespace interchange;
using namespace reader_fuzz;
using fuzz_check::Require;

namespace {

// Modes whose run is checked, with the dialog's 0 among them.
constexpr const char* kModes[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8", "10",
                                  "11", "12", "13", "14", "15", "16", "17", "0"};

// Second parameters, one per input: angles the constructions meet in use,
// blank ones, which count as none, and texts that are no number.
struct AngleText {
    const char* Text;
    bool IsNumber;
};
constexpr AngleText kAngles[] = {
    {"0", true},   {"30", true},   {"45", true},          {"90", true},    {"-135.5", true},
    {"180", true}, {"1e-9", true}, {"359.9999999", true}, {"1e300", true}, {" 30\t", true},
    {"", true},    {"nan", false}, {"0x10", false},       {"1,5", false},  {"1e400", false},
};

// One batch run of the mode on the input, and every check of what it left.
void RunMode(const std::string& mode, const AngleText& angle, std::string_view input,
             const Document& doc) {
    const std::string& folder = fuzz_check::ScratchFolder();
    const std::string program = folder + "Kesto";
    const std::string interchange = folder + "JWC_TEMP.TXT";
    const std::string settingsPath = app::SettingsPath(program);
    fuzz_check::WriteBytes(interchange, input);
    std::remove(settingsPath.c_str());

    ListRecord record;
    const app::CommandLine line = app::ParseCommandLine({mode, angle.Text});
    app::RunBatch(line, program, {nullptr, &record});

    std::string output;
    const bool exists = fuzz_check::ReadBytes(interchange, output);
    const int m = numbers::ParseInt(mode);
    if (m <= 0) {
        Require(line.Mode == app::RunMode::PenDialog, "mode " + mode + " is no dialog run");
        Require(exists && output == input, "a dialog run changed the interchange file");
        return;
    }
    Require(exists, "no command list after mode " + mode);
    Require(output == Rendered(record.Entries), "the file is not the command list, mode " + mode,
            output);

    const std::vector<std::string> fileLines = fuzz_check::FileLines(output);
    for (std::size_t i = 0; i < fileLines.size(); ++i) {
        const std::string& text = fileLines[i];
        Require(text.size() <= kMaxLineBytes, "output line longer than 255 bytes", text);
        if (text == "hd") Require(i == 0, "hd after other commands", output);
        Require(
            IsCommandLine(text) || IsSegmentLine(text) || (text == "hq" && fileLines.size() == 1),
            "output line of no known form, mode " + mode, text);
    }
    for (const auto& e : record.Entries)
        Require(e.size() <= kMaxLineBytes, "command longer than 255 bytes", e);

    const bool holds = Workable(m, doc, angle.IsNumber);
    if (!holds)
        Require(output == "hq\r\n", "a failed precondition must give the lone hq, mode " + mode,
                output);
    if (NothingToDraw(m, doc))
        Require(output == "hq\r\n", "nothing to draw must give the lone hq, mode " + mode, output);
    CheckAnswer(m, doc, fileLines, record, output);
    CheckSwap(m, doc, output);
    if (holds && m == 5) Require(output == "hd\r\n", "mode 5 must give the lone hd", output);
    std::string settings;
    Require(fuzz_check::ReadBytes(settingsPath, settings) == holds,
            "the settings file must be written exactly when the mode did its work");

    CheckReadBack(interchange, record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string path = fuzz_check::ScratchFolder() + "JWC_TEMP.TXT";

    // 1. The file reader against the plain line split, and the document's soundness.
    Reader byLines;
    for (const std::string& line : PlainLines(input)) byLines.ParseLine(line);
    const std::string expected = Dump(byLines);
    CheckDocument(byLines);

    fuzz_check::WriteBytes(path, input);
    Reader fromFile;
    Require(fromFile.ReadFile(path), "ReadFile failed on a readable file");
    Require(Dump(fromFile) == expected, "ReadFile and ParseLine over the lines disagree", input);

    // The same input again behind a line that changes nothing, so that the
    // reader's first chunk ends somewhere inside it.
    const std::size_t cut = (size ? data[size / 2] * 31u + size : 0) % (size + 1);
    // A byte-order mark stays first, where alone it is skipped: where it
    // begins the first line once its CRs, which are no part of a line, are
    // dropped (before the mark or between its bytes).
    const std::size_t lead = LeadingMark(input);
    std::string padded = std::string(input.substr(0, lead)) + "#" +
                         std::string(files::LineReader::kChunkBytes - cut - 2 - lead, ' ') + "\n";
    padded.append(input.substr(lead));
    fuzz_check::WriteBytes(path, padded);
    Reader padReader;
    Require(padReader.ReadFile(path), "ReadFile failed on a readable file");
    Require(Dump(padReader) == expected, "a chunk boundary changes what is read", input);

    // 2 to 4. Every mode through the batch run, its answer, and the command list read back.
    const AngleText& angle = kAngles[(size ? data[size - 1] : 0) % std::size(kAngles)];
    for (const char* mode : kModes) RunMode(mode, angle, input, byLines.Doc());
    return 0;
}
