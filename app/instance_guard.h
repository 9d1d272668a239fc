#pragma once
// The single-instance guard: one running copy per user.
//
// The guard is a lock on byte 0 of a lock file named after the guard, kept in the
// user's private runtime directory. It is an open file description lock (fcntl
// F_OFD_SETLK), so taking it is atomic and the kernel releases it when the process
// ends, however it ends. Every copy that has seen the guard holds a read lock on it
// for as long as it lives: the running copy, and a refused copy while its message is
// on screen. A copy that can take the write lock therefore knows that no other holder
// exists; it downgrades to a read lock at once and keeps it.

#include "texts/version.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace torvanel::app {

// The name that identifies the guard of this program: the program with its version, so
// that two versions installed side by side each run once.
inline constexpr std::string_view kGuardName = version::kProgram;

enum class GuardState {
    Acquired,    // no other holder: this copy runs
    AlreadyHeld, // another copy holds the guard: this copy is refused
    Unavailable  // the guard could not be created: this copy runs unguarded
};

// The directory for the lock file: runtimeDir ($XDG_RUNTIME_DIR) when given and
// non-empty, else <tmpBase>/torvanel-<uid>, created with mode 0700 when missing.
// Either must be a real directory (not a symlink) owned by this user with no access
// for group or others; anything else gives nullopt.
std::optional<std::filesystem::path> guardDirectory(const char* runtimeDir,
                                                    const std::filesystem::path& tmpBase = "/tmp");

// The lock file's name for a guard name: the name with ".lock" appended; a '/' or a
// NUL in the name becomes '_'.
std::string guardFileName(std::string_view name);

class InstanceGuard {
  public:
    // Takes the guard named name in the directory that guardDirectory() gives for
    // this process's environment.
    explicit InstanceGuard(std::string_view name);
    // Takes the guard named name in directory; an empty directory means "none could
    // be found" and gives Unavailable.
    InstanceGuard(std::string_view name, const std::optional<std::filesystem::path>& directory);
    ~InstanceGuard();

    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    GuardState state() const { return m_state; }
    // Whether this copy holds a lock on the guard (running, or refused but holding).
    bool holds() const { return m_holds; }

  private:
    int m_fd = -1;
    GuardState m_state = GuardState::Unavailable;
    bool m_holds = false;
};

} // namespace torvanel::app
