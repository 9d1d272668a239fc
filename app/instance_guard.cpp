#include "app/instance_guard.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace torvanel::app {
namespace {

// A directory fit for the lock file: opened without following a symlink, owned by
// this user, not reachable by group or others. Returns its descriptor or -1.
int openPrivateDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool setLock(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    lock.l_pid = 0; // required by F_OFD_SETLK
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool isConflict(int error) {
    return error == EAGAIN || error == EACCES;
}

} // namespace

std::optional<std::filesystem::path> guardDirectory(const char* runtimeDir,
                                                    const std::filesystem::path& tmpBase) {
    std::filesystem::path dir;
    if (runtimeDir != nullptr && *runtimeDir != '\0') {
        dir = runtimeDir;
        if (!dir.is_absolute()) return std::nullopt;
    } else {
        dir = tmpBase / ("torvanel-" + std::to_string(::geteuid()));
        if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    }
    const int fd = openPrivateDirectory(dir);
    if (fd < 0) return std::nullopt;
    ::close(fd);
    return dir;
}

std::string guardFileName(std::string_view name) {
    std::string file(name);
    for (char& c : file) {
        if (c == '/' || c == '\0') c = '_';
    }
    return file + ".lock";
}

InstanceGuard::InstanceGuard(std::string_view name)
    : InstanceGuard(name, guardDirectory(std::getenv("XDG_RUNTIME_DIR"))) {}

InstanceGuard::InstanceGuard(std::string_view name, const std::optional<std::filesystem::path>& directory) {
    if (!directory) return;
    const int dirFd = openPrivateDirectory(*directory);
    if (dirFd < 0) return;
    m_fd = ::openat(dirFd, guardFileName(name).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    ::close(dirFd);
    if (m_fd < 0) return;
    struct stat st {};
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }

    if (setLock(m_fd, F_WRLCK)) {
        // No other holder. Downgrading is atomic: no other copy can take the write lock
        // in between. Should it fail, the write lock keeps others out just as well.
        setLock(m_fd, F_RDLCK);
        m_state = GuardState::Acquired;
        m_holds = true;
        return;
    }
    if (!isConflict(errno)) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }

    // Another copy holds the guard. Hold it too while refused, so that the guard lives
    // on should that copy end first. The other copy may hold the write lock for the
    // moment between taking and downgrading it: try again a few times.
    m_state = GuardState::AlreadyHeld;
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (setLock(m_fd, F_RDLCK)) {
            m_holds = true;
            return;
        }
        if (!isConflict(errno)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

InstanceGuard::~InstanceGuard() {
    if (m_fd >= 0) ::close(m_fd);
}

} // namespace torvanel::app
