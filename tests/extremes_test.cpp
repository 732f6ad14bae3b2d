// Inputs far outside what the host writes in use, generated at test time:
// a million entities, one line of 100 MB, a line of 100 000 tokens, and
// command lines with arguments of 100 000 bytes or numbers beyond every range.
// None may crash or hang the program, and each has a clear result.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ProgramFolder.h"
#include "interchange/Document.h"
#include "interchange/Reader.h"

using namespace interchange;
using namespace testing_support;

namespace {

// Entities of the large selection: lines and circles in turn, with a colour
// command before every tenth.
constexpr int kMillion = 1000000;

std::string MillionEntities() {
    std::string text;
    text.reserve(static_cast<std::size_t>(kMillion) * 22);
    char line[64];
    for (int i = 0; i < kMillion; ++i) {
        if (i % 10 == 0) text += "lc" + std::to_string(i % 9 + 1) + "\r\n";
        const int n = std::snprintf(line, sizeof line,
                                    i % 2 ? "ci %d.5 -%d 7\r\n" : "%d 0 %d.25 1\r\n", i, i);
        text.append(line, static_cast<std::size_t>(n));
    }
    return text;
}

TEST(Extremes, MillionEntities) {
    TempDir dir;
    ProgramFolder folder(dir.Path());
    WriteBytes(folder.Interchange(), MillionEntities());

    {
        Reader reader;
        ASSERT_TRUE(reader.ReadFile(folder.Interchange().string()));
        const Document& d = reader.Doc();
        ASSERT_EQ(d.Lines.Count(), static_cast<std::size_t>(kMillion / 2));
        ASSERT_EQ(d.Circles.Count(), static_cast<std::size_t>(kMillion / 2));
        ASSERT_EQ(d.EntityOrder.Count(), static_cast<std::size_t>(kMillion));
        const Line& last = d.Lines.Last();
        EXPECT_EQ(last.X1, kMillion - 2);
        EXPECT_EQ(last.X2, kMillion - 2 + 0.25);
        EXPECT_EQ(d.AttributesOf(last).Color, (kMillion - 10) % 9 + 1);
        EXPECT_EQ(d.Circles.Last().CenterY, -(kMillion - 1));
    }

    // The whole program, too: the selection is deleted.
    EXPECT_EQ(folder.Run({"5"}), 0);
    EXPECT_EQ(ReadBytes(folder.Interchange()), "hd\r\n");
}

TEST(Extremes, HundredMegabyteLineWithoutLineEnd) {
    TempDir dir;
    const fs::path path = dir.Path() / "JWC_TEMP.TXT";
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("1 2 3 4\r\nch 0 0 1 0 \"", f);
        const std::string block(1 << 20, 'a');
        for (int i = 0; i < 100; ++i) std::fwrite(block.data(), 1, block.size(), f);
        ASSERT_EQ(std::fclose(f), 0);
    }
    Reader reader;
    ASSERT_TRUE(reader.ReadFile(path.string()));
    EXPECT_EQ(reader.Doc().Lines.Count(), 1u);
    ASSERT_EQ(reader.Doc().Texts.Count(), 1u);
    EXPECT_EQ(reader.Doc().Texts[0].Content, std::string(kMaxTextBytes, 'a'));
}

TEST(Extremes, HundredThousandTokens) {
    std::string numbers;
    for (int i = 1; i <= 100000; ++i) numbers += " " + std::to_string(i);
    Reader reader;
    // The first seven numbers make the arc; the rest are past what any line carries.
    reader.ParseLine("ci" + numbers);
    // Past 32 tokens the count is 32, so a line of numbers is no four-number line.
    reader.ParseLine(numbers);
    const Document& d = reader.Doc();
    ASSERT_EQ(d.Arcs.Count(), 1u);
    const Arc& arc = d.Arcs[0];
    EXPECT_EQ(arc.CenterX, 1);
    EXPECT_EQ(arc.Tilt, 7);
    EXPECT_EQ(d.Lines.Count(), 0u);
    EXPECT_EQ(d.EntityOrder.Count(), 1u);
}

// Command lines that must act exactly as a plain one: the program's answer
// (the file afterwards) is the same for both.
TEST(Extremes, CommandLinesReadAsTheirPlainEquivalents) {
    // Longer than any path or number, within the system's limit for one argument.
    constexpr std::size_t kLong = 100000;
    struct Case {
        std::vector<std::string> args, plain;
    };
    // An angle that is no number draws nothing, as a mode that names no
    // construction ("10") does; blanks around a parameter are no part of it.
    const std::vector<std::string> nothing = {"10"};
    const std::vector<Case> cases = {
        {{"1", "nan"}, nothing},
        {{"1", "inf"}, nothing},
        {{"1", "1e999"}, nothing},
        {{"1", "-1e999"}, nothing},
        {{"1", "1e400"}, nothing},
        {{"2", "1,5"}, nothing},
        {{"2", "30\x81\x8b"}, nothing},  // "30°" in Shift-JIS
        {{"2", "30deg"}, nothing},
        {{"2", "0x10"}, nothing},
        {{"1", std::string(kLong, '9')}, nothing},
        {{"3", "nan"}, {"3"}},  // mode 3 takes no angle
        {{"1", ""}, {"1", "0"}},
        {{"1", " \t "}, {"1", "0"}},
        {{"2", "1e-999"}, {"2", "0"}},
        {{"2", "-0"}, {"2", "0"}},
        {{"3 "}, {"3"}},
        {{" 1\t", "\t30 "}, {"1", "30"}},
        {{"2", " -15"}, {"2", "-15"}},
        {{"1", "30." + std::string(kLong, '0')}, {"1", "30"}},
        {{std::string(kLong, '0') + "5"}, {"5"}},
        {{"5", std::string(kLong, 'x'), std::string(kLong, 'y')}, {"5"}},
        {{"0x7fffffff", std::string(kLong, '1')}, {"99"}},
    };
    const std::string input =
        "hp1 0 0\r\nhp2 20 30\r\nhp3 40 60\r\nci 0 0 10\r\nci 30 0 5\r\n-10 -20 50 80\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain.front() + " against an argument of " +
                     std::to_string(c.args.back().size()) + " bytes");
        std::string answers[2];
        for (int i = 0; i < 2; ++i) {
            TempDir dir;
            ProgramFolder folder(dir.Path());
            WriteBytes(folder.Interchange(), input);
            ASSERT_EQ(folder.Run(i == 0 ? c.args : c.plain), 0);
            answers[i] = ReadBytes(folder.Interchange());
        }
        EXPECT_EQ(answers[0], answers[1]);
    }
    // A mode beyond the 32-bit range reads as 0: the dialog, and the file stays.
    TempDir dir;
    ProgramFolder folder(dir.Path());
    WriteBytes(folder.Interchange(), input);
    ASSERT_EQ(folder.Run({"5" + std::string(kLong, '0')}), 0);
    EXPECT_EQ(ReadBytes(folder.Interchange()), input);
}

}  // namespace
