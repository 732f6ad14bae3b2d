// End-to-end runs of the real program. Each case in tests/fixtures/e2e/ is the
// command line (NAME.args, one line, blank-separated, possibly empty; or
// NAME.argv, one parameter per line, for parameters that hold blanks), the
// JWC_TEMP.TXT that the host wrote (NAME.in.txt; absent: no such file),
// optionally a settings file beside the program (NAME.dat, or
// NAME.read-only.dat for one that the user made read-only), the bytes that
// JWC_TEMP.TXT must hold afterwards (NAME.out.txt; absent: it must not exist)
// and optionally the settings file expected afterwards (NAME.dat.expected).
// The program runs from a copy in a fresh folder, so it finds its files
// beside itself whatever the current directory.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

using testing_support::ProgramFolder;
using testing_support::ReadBytes;
using testing_support::TempDir;

// The parameters of a case: the args file's one line split at blanks, or the
// argv file's lines as they are.
std::vector<std::string> ReadArgs(const std::string& base) {
    std::vector<std::string> args;
    if (fs::exists(base + ".argv")) {
        std::istringstream lines(ReadBytes(base + ".argv"));
        for (std::string a; std::getline(lines, a);) args.push_back(a);
        return args;
    }
    std::istringstream line(ReadBytes(base + ".args"));
    for (std::string a; line >> a;) args.push_back(a);
    return args;
}

// The cases, by the names of their command-line files.
std::vector<std::string> CaseNames() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(KESTO_FIXTURES) / "e2e")) {
        std::string n = e.path().filename().string();
        for (const std::string suffix : {".args", ".argv"})
            if (n.size() > suffix.size() && n.ends_with(suffix))
                names.push_back(n.substr(0, n.size() - suffix.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

class EndToEnd : public ::testing::TestWithParam<std::string> {};

TEST_P(EndToEnd, WritesBackExpectedBytes) {
    const fs::path base = fs::path(KESTO_FIXTURES) / "e2e" / GetParam();
    TempDir dir;
    ProgramFolder folder(dir.Path());
    if (fs::exists(base.string() + ".in.txt"))
        fs::copy_file(base.string() + ".in.txt", folder.Dir() / "JWC_TEMP.TXT");
    if (fs::exists(base.string() + ".dat"))
        fs::copy_file(base.string() + ".dat", folder.Dir() / "Kesto.dat");
    if (fs::exists(base.string() + ".read-only.dat")) {
        fs::copy_file(base.string() + ".read-only.dat", folder.Dir() / "Kesto.dat");
        fs::permissions(folder.Dir() / "Kesto.dat",
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }

    ASSERT_EQ(folder.Run(ReadArgs(base.string())), 0);

    const fs::path out = folder.Dir() / "JWC_TEMP.TXT";
    const fs::path expected = base.string() + ".out.txt";
    if (fs::exists(expected)) {
        ASSERT_TRUE(fs::exists(out));
        EXPECT_EQ(ReadBytes(out), ReadBytes(expected));
    } else {
        EXPECT_FALSE(fs::exists(out));
    }
    if (fs::exists(base.string() + ".dat.expected")) {
        EXPECT_EQ(ReadBytes(folder.Dir() / "Kesto.dat"),
                  ReadBytes(base.string() + ".dat.expected"));
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EndToEnd, ::testing::ValuesIn(CaseNames()), [](const auto& tp) {
    std::string n = tp.param;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

}  // namespace
