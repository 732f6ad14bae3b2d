// The reader, fed from fixture files in the interchange format itself.
//
// Each case in tests/fixtures/reader/ is NAME.txt, the file the host wrote, and
// NAME.expected, what the document must hold after reading it: one line per
// entity in reading order, then one line per document value that differs
// from its default. Lines starting with "#" are comments. Texts are shown in
// double quotes with every byte outside printable ASCII (and '"', '\') as \xHH.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "files/LineReader.h"
#include "interchange/Document.h"
#include "interchange/LineSplitter.h"
#include "interchange/Reader.h"

using namespace interchange;
namespace fs = std::filesystem;

namespace {

// This folder holds the fixture pairs and also serves as a path that exists but is no readable
// file in a later test.
const fs::path kReaderFixtures = fs::path(KESTO_FIXTURES) / "reader";

// "<ＭＳ ゴシック>", shown as <default> to keep the expectations short.
constexpr std::string_view kDefaultFont = "<\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e>";

// Without a precision argument std::to_chars writes the shortest text that reads back as the same
// double, so equal text means equal values: 0.1 shows as "0.1", and a minus zero as "-0", which
// differs from "0". The 64 bytes are ample for that form, so the result's error code is not looked
// at.
std::string Num(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The result is pure printable ASCII, so bytes of a double-byte text compare exactly whatever the
// terminal or editor makes of them. A tab shows as \x09 and a quote as \x22, which keeps the
// enclosing quotes unambiguous.
std::string Bytes(std::string_view s) {
    std::string out = "\"";
    // Taking the bytes as unsigned char matters where plain char is signed: 0x82 would otherwise
    // be negative and be printed as \xFFFFFF82.
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out + "\"";
}

// The short form has no quotes, so it cannot be confused with a font whose name really is the text
// <default>, which would be shown in quotes.
std::string Font(std::string_view s) {
    return s == kDefaultFont ? "<default>" : Bytes(s);
}

// The order of the seven values is part of the expectation format; changing it here means changing
// the .expected files as well.
std::string Attr(const Attributes& a) {
    std::ostringstream o;
    o << "a=" << a.PickNumber << '/' << a.LayerGroup << '/' << a.Layer << '/' << a.Color << '/'
      << a.LineType << '/' << a.Width << '/' << a.Flags;
    return o.str();
}

// The attributes a record points at; an id beyond the sets would be a fault of the reader.
std::string Attr(const Document& d, AttributeSetId id) {
    // Ids count from 0, so an id equal to the count is already outside. Returning a text instead
    // of indexing lets the comparison fail with the bad id in its message.
    if (id >= d.AttributeSets.Count()) return "a=<missing set " + std::to_string(id) + ">";
    return Attr(d.AttributeSets[id]);
}

// Each number brings its own leading space, so the result can be appended straight after another
// field. Callers that need it without the space cut it with substr(1), which requires at least one
// value: on an empty string substr(1) throws.
std::string Nums(std::initializer_list<double> values) {
    std::string out;
    for (double v : values) out += " " + Num(v);
    return out;
}

// Same format as Nums for fixed-size arrays, whose length is deduced from the argument.
template <std::size_t N>
std::string Values(const std::array<double, N>& values) {
    std::string out;
    for (double v : values) out += " " + Num(v);
    return out;
}

// The fields of a record after "kind[index] ", one overload for each record type.
std::string Fields(const Document& d, const Line& e) {
    return Attr(d, e.Attr) + " poly=" + std::to_string(e.Polyline) + Nums({e.X1, e.Y1, e.X2, e.Y2});
}
std::string Fields(const Document& d, const Circle& e) {
    return Attr(d, e.Attr) + Nums({e.CenterX, e.CenterY, e.Radius});
}
std::string Fields(const Document& d, const Arc& e) {
    return Attr(d, e.Attr) +
           Nums({e.CenterX, e.CenterY, e.Radius, e.ArcStart, e.ArcSweep, e.Flatness, e.Tilt});
}
std::string Fields(const Document& d, const Text& e) {
    // The labels are those of the expectation files and differ from the member names: "kind" shows
    // Command, "type" shows Style, and "v" lists the array Numbers.
    return Attr(d, e.Attr) + " kind=" + std::to_string(e.Command) +
           " cc=" + std::to_string(e.CcDigit) + " type=" + std::to_string(e.Style) +
           " size=" + Num(e.Width) + "/" + Num(e.Height) + "/" + Num(e.Spacing) +
           " v=" + Values(e.Numbers).substr(1) + " font=" + Font(e.FontName) +
           " text=" + Bytes(e.Content);
}
std::string Fields(const Document& d, const Point& e) {
    return Attr(d, e.Attr) + Nums({e.X, e.Y});
}
std::string Fields(const Document& d, const ExtendedPoint& e) {
    return Attr(d, e.Attr) + Nums({e.X, e.Y, e.Value3, e.Value4}) + " " + std::to_string(e.Value5);
}
std::string Fields(const Document& d, const Dimension& e) {
    // The line and the label are complete records, printed by their own overloads, so a dimension
    // shows three attribute groups: its own and one for either part. Those two overloads have to
    // stay declared above this one.
    return Attr(d, e.Attr) + " | line " + Fields(d, e.DimensionLine) + " | text " +
           Fields(d, e.Label);
}
std::string Fields(const Document& d, const BlockInsert& e) {
    return Attr(d, e.Attr) + Nums({e.X, e.Y}) + " name=" + Bytes(e.Name);
}
// What every solid begins with: its attributes and the extra colour value.
template <class Solid>
std::string SolidHead(const Document& d, const Solid& e) {
    // A template, as it needs nothing from the solid types but members named Attr and ExtraColor.
    return Attr(d, e.Attr) + " ext=" + std::to_string(e.ExtraColor);
}
std::string Fields(const Document& d, const TwoPointSolid& e) {
    return SolidHead(d, e) + Nums({e.X1, e.Y1, e.X2, e.Y2});
}
std::string Fields(const Document& d, const TriangleSolid& e) {
    return SolidHead(d, e) + Nums({e.X1, e.Y1, e.X2, e.Y2, e.X3, e.Y3});
}
std::string Fields(const Document& d, const QuadSolid& e) {
    return SolidHead(d, e) + Nums({e.X1, e.Y1, e.X2, e.Y2, e.X3, e.Y3, e.X4, e.Y4});
}
std::string Fields(const Document& d, const ScSolid& e) {
    return SolidHead(d, e) + Values(e.Values) + " " + std::to_string(e.Value8);
}
std::string Fields(const Document& d, const SoSolid& e) {
    return SolidHead(d, e) + Values(e.Values);
}

// One entity, as "kind[index] fields".
std::string Entity(const Document& d, const EntityRef& o) {
    // This text remains if no list has the wanted kind, so an unexpected kind appears in the
    // comparison instead of vanishing.
    std::string out = "unknown kind " + std::to_string(static_cast<std::int32_t>(o.Kind));
    // The generic lambda is compiled for the record type of each list it is handed, even though
    // one list is used. A new record type therefore needs a Fields overload, declared above this
    // function, before the test builds.
    d.ForEachList([&](EntityKind kind, const char* name, const auto& list) {
        if (kind != o.Kind) return;
        // The inner parentheses make a std::string first; without them, name + "[" would try to
        // add two pointers and not compile.
        out = name + ("[" + std::to_string(o.Index) + "] ") +
              Fields(d, list[static_cast<std::size_t>(o.Index)]);
    });
    return out;
}

// Every document value that is no entity, and every value the reader carries
// from line to line, one "Name = value" line each.
std::vector<std::string> StateLines(const Document& d, const ReadingState& r) {
    // Must give the same number of lines in the same order whatever the document holds, because
    // Describe compares them by position with the lines of an untouched reader. A line added under
    // a condition would shift those after it.
    std::vector<std::string> out;
    auto add = [&out](const std::string& name, const std::string& value) {
        out.push_back(name + " = " + value);
    };
    auto idx = [](const char* name, std::size_t i) {
        return std::string(name) + "[" + std::to_string(i) + "]";
    };
    add("FileName", Bytes(d.FileName));
    add("BaseAngle", Num(d.BaseAngle));
    for (std::size_t i = 0; i < 16; ++i) add(idx("HsValues", i), Num(d.HsValues[i]));
    add("PaperSize", Values(d.PaperSize).substr(1));
    for (std::size_t i = 0; i < 10; ++i) {
        const auto& t = d.TextStyles[i];
        add(idx("TextStyles", i),
            Nums({t.Width, t.Height, t.Spacing}).substr(1) + " " + std::to_string(t.Color));
    }
    add("EchoBz", d.EchoBz ? "true" : "false");
    add("HnValues", Values(d.HnValues).substr(1));
    // The names decide the number of rounds and the states are read with the same index, so the
    // two tables have to be equally long. The same holds for the layers below.
    for (std::size_t i = 0; i < d.LayerGroupNames.size(); ++i) {
        add(idx("LayerGroupNames", i), Bytes(d.LayerGroupNames[i]));
        add(idx("LayerGroupStates", i), std::to_string(d.LayerGroupStates[i]));
    }
    for (std::size_t i = 0; i < d.LayerNames.size(); ++i) {
        add(idx("LayerNames", i), Bytes(d.LayerNames[i]));
        add(idx("LayerStates", i), std::to_string(d.LayerStates[i]));
    }
    // FirstPen, FirstText and PickPointCount come from the document; the other entries are the
    // reading state.
    const std::pair<const char*, std::int32_t> ints[] = {
        {"Current.PickNumber", r.Current.PickNumber},
        {"Current.LayerGroup", r.Current.LayerGroup},
        {"Current.Layer", r.Current.Layer},
        {"Current.Color", r.Current.Color},
        {"Current.LineType", r.Current.LineType},
        {"Current.Width", r.Current.Width},
        {"Current.Flags", r.Current.Flags},
        {"TextStyle", r.TextStyle},
        {"FreeTextColor", r.FreeTextColor},
        {"CcDigit", r.CcDigit},
        {"PointColor", r.PointColor},
        {"SolidExtraColor", r.SolidExtraColor},
        {"FirstPen.LayerGroup", d.FirstPen.LayerGroup},
        {"FirstPen.Layer", d.FirstPen.Layer},
        {"FirstPen.Color", d.FirstPen.Color},
        {"FirstPen.LineType", d.FirstPen.LineType},
        {"FirstPen.Width", d.FirstPen.Width},
        {"FirstText.Style", d.FirstText.Style},
        {"FirstText.Color", d.FirstText.Color},
        {"PolylineCount", r.PolylineCount},
        {"PickPointCount", d.PickPointCount},
    };
    for (const auto& [name, value] : ints) add(name, std::to_string(value));
    // Three values share one line, so a change to one of them makes the expectation file list all
    // three.
    add("FreeTextSize", Nums({r.FreeTextWidth, r.FreeTextHeight, r.FreeTextSpacing}).substr(1));
    add("FirstText.Size",
        Nums({d.FirstText.Width, d.FirstText.Height, d.FirstText.Spacing}).substr(1));
    add("FontName", Font(r.FontName));
    add("FirstText.FontName", Font(d.FirstText.FontName));
    const auto& awaiting = r.AwaitingFirst;
    const std::pair<const char*, bool> flags[] = {
        {"AwaitingFirst.LayerGroup", awaiting.LayerGroup},
        {"AwaitingFirst.Layer", awaiting.Layer},
        {"AwaitingFirst.Color", awaiting.Color},
        {"AwaitingFirst.LineType", awaiting.LineType},
        {"AwaitingFirst.Width", awaiting.Width},
        {"AwaitingFirst.TextStyle", awaiting.TextStyle},
        {"InPolyline", r.InPolyline},
        {"InDimension", r.InDimension},
    };
    for (const auto& [name, value] : flags) add(name, value ? "true" : "false");
    const HeldLine& held = r.HeldDimensionLine;
    // The held line carries its attributes by value, not as an id into the document's sets, hence
    // the one-argument Attr. The fixed "poly=0" keeps the layout of a Line record.
    add("HeldDimensionLine",
        Attr(held.Attr) + " poly=0" + Nums({held.X1, held.Y1, held.X2, held.Y2}));
    for (std::size_t i = 0; i < d.PickPoints.size(); ++i) {
        const auto& p = d.PickPoints[i];
        add(idx("PickPoints", i), std::string(p.Used ? "used" : "unused") + Nums({p.X, p.Y}) +
                                      " kind=" + std::to_string(p.Suffix));
    }
    return out;
}

// What the reader built, as the expectation files describe it: entities, then changed values.
std::string Describe(const Reader& reader, const std::vector<std::string>& defaults) {
    std::string out;
    const Document& d = reader.Doc();
    d.ForEachInOrder([&](const EntityRef& o) { out += Entity(d, o) + "\n"; });
    const std::vector<std::string> state = StateLines(d, reader.State());
    for (std::size_t i = 0; i < state.size(); ++i) {
        // Only differences are written: a file that changes nothing but the base angle, to 30,
        // yields the single line "BaseAngle = 30". A value set to what it was before leaves no
        // trace here.
        if (state[i] != defaults[i]) out += state[i] + "\n";
    }
    return out;
}

std::string ReadExpectations(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        // The "#" counts in the first column only; blank lines may separate groups freely.
        if (line.empty() || line[0] == '#') continue;
        // The newline is added back for each line, so a last line without one still matches what
        // Describe writes.
        out += line + "\n";
    }
    return out;
}

// The entity order names every stored entity once.
void ExpectOrderMatchesLists(const Document& d) {
    // Relies on the kinds being numbered without gaps from Line up to kEntityKinds.
    constexpr auto kFirst = static_cast<std::int32_t>(EntityKind::Line);
    constexpr auto kLast = static_cast<std::int32_t>(kEntityKinds);
    // One slot more than the highest kind, so a kind's number is its index without an offset.
    std::array<std::int32_t, kLast + 1> next{};
    // The order hands out kinds without an index, so what can be checked is that each kind occurs
    // as often as its list has records: two lines and one arc need two Line entries and one Arc
    // entry, in whatever sequence.
    d.EntityOrder.ForEach([&next](EntityKind k) {
        const auto kind = static_cast<std::int32_t>(k);
        // Guards the index below. In a lambda a failed ASSERT leaves just this one call, so the
        // walk goes on with the next entry.
        ASSERT_TRUE(kind >= kFirst && kind <= kLast) << kind;
        ++next[static_cast<std::size_t>(kind)];
    });
    for (std::int32_t kind = kFirst; kind <= kLast; ++kind) {
        EXPECT_EQ(static_cast<std::size_t>(next[static_cast<std::size_t>(kind)]),
                  d.Count(static_cast<EntityKind>(kind)))
            << "kind " << kind;
    }
}

class ReaderFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(ReaderFixture, DocumentMatchesExpectations) {
    Reader reader;
    // Has to be taken before ReadFile, since the same reader is then changed by the file. Taking
    // the defaults from the reader itself saves writing them down in the fixtures.
    const std::vector<std::string> defaults = StateLines(reader.Doc(), reader.State());
    const fs::path base = kReaderFixtures / GetParam();
    ASSERT_TRUE(reader.ReadFile(base.string() + ".txt"));
    ExpectOrderMatchesLists(reader.Doc());
    EXPECT_EQ(Describe(reader, defaults), ReadExpectations(base.string() + ".expected"));
}

// A new case needs its NAME.txt, its NAME.expected and its name in this list. The name becomes
// part of the test's name, where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fixtures, ReaderFixture,
                         ::testing::Values("splitting", "order", "state", "entities", "endings",
                                           "no_final_eol", "final_cr", "extremes", "ctrl_z_only",
                                           "common_lines"),
                         [](const auto& testInfo) { return std::string(testInfo.param); });

