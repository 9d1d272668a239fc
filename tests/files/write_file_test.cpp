// The one writer against every kind of target it can meet. Device nodes are made in the
// test's own folder when the test runs as root (a bug that replaced a node must never reach
// the machine's /dev); otherwise the machine's /dev/null and /dev/full, which a user
// cannot replace, stand in.

#include "files/write_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using torvanel::files::FileSet;
using torvanel::files::targetKind;
using torvanel::files::TargetKind;
using torvanel::files::writeFile;
using torvanel::files::WriteOptions;

namespace {

const std::string kEarlier = "earlier contents\n";
const std::string kBytes = "new contents, written whole\n";

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void put(const fs::path& p, const std::string& text, mode_t mode = 0644) {
    std::ofstream(p, std::ios::binary) << text;
    fs::permissions(p, static_cast<fs::perms>(mode));
}

mode_t modeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0);
    return st.st_mode & 07777;
}

// Names in the folder other than the ones given: a temporary file left behind shows here.
std::vector<std::string> othersIn(const fs::path& dir, std::initializer_list<std::string> known) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (std::find(known.begin(), known.end(), n) == known.end()) out.push_back(n);
    }
    return out;
}

class WriteFileTest : public ::testing::Test {
  public:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::current_path() / "write_file_test" / info->name();
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(m_dir / "locked", fs::perms::owner_all, ec);
        fs::remove_all(m_dir, ec);
    }
    // A device node of the test's own: made here as root, else the machine's own.
    fs::path device(const char* name, unsigned minorNumber, const fs::path& dir) {
        if (::geteuid() != 0) return fs::path("/dev") / name;
        const fs::path p = dir / name;
        if (::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, minorNumber)) != 0) return {};
        return p;
    }
    fs::path m_dir;
};

// What a case expects of the write.
struct Case {
    const char* name;
    // Makes the target and returns its path.
    std::function<fs::path(WriteFileTest&, const fs::path& dir)> make;
    int error; // 0: written
    // Checks what is there afterwards.
    std::function<void(const fs::path& dir, const fs::path& target)> check;
};

} // namespace

