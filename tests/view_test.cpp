// kesto-view, the preview renderer, run as the built program: what a picture
// holds for a known selection and result, and how it turns bad input away.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramFolder.h"

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

const fs::path kFixtures = fs::path(KESTO_FIXTURES) / "view";

struct ViewRun {
    int exitCode;  // -1 when the program did not exit by itself (a crash)
    std::string out, err;
};

// Runs kesto-view with the arguments, its output and errors caught in files.
ViewRun RunView(const std::vector<std::string>& args) {
    TempDir scratch;
    const fs::path outFile = scratch / "stdout", errFile = scratch / "stderr";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(127);
        testing_support::ExecProgram(KESTO_VIEW, args);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(outFile), ReadBytes(errFile)};
}

// The non-comment lines of an expectations file.
std::vector<std::string> Fragments(const fs::path& p) {
    std::vector<std::string> lines;
    std::istringstream in(ReadBytes(p));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

// Checks a picture against an expectations file: each fragment must be in it,
// each fragment after a "!" must not.
void ExpectFragments(const std::string& svg, const fs::path& expectations) {
    const auto fragments = Fragments(expectations);
    ASSERT_FALSE(fragments.empty()) << expectations;
    for (const auto& fragment : fragments) {
        if (fragment[0] == '!')
            EXPECT_EQ(svg.find(fragment.substr(1)), std::string::npos) << "present: " << fragment;
        else
            EXPECT_NE(svg.find(fragment), std::string::npos) << "missing: " << fragment;
    }
}

// The text of the first group of the class, or nothing when there is none.
std::string Group(const std::string& svg, const std::string& cls) {
    const auto start = svg.find("<g class=\"" + cls + "\"");
    if (start == std::string::npos) return "";
    return svg.substr(start, svg.find("</g>", start) - start);
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(KestoView, DrawsEachSelectedKindAndTheResult) {
    const ViewRun run = RunView({(kFixtures / "shapes.txt").string(),
                                 (kFixtures / "shapes.result.txt").string(), "-t", "A & B"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ExpectFragments(run.out, kFixtures / "shapes.expected");
    // The deleted selection goes under the new line: where a line is redrawn
    // it shows whole, not dashed.
    EXPECT_LT(run.out.find("stroke-dasharray=\"6 4\""), run.out.find("stroke=\"#00a000\""));
}

// Each arc is drawn as the part that modes 11 to 14 take of it, a part of
// all but a hair of a turn included.
TEST(KestoView, DrawsTheArcsDrawnPart) {
    const ViewRun run = RunView({(kFixtures / "arcs.txt").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ExpectFragments(run.out, kFixtures / "arcs.expected");
}

// A picture told the mode that Kesto ran, checked against
// <name>.expected: its input, its result (if any) and the mode's arguments.
struct ModeCase {
    std::string name, input, result;
    std::vector<std::string> args;
};

// Names the case in test messages.
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class KestoViewMode : public testing::TestWithParam<ModeCase> {};

TEST_P(KestoViewMode, ShowsWhatTheModeMadeOfItsInput) {
    const ModeCase& c = GetParam();
    std::vector<std::string> args{(kFixtures / c.input).string()};
    if (!c.result.empty()) args.push_back((kFixtures / c.result).string());
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ViewRun run = RunView(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ExpectFragments(run.out, kFixtures / (c.name + ".expected"));
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, KestoViewMode,
    testing::Values(
        ModeCase{"mode1-circle", "circle.txt", "", {"-m", "1", "-a", "420"}},
        ModeCase{"mode1-ellipse", "ellipse.txt", "", {"-m", "1", "-a", "60"}},
        ModeCase{"mode1-whole-turn", "circle.txt", "", {"-m", "1", "-a", "360"}},
        ModeCase{"mode2-base-angle", "base-angle.txt", "", {"-m", "2", "-a", "15"}},
        ModeCase{"mode2-whole-turn", "base-angle.txt", "", {"-m", "2", "-a", "-360"}},
        ModeCase{"mode12-from-the-line", "line-and-circle.txt", "", {"-m", "12", "-a", "60"}},
        ModeCase{"mode6-feet", "stretch.txt", "", {"-m", "6"}},
        ModeCase{"mode8-foot", "stretch.txt", "stretch.result.txt", {"-m", "8"}},
        ModeCase{"mode8-point-line", "point-line.txt", "", {"-m", "8"}},
        ModeCase{"mode15-feet", "normals.txt", "normals.result.txt", {"-m", "15"}},
        ModeCase{"mode16-clearance", "clearance.txt", "clearance.result.txt", {"-m", "16"}}),
    [](const testing::TestParamInfo<ModeCase>& param) {
        std::string name = param.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// Picks 1, 2 and 3 drawn for each mode: those the mode reads in full, the
// others faded, and the legend names the faded kind only when there is one.
TEST(KestoView, FadesThePicksTheModeDoesNotRead) {
    const struct {
        std::vector<std::string> mode;
        std::string read, unread;
    } cases[] = {
        {{}, "123", ""},          {{"-m", "1"}, "", "123"},  {{"-m", "3"}, "2", "13"},
        {{"-m", "5"}, "", "123"}, {{"-m", "6"}, "23", "1"},  {{"-m", "7"}, "23", "1"},
        {{"-m", "8"}, "12", "3"}, {{"-m", "15"}, "2", "13"}, {{"-m", "16"}, "", "123"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{(kFixtures / "stretch.txt").string()};
        args.insert(args.end(), c.mode.begin(), c.mode.end());
        const ViewRun run = RunView(args);
        const std::string label = c.mode.empty() ? "no mode" : "mode " + c.mode[1];
        ASSERT_EQ(run.exitCode, 0) << label << ": " << run.err;
        const std::string read = Group(run.out, "picks"), unread = Group(run.out, "unread-picks");
        for (char n : std::string("123")) {
            const std::string number = ">" + std::string(1, n) + "</text>";
            const bool isRead = c.read.find(n) != std::string::npos;
            EXPECT_EQ(read.find(number) != std::string::npos, isRead) << label << ", pick " << n;
            EXPECT_EQ(unread.find(number) != std::string::npos, !isRead) << label << ", pick " << n;
        }
        EXPECT_EQ(run.out.find("does not read</text>") != std::string::npos, !c.unread.empty())
            << label;
    }
}

// The picture without its texts and its legend: what it draws of the
// drawing, the same in every language. The legend's rows, which wrap where
// the texts of one language run longer, set the picture's height.
std::string DrawingWithoutTexts(const std::string& svg) {
    std::string drawing = svg.substr(0, svg.find("<g font-size=\"12\" fill=\"#202020\">"));
    drawing = std::regex_replace(drawing, std::regex(" xml:lang=\"[a-z]+\""), "");
    drawing =
        std::regex_replace(drawing, std::regex("height=\"[0-9]+\" viewBox=\"0 0 640 [0-9]+\""),
                           "height=\"\" viewBox=\"0 0 640 \"");
    return std::regex_replace(drawing, std::regex(">[^<]*</text>"), "></text>");
}

// With -l ja every legend entry and label is in Japanese, the picture
// declares its language, and it draws the same as the English one; -l en is
// the default.
TEST(KestoView, LegendInJapanese) {
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> texts;
    } cases[] = {
        {{"stretch.txt", "stretch.result.txt", "-m", "8"},
         {">選択した図形、消去（hd）</text>", ">指示点</text>", ">モード 8 が使わない指示点</text>",
          ">指示点から直線に下ろした垂線の足</text>", ">新しい線、線色 2</text>"}},
        {{"stretch.txt", "-m", "6"}, {">選択した図形</text>"}},
        {{"base-angle.txt", "-m", "2", "-a", "15"},
         {">基準角 30°</text>", ">方向：基準角＋角度</text>", ">15°</text>"}},
        {{"circle.txt", "-m", "2", "-a", "15"}, {">方向（x 軸から）</text>"}},
        {{"circle.txt", "-m", "1", "-a", "60"}, {">角度（x 軸から）</text>"}},
        {{"ellipse.txt", "-m", "1", "-a", "60"}, {">角度（楕円の軸から）</text>"}},
        {{"line-and-circle.txt", "-m", "12", "-a", "60"},
         {">方向（直線の始点→終点の向きから）</text>", ">60°</text>"}},
        {{"shapes.txt", "hq.result.txt"}, {">新しい線なし：図面は元のまま</text>"}},
        {{"normals.txt", "normals.result.txt", "-m", "15"}, {">直角：新しい線は曲線に垂直</text>"}},
        {{"clearance.txt", "clearance.result.txt", "-m", "16"}, {">すき間の長さ</text>"}},
    };
    const std::regex english(
        ">(selection|pick point|where the|angle|direction|base angle|right angle|length|"
        "new line|no new line)[^<]*</text>");
    for (const auto& c : cases) {
        std::vector<std::string> args;
        for (const auto& a : c.args)
            args.push_back(a.ends_with(".txt") ? (kFixtures / a).string() : a);
        const std::string label = c.args[0] + (c.args.size() > 2 ? " " + c.args[2] : "");
        const ViewRun en = RunView(args);
        args.insert(args.end(), {"-l", "ja"});
        const ViewRun ja = RunView(args);
        args.back() = "en";
        const ViewRun explicitEn = RunView(args);
        ASSERT_EQ(en.exitCode, 0) << label << ": " << en.err;
        ASSERT_EQ(ja.exitCode, 0) << label << ": " << ja.err;
        EXPECT_EQ(explicitEn.out, en.out) << label;
        for (const auto& text : c.texts)
            EXPECT_NE(ja.out.find(text), std::string::npos) << label << ": missing " << text;
        EXPECT_FALSE(std::regex_search(ja.out, english)) << label;
        EXPECT_TRUE(std::regex_search(en.out, english)) << label;
        EXPECT_NE(ja.out.find(" xml:lang=\"ja\">"), std::string::npos) << label;
        EXPECT_EQ(en.out.find("xml:lang"), std::string::npos) << label;
        EXPECT_EQ(DrawingWithoutTexts(ja.out), DrawingWithoutTexts(en.out)) << label;
        EXPECT_EQ(Count(ja.out, "</text>"), Count(en.out, "</text>")) << label;
    }
}

TEST(KestoView, ResultWithoutLinesKeepsTheSelectionAndSaysSo) {
    const ViewRun run =
        RunView({(kFixtures / "shapes.txt").string(), (kFixtures / "hq.result.txt").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Count(run.out, "stroke-dasharray"), 0u);
    EXPECT_EQ(Count(run.out, "<line "), 1u);  // the selected line alone
    EXPECT_NE(run.out.find(">no new line: the drawing stays as it was</text>"), std::string::npos);
    EXPECT_EQ(run.out.find("<text x=\"8\" y=\"19\""), std::string::npos);  // no title asked for
}

TEST(KestoView, OptionOWritesThePictureToTheFile) {
    TempDir scratch;
    const std::string input = (kFixtures / "shapes.txt").string();
    const ViewRun toFile = RunView({input, "-o", (scratch / "out.svg").string()});
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(ReadBytes(scratch / "out.svg"), RunView({input}).out);
}

// Hostile numbers: the picture is still well formed and holds no "nan" or
// "inf" where a number belongs.
TEST(KestoView, ExtremeNumbersNeverReachThePicture) {
    TempDir scratch;
    std::string garbage =
        "1 2 3 4\r\nci 0 0 1e200 0 360 1e200 0\r\nci 5 5 -1e200 0 90 -1e200 0\r\n"
        "ci 0 0 1e-300\r\nci 3 3 0 0 0 0 0\r\npt 1e308 2\r\nhp7 -1e307 1\r\n"
        "hp2 1e307 -1e307\r\nhk 1e300\r\n";
    for (int b = 0; b < 256; ++b) garbage += static_cast<char>(b);
    WriteBytes(scratch / "garbage.txt", garbage);
    WriteBytes(scratch / "result.txt", "hd\r\nlc12\r\n-1e300 0 1e300 0\r\n1 2 1e300 2\r\n");
    // Each mode adds its own marks: rays and angles of the huge curve, feet
    // of the far pick; modes 15 and 16 look for right angles of the far lines
    // on the huge curves.
    const std::vector<std::string> modes[] = {{},
                                              {"-m", "1", "-a", "1e300"},
                                              {"-m", "2", "-a", "-7e-300"},
                                              {"-m", "12", "-a", "1e300"},
                                              {"-m", "6"},
                                              {"-m", "8"},
                                              {"-m", "15"},
                                              {"-m", "16"}};
    for (const auto& mode : modes) {
        std::vector<std::string> args{(scratch / "garbage.txt").string(),
                                      (scratch / "result.txt").string()};
        args.insert(args.end(), mode.begin(), mode.end());
        const ViewRun run = RunView(args);
        const std::string label = mode.empty() ? "no mode" : "mode " + mode[1];
        ASSERT_EQ(run.exitCode, 0) << label << ": " << run.err;
        EXPECT_TRUE(run.out.ends_with("</svg>\n")) << label;
        EXPECT_FALSE(std::regex_search(run.out, std::regex("[^a-z](nan|inf)"))) << label;
    }
}

// -m and -a read as Kesto reads its command line: blanks around them, a sign,
// a hexadecimal mode, an exponent; a blank angle is 0.
TEST(KestoView, ReadsTheModeAndAngleAsKestoDoes) {
    const std::string input = (kFixtures / "base-angle.txt").string();
    const struct {
        std::vector<std::string> given, plain;
    } cases[] = {
        {{"-m", "+2", "-a", " 30"}, {"-m", "2", "-a", "30"}},
        {{"-m", " 2\t", "-a", "+3e1 "}, {"-m", "2", "-a", "30"}},
        {{"-m", "0x0C", "-a", "-30"}, {"-m", "12", "-a", "-30"}},
        {{"-m", "1", "-a", " "}, {"-m", "1", "-a", "0"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> given{input}, plain{input};
        given.insert(given.end(), c.given.begin(), c.given.end());
        plain.insert(plain.end(), c.plain.begin(), c.plain.end());
        const ViewRun a = RunView(given), b = RunView(plain);
        const std::string label = "'" + c.given[1] + "' '" + c.given[3] + "'";
        ASSERT_EQ(a.exitCode, 0) << label << ": " << a.err;
        ASSERT_EQ(b.exitCode, 0) << label << ": " << b.err;
        EXPECT_EQ(a.out, b.out) << label;
    }
}

TEST(KestoView, BadInputGetsAMessageAndExitCode1) {
    TempDir scratch;
    WriteBytes(scratch / "empty.txt", "");
    WriteBytes(scratch / "header-only.txt", "hk0\r\nhzs 420 297\r\nlc1\r\n");
    WriteBytes(scratch / "too-wide.txt", "-1e308 0 1.7e308 0\r\n");
    const std::string shapes = (kFixtures / "shapes.txt").string();
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{}, "usage: kesto-view INPUT"},
        {{shapes, "-x"}, "unknown option -x"},
        {{shapes, shapes, shapes}, "usage: kesto-view INPUT"},
        {{(scratch / "missing.txt").string()}, "cannot read"},
        {{(scratch / "").string()}, "cannot read"},  // a folder
        {{shapes, (scratch / "missing.txt").string()}, "cannot read"},
        {{(scratch / "empty.txt").string()}, "holds nothing that can be drawn"},
        {{(scratch / "header-only.txt").string()}, "holds nothing that can be drawn"},
        {{(scratch / "too-wide.txt").string()}, "spans more than a picture can hold"},
        {{shapes, "-o", (scratch / "no-folder" / "out.svg").string()}, "cannot write"},
        {{shapes, "-m", "0"}, "-m takes the number of a mode"},
        {{shapes, "-m", "9"}, "-m takes the number of a mode"},
        {{shapes, "-m", "4abc"}, "-m takes the number of a mode"},
        {{shapes, "-m", ""}, "-m takes the number of a mode"},
        {{shapes, "-a", "60"}, "-a goes with -m and a mode that takes an angle"},
        {{shapes, "-m", "3", "-a", "60"}, "-a goes with -m and a mode that takes an angle"},
        {{shapes, "-m", "1", "-a", "sixty"}, "-a takes a finite number"},
        {{shapes, "-m", "1", "-a", "1e999"}, "-a takes a finite number"},
        {{shapes, "-m", "2", "-a", "nan"}, "-a takes a finite number"},
        {{shapes, "-l", "fr"}, "-l takes en or ja"},
        {{shapes, "-l", "JA"}, "-l takes en or ja"},
    };
    for (const auto& c : cases) {
        const ViewRun run = RunView(c.args);
        const std::string label = c.args.empty() ? "(no arguments)" : c.args.back();
        EXPECT_EQ(run.exitCode, 1) << label;
        EXPECT_TRUE(run.err.starts_with("kesto-view: ")) << label << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << label << ": " << run.err;
        EXPECT_EQ(run.out, "") << label;
    }
}

}  // namespace