struct SplitCase {
    std::string_view line;
    std::vector<std::string_view> tokens;
};

TEST(SplitLine, Table) {
    // Two literals need care. "\xFF" and "b" are written apart because a hexadecimal escape would
    // take the b as a further digit. The line with a zero byte is given its length, 3, as a view
    // made from the bare literal would end at the zero.
    const SplitCase cases[] = {
        {"", {""}},
        {"  \t ", {""}},
        {"1 2 3 4", {"1", "2", "3", "4"}},
        {"1 2 3 4 ", {"1", "2", "3", "4", ""}},
        {"\t 1 \t  2", {"1", "2"}},
        {"ch 1 \"a  b \" c", {"ch", "1", "a  b \" c"}},
        {"a\"", {"a"}},
        {"file=C:\\a b\\c \"d\"", {"file=C:\\a b\\c \"d\""}},
        {"x =y z", {"x", "=y z"}},
        {"\x95\x5C \x83\x7C", {"\x95\x5C", "\x83\x7C"}},
        {"\x81 \x81\"x y",
         {"\x81 \x81\"x", "y"}},  // the byte after a lead byte is never a separator
        {"ab\x81", {"ab"}},       // a lead byte at the end is dropped
        {"a\"b\x81", {"ab"}},
        {"\xE0\x09z", {"\xE0\x09z"}},
        {"a\x01\x1F\xFE\xFF"
         "b",
         {"ab"}},
        {"a\"\tb\x7F", {"ab\x7F"}},
        {std::string_view("1\0002", 3), {"12"}},
    };
    // One Tokens for every line, as the reader keeps it: a line of fewer
    // tokens than the one before reads the tokens it lacks as empty.
    std::string storage;
    Tokens t;
    for (const auto& c : cases) {
        SplitLine(c.line, storage, t);
        ASSERT_EQ(t.Count, static_cast<int>(c.tokens.size())) << Bytes(c.line);
        // Runs to kMaxTokens, not to the count, to catch leftovers: "1 2 3 4 " fills five tokens,
        // and the next line fills two, so tokens 2 to 4 must read as empty again.
        for (int i = 0; i < kMaxTokens; ++i) {
            const auto at = static_cast<std::size_t>(i);
            EXPECT_EQ(t[i], at < c.tokens.size() ? c.tokens[at] : std::string_view())
                << Bytes(c.line) << " token " << i;
        }
    }
}

