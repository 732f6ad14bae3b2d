// Fuzz target: arbitrary bytes as JWC_TEMP.TXT, read, then handed to every
// batch mode through the program's own form, and the command list checked as
// the host would read it.
//
// For each input:
// 1. The file read by ReadInput gives the same document as ParseLine over
//    the lines split the plain way (LF, CR dropped, Ctrl+Z ends the file),
//    also when the reader's first chunk ends inside it, and the document is
//    sound: every entity order entry names a stored
//    record, layers stay within their tables, texts within 255 bytes, every
//    number is finite.
// 2. Every batch mode (and a dialog run) runs in-process on a fresh copy of
//    the file beside a fake program path, through TForm1's show and close
//    events. Afterwards the file holds exactly the command list: lines of at
//    most 255 bytes, each a known command or four numbers in the writer's
//    format; a failed precondition gives the lone "hq", mode 5 the lone "hd";
//    a dialog run leaves the file as it was.
// 3. The command list read back by our own reader gives the segments that
//    the construction handed to OutSegment, in order, within the format's 15
//    digits, each with the layer, colour, line type, width and z flags in
//    force when it was written, and the writer's final attribute state.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "app/Unit1.h"
#include "interchange/JwwGaibu.h"
#include "interchange/LineReader.h"
#include "primitives/MyFunc.h"
#include "ui/ui.h"

using namespace JwwGaibu;
using FuzzCheck::Fail;
using FuzzCheck::Require;

namespace {

// Relative error of a coordinate printed with 15 significant digits and read
// back: half a unit in the 15th digit, plus the rounding to a double.
constexpr double kFifteenDigitError = 5.0e-15 + 2.3e-16;

// Longest line the host accepts.
constexpr std::size_t kMaxLineBytes = 255;

// A segment as a construction handed it to the writer, with the attribute
// state that the host must attach to it.
struct TSegmentCall {
    double X1, Y1, X2, Y2;
    std::int32_t Lg, Ly, Lc, Lt, Lw, ZFlags;
};

// Filled by the wrappers around OutSegment and OutFlags during one run.
std::vector<TSegmentCall> gSegments;
std::int32_t gPendingZFlags = 0;

}  // namespace

// The linker routes every call of OutSegment and OutFlags from the
// constructions here (--wrap); the real routines run unchanged.
extern "C" void __real__ZN8JwwGaibu10OutSegmentEdddd(double x1, double y1, double x2, double y2);
extern "C" void __real__ZN8JwwGaibu8OutFlagsEh(std::uint8_t flags);

extern "C" void __wrap__ZN8JwwGaibu10OutSegmentEdddd(double x1, double y1, double x2, double y2) {
    const std::size_t before = OutBuffer.Count();
    __real__ZN8JwwGaibu10OutSegmentEdddd(x1, y1, x2, y2);
    // A dropped segment leaves its z flags to the next one, as the host reads them.
    if (OutBuffer.Count() == before) return;
    const TJwwDocument& d = JwwDoc;
    gSegments.push_back(
        {x1, y1, x2, y2, d.CurLg, d.CurLy, d.CurLc, d.CurLt, d.CurLw, gPendingZFlags});
    gPendingZFlags = 0;
}

extern "C" void __wrap__ZN8JwwGaibu8OutFlagsEh(std::uint8_t flags) {
    __real__ZN8JwwGaibu8OutFlagsEh(flags);
    // z1 to z5 stand for the bits 0x01 to 0x10; z5 supersedes z4.
    std::int32_t meant = flags & 0x1F;
    if (meant & 0x10) meant &= ~0x08;
    gPendingZFlags |= meant;
}

