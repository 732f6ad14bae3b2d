// Helpers of the tests that run the real program from a folder of its own.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

namespace fs = std::filesystem;

// A run that takes longer than this has hung: the alarm ends it, and its
// exit code shows that it did not end by itself.
inline constexpr unsigned kHangSeconds = 300;

// The user and group that permission cases run the program as, when root.
inline constexpr uid_t kNobody = 65534;

inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The names in a folder, to see that no temporary file stays behind.
inline std::set<std::string> NamesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename());
    return names;
}

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "kesto-test-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& Path() const { return dir_; }
    fs::path operator/(const std::string& name) const { return dir_ / name; }
    std::set<std::string> Names() const { return NamesIn(dir_); }

  private:
    fs::path dir_;
};

// Replaces the calling (child) process with the program and these arguments.
[[noreturn]] inline void ExecProgram(const fs::path& program,
                                     const std::vector<std::string>& args) {
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// A folder holding a copy of the program, open to every user so that the
// program may also run as nobody.
class ProgramFolder {
  public:
    explicit ProgramFolder(const fs::path& dir) : dir_(dir) {
        fs::copy_file(KESTO_PROGRAM, dir_ / "Kesto");
        fs::permissions(dir_, fs::perms::all);
    }
    const fs::path& Dir() const { return dir_; }
    fs::path Interchange() const { return dir_ / "JWC_TEMP.TXT"; }
    fs::path Settings() const { return dir_ / "Kesto.dat"; }

    // Runs the program from another current directory, as nobody when asked
    // and root; returns its exit code, or -1 when it did not exit by itself.
    int Run(const std::vector<std::string>& args, bool asNobody = false) const {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (asNobody && ::geteuid() == 0) {
                if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 ||
                    ::setuid(kNobody) != 0)
                    ::_exit(126);
            }
            if (::chdir("/") != 0) ::_exit(127);
            ::alarm(kHangSeconds);
            ExecProgram(dir_ / "Kesto", args);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Names in the folder, to see that no temporary file stays behind.
    std::set<std::string> Names() const { return NamesIn(dir_); }

  private:
    fs::path dir_;
};

}  // namespace testing_support