TEST(SplitLine, DropsTokensAfterTheThirtySecond) {
    std::string line;
    // Forty numbers and a trailing blank would make 41 tokens. Finding "32" in the last place
    // shows that the first ones are kept.
    for (int i = 1; i <= 40; ++i) line += std::to_string(i) + " ";
    std::string storage;
    Tokens t = SplitLine(line, storage);
    ASSERT_EQ(t.Count, kMaxTokens);
    EXPECT_EQ(t[0], "1");
    EXPECT_EQ(t[kMaxTokens - 1], "32");
}

// A temporary file that disappears with the test.
class TempFile {
  public:
    explicit TempFile(const std::string& content) {
        std::string pattern = (fs::temp_directory_path() / "kesto-reader-XXXXXX").string();
        // mkstemp creates the file and writes the chosen name over the X's in place, so the
        // pattern must be a writable string and path_ can be set only afterwards.
        int fd = ::mkstemp(pattern.data());
        path_ = pattern;
        ::close(fd);
        // The unnamed stream is closed at the end of this statement, so the content is written out
        // before a reader opens the file. Binary mode keeps CR and LF as given.
        std::ofstream(path_, std::ios::binary) << content;
    }
    ~TempFile() { fs::remove(path_); }
    std::string Path() const { return path_.string(); }

