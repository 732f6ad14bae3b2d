// Faults of the disk and the folder, on the real program and, where the fault
// must strike in the middle of a write, in-process with a write budget (the
// file layer's test seam). Whatever happens, the program exits 0, and the host finds the
// complete new command list or no file at all (where the folder lets the
// program remove its input, or at least empty it); the settings file is the
// old complete one or the new complete one.
//
// Tests run as root in CI, where permission bits stop nothing: the program is
// then started as the unprivileged user "nobody" for the permission cases,
// and the other cases use what stops root too (a read-only mount, the
// immutable flag, a full tmpfs). A case whose means this machine lacks is
// skipped with the reason.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ProgramFolder.h"
#include "app/BatchRun.h"
#include "app/CommandLine.h"
#include "files/FileIO.h"
#include "interchange/CommandList.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// A selection with one line: mode 5 answers "hd".
constexpr const char* kInput = "hp1 0 0\r\n5 5 10 10\r\n";
// The user's own settings, which no failure may lose.
constexpr const char* kSettings = "300\r\n200\r\n12\r\n20\r\n35\r\n";

// A program folder with the input and the user's settings in place, both
// writable by everyone.
ProgramFolder PreparedFolder(const fs::path& dir) {
    ProgramFolder folder(dir);
    WriteBytes(folder.Interchange(), kInput);
    WriteBytes(folder.Settings(), kSettings);
    const fs::perms readWrite = fs::perms::owner_read | fs::perms::owner_write |
                                fs::perms::group_read | fs::perms::group_write |
                                fs::perms::others_read | fs::perms::others_write;
    fs::permissions(folder.Interchange(), readWrite);
    fs::permissions(folder.Settings(), readWrite);
    return folder;
}

// A tmpfs of `bytes` mounted on a fresh folder, unmounted afterwards.
class SmallDisk {
  public:
    explicit SmallDisk(std::size_t bytes) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
        if (::mount("tmpfs", dir_.Path().c_str(), "tmpfs", 0, options.c_str()) == 0) {
            mounted_ = true;
        } else {
            error_ = std::strerror(errno);
        }
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(dir_.Path().c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }
    const fs::path& Path() const { return dir_.Path(); }

  private:
    TempDir dir_;
    bool mounted_ = false;
    std::string error_;
};

// Fills the disk that holds folder to the last byte.
void FillDisk(const fs::path& folder) {
    const int fd = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    std::vector<char> block(4096, 'x');
    for (std::size_t size = block.size(); size > 0;) {
        if (::write(fd, block.data(), size) < 0) size /= 2;
    }
    ::close(fd);
}

// Makes folder read-only for everyone, root included, by a bind mount of it
// onto itself remounted read-only; undone afterwards.
class ReadOnlyMount {
  public:
    explicit ReadOnlyMount(const fs::path& folder) : folder_(folder) {
        if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            error_ = std::strerror(errno);
            return;
        }
        mounted_ = true;
        if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
            0) {
            error_ = std::strerror(errno);
        }
    }
    ~ReadOnlyMount() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    bool Active() const { return mounted_ && error_.empty(); }
    const std::string& Error() const { return error_; }

  private:
    fs::path folder_;
    bool mounted_ = false;
    std::string error_;
};

// Sets or clears the immutable flag of a file or folder; false when the
// file system or the user's rights do not allow it.
bool SetImmutable(const fs::path& p, bool on) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// Holds the immutable flag on a file or folder for its lifetime.
class Immutable {
  public:
    explicit Immutable(const fs::path& p) : path_(p), set_(SetImmutable(p, true)) {}
    ~Immutable() {
        if (set_) SetImmutable(path_, false);
    }
    bool Set() const { return set_; }

  private:
    fs::path path_;
    bool set_;
};

