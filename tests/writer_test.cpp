/*
 * Checks the text a CommandList builds, byte for byte: how numbers are spelled, which entries a
 * segment, an attribute call or a flag byte leaves behind, and how entries turn into file
 * contents. Most tests walk a table and build a fresh list per row, because a list remembers the
 * attributes it last queued. Attribute and flag lines reach Entries() only once a segment is
 * written, so those tests go through Flushed, which appends a segment and cuts it off its result.
 * The last tests write real files into a temporary folder and check both the returned success and
 * what is left on disk.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ProgramFolder.h"
#include "interchange/CommandList.h"
#include "interchange/CoordinateText.h"
#include "interchange/PenCodes.h"

using namespace interchange;
namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempDir;

namespace {

// The host's pen of a file that names none.
const HostPen kDefaultPen;

// Lets writes beyond `bytes` fail with EFBIG for its lifetime, as a full disk
// would; works as root too, where permissions stop nothing.
class FileSizeLimit {
  public:
    // The limit holds for the whole process, not just for one file, so keep the object's scope
    // down to the single write under test.
    explicit FileSizeLimit(rlim_t bytes) {
        // Must come before the limit is lowered: the default action of SIGXFSZ ends the process,
        // and only with the signal ignored does the write return an error instead.
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        // Only the soft limit moves. The hard limit stays as it was, so an unprivileged process
        // can raise the soft one again in the destructor.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in reverse: the limit is lifted while the signal is still ignored, so
    // the lowered limit is never in force with the old handler.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

}  // namespace

// Numbers carry at most 15 significant digits, without trailing zeros, in fixed notation from
// 0.0001 up to below 1E15. The notation follows the rounded value: 999999999999999.5 lies below
// 1e15 but rounds up to it, so it prints as 1E15. An exact tie goes away from zero:
// 1234567890123445 has 5 as its 16th digit after an even 4 and becomes 1.23456789012345E15, where
// ties-to-even would keep the 4.
TEST(Writer, NumberFormat) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.5, "1.5"},
        {2, "2"},
        {100, "100"},
        {0.25, "0.25"},
        {-2.5, "-2.5"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {1234567.125, "1234567.125"},
        // Boundaries of fixed notation.
        {0.0001, "0.0001"},
        {0.000123, "0.000123"},
        {0.00001, "1E-5"},
        {1e-8, "1E-8"},
        {1.5e-7, "1.5E-7"},
        {-1.25e-20, "-1.25E-20"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1e16, "1E16"},
        {1.5e300, "1.5E300"},
        {1.7976931348623157e308, "1.79769313486232E308"},
        {5e-324, "4.94065645841247E-324"},
        // Exact ties at the 16th digit round up, also where ties-to-even would not.
        {100000000000000.5, "100000000000001"},
        {-100000000000000.5, "-100000000000001"},
        {1234567890123445.0, "1.23456789012345E15"},
        {1000000000000005.0, "1.00000000000001E15"},
        {12345678901234.25, "12345678901234.3"},
        {1000000000000.125, "1000000000000.13"},
        // A 16th digit 5 that is no exact tie rounds by the digits beyond it.
        {0.1234567890123445, "0.123456789012344"},  // exactly 0.12345678901234449775...
        {2.000000000000005, "2"},                   // exactly 2.00000000000000488...
        {1.000000000000005, "1.00000000000001"},    // exactly 1.00000000000000510...
        // Carries into a new digit, across the notation boundaries too.
        {999999999999999.4, "999999999999999"},
        {999999999999999.5, "1E15"},
        {999999999999999.9, "1E15"},
        {9.999999999999998, "10"},
        {9.999999999999998e-5, "0.0001"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatCoordinate(c.value), c.text) << c.value;
}

// A segment is dropped when its extent stays below 1e-8 on both axes, judged per axis and not by
// length: 9e-9 by -9e-9 is about 1.27e-8 long and still dropped, while exactly 1e-8 along one axis
// is kept.
TEST(Writer, Segments) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x1, y1, x2, y2;
        const char* line;  // nullptr: nothing appended
    };
    const Case cases[] = {
        {0, 0, 0, 0, nullptr},
        {0, 0, 5e-9, 0, nullptr},
        {0, 0, 9e-9, -9e-9, nullptr},
        {0, 0, 1e-8, 0, "0 0 1E-8 0"},
        {0, 0, 0, -1e-8, "0 0 0 -1E-8"},
        {1.5, 2, 100, 0.25, "1.5 2 100 0.25"},
        {-2.5, 1.0 / 3, 1e15, 0.00001, "-2.5 0.333333333333333 1E15 1E-5"},
        // Not finite: never written, even where the differences look long.
        {nan, 0, 1, 1, nullptr},
        {0, 0, inf, 0, nullptr},
        {inf, 0, inf, 5, nullptr},
        {0, -inf, 0, inf, nullptr},
        // The largest double prints as 1.79769313486232E308, which overflows
        // when read back: dropped too. Just below, the text still reads back.
        {0, 0, std::numeric_limits<double>::max(), 0, nullptr},
        {-std::numeric_limits<double>::max(), 0, 0, 1, nullptr},
        {0, 0, 1.79769313486231e308, 0, "0 0 1.79769313486231E308 0"},
    };
    for (const auto& c : cases) {
        CommandList commands(kDefaultPen);
        commands.AddSegment({c.x1, c.y1, c.x2, c.y2});
        const auto& lines = commands.Entries();
        // The null case needs its own branch, since a std::string cannot be built from a null
        // pointer.
        if (c.line == nullptr) {
            EXPECT_TRUE(lines.empty()) << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2;
        } else {
            EXPECT_EQ(lines, std::vector<std::string>{c.line});
        }
    }
}

// The attribute lines that a written segment brings into the list: the
// entries before that segment.
std::vector<std::string> Flushed(CommandList& commands) {
    // Long enough to be written, so it is surely the last entry and pop_back removes it rather
    // than an attribute line. The list itself keeps the segment, as only the copy is shortened.
    commands.AddSegment({0, 0, 1, 0});
    std::vector<std::string> lines = commands.Entries();
    lines.pop_back();
    return lines;
}

TEST(Writer, AttributeLinesWaitForASegment) {
    CommandList commands(kDefaultPen);
    // Add puts its entry in at once, unlike the attribute calls after it, so "hd" stands ahead of
    // them and shows up without a segment.
    commands.Add("hd");
    commands.UseLayerGroup(3);
    commands.UseColorCode(5);
    commands.AddFlags(0x01);
    // A segment of no length, and one that cannot be written, bring nothing.
    commands.AddSegment({1, 1, 1, 1});
    // A dropped segment must also leave the waiting lines queued; if it used them up, the next
    // real segment would be drawn without its group, colour and flag.
    commands.AddSegment({0, 0, std::numeric_limits<double>::infinity(), 0});
    EXPECT_EQ(commands.Entries(), std::vector<std::string>{"hd"});
    commands.AddSegment({0, 0, 2, 0});
    // This width and the colour after it follow the last segment, so they stay pending and appear
    // neither in Entries() nor in Render().
    commands.UseWidth(4);
    commands.UseColorCode(6);
    EXPECT_EQ(commands.Entries(), (std::vector<std::string>{"hd", "lg3", "lc5", "z1", "0 0 2 0"}));
    EXPECT_EQ(commands.Render(), "hd\r\nlg3\r\nlc5\r\nz1\r\n0 0 2 0\r\n");
}

// A line is queued when its value differs from the last one queued for the same attribute, or when
// there is none yet. Queued lines keep the order of the calls, and a value that is replaced before
// any segment is still written, as "lg3", "lg4" shows.
TEST(Writer, AttributeSuppression) {
    struct Case {
        const char* name;
        HostPen host;
        std::function<void(CommandList&)> calls;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"pending colour emits although unchanged",
         kDefaultPen,
         [](CommandList& c) {
             c.UseColorCode(1);
             c.UseColorCode(1);
         },
         {"lc1"}},
        {"repeated group",
         kDefaultPen,
         [](CommandList& c) {
             c.UseLayerGroup(3);
             c.UseLayerGroup(3);
         },
         {"lg3"}},
        {"new group re-arms the layer",
         kDefaultPen,
         [](CommandList& c) {
             c.UseLayerGroup(3);
             c.UseLayerGroup(4);
             c.UseLayer(0);
             c.UseLayer(0);
         },
         {"lg3", "lg4", "ly0"}},
        {"layer emitted again after a group change",
         kDefaultPen,
         [](CommandList& c) {
             // Group 3 makes the list forget layer 2, so the layer is written again. The second
             // call with group 3 is a repeat: it adds nothing and does not re-arm the layer, so
             // the last layer call is silent too.
             c.UseLayer(2);
             c.UseLayerGroup(3);
             c.UseLayer(2);
             c.UseLayerGroup(3);
             c.UseLayer(2);
         },
         {"ly2", "lg3", "ly2"}},
        {"hexadecimal",
         kDefaultPen,
         [](CommandList& c) {
             // Groups and layers are written in upper-case hexadecimal without padding, so 171 (10
             // * 16 + 11) gives AB. A negative number shows its 32-bit two's complement form.
             c.UseLayerGroup(10);
             c.UseLayerGroup(15);
             c.UseLayerGroup(16);
             c.UseLayerGroup(-1);
             c.UseLayer(171);
         },
         {"lgA", "lgF", "lg10", "lgFFFFFFFF", "lyAB"}},
        {"width and its limits",
         {.Width = 5},
         [](CommandList& c) {
             // The host width is replaced by 5 before the comparison, so the plain 5 after it is a
             // repeat. 30000 is the largest width kept; 30001 and -2 both become 0, and the 7
             // between them is what lets the second "lw0" appear.
             c.UseWidth(pens::kHostWidth);
             c.UseWidth(5);
             c.UseWidth(30000);
             c.UseWidth(30001);
             c.UseWidth(7);
             c.UseWidth(-2);
         },
         {"lw5", "lw30000", "lw0", "lw7", "lw0"}},
        {"replacement width is limited too",
         {.Width = 30001},
         [](CommandList& c) {
             c.UseWidth(3);
             c.UseWidth(pens::kHostWidth);
         },
         {"lw3", "lw0"}},
        {"normalised width suppressed",
         kDefaultPen,
         [](CommandList& c) {
             // The comparison uses the width after limiting: 30001 and -5 both turn into 0, which
             // was already queued.
             c.UseWidth(0);
             c.UseWidth(30001);
             c.UseWidth(-5);
         },
         {"lw0"}},
        {"colour by dialog position or as a code",
         {.Color = 7},
         [](CommandList& c) {
             c.UseDialogColor(0);
             c.UseDialogColor(10);
             c.UseDialogColor(265);
             c.UseColorCode(5);
             c.UseColorCode(10);  // a code is written as it is, never mapped
             c.UseColorCode(-3);
         },
         {"lc7", "lc101", "lc356", "lc5", "lc10", "lc-3"}},
        {"line type by dialog position or as a code",
         {.LineType = 4},
         [](CommandList& c) {
             c.UseDialogLineType(0);
             c.UseDialogLineType(10);
             c.UseDialogLineType(18);
             c.UseDialogLineType(19);
             c.UseDialogLineType(50);
             c.UseLineTypeCode(50);
         },
         {"lt4", "lt11", "lt19", "lt31", "lt62", "lt50"}},
        {"each attribute keeps its own state",
         kDefaultPen,
         [](CommandList& c) {
             // The same number goes to three attributes. With one shared memory "lt2" and "lw2"
             // would be swallowed as repeats; the later colour and width calls are silent although
             // a line type came between.
             c.UseColorCode(2);
             c.UseLineTypeCode(2);
             c.UseWidth(2);
             c.UseColorCode(2);
             c.UseLineTypeCode(3);
             c.UseWidth(2);
         },
         {"lc2", "lt2", "lw2", "lt3"}},
    };
    for (const auto& c : cases) {
        CommandList commands(c.host);
        c.calls(commands);
        EXPECT_EQ(Flushed(commands), c.lines) << c.name;
    }
}

// Position 0 and below, and positions past the end of a list, give the host's pen. Colours 1 to 9
// map to themselves and 10 to 265 gain 91, so 10 gives 101. Line types 1 to 9 stay, 10 to 18 gain
// 1 and 19 to 50 gain 12, so 19 gives 31. The range has to be tested before an offset is added, as
// the largest int32 would overflow.
TEST(Writer, DialogMaps) {
    const CommandList commands({.Color = 6, .LineType = 8});
    struct Case {
        std::int32_t index, color, lineType;
    };
    const Case cases[] = {
        {-5, 6, 8},
        {0, 6, 8},
        {1, 1, 1},
        {9, 9, 9},
        {10, 101, 11},
        {14, 105, 15},
        {15, 106, 16},
        {18, 109, 19},
        {19, 110, 31},
        {50, 141, 62},
        {51, 142, 8},
        {265, 356, 8},
        // Beyond the dialog's lists (a damaged settings file): the host's own pen.
        {266, 6, 8},
        {300, 6, 8},
        {999, 6, 8},
        {std::numeric_limits<std::int32_t>::max(), 6, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(commands.ColorCodeOf(c.index), c.color) << c.index;
        EXPECT_EQ(commands.LineTypeCodeOf(c.index), c.lineType) << c.index;
    }
}

// The low three bits give z1, z2 and z3 independently. Bit 0x08 gives z4, but together with 0x10
// it gives z5 instead, so 0x1F has no z4. The top three bits are ignored: 0xE2 leaves just z2.
TEST(Writer, Flags) {
    struct Case {
        std::uint8_t flags;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {0x00, {}},
        {0x18, {"z5"}},
        {0x08, {"z4"}},
        {0x1F, {"z1", "z2", "z3", "z5"}},
        {0x0F, {"z1", "z2", "z3", "z4"}},
        {0xE2, {"z2"}},
    };
    for (const auto& c : cases) {
        CommandList commands(kDefaultPen);
        commands.AddFlags(c.flags);
        // Widened to int because a std::uint8_t would be printed as a character.
        EXPECT_EQ(Flushed(commands), c.lines) << int{c.flags};
    }
    // No change test: every call emits.
    CommandList commands(kDefaultPen);
    commands.AddFlags(0x01);
    commands.AddFlags(0x01);
    EXPECT_EQ(Flushed(commands), (std::vector<std::string>{"z1", "z1"}));
}

// An entry is cut to its first 255 bytes; one of exactly 255 passes whole.
TEST(Writer, AppendCutsAndGrows) {
    CommandList cut(kDefaultPen);
    cut.Add(std::string(300, 'a'));
    cut.Add(std::string(255, 'b'));
    EXPECT_EQ(cut.Entries()[0], std::string(255, 'a'));
    EXPECT_EQ(cut.Entries()[1], std::string(255, 'b'));

    CommandList many(kDefaultPen);
    for (int i = 0; i <= 1000; ++i) many.Add(std::to_string(i));
    // An ASSERT, since the loop below indexes up to entry 1000 and must not run on a shorter list.
    ASSERT_EQ(many.Entries().size(), 1001u);
    for (std::size_t i = 0; i < 1001; ++i) ASSERT_EQ(many.Entries()[i], std::to_string(i));
}

// An entry that ends in a quote is followed by the next one without a line break. The entry joined
// on always gets its break, even if it ends in a quote itself: a" and b" share a line and c starts
// a new one. An empty list renders as "hq" alone.
TEST(Writer, QuoteJoining) {
    struct Case {
        std::vector<std::string> entries;
        std::string bytes;
    };
    const Case cases[] = {
        {{}, "hq\r\n"},
        {{"hd"}, "hd\r\n"},
        {{"hd", "1 2 3 4"}, "hd\r\n1 2 3 4\r\n"},
        {{"ch 0 0 1 0 \"", "abc"}, "ch 0 0 1 0 \"abc\r\n"},
        {{"a\"", "b\"", "c"}, "a\"b\"\r\nc\r\n"},  // only pairs join
        {{"x", "a\""}, "x\r\na\""},                // no final line break
        {{"", "x", ""}, "\r\nx\r\n\r\n"},
        {{"\"", ""}, "\"\r\n"},
    };
    for (const auto& c : cases) {
        CommandList commands(kDefaultPen);
        for (const auto& e : c.entries) commands.Add(e);
        EXPECT_EQ(commands.Render(), c.bytes) << testing::PrintToString(c.entries);
    }
}

TEST(Writer, WriteToReplacesTheFile) {
    TempDir dir;
    const fs::path path = dir.Path() / "JWC_TEMP.TXT";
    // The unnamed stream closes at the end of this statement, so the old contents are on disk
    // before WriteTo runs. They are longer than the "hq" line, so any leftover tail would show in
    // the comparison.
    std::ofstream(path, std::ios::binary) << "hp1 0 0\r\n5 5 10 10\r\n";

    CommandList commands(kDefaultPen);
    EXPECT_TRUE(commands.WriteTo(path.string()));
    EXPECT_EQ(ReadBytes(path), "hq\r\n");

    commands.Add("hd");
    commands.AddSegment({1.5, 2, 100, 0.25});
    EXPECT_TRUE(commands.WriteTo(path.string()));
    EXPECT_EQ(ReadBytes(path), "hd\r\n1.5 2 100 0.25\r\n");
    // Two entries also show that the "hq" written for the empty list was never stored as an entry.
    EXPECT_EQ(commands.Entries().size(), 2u);  // the list stays for the caller
    EXPECT_EQ(dir.Names(), std::set<std::string>{"JWC_TEMP.TXT"});
}

TEST(Writer, FailedWriteLeavesNoFile) {
    TempDir dir;
    CommandList commands(kDefaultPen);
    commands.Add("hd");

    // The folder cannot exist: its name is taken by a regular file.
    const fs::path blocker = dir.Path() / "not-a-folder";
    std::ofstream(blocker) << "x";
    const fs::path inside = blocker / "JWC_TEMP.TXT";
    EXPECT_FALSE(commands.WriteTo(inside.string()));
    EXPECT_FALSE(fs::exists(inside));
    // A folder that does not exist is not created; the write just reports failure.
    EXPECT_FALSE(commands.WriteTo((dir.Path() / "missing" / "JWC_TEMP.TXT").string()));
    EXPECT_EQ(dir.Names(), std::set<std::string>{"not-a-folder"});
}

TEST(Writer, FailedWriteRemovesTheInput) {
    TempDir dir;
    const fs::path path = dir.Path() / "JWC_TEMP.TXT";
    std::ofstream(path, std::ios::binary) << "hp1 0 0\r\n5 5 10 10\r\n";
    // Without this check the test could pass although no earlier file was ever there to remove.
    ASSERT_TRUE(fs::exists(path));

    CommandList commands(kDefaultPen);
    commands.Add("hd");
    // Each segment takes at least 10 bytes with its line break, so the list comes to over 1000
    // bytes, far past the 64 allowed below.
    for (int i = 0; i < 100; ++i) commands.AddSegment({0, 1.0 * i, 10, 1.0 * i});
    {
        // The disk fills up halfway through the list.
        FileSizeLimit limit(64);
        EXPECT_FALSE(commands.WriteTo(path.string()));
    }
    // After a failed write the path holds neither the earlier contents nor a partial list, so
    // nobody can take either for a result.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(dir.Names().empty());  // no temporary file left either
}