  private:
    fs::path path_;
};

TEST(ReadFile, LinesLongerThanOneReadAndLineEndsSplitBetweenReads) {
    // The first line's CR is the last byte of the reader's first read, its LF the first of the
    // next.
    const std::string prefix = "BL 1 2 ";
    // The prefix is 7 bytes, so prefix and name together fill kChunkBytes - 1 bytes and the CR
    // takes the last one. With a chunk of 64 bytes the name would be 56 long and the CR at offset
    // 63.
    const std::string name(files::LineReader::kChunkBytes - 1 - prefix.size(), 'n');
    const std::string text(300 * 1024, 't');
    // Line ends are mixed on purpose: CR LF, a bare LF, CR LF again, and none after the last line,
    // which must still be read.
    TempFile file(prefix + name + "\r\n5 6 7 8\nch 0 0 0 0 " + text + "\r\n9 10 11 12");
    Reader reader;
    ASSERT_TRUE(reader.ReadFile(file.Path()));
    const Document& d = reader.Doc();
    ASSERT_EQ(d.BlockInserts.Count(), 1u);
    // A CR taken into the text when its LF arrives with the next read would show up here as an
    // extra last byte.
    EXPECT_EQ(d.BlockInserts[0].Name, name);
    ASSERT_EQ(d.Texts.Count(), 1u);
    // Texts are cut to kMaxTextBytes, while the rest of the long line must not spill over into a
    // further entity.
    EXPECT_EQ(d.Texts[0].Content, text.substr(0, kMaxTextBytes));
    ASSERT_EQ(d.Lines.Count(), 2u);
    EXPECT_EQ(d.Lines[0].X1, 5.0);
    EXPECT_EQ(d.Lines[1].Y2, 12.0);
}

