// The single-instance guard, taken by real child processes: one copy runs, others are
// refused while any copy holds the guard, and the kernel frees it when a holder dies.

#include "app/instance_guard.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using torvanel::app::GuardState;
using torvanel::app::InstanceGuard;

namespace {

// A fresh private directory (mkdtemp makes it 0700), removed afterwards.
class TempDir {
  public:
    TempDir() {
        // mkdtemp writes the chosen name over the X's, so it needs this string's own writable
        // buffer, and m_path can be set only after the call.
        std::string tmpl = (fs::temp_directory_path() / "guard-test-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
        m_path = tmpl;
    }
    ~TempDir() {
        // The mode goes back to 0700 first because tests loosen it, and the error code keeps a
        // failed removal from throwing out of the destructor.
        std::error_code ignored;
        ::chmod(m_path.c_str(), 0700);
        fs::remove_all(m_path, ignored);
    }
    const fs::path& path() const { return m_path; }

  private:
    fs::path m_path;
};

// A child process that takes the guard, reports the outcome and stays alive (holding
// whatever it took) until killed. With a gate, it waits for the gate to open first.
// Both ends of a pipe that holds children back until the parent closes its end.
struct Gate {
    // -1 at both ends means no gate: the child takes the guard at once.
    int read = -1;
    int write = -1;
};

class Holder {
  public:
    // The child never returns from this constructor: it reports, then pauses until SIGKILL, so its
    // guard's destructor does not run and only the kernel can free the lock. The parent keeps the
    // read end of the report pipe.
    explicit Holder(const fs::path& dir, std::string name = std::string(torvanel::app::kGuardName),
                    Gate gate = {}) {
        int report[2];
        if (::pipe(report) != 0) std::abort();
        m_pid = ::fork();
        if (m_pid < 0) std::abort();
        if (m_pid == 0) {
            ::close(report[0]);
            // A read sees end-of-file only when every copy of the write end is closed, so each
            // child closes the one it inherited; otherwise the children would hold one another
            // back.
            if (gate.read >= 0) {
                ::close(gate.write);
                char c;
                while (::read(gate.read, &c, 1) > 0) {
                }
            }
            const InstanceGuard guard(name, dir);
            const char outcome[2] = {static_cast<char>(guard.state()), static_cast<char>(guard.holds())};
            // _exit skips the exit handlers and stdio buffers that fork copied from the test
            // runner.
            if (::write(report[1], outcome, 2) != 2) ::_exit(2);
            for (;;)
                ::pause();
        }
        ::close(report[1]);
        m_report = report[0];
    }
    ~Holder() {
        kill();
        ::close(m_report);
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    // The guard's state in the child; fails the test when no report comes in time.
    GuardState state() {
        readReport();
        return m_state;
    }
    bool holds() {
        readReport();
        return m_holds;
    }
    // Ends the child with SIGKILL and reaps it: the kernel has released its locks.
    void kill() {
        // After reaping, m_pid is -1, and kill(-1, SIGKILL) would hit every process this user may
        // signal. The check also lets a test call kill() before the destructor does.
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

  private:
    // The child writes its two bytes once, so the first caller reads them and state() and holds()
    // share the stored result. A child that dies early closes the pipe, which wakes poll and makes
    // read return 0: a failure without the 10 s wait.
    void readReport() {
        if (m_read) return;
        pollfd p{m_report, POLLIN, 0};
        char outcome[2] = {};
        if (::poll(&p, 1, 10000) != 1 || ::read(m_report, outcome, 2) != 2) {
            ADD_FAILURE() << "the child reported nothing";
            m_state = GuardState::Unavailable;
        } else {
            m_state = static_cast<GuardState>(outcome[0]);
            m_holds = outcome[1] != 0;
        }
        // Set after a failure too, so a second call neither waits nor fails again.
        m_read = true;
    }

    pid_t m_pid = -1;
    int m_report = -1;
    bool m_read = false;
    GuardState m_state = GuardState::Unavailable;
    bool m_holds = false;
};

TEST(InstanceGuard, OneCopyRunsUntilKilledThenTheNextRuns) {
    TempDir dir;
    Holder first(dir.path());
    // state() blocks until the child reports, so the first copy has the guard before the second is
    // forked.
    ASSERT_EQ(first.state(), GuardState::Acquired);

    {
        Holder second(dir.path());
        EXPECT_EQ(second.state(), GuardState::AlreadyHeld);
    } // the refused copy ends; the first still runs

    Holder third(dir.path());
    EXPECT_EQ(third.state(), GuardState::AlreadyHeld);
    // A refused copy holds the guard as well, so the third has to go before the first's death can
    // free it.
    third.kill();

    first.kill();
    Holder fourth(dir.path());
    EXPECT_EQ(fourth.state(), GuardState::Acquired);
}

TEST(InstanceGuard, ARefusedCopyHoldsTheGuardWhileItLives) {
    TempDir dir;
    Holder first(dir.path());
    ASSERT_EQ(first.state(), GuardState::Acquired);
    Holder refused(dir.path());
    ASSERT_EQ(refused.state(), GuardState::AlreadyHeld);
    EXPECT_TRUE(refused.holds());

    first.kill();
    Holder third(dir.path());
    EXPECT_EQ(third.state(), GuardState::AlreadyHeld) << "the refused copy still holds the guard";
    third.kill();

    refused.kill();
    Holder fourth(dir.path());
    EXPECT_EQ(fourth.state(), GuardState::Acquired);
}

// Forking takes time, so ungated children could run one after another; the gate makes all six
// contend.
TEST(InstanceGuard, OfCopiesStartedTogetherExactlyOneRuns) {
    TempDir dir;
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<std::unique_ptr<Holder>> copies;
    for (int i = 0; i < 6; ++i)
        copies.push_back(std::make_unique<Holder>(dir.path(), std::string(torvanel::app::kGuardName),
                                                  Gate{gate[0], gate[1]}));
    ::close(gate[1]); // all children start at once
    ::close(gate[0]);

    int running = 0;
    for (auto& copy : copies) {
        const GuardState state = copy->state();
        EXPECT_NE(state, GuardState::Unavailable);
        running += state == GuardState::Acquired ? 1 : 0;
    }
    EXPECT_EQ(running, 1);
}

TEST(InstanceGuard, GuardsOfOtherNamesOrDirectoriesDoNotMeet) {
    TempDir dir;
    TempDir otherUsersDir;
    Holder first(dir.path());
    ASSERT_EQ(first.state(), GuardState::Acquired);
    Holder otherName(dir.path(), "Torvanel 2.0");
    EXPECT_EQ(otherName.state(), GuardState::Acquired);
    Holder otherUser(otherUsersDir.path());
    EXPECT_EQ(otherUser.state(), GuardState::Acquired);
}

TEST(InstanceGuard, TwoGuardsInOneProcessConflictAndCloseOnDestruction) {
    TempDir dir;
    {
        // fcntl's classic record locks belong to the process and would not conflict here, so a
        // guard built on them would fail this test.
        const InstanceGuard first(torvanel::app::kGuardName, dir.path());
        ASSERT_EQ(first.state(), GuardState::Acquired);
        const InstanceGuard second(torvanel::app::kGuardName, dir.path());
        EXPECT_EQ(second.state(), GuardState::AlreadyHeld);
    }
    const InstanceGuard again(torvanel::app::kGuardName, dir.path());
    EXPECT_EQ(again.state(), GuardState::Acquired);
}

TEST(InstanceGuard, IsUnavailableWithoutAFitPlace) {
    TempDir dir;
    EXPECT_EQ(InstanceGuard(torvanel::app::kGuardName, std::nullopt).state(), GuardState::Unavailable);

    // The lock file's place taken by a symlink: not followed.
    const fs::path target = dir.path() / "elsewhere";
    // The link's target does not exist, so an open that followed it while creating would leave a
    // file there, which the check after the guard looks for.
    fs::create_symlink(target, dir.path() / torvanel::app::guardFileName(torvanel::app::kGuardName));
    EXPECT_EQ(InstanceGuard(torvanel::app::kGuardName, dir.path()).state(), GuardState::Unavailable);
    EXPECT_FALSE(fs::exists(target));

    // A directory that others can reach.
    TempDir open;
    ::chmod(open.path().c_str(), 0755);
    EXPECT_EQ(InstanceGuard(torvanel::app::kGuardName, open.path()).state(), GuardState::Unavailable);
}

TEST(GuardDirectory, UsesTheRuntimeDirectoryWhenItIsPrivate) {
    TempDir runtime;
    TempDir base;
    EXPECT_EQ(torvanel::app::guardDirectory(runtime.path().c_str(), base.path()), runtime.path());
    EXPECT_TRUE(fs::is_empty(base.path()));

    ::chmod(runtime.path().c_str(), 0755);
    // An unfit runtime directory is refused outright: the base is not used in its place.
    EXPECT_EQ(torvanel::app::guardDirectory(runtime.path().c_str(), base.path()), std::nullopt);
    EXPECT_EQ(torvanel::app::guardDirectory("relative/dir", base.path()), std::nullopt);
}

TEST(GuardDirectory, FallsBackToAPrivateDirectoryOfItsOwn) {
    TempDir base;
    const fs::path own = base.path() / ("torvanel-" + std::to_string(::geteuid()));
    // Null and empty both count as unset, and the second pass finds the directory made by the
    // first, so reuse is covered as well.
    for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
        EXPECT_EQ(torvanel::app::guardDirectory(unset, base.path()), own);
        struct stat st {};
        ASSERT_EQ(::lstat(own.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
}

TEST(GuardDirectory, RefusesAFallbackThatIsASymlinkOrOpenToOthers) {
    TempDir base;
    TempDir real;
    const fs::path own = base.path() / ("torvanel-" + std::to_string(::geteuid()));
    // The target is itself private, so it is the link that gets refused.
    fs::create_directory_symlink(real.path(), own);
    EXPECT_EQ(torvanel::app::guardDirectory(nullptr, base.path()), std::nullopt);

    fs::remove(own);
    fs::create_directory(own);
    ::chmod(own.c_str(), 0775);
    EXPECT_EQ(torvanel::app::guardDirectory(nullptr, base.path()), std::nullopt);
}

TEST(GuardDirectory, NamesTheLockFileAfterTheGuard) {
    EXPECT_EQ(torvanel::app::guardFileName("Torvanel 1.0"), "Torvanel 1.0.lock");
    // Slashes become underscores while dots stay, so this name remains a single file in the
    // guard's directory.
    EXPECT_EQ(torvanel::app::guardFileName("../a/b"), ".._a_b.lock");
}

} // namespace