// Each target once: what the writer does to it and what is left in its folder.
TEST_F(WriteFileTest, EveryKindOfTarget) {
    const std::vector<Case> cases = {
        {"absent", [](auto&, const fs::path& d) { return d / "new.svg"; }, 0,
         [](const fs::path& d, const fs::path& t) {
             EXPECT_EQ(slurp(t), kBytes);
             EXPECT_EQ(othersIn(d, {"new.svg"}), std::vector<std::string>{});
         }},
        {"regular file, private: replaced, keeps its permissions",
         [](auto&, const fs::path& d) {
             put(d / "old.csv", kEarlier, 0600);
             return d / "old.csv";
         },
         0,
         [](const fs::path& d, const fs::path& t) {
             EXPECT_EQ(slurp(t), kBytes);
             EXPECT_EQ(modeOf(t), 0600u);
             EXPECT_EQ(othersIn(d, {"old.csv"}), std::vector<std::string>{});
         }},
        {"symbolic link: replaced by the file, its target untouched",
         [](auto&, const fs::path& d) {
             put(d / "elsewhere", kEarlier);
             fs::create_symlink(d / "elsewhere", d / "link.pdf");
             return d / "link.pdf";
         },
         0,
         [](const fs::path& d, const fs::path& t) {
             EXPECT_EQ(targetKind(t), TargetKind::Regular);
             EXPECT_EQ(slurp(t), kBytes);
             EXPECT_EQ(slurp(d / "elsewhere"), kEarlier);
         }},
        {"dangling symbolic link: replaced",
         [](auto&, const fs::path& d) {
             fs::create_symlink(d / "nowhere", d / "dangling");
             return d / "dangling";
         },
         0,
         [](const fs::path& d, const fs::path& t) {
             EXPECT_EQ(slurp(t), kBytes);
             EXPECT_FALSE(fs::exists(d / "nowhere"));
         }},
        {"missing folder", [](auto&, const fs::path& d) { return d / "no" / "such.svg"; }, ENOENT,
         [](const fs::path& d, const fs::path&) { EXPECT_FALSE(fs::exists(d / "no")); }},
        {"a folder",
         [](auto&, const fs::path& d) {
             fs::create_directory(d / "folder");
             return d / "folder";
         },
         EISDIR,
         [](const fs::path& d, const fs::path& t) {
             EXPECT_TRUE(fs::is_directory(t));
             EXPECT_EQ(othersIn(d, {"folder"}), std::vector<std::string>{});
         }},
        {"null device: written, still a device",
         [](WriteFileTest& self, const fs::path& d) { return self.device("null", 3, d); }, 0,
         [](const fs::path&, const fs::path& t) { EXPECT_EQ(targetKind(t), TargetKind::Device); }},
        {"full device: no space, still a device",
         [](WriteFileTest& self, const fs::path& d) { return self.device("full", 7, d); }, ENOSPC,
         [](const fs::path&, const fs::path& t) { EXPECT_EQ(targetKind(t), TargetKind::Device); }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const fs::path dir = m_dir / std::to_string(i);
        fs::create_directory(dir);
        const fs::path target = c.make(*this, dir);
        ASSERT_FALSE(target.empty()) << "no device node could be made";
        const auto error = writeFile(target.string(), kBytes);
        if (c.error == 0) {
            EXPECT_FALSE(error) << error->message();
        } else {
            ASSERT_TRUE(error);
            EXPECT_EQ(error->error, c.error);
            EXPECT_EQ(error->path, target.string());
            EXPECT_NE(error->message().find(target.string()), std::string::npos);
        }
        c.check(dir, target);
        for (const auto& e : fs::directory_iterator(dir)) {
            EXPECT_EQ(e.path().filename().string().find(".torvanel-"), std::string::npos) << e.path();
        }
    }
}

// The reasons are the program's own words, never the system's English.
TEST(WriteFileReasons, InTheProgramsLanguage) {
    for (int e : {ENOSPC, EACCES, ENOENT, EISDIR, EFBIG, ENXIO, EROFS}) {
        const std::string r = torvanel::files::reasonText(e);
        EXPECT_EQ(r.find(std::strerror(e)), std::string::npos) << r;
        EXPECT_FALSE(r.empty());
    }
    const torvanel::files::WriteError e{"a.svg", ENOSPC, torvanel::files::reasonText(ENOSPC)};
    EXPECT_EQ(e.message(), "Не удалось сохранить «a.svg»: на диске нет места");
}

// A folder the user may not write: refused, the earlier file as it was. As root, the write
// runs as an unprivileged user, to whom the folder is closed.
TEST_F(WriteFileTest, ReadOnlyFolderLeavesTheEarlierFile) {
    const fs::path locked = m_dir / "locked";
    fs::create_directory(locked);
    put(locked / "old.svg", kEarlier);
    fs::permissions(m_dir, fs::perms::all);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(3);
        const auto error = writeFile((locked / "old.svg").string(), kBytes);
        ::_exit(error && error->error == EACCES ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(slurp(locked / "old.svg"), kEarlier);
    EXPECT_EQ(othersIn(locked, {"old.svg"}), std::vector<std::string>{});
}

// A size limit cuts the write short: an error, the earlier file whole, no temporary file.
TEST_F(WriteFileTest, SizeLimitLeavesTheEarlierFile) {
    const fs::path target = m_dir / "old.pdf";
    put(target, kEarlier);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const auto error = writeFile(target.string(), std::string(4096, 'x'));
        ::_exit(error && error->error == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(slurp(target), kEarlier);
    EXPECT_EQ(othersIn(m_dir, {"old.pdf"}), std::vector<std::string>{});
}

// A named pipe, directly and through a link to it: the reader gets the bytes, the pipe and
// the link stay. Without a reader and with a time limit: an error at once, not a hang.
TEST_F(WriteFileTest, NamedPipe) {
    const fs::path pipe = m_dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink(pipe, m_dir / "stdout-like");
    for (const fs::path& target : {pipe, m_dir / "stdout-like"}) {
        SCOPED_TRACE(target.string());
        std::string got;
        std::thread reader([&] { got = slurp(pipe); });
        const auto error = writeFile(target.string(), kBytes);
        reader.join();
        EXPECT_FALSE(error);
        EXPECT_EQ(got, kBytes);
        EXPECT_EQ(targetKind(pipe), TargetKind::Pipe);
    }
    EXPECT_EQ(targetKind(m_dir / "stdout-like"), TargetKind::SymbolicLink);

    WriteOptions quick;
    quick.pipeTimeoutMs = 200;
    const auto error = writeFile(pipe.string(), kBytes, quick);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->error, ENXIO);
    EXPECT_EQ(targetKind(pipe), TargetKind::Pipe);
}

// The names of this process's own descriptors (/dev/stdout and the like, links into
// /proc/self/fd) are written through the descriptor, even when it is open on a regular
// file: never a temporary file beside the link, never the link replaced.
TEST_F(WriteFileTest, NameOfAnOpenDescriptor) {
    const fs::path file = m_dir / "redirected.txt";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const fs::path link = m_dir / "stdout-link"; // as /dev/stdout -> /proc/self/fd/1
    fs::create_symlink("/proc/self/fd/" + std::to_string(fd), link);
    const fs::path chained = m_dir / "chained"; // as /dev/stdout -> /dev/fd/1
    fs::create_symlink(link.filename(), chained);
    EXPECT_FALSE(writeFile(link.string(), "one\n"));
    EXPECT_FALSE(writeFile(chained.string(), "two\n"));
    ::close(fd);
    EXPECT_EQ(slurp(file), "one\ntwo\n");
    EXPECT_EQ(targetKind(link), TargetKind::SymbolicLink);
    EXPECT_EQ(targetKind(chained), TargetKind::SymbolicLink);
    EXPECT_EQ(othersIn(m_dir, {"redirected.txt", "stdout-link", "chained"}), std::vector<std::string>{});
}

// A set of files is put in place only when every one was written: a failure on the last
// leaves the first as it was.
TEST_F(WriteFileTest, SetIsAllOrNothing) {
    put(m_dir / "a.svg", kEarlier);
    FileSet set;
    set.add((m_dir / "a.svg").string(), kBytes);
    set.add((m_dir / "missing" / "b.svg").string(), kBytes);
    const auto error = set.commit();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->path, (m_dir / "missing" / "b.svg").string());
    EXPECT_EQ(slurp(m_dir / "a.svg"), kEarlier);
    EXPECT_EQ(othersIn(m_dir, {"a.svg"}), std::vector<std::string>{});
}

// A rename that would fail is foreseen before anything is put in place: a name longer than
// its folder takes (the temporary file beside it, with a shorter name, was staged) leaves
// the other files and the descriptor untouched.
TEST_F(WriteFileTest, SetWithANameTooLongForItsFolderWritesNothing) {
    put(m_dir / "a.csv", kEarlier);
    const std::string longName = (m_dir / (std::string(300, 'n') + ".dxf")).string();
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    FileSet set;
    set.add((m_dir / "a.csv").string(), kBytes);
    set.add((m_dir / "new.svg").string(), kBytes);
    set.add(longName, kBytes);
    set.addDescriptor(ends[1], "stdout", "report\n");
    const auto error = set.commit();
    ::close(ends[1]);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->path, longName);
    EXPECT_EQ(error->error, ENAMETOOLONG);
    EXPECT_EQ(slurp(m_dir / "a.csv"), kEarlier);
    EXPECT_EQ(othersIn(m_dir, {"a.csv"}), std::vector<std::string>{});
    char buf[16];
    EXPECT_EQ(::read(ends[0], buf, sizeof buf), 0);
    ::close(ends[0]);
}