TEST(ReadFile, MissingOrUnreadableFileLeavesTheDocument) {
    Reader reader;
    // Puts one entity into the document first, so that a failed read that cleared it would be
    // noticed.
    reader.ParseLine("1 2 3 4");
    EXPECT_FALSE(reader.ReadFile((kReaderFixtures / "no-such-file.txt").string()));
    EXPECT_FALSE(reader.ReadFile(kReaderFixtures.string()));  // a folder
    // A regular file whose first read fails: offset 0 of the process's memory is never mapped.
    EXPECT_FALSE(reader.ReadFile("/proc/self/mem"));
    EXPECT_EQ(reader.Doc().Lines.Count(), 1u);
    EXPECT_EQ(reader.Doc().EntityOrder.Count(), 1u);
}

// The splitting rules written out plainly, one byte at a time, as the
// reference that the reader's splitter must agree with.
std::vector<std::string> ReferenceSplit(std::string_view line) {
    // Starting with one empty token makes the count at least 1, even for an empty line.
    std::vector<std::string> tokens(1);
    bool splitting = true;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        // Tested before anything else, because the byte after a lead byte belongs to the same
        // character and may look like a blank or a quote. Both bytes are copied and the second is
        // skipped.
        if ((c >= 0x80 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFD)) {
            if (i + 1 == line.size()) break;
            tokens.back() += line.substr(i, 2);
            ++i;
        } else if (splitting && c == '"') {
            // The quote itself is dropped and splitting ends for the rest of the line, so later
            // blanks and quotes are text: ch 1 "a  b " c has the third token a  b " c.
            splitting = false;
        } else if (splitting && c == '=') {
            // Unlike the quote, the equals sign stays in the token: "x =y z" gives "x" and "=y z".
            tokens.back() += '=';
            splitting = false;
        } else if (splitting && (c == ' ' || c == '\t')) {
            // A new token is opened only after a non-empty one, so leading and repeated blanks add
            // nothing, whereas a single trailing blank leaves an empty last token.
            if (!tokens.back().empty()) tokens.emplace_back();
        } else if (c >= 0x20 && c <= 0xFD) {
            // What gets no branch is dropped: control bytes, 0xFE and 0xFF. That includes a tab
            // once splitting has ended, while a space is then kept; 0x7F is kept too.
            tokens.back() += static_cast<char>(c);
        }
    }
    // Tokens after the 32nd are dropped.
    if (tokens.size() > static_cast<std::size_t>(kMaxTokens)) tokens.resize(kMaxTokens);
    return tokens;
}