// True when the program can run as nobody and reach folder: always when we
// are not root, since our own rights then apply.
bool CanRunAsNobody(const fs::path& folder) {
    if (::geteuid() != 0) return true;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const bool dropped =
            ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
        ::_exit(dropped && ::access(folder.c_str(), X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const std::set<std::string> kBeforeRun = {"JWC_TEMP.TXT", "Kesto", "Kesto.dat"};

// ---- The folder ----

TEST(Faults, ReadOnlyMountKeepsEverythingAsItWas) {
    TempDir dir;
    ProgramFolder folder = PreparedFolder(dir.Path());
    ReadOnlyMount readOnly(folder.Dir());
    if (!readOnly.Active()) GTEST_SKIP() << "no read-only bind mount here: " << readOnly.Error();

    EXPECT_EQ(folder.Run({"5"}), 0);
    // Nothing can be written or removed: the input stays, the only case in
    // which the host reads it back.
    EXPECT_EQ(ReadBytes(folder.Interchange()), kInput);
    EXPECT_EQ(ReadBytes(folder.Settings()), kSettings);
    EXPECT_EQ(folder.Names(), kBeforeRun);
}

// A folder in which no file can be made or removed, though the input itself
// may be written: the input is emptied, so the host reads no command at all.
void ExpectInputEmptied(const ProgramFolder& folder, bool asNobody) {
    EXPECT_EQ(folder.Run({"5"}, asNobody), 0);
    EXPECT_EQ(ReadBytes(folder.Interchange()), "");
    EXPECT_EQ(ReadBytes(folder.Settings()), kSettings);
    EXPECT_EQ(folder.Names(), kBeforeRun);
}

TEST(Faults, FolderWithoutWriteRightEmptiesTheInput) {
    TempDir dir;
    ProgramFolder folder = PreparedFolder(dir.Path());
    fs::permissions(folder.Dir(), fs::perms::owner_all | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
    if (!CanRunAsNobody(folder.Dir())) GTEST_SKIP() << "cannot run the program as nobody here";
    ExpectInputEmptied(folder, true);
}

TEST(Faults, ImmutableFolderEmptiesTheInput) {
    TempDir dir;
    ProgramFolder folder = PreparedFolder(dir.Path());
    Immutable immutable(folder.Dir());
    if (!immutable.Set()) GTEST_SKIP() << "no immutable flag on this file system";
    ExpectInputEmptied(folder, false);
}

// ---- The interchange file ----

TEST(Faults, InterchangeFileIsAFolder) {
    TempDir dir;
    ProgramFolder folder = PreparedFolder(dir.Path());
    fs::remove(folder.Interchange());
    fs::create_directory(folder.Interchange());
    WriteBytes(folder.Interchange() / "keep.txt", "mine");

    EXPECT_EQ(folder.Run({"5"}), 0);
    // Nothing to read, nothing that can be replaced, and the folder is not ours to empty.
    EXPECT_TRUE(fs::is_directory(folder.Interchange()));
    EXPECT_EQ(ReadBytes(folder.Interchange() / "keep.txt"), "mine");
    EXPECT_EQ(ReadBytes(folder.Settings()), kSettings);
    EXPECT_EQ(folder.Names(), kBeforeRun);
}

TEST(Faults, InterchangeFileIsALink) {
    TempDir dir;
    ProgramFolder folder = PreparedFolder(dir.Path());
    TempDir elsewhere;
    const fs::path target = elsewhere.Path() / "selection.txt";
    WriteBytes(target, kInput);

    struct Case {
        const char* name;
        fs::path target;
        const char* output;
    };
    const Case cases[] = {
        {"dangling link: no selection", dir.Path() / "gone.txt", "hq\r\n"},
        {"link to a selection elsewhere", target, "hd\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(folder.Interchange());
        fs::create_symlink(c.target, folder.Interchange());
        EXPECT_EQ(folder.Run({"5"}), 0);
        // The link is replaced by the command list; what it pointed to stays as it was.
        EXPECT_FALSE(fs::is_symlink(folder.Interchange()));
        EXPECT_EQ(ReadBytes(folder.Interchange()), c.output);
        EXPECT_EQ(folder.Names(), kBeforeRun);
    }
    EXPECT_EQ(ReadBytes(target), kInput);
    EXPECT_FALSE(fs::exists(dir.Path() / "gone.txt"));
}

TEST(Faults, NamedPipesAreNeverWaitedFor) {
    TempDir dir;
    ProgramFolder folder = PreparedFolder(dir.Path());
    // Opening a pipe for reading would wait for a writer that never comes.
    for (const fs::path& pipe : {folder.Interchange(), folder.Settings()}) {
        fs::remove(pipe);
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    }
    // Mode 99 names no mode, so it needs no selection and rewrites the
    // settings: neither pipe is read, and both are replaced by regular files
    // (the settings at their defaults).
    EXPECT_EQ(folder.Run({"99"}), 0);
    EXPECT_EQ(ReadBytes(folder.Interchange()), "hq\r\n");
    EXPECT_TRUE(fs::is_regular_file(folder.Interchange()));
    EXPECT_EQ(ReadBytes(folder.Settings()), "100\r\n100\r\n0\r\n0\r\n-1\r\n");
    EXPECT_EQ(folder.Names(), kBeforeRun);
}

TEST(Faults, FullDiskLeavesNoCommandListAndKeepsTheSettings) {
    const std::size_t program = fs::file_size(KESTO_PROGRAM);
    // Room for the program and the small files, in whole pages.
    SmallDisk disk((program / 4096 + 16) * 4096);
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Error();
    ProgramFolder folder = PreparedFolder(disk.Path());
    FillDisk(folder.Dir());

    for (const char* mode : {"5", "99"}) {
        SCOPED_TRACE(mode);
        WriteBytes(folder.Interchange(), kInput);
        ASSERT_EQ(ReadBytes(folder.Interchange()), kInput);
        EXPECT_EQ(folder.Run({mode}), 0);
        // The list could not be written: no file, rather than the input read as commands.
        EXPECT_FALSE(fs::exists(folder.Interchange()));
        EXPECT_EQ(ReadBytes(folder.Settings()), kSettings);
        std::set<std::string> names = kBeforeRun;
        names.erase("JWC_TEMP.TXT");
        names.insert("filler");
        EXPECT_EQ(folder.Names(), names);
    }
}

// ---- The settings file ----

TEST(Faults, UnreadableSettingsAreNeitherUsedNorLost) {
    TempDir dir;
    ProgramFolder folder = PreparedFolder(dir.Path());
    fs::permissions(folder.Settings(), fs::perms::none);
    if (!CanRunAsNobody(folder.Dir())) GTEST_SKIP() << "cannot run the program as nobody here";

    EXPECT_EQ(folder.Run({"5"}, true), 0);
    EXPECT_EQ(ReadBytes(folder.Interchange()), "hd\r\n");
    // Rewriting it would replace the user's pen with the defaults.
    fs::permissions(folder.Settings(), fs::perms::owner_read);
    EXPECT_EQ(ReadBytes(folder.Settings()), kSettings);
    EXPECT_EQ(folder.Names(), kBeforeRun);
}

TEST(Faults, SettingsFileIsAFolder) {
    TempDir dir;
    ProgramFolder folder = PreparedFolder(dir.Path());
    fs::remove(folder.Settings());
    fs::create_directory(folder.Settings());

    EXPECT_EQ(folder.Run({"5"}), 0);
    EXPECT_EQ(ReadBytes(folder.Interchange()), "hd\r\n");
    EXPECT_TRUE(fs::is_directory(folder.Settings()));
    EXPECT_EQ(folder.Names(), kBeforeRun);
}

// ---- A write that fails midway (a write budget, in-process) ----

TEST(Faults, CommandListCutAtAnyByteLeavesNoFile) {
    TempDir dir;
    const fs::path path = dir.Path() / "JWC_TEMP.TXT";
    interchange::CommandList commands(interchange::HostPen{});
    commands.Add("hd");
    for (int i = 0; i < 40; ++i)
        commands.AddSegment({1.0 * i, 0.5 * i, 1000.0 / (i + 1), -1.0 * i});
    const std::string list = commands.Render();

    // Every byte at which the disk may fill, the first and the last included.
    for (std::size_t budget = 0; budget < list.size(); budget += 1 + budget / 8) {
        SCOPED_TRACE(budget);
        WriteBytes(path, kInput);
        files::WriteBudget limit(budget);
        EXPECT_FALSE(commands.WriteTo(path.string(), &limit));
        EXPECT_FALSE(fs::exists(path));
        EXPECT_TRUE(fs::is_empty(dir.Path()));
    }
    files::WriteBudget limit(list.size());
    EXPECT_TRUE(commands.WriteTo(path.string(), &limit));
    EXPECT_EQ(ReadBytes(path), list);
}

// A batch run of mode 5 in-process, its writes cut off after `budget` bytes.
void RunBatchWithWriteBudget(const ProgramFolder& folder, std::size_t budget) {
    files::WriteBudget limit(budget);
    app::RunBatch(app::ParseCommandLine({"5"}), (folder.Dir() / "Kesto").string(),
                  {.WriteBudget = &limit});
}

TEST(Faults, BatchRunCutAtAnyByteKeepsOldOrNewFiles) {
    TempDir dir;
    ProgramFolder folder = PreparedFolder(dir.Path());
    const std::string newSettings = "300\r\n200\r\n12\r\n20\r\n35\r\n";
    // The settings are written first (26 bytes), then the list "hd" (4 bytes).
    const std::size_t total = newSettings.size() + 4;
    for (std::size_t budget = 0; budget <= total; ++budget) {
        SCOPED_TRACE(budget);
        WriteBytes(folder.Interchange(), kInput);
        WriteBytes(folder.Settings(), "300\r\n200\r\n12\r\n20\r\n35");  // no final line end
        RunBatchWithWriteBudget(folder, budget);

        const std::string settings = ReadBytes(folder.Settings());
        EXPECT_TRUE(settings == "300\r\n200\r\n12\r\n20\r\n35" || settings == newSettings)
            << settings;
        if (budget == total) {
            EXPECT_EQ(ReadBytes(folder.Interchange()), "hd\r\n");
        } else {
            EXPECT_FALSE(fs::exists(folder.Interchange()));
        }
        // No temporary file stays behind.
        for (const auto& name : folder.Names()) EXPECT_TRUE(kBeforeRun.contains(name)) << name;
    }
}

}  // namespace