// Another user's file in a sticky folder (as in /tmp) cannot be replaced by this user: the
// set foresees it and leaves the file in the user's own folder as it was. Run as a user
// of no privilege, which needs the test to start as root.
TEST_F(WriteFileTest, SetWithAnotherUsersFileInAStickyFolderWritesNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "a file of another user needs root to make";
    // A folder of its own in /tmp: the build folder may lie where that user cannot reach
    // (a checkout in root's home).
    std::string made = (fs::temp_directory_path() / "torvanel-sticky-XXXXXX").string();
    ASSERT_NE(::mkdtemp(made.data()), nullptr);
    const fs::path base = made;
    struct Remove {
        fs::path path;
        ~Remove() { fs::remove_all(path); }
    } remove{base};
    const fs::path own = base / "own", sticky = base / "st";
    fs::create_directories(own);
    fs::create_directories(sticky);
    fs::permissions(base, static_cast<fs::perms>(0755));
    fs::permissions(own, static_cast<fs::perms>(0777));
    fs::permissions(sticky, static_cast<fs::perms>(01777));
    put(own / "c.csv", kEarlier, 0666);
    ASSERT_EQ(::chown((own / "c.csv").c_str(), 65534, 65534), 0);
    put(sticky / "a.dxf", kEarlier); // root's
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        FileSet set;
        set.add((own / "c.csv").string(), kBytes);
        set.add((sticky / "a.dxf").string(), kBytes);
        const auto error = set.commit();
        ::_exit(error && error->error == EPERM && error->path == (sticky / "a.dxf").string() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(slurp(own / "c.csv"), kEarlier);
    EXPECT_EQ(slurp(sticky / "a.dxf"), kEarlier);
    EXPECT_EQ(othersIn(own, {"c.csv"}), std::vector<std::string>{});
    EXPECT_EQ(othersIn(sticky, {"a.dxf"}), std::vector<std::string>{});
}

// Temporary files of a process that ended without removing them (killed) are removed by
// the next write to the same target; those of a running process stay.
TEST_F(WriteFileTest, StaleTemporaryFilesOfEndedProcessesAreRemoved) {
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = ".out.csv.torvanel-" + std::to_string(gone) + "-Ab12Cd";
    const std::string alive = ".out.csv.torvanel-" + std::to_string(::getppid()) + "-Ef34Gh";
    put(m_dir / dead, "stale");
    put(m_dir / alive, "in use");
    EXPECT_FALSE(writeFile((m_dir / "out.csv").string(), kBytes));
    EXPECT_FALSE(fs::exists(m_dir / dead));
    EXPECT_TRUE(fs::exists(m_dir / alive));
}

// A signal that ends the program while a set is half written leaves no temporary file.
TEST_F(WriteFileTest, EndingSignalRemovesTemporaryFiles) {
    const fs::path pipe = m_dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        torvanel::files::removeTemporariesOnSignals();
        FileSet set;
        set.add((m_dir / "a.svg").string(), kBytes);
        set.add(pipe.string(), kBytes); // waits for a reader that never comes
        set.commit();
        ::_exit(1);
    }
    // Wait until the first file is staged.
    bool staged = false;
    for (int i = 0; i < 500 && !staged; ++i) {
        staged = othersIn(m_dir, {"pipe"}).size() == 1;
        if (!staged) ::usleep(10000);
    }
    EXPECT_TRUE(staged);
    ::kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(othersIn(m_dir, {"pipe"}), std::vector<std::string>{});
}