// Lines built from the bytes that matter to the reader (command names,
// blanks, quotes, lead bytes, control bytes, digits): they split by the
// rules, and whatever they hold, the document stays consistent. Under the
// sanitizers this also finds any access outside a token or a table.
TEST(ParseLine, ArbitraryBytesSplitByTheRulesAndKeepTheDocumentConsistent) {
    // A lone lead byte swallows the first byte of whatever piece follows it. The zero byte is
    // built by length, since the literal "\0" would give an empty string.
    const std::vector<std::string> pieces = {"lg",    "ly",
                                             "lgn",   "lyn",
                                             "lc",    "lt",
                                             "lw",    "cn$",
                                             "cn",    "cc",
                                             "z1",    "pn",
                                             "pl",    "msg",
                                             "#",     "hp",
                                             "hhp",   "ln",
                                             "ci",    "ch",
                                             "cs",    "pt",
                                             "BL",    "sl",
                                             "sc",    "so",
                                             "hs",    "hk",
                                             "file=", " ",
                                             "\t",    "\"",
                                             "=",     "-",
                                             ".",     "e",
                                             "$",     "0",
                                             "1",     "9",
                                             "1e308", "1e-320",
                                             "\x81",  "\x95\x5C",
                                             "\xFD",  "\xFE",
                                             "\xFF",  "\x01",
                                             "\r",    std::string(1, '\0'),
                                             "x",     "1 2 3 4 5 6 7 8 "};
    // The seed is fixed and the numbers are reduced with % instead of a standard distribution,
    // whose results differ between libraries, so a failing line can be reproduced elsewhere.
    std::mt19937 rng(12345);
    std::string storage;
    // One reader takes all the lines, so state left open by one of them, such as a polyline or a
    // dimension, meets arbitrary lines after it.
    Reader reader;
    for (int n = 0; n < 20000; ++n) {
        std::string line;
        // From 0 to 23 pieces, so empty lines occur as well.
        const int parts = static_cast<int>(rng() % 24);
        for (int p = 0; p < parts; ++p) line += pieces[rng() % pieces.size()];
        const Tokens t = SplitLine(line, storage);
        const std::vector<std::string> expected = ReferenceSplit(line);
        ASSERT_EQ(static_cast<std::size_t>(t.Count), expected.size()) << Bytes(line);
        for (int i = 0; i < t.Count; ++i) {
            ASSERT_EQ(t[i], expected[static_cast<std::size_t>(i)]) << Bytes(line) << " token " << i;
        }
        reader.ParseLine(line);
    }
    const Document& d = reader.Doc();
    // Without this, the checks below could pass on a document in which nothing was ever stored.
    EXPECT_GT(d.EntityOrder.Count(), 0u);
    ExpectOrderMatchesLists(d);
    d.Texts.ForEach([](const Text& t) {
        EXPECT_LE(t.Content.size(), kMaxTextBytes);
        EXPECT_LE(t.FontName.size(), kMaxTextBytes);
    });
    const ReadingState& r = reader.State();
    // Upper bounds are exclusive for the layer numbers, which count from 0, but inclusive for
    // CcDigit, where 8 is still valid.
    EXPECT_TRUE(r.Current.LayerGroup >= 0 && r.Current.LayerGroup < kLayerGroups);
    EXPECT_TRUE(r.Current.Layer >= 0 && r.Current.Layer < kLayersPerGroup);
    EXPECT_TRUE(r.CcDigit >= 0 && r.CcDigit <= 8);
}

}  // namespace