namespace {

// ---- The document ----

// Appends a value's bytes to a dump: doubles bit for bit.
void Put(std::string& out, double v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
void Put(std::string& out, std::int32_t v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
void Put(std::string& out, bool v) {
    out.push_back(v ? '1' : '0');
}
void Put(std::string& out, const std::string& s) {
    Put(out, static_cast<std::int32_t>(s.size()));
    out += s;
}
void Put(std::string& out, const TJwwAttr& a) {
    for (std::int32_t v : {a.PickNo, a.LayerGroup, a.Layer, a.Color, a.LineType, a.Width, a.ZFlags})
        Put(out, v);
}
void Put(std::string& out, const TJwwLine& e) {
    Put(out, e.Attr);
    Put(out, e.PolylineNo);
    for (double v : {e.X1, e.Y1, e.X2, e.Y2}) Put(out, v);
}
void Put(std::string& out, const TJwwCircle& e) {
    Put(out, e.Attr);
    for (double v : {e.CenterX, e.CenterY, e.Radius}) Put(out, v);
}
void Put(std::string& out, const TJwwArc& e) {
    Put(out, e.Attr);
    for (double v : {e.CenterX, e.CenterY, e.Radius, e.ArcParam1, e.ArcParam2, e.Flatness, e.Tilt})
        Put(out, v);
}
void Put(std::string& out, const TJwwText& e) {
    Put(out, e.Attr);
    for (std::int32_t v : {e.TextKind, e.Cc, e.TextType}) Put(out, v);
    for (double v : {e.Width, e.Height, e.Spacing, e.Value1, e.Value2, e.Value3, e.Value4})
        Put(out, v);
    Put(out, e.FontName);
    Put(out, e.Text);
}
void Put(std::string& out, const TJwwPoint& e) {
    Put(out, e.Attr);
    Put(out, e.X);
    Put(out, e.Y);
}
void Put(std::string& out, const TJwwExtPoint& e) {
    Put(out, e.Attr);
    for (double v : {e.X, e.Y, e.Value3, e.Value4}) Put(out, v);
    Put(out, e.Value5);
}
void Put(std::string& out, const TJwwDimension& e) {
    Put(out, e.Attr);
    Put(out, e.Line);
    Put(out, e.Text);
}
void Put(std::string& out, const TJwwEntBlk& e) {
    Put(out, e.Attr);
    Put(out, e.X);
    Put(out, e.Y);
    Put(out, e.Name);
}
void Put(std::string& out, const TJwwSolid2& e) {
    Put(out, e.Attr);
    Put(out, e.ExtColor);
    for (double v : {e.X1, e.Y1, e.X2, e.Y2}) Put(out, v);
}
void Put(std::string& out, const TJwwSolid3& e) {
    Put(out, e.Attr);
    Put(out, e.ExtColor);
    for (double v : {e.X1, e.Y1, e.X2, e.Y2, e.X3, e.Y3}) Put(out, v);
}
void Put(std::string& out, const TJwwSolid4& e) {
    Put(out, e.Attr);
    Put(out, e.ExtColor);
    for (double v : {e.X1, e.Y1, e.X2, e.Y2, e.X3, e.Y3, e.X4, e.Y4}) Put(out, v);
}
void Put(std::string& out, const TJwwSolidSc& e) {
    Put(out, e.Attr);
    Put(out, e.ExtColor);
    for (double v : e.Values) Put(out, v);
    Put(out, e.Value8);
}
void Put(std::string& out, const TJwwSolidSo& e) {
    Put(out, e.Attr);
    Put(out, e.ExtColor);
    for (double v : e.Values) Put(out, v);
}
void Put(std::string& out, const TJwwOrderEntry& e) {
    Put(out, e.Kind);
    Put(out, e.Index);
}
template <class T>
void Put(std::string& out, const BlockList<T>& list) {
    Put(out, static_cast<std::int32_t>(list.Count()));
    list.ForEach([&out](const T& e) { Put(out, e); });
}

// Every value of the document, as bytes, for comparing two readings.
std::string Dump(const TJwwDocument& d) {
    std::string out;
    Put(out, d.FileName);
    Put(out, d.BaseAngle);
    for (double v : d.HsValues) Put(out, v);
    for (double v : d.PaperSize) Put(out, v);
    for (const auto& t : d.TextTypes) {
        for (double v : {t.Width, t.Height, t.Spacing}) Put(out, v);
        Put(out, t.Color);
    }
    Put(out, d.HasBz);
    for (double v : d.HnValues) Put(out, v);
    for (const auto& s : d.LayerGroupNames) Put(out, s);
    for (std::int32_t v : d.LayerGroupStates) Put(out, v);
    for (const auto& s : d.LayerNames) Put(out, s);
    for (std::int32_t v : d.LayerStates) Put(out, v);
    for (std::int32_t v :
         {d.CurPickNo,    d.CurLg,         d.CurLy,         d.CurLc,   d.CurLt,   d.CurLw,
          d.CurZFlags,    d.CurCn,         d.CurCnColor,    d.CurCc,   d.CurPn,   d.CurLcExtra,
          d.FirstLg,      d.FirstLy,       d.FirstLc,       d.FirstLt, d.FirstLw, d.FirstCn,
          d.FirstCnColor, d.PolylineCount, d.PickPointCount})
        Put(out, v);
    for (double v : {d.CurCnWidth, d.CurCnHeight, d.CurCnSpacing, d.FirstCnWidth, d.FirstCnHeight,
                     d.FirstCnSpacing})
        Put(out, v);
    Put(out, d.CurFontName);
    Put(out, d.FirstFontName);
    for (bool v :
         {d.PendLg, d.PendLy, d.PendLc, d.PendLt, d.PendLw, d.PendCn, d.InPolyline, d.InDimension})
        Put(out, v);
    Put(out, d.PendingDimLine);
    for (const auto& p : d.PickPoints) {
        Put(out, p.Used);
        Put(out, p.X);
        Put(out, p.Y);
        Put(out, p.Kind);
    }
    Put(out, d.Lines);
    Put(out, d.Circles);
    Put(out, d.Arcs);
    Put(out, d.Texts);
    Put(out, d.Points);
    Put(out, d.ExtPoints);
    Put(out, d.Dimensions);
    Put(out, d.Blocks);
    Put(out, d.TwoPointSolids);
    Put(out, d.TriangleSolids);
    Put(out, d.QuadSolids);
    Put(out, d.ScSolids);
    Put(out, d.SeSolids);
    Put(out, d.SoSolids);
    Put(out, d.SgSolids);
    Put(out, d.EntityOrder);
    return out;
}

// The lines of the file split the plain way: LF ends a line, CR is no part
// of it, Ctrl+Z ends the file, and the last line needs no line end.
std::vector<std::string> PlainLines(std::string_view bytes) {
    const auto ctrlZ = bytes.find('\x1a');
    if (ctrlZ != std::string_view::npos) bytes = bytes.substr(0, ctrlZ);
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const auto lf = bytes.find('\n');
        std::string line(bytes.substr(0, lf));
        std::erase(line, '\r');
        lines.push_back(std::move(line));
        bytes = lf == std::string_view::npos ? std::string_view() : bytes.substr(lf + 1);
    }
    return lines;
}

// The last kind of entity.
constexpr std::int32_t kLastKind = kKindSolidSg;

void CheckAttr(const TJwwAttr& a) {
    Require(a.LayerGroup >= 0 && a.LayerGroup < kLayerGroups, "layer group outside the table");
    Require(a.Layer >= 0 && a.Layer < kLayersPerGroup, "layer outside the table");
}

void CheckText(const TJwwText& t) {
    CheckAttr(t.Attr);
    Require(t.Text.size() <= kMaxTextBytes && t.FontName.size() <= kMaxTextBytes,
            "text or font name longer than 255 bytes");
    for (double v : {t.Width, t.Height, t.Spacing, t.Value1, t.Value2, t.Value3, t.Value4})
        Require(std::isfinite(v), "text value not finite");
}

// A document that the constructions can rely on.
void CheckDocument(const TJwwDocument& d) {
    // Entity order: one entry per record, each kind's indexes 0, 1, 2, ...
    std::vector<std::size_t> seen(kLastKind + 1, 0);
    d.EntityOrder.ForEach([&](const TJwwOrderEntry& e) {
        Require(e.Kind >= kKindLine && e.Kind <= kLastKind, "entity order entry of no kind");
        auto& next = seen[static_cast<std::size_t>(e.Kind)];
        Require(e.Index >= 0 && static_cast<std::size_t>(e.Index) == next,
                "entity order index out of sequence");
        ++next;
    });
    for (std::int32_t kind = kKindLine; kind <= kLastKind; ++kind)
        Require(seen[static_cast<std::size_t>(kind)] == EntityCount(d, kind),
                "entity order and lists disagree on kind " + std::to_string(kind));

    d.Lines.ForEach([](const TJwwLine& e) {
        CheckAttr(e.Attr);
        for (double v : {e.X1, e.Y1, e.X2, e.Y2}) Require(std::isfinite(v), "line not finite");
    });
    d.Circles.ForEach([](const TJwwCircle& e) {
        CheckAttr(e.Attr);
        for (double v : {e.CenterX, e.CenterY, e.Radius})
            Require(std::isfinite(v), "circle not finite");
    });
    d.Arcs.ForEach([](const TJwwArc& e) {
        CheckAttr(e.Attr);
        for (double v :
             {e.CenterX, e.CenterY, e.Radius, e.ArcParam1, e.ArcParam2, e.Flatness, e.Tilt})
            Require(std::isfinite(v), "arc not finite");
    });
    d.Texts.ForEach(CheckText);
    d.Dimensions.ForEach([](const TJwwDimension& e) { CheckText(e.Text); });
    Require(d.CurLg >= 0 && d.CurLg < kLayerGroups && d.CurLy >= 0 && d.CurLy < kLayersPerGroup,
            "current layer outside the table");
    Require(!d.PickPoints[0].Used, "pick point slot 0 used");
    for (const auto& p : d.PickPoints)
        Require(std::isfinite(p.X) && std::isfinite(p.Y), "pick point not finite");
}

// ---- The command list ----

bool IsUpperHex(std::string_view s) {
    return !s.empty() && s.size() <= 8 &&
           s.find_first_not_of("0123456789ABCDEF") == std::string_view::npos &&
           (s.size() == 1 || s[0] != '0');
}

bool IsDecimal(std::string_view s) {
    if (!s.empty() && s[0] == '-') s.remove_prefix(1);
    return !s.empty() && s.size() <= 10 &&
           s.find_first_not_of("0123456789") == std::string_view::npos &&
           (s.size() == 1 || s[0] != '0');
}

// Four numbers in the writer's format, separated by single blanks.
bool IsSegmentLine(std::string_view line) {
    for (int i = 0; i < 4; ++i) {
        const auto blank = line.find(' ');
        const std::string_view number = i < 3 ? line.substr(0, blank) : line;
        if (i < 3 && blank == std::string_view::npos) return false;
        if (!FuzzCheck::IsWriterNumber(number)) return false;
        if (!std::isfinite(MyFunc::StrToFloatSafe(number))) return false;
        if (i < 3) line.remove_prefix(blank + 1);
    }
    return true;
}

// A command the writer may send.
bool IsCommandLine(std::string_view line) {
    if (line == "hd" || line == "bz") return true;
    if (line.size() == 2 && line[0] == 'z' && line[1] >= '1' && line[1] <= '5') return true;
    const std::string_view name = line.substr(0, 2);
    if (name == "lg" || name == "ly") return IsUpperHex(line.substr(2));
    if (name == "lc" || name == "lt" || name == "lw") return IsDecimal(line.substr(2));
    return false;
}

// The bytes that the command list must become in the file: CR LF after
// every entry, an entry ending in a double quote joined with the next one.
std::string Rendered(const std::vector<std::string>& entries) {
    if (entries.empty()) return "hq\r\n";
    std::string out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        out += entries[i];
        if (!entries[i].empty() && entries[i].back() == '"') {
            if (++i == entries.size()) return out;
            out += entries[i];
        }
        out += "\r\n";
    }
    return out;
}

bool Near(double read, double meant) {
    const double error = std::fabs(read - meant);
    return error <= kFifteenDigitError * std::fabs(meant) || error <= 5e-324;
}

// The writer's state when the form closed.
struct TWriterState {
    std::int32_t Lg, Ly, Lc, Lt, Lw;
};

// The command list read back by our reader: the same segments, attributes
// and final state that the writer meant.
void CheckReadBack(const std::string& path, const std::vector<std::string>& entries,
                   const TWriterState& state) {
    JwwInit();
    Require(ReadInput(path), "the command list cannot be read back");
    const TJwwDocument& d = JwwDoc;
    Require(d.Lines.Count() == gSegments.size(), "read back " + std::to_string(d.Lines.Count()) +
                                                     " segments, the construction wrote " +
                                                     std::to_string(gSegments.size()));
    Require(d.EntityOrder.Count() == d.Lines.Count(), "the command list holds more than segments");
    for (std::size_t i = 0; i < gSegments.size(); ++i) {
        const TSegmentCall& meant = gSegments[i];
        const TJwwLine& read = d.Lines[i];
        Require(Near(read.X1, meant.X1) && Near(read.Y1, meant.Y1) && Near(read.X2, meant.X2) &&
                    Near(read.Y2, meant.Y2),
                "segment " + std::to_string(i) + " reads back beyond 15 digits", entries[0]);
        const TJwwAttr& a = read.Attr;
        Require(a.LayerGroup == meant.Lg && a.Layer == meant.Ly && a.Color == meant.Lc &&
                    a.LineType == meant.Lt && a.Width == meant.Lw,
                "segment " + std::to_string(i) + " reads back with other attributes");
        Require(a.ZFlags == meant.ZFlags,
                "segment " + std::to_string(i) + " reads back with other z flags");
    }
    Require(d.CurLg == state.Lg && d.CurLy == state.Ly && d.CurLc == state.Lc &&
                d.CurLt == state.Lt && d.CurLw == state.Lw,
            "the attribute state reads back differently");
    bool bz = false;
    for (const auto& e : entries) bz = bz || e == "bz";
    Require(d.HasBz == bz, "bz reads back differently");
}

// ---- One run of the program ----

// Modes whose run is checked, with the dialog's 0 among them.
constexpr const char* kModes[] = {"1", "2", "3", "4", "5", "6", "7", "8", "10", "0"};

// Second parameters, one per input: angles the constructions meet in use and
// texts that read as 0.
constexpr const char* kAngles[] = {"0",    "30",          "45",    "90",  "-135.5", "180",
                                   "1e-9", "359.9999999", "1e300", "nan", "0x10",   ""};

// What the document needs for each mode, counted independently of the form.
bool PreconditionHolds(int mode, std::size_t lines, std::size_t curves) {
    if (mode >= 1 && mode <= 3) return curves >= 1;
    if (mode == 4) return curves >= 2;
    if (mode >= 5 && mode <= 8) return lines >= 1;
    return true;
}

void RunMode(const std::string& mode, const std::string& angle, std::string_view input,
             std::size_t lines, std::size_t curves) {
    const std::string& folder = FuzzCheck::ScratchFolder();
    const std::string program = folder + "Kesto";
    const std::string interchange = folder + "JWC_TEMP.TXT";
    FuzzCheck::WriteBytes(interchange, input);
    TForm1 form({mode, angle}, program);
    std::remove(form.SettingsPath().c_str());

    gSegments.clear();
    gPendingZFlags = 0;
    std::vector<std::string> entries;
    TWriterState state{};
    form.OnClose = [&] {
        OutBuffer.ForEach([&](const std::string& e) { entries.push_back(e); });
        state = {JwwDoc.CurLg, JwwDoc.CurLy, JwwDoc.CurLc, JwwDoc.CurLt, JwwDoc.CurLw};
        form.FormClose();
    };
    ui::Application app(ui::MakeMemoryBackend());
    app.Run(form);

    std::string output;
    const bool exists = FuzzCheck::ReadBytes(interchange, output);
    const int m = MyFunc::StrToIntSafe(mode);
    if (m <= 0) {
        Require(!form.Closed() && exists && output == input,
                "a dialog run changed the interchange file");
        JwwFree();
        return;
    }
    Require(form.Closed(), "a batch run left the form open, mode " + mode);
    Require(exists, "no command list after mode " + mode);
    Require(output == Rendered(entries), "the file is not the command list, mode " + mode, output);

    const std::vector<std::string> fileLines = FuzzCheck::FileLines(output);
    for (std::size_t i = 0; i < fileLines.size(); ++i) {
        const std::string& line = fileLines[i];
        Require(line.size() <= kMaxLineBytes, "output line longer than 255 bytes", line);
        if (line == "hd") Require(i == 0, "hd after other commands", output);
        Require(
            IsCommandLine(line) || IsSegmentLine(line) || (line == "hq" && fileLines.size() == 1),
            "output line of no known form, mode " + mode, line);
    }
    for (const auto& e : entries)
        Require(e.size() <= kMaxLineBytes, "command longer than 255 bytes", e);

    const bool holds = PreconditionHolds(m, lines, curves);
    if (!holds) Require(output == "hq\r\n", "a failed precondition must give the lone hq", output);
    if (holds && m == 5) Require(output == "hd\r\n", "mode 5 must give the lone hd", output);
    std::string settings;
    Require(FuzzCheck::ReadBytes(form.SettingsPath(), settings) == holds,
            "the settings file must be written exactly when the mode did its work");

    CheckReadBack(interchange, entries, state);
    JwwFree();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string path = FuzzCheck::ScratchFolder() + "JWC_TEMP.TXT";

    // 1. The file reader against the plain line split, and the document's soundness.
    JwwInit();
    for (const std::string& line : PlainLines(input)) ParseLine(line);
    const std::string byLines = Dump(JwwDoc);
    CheckDocument(JwwDoc);
    const std::size_t lines = JwwDoc.Lines.Count();
    const std::size_t curves = JwwDoc.Circles.Count() + JwwDoc.Arcs.Count();

    FuzzCheck::WriteBytes(path, input);
    JwwInit();
    Require(ReadInput(path), "ReadInput failed on a readable file");
    Require(Dump(JwwDoc) == byLines, "ReadInput and ParseLine over the lines disagree", input);

    // The same input again behind a line that changes nothing, so that the
    // reader's first chunk ends somewhere inside it.
    const std::size_t cut = (size ? data[size / 2] * 31u + size : 0) % (size + 1);
    std::string padded = "#" + std::string(LineReader::kChunkBytes - cut - 2, ' ') + "\n";
    padded.append(input);
    FuzzCheck::WriteBytes(path, padded);
    JwwInit();
    Require(ReadInput(path), "ReadInput failed on a readable file");
    Require(Dump(JwwDoc) == byLines, "a chunk boundary changes what is read", input);
    JwwFree();

    // 2 and 3. Every mode through the form, and the command list read back.
    const std::string angle = kAngles[(size ? data[size - 1] : 0) % std::size(kAngles)];
    for (const char* mode : kModes) RunMode(mode, angle, input, lines, curves);
    return 0;
}