// An open descriptor (standard output) is written after the files are staged and before
// any is renamed: a reader that has gone leaves every file as it was and no temporary one.
TEST_F(WriteFileTest, DescriptorInASetIsWrittenBeforeTheRenames) {
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    put(m_dir / "a.svg", kEarlier);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    FileSet set;
    set.add((m_dir / "a.svg").string(), kBytes);
    set.addDescriptor(ends[1], "stdout", kBytes);
    const auto error = set.commit();
    ::close(ends[1]);
    std::signal(SIGPIPE, previous);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->path, "stdout");
    EXPECT_EQ(error->error, EPIPE);
    EXPECT_EQ(slurp(m_dir / "a.svg"), kEarlier);
    EXPECT_EQ(othersIn(m_dir, {"a.svg"}), std::vector<std::string>{});

    ASSERT_EQ(::pipe(ends), 0);
    FileSet good;
    good.add((m_dir / "a.svg").string(), kBytes);
    good.addDescriptor(ends[1], "stdout", "report\n");
    EXPECT_FALSE(good.commit());
    ::close(ends[1]);
    char buf[16] = {};
    EXPECT_EQ(::read(ends[0], buf, sizeof buf), 7);
    ::close(ends[0]);
    EXPECT_EQ(std::string(buf), "report\n");
    EXPECT_EQ(slurp(m_dir / "a.svg"), kBytes);
}
