// What the program answers when a number it would use was not read: it
// draws, edits or deletes nothing from it, and the host reads "hq". The real
// program runs on each case, so the command line is read as the host passes
// it.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramFolder.h"

namespace {

using testing_support::ProgramFolder;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

const std::string kNothing = "hq\r\n";

// The host's answer file after a run on input with the given parameters.
std::string Answer(const std::string& input, const std::vector<std::string>& args) {
    TempDir dir;
    ProgramFolder folder(dir.Path());
    WriteBytes(folder.Interchange(), input);
    EXPECT_EQ(folder.Run(args), 0);
    return ReadBytes(folder.Interchange());
}

struct Case {
    const char* Name;
    std::string Input;
    std::vector<std::string> Args;
    // Empty: the lone "hq", and the selection stays. Otherwise the run draws,
    // edits or deletes exactly as it does on this input, which holds the
    // same numbers read in full (or none where the case has none).
    std::optional<std::string> SameAs;
    std::vector<std::string> SameArgs = {};
};

// True when the answer draws a segment or deletes: four numbers on a line, or "hd".
bool DoesSomething(const std::string& answer) {
    std::istringstream lines(answer);
    for (std::string line; std::getline(lines, line);) {
        if (line == "hd\r") return true;
        std::istringstream numbers(line);
        double v = 0;
        int count = 0;
        while (numbers >> v) ++count;
        if (count == 4) return true;
    }
    return false;
}

TEST(Trust, NothingIsDrawnEditedOrDeletedFromANumberThatWasNotRead) {
    const std::string picks = "hp1 90 3\r\nhp2 30 5\r\nhp3 60 -5\r\n";
    const std::string line = "5 5 100 5\r\n";
    const auto same = [](std::string input) {
        return std::optional<std::string>(std::move(input));
    };
    const std::optional<std::string> nothing;
    const std::vector<Case> cases = {
        // A coordinate of the line that modes 6 to 8 cut, or that mode 12 measures from.
        {"letter O in a line, mode 6", picks + "5 5 1O0 5\r\n", {"6"}, nothing},
        {"letter O in a line, mode 7", picks + "5 5 1O0 5\r\n", {"7"}, nothing},
        {"letter O in a line, mode 8", picks + "5 5 1O0 5\r\n", {"8"}, nothing},
        {"1.#INF in a line", picks + "1.#INF 5 100 5\r\n", {"6"}, nothing},
        {"1e400 in a line", picks + "0 1e400 100 5\r\n", {"6"}, nothing},
        {"decimal comma in a line", picks + "0 0 100,5 0\r\n", {"6"}, nothing},
        {"letter O in the line, mode 12", "ci 0 0 10\r\n0 2O 10 20\r\n", {"12", "30"}, nothing},
        {"a line read in full", picks + line, {"6"}, same(picks + line)},
        {"a line of 1e300", picks + "0 0 1e300 0\r\n", {"8"}, same(picks + "0 0 1e300 0\r\n")},
        // Mode 5 deletes the selection whatever its numbers hold.
        {"letter O in a line, mode 5", "5 5 1O0 5\r\n", {"5"}, same(line)},
        // A value of the curve of modes 1 to 4 and 11 to 14.
        {"letter O in a radius, mode 1", "ci 0 0 1O\r\n", {"1", "30"}, nothing},
        {"1e400 as a centre, mode 2", "ci 1e400 0 10\r\n", {"2", "30"}, nothing},
        {"1.#INF as a radius, mode 3", "hp2 50 50\r\nci 0 0 1.#INF\r\n", {"3"}, nothing},
        {"decimal comma in a flatness", "ci 0 0 10 0 360 0,5 0\r\n", {"1", "30"}, nothing},
        {"letter O in a tilt", "ci 0 0 10 0 360 0.5 3O\r\n", {"1", "30"}, nothing},
        {"letter O in a radius, mode 11", "hp2 30 5\r\nci 0 0 1O\r\n", {"11"}, nothing},
        {"1.#INF as a centre, mode 13", "hp2 30 5\r\nci 1.#INF 0 10\r\n", {"13"}, nothing},
        {"1e400 in the second curve, mode 14", "ci 0 0 10\r\nci 50 1e400 5\r\n", {"14"}, nothing},
        {"an arc's sweep, which mode 1 does not use",
         "ci 0 0 10 0 x 0.5 30\r\n",
         {"1", "30"},
         same("ci 0 0 10 0 90 0.5 30\r\n")},
        // The start and sweep of an arc, which modes 11 to 14 use.
        {"letter O in an arc's sweep, mode 11",
         "hp2 30 5\r\nci 0 0 10 0 9O 0.5 30\r\n",
         {"11"},
         nothing},
        {"1e400 as an arc's start, mode 12",
         "ci 0 0 10 1e400 90 0.5 30\r\n0 20 10 20\r\n",
         {"12", "30"},
         nothing},
        {"decimal comma in an arc's sweep, mode 13",
         "hp2 30 5\r\nci 0 0 10 0 90,5 0.5 30\r\n",
         {"13"},
         nothing},
        {"letter O in the second arc's start, mode 14",
         "ci 0 0 10 0 360 0.5 30\r\nci 50 0 10 1O 180 1 0\r\n",
         {"14"},
         nothing},
        {"an arc read in full, mode 13",
         "hp2 30 5\r\nci 0 0 10 0 90 0.5 30\r\n",
         {"13"},
         same("hp2 30 5\r\nci 0 0 10 0 90 0.5 30\r\n")},
        {"the second curve of mode 4", "ci 0 0 10\r\nci 1O0 0 5\r\n", {"4"}, nothing},
        {"a third curve mode 4 does not use",
         "ci 0 0 10\r\nci 100 0 5\r\nci 1O 0 1\r\n",
         {"4"},
         same("ci 0 0 10\r\nci 100 0 5\r\nci 1 0 1\r\n")},
        {"a radius read in full", "ci 0 0 10\r\n", {"1", "30"}, same("ci 0 0 10\r\n")},
        // A pick point the mode reads, and one it does not.
        {"letter O in pick 2, mode 3", "hp2 5O 50\r\nci 0 0 10\r\n", {"3"}, nothing},
        {"letter O in pick 2, mode 11", "hp2 5O 50\r\nci 0 0 10\r\n", {"11"}, nothing},
        {"1e400 in pick 2, mode 13", "hp2 1e400 50\r\nci 0 0 10\r\n", {"13"}, nothing},
        {"1e400 in pick 3, mode 7", "hp2 30 5\r\nhp3 1e400 -5\r\n0 0 100 0\r\n", {"7"}, nothing},
        {"letter O in pick 1, mode 8", "hp1 9O 3\r\nhp2 120 0\r\n0 0 100 0\r\n", {"8"}, nothing},
        {"letter O in pick 1, mode 6 (not read)",
         "hp1 9O 3\r\nhp2 30 5\r\nhp3 60 -5\r\n0 0 100 0\r\n",
         {"6"},
         same("hp1 90 3\r\nhp2 30 5\r\nhp3 60 -5\r\n0 0 100 0\r\n")},
        {"letter O in pick 1, mode 3 (not read)",
         "hp1 9O 3\r\nhp2 50 50\r\nci 0 0 10\r\n",
         {"3"},
         same("hp1 90 3\r\nhp2 50 50\r\nci 0 0 10\r\n")},
        // The drawing's base angle, which mode 2 adds to its angle.
        {"letter O in the base angle, mode 2", "hk 1O\r\nci 0 0 10\r\n", {"2", "30"}, nothing},
        {"1e400 as the base angle, mode 2", "hk 1e400\r\nci 0 0 10\r\n", {"2", "30"}, nothing},
        {"letter O in the base angle, mode 1 (not read)",
         "hk 1O\r\nci 0 0 10\r\n",
         {"1", "30"},
         same("hk 10\r\nci 0 0 10\r\n")},
        {"letter O in the base angle, mode 12 (not read)",
         "hk 1O\r\nci 0 0 10\r\n0 20 10 20\r\n",
         {"12", "90"},
         same("hk 10\r\nci 0 0 10\r\n0 20 10 20\r\n")},
        {"a base angle read in full",
         "hk 15\r\nci 0 0 10\r\n",
         {"2", "30"},
         same("hk 15\r\nci 0 0 10\r\n")},
        {"hk without a number: no base angle",
         "hk\r\nci 0 0 10\r\n",
         {"2", "30"},
         same("ci 0 0 10\r\n")},
        // The command-line angle of modes 1, 2 and 12.
        {"angle 1,5", "ci 0 0 10\r\n", {"1", "1,5"}, nothing},
        {"angle nan", "ci 0 0 10\r\n", {"2", "nan"}, nothing},
        {"angle 1e400", "ci 0 0 10\r\n", {"1", "1e400"}, nothing},
        {"angle nan, mode 12", "ci 0 0 10\r\n0 20 10 20\r\n", {"12", "nan"}, nothing},
        {"no angle: 0", "ci 0 0 10\r\n", {"1"}, same("ci 0 0 10\r\n"), {"1", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string answer = Answer(c.Input, c.Args);
        if (!c.SameAs) {
            EXPECT_EQ(answer, kNothing);
            continue;
        }
        EXPECT_TRUE(DoesSomething(answer)) << answer;
        EXPECT_EQ(answer, Answer(*c.SameAs, c.SameArgs.empty() ? c.Args : c.SameArgs));
    }
}

TEST(Trust, AByteOrderMarkHidesNoRecord) {
    // The first record after the mark counts as it does without the mark.
    const std::string body = "lg3\r\nly2\r\nhp2 50 50\r\nci 0 0 10\r\n5 5 100 5\r\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"1", "30"}, {"3"}, {"5"}}) {
        SCOPED_TRACE(args.front());
        const std::string plain = Answer(body, args);
        EXPECT_EQ(Answer("\xEF\xBB\xBF" + body, args), plain);
    }
    EXPECT_EQ(Answer("\xEF\xBB\xBF" + body, {"1", "30"}).substr(0, 5), "lg3\r\n");
    // Only at the start of the file, and only the whole mark.
    EXPECT_EQ(Answer("\xEF\xBB" + body, {"1", "30"}).substr(0, 5), "lg0\r\n");
}

}  // namespace
