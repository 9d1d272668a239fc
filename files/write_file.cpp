#include "files/write_file.h"

#include "texts/files_texts.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torvanel::files {
namespace {

namespace tx = texts::files;

// ---- the temporary files of this process, for removal from a signal handler ----------

constexpr std::size_t kSlots = 64;
constexpr std::size_t kSlotBytes = 4096;

struct Slot {
    std::atomic<bool> used{false};
    char path[kSlotBytes] = {};
};
Slot g_slots[kSlots];
std::mutex g_slotsLock; // taking and giving back slots; the signal handler only reads

// Registers a temporary file; false when its name does not fit or every slot is taken
// (the file is then still removed on every way out but a signal).
bool remember(const std::string& path) {
    if (path.size() >= kSlotBytes) return false;
    const std::lock_guard lock(g_slotsLock);
    for (Slot& s : g_slots) {
        if (s.used.load(std::memory_order_acquire)) continue;
        std::memcpy(s.path, path.c_str(), path.size() + 1);
        s.used.store(true, std::memory_order_release);
        return true;
    }
    return false;
}

void forget(const std::string& path) {
    const std::lock_guard lock(g_slotsLock);
    for (Slot& s : g_slots)
        if (s.used.load(std::memory_order_acquire) && path == s.path) {
            s.used.store(false, std::memory_order_release);
            return;
        }
}

void removeTemp(std::string& temp) {
    if (temp.empty()) return;
    ::unlink(temp.c_str());
    forget(temp);
    temp.clear();
}

// ---- names ---------------------------------------------------------------------------------

constexpr std::string_view kMarker = ".torvanel-";
// Room left for the marker, the process id and the random part within a name's 255 bytes.
constexpr std::size_t kMaxStem = 180;

struct Where {
    std::string dir;  // the target's folder, "." for a bare name
    std::string stem; // ".NAME.torvanel-" with NAME cut to kMaxStem bytes
};

Where whereOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    Where w;
    std::string name;
    if (slash == std::string::npos) {
        w.dir.assign(1, '.');
        name = path;
    } else {
        w.dir = slash == 0 ? std::string(1, '/') : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
    // Appended piece by piece: GCC 12 misreads "." + name as overlapping copies (-Wrestrict).
    w.stem.reserve(1 + std::min(name.size(), kMaxStem) + kMarker.size());
    w.stem.push_back('.');
    w.stem.append(name, 0, kMaxStem);
    w.stem.append(kMarker);
    return w;
}

// Removes the temporary files of this target that a process no longer running left behind:
// only regular files of this user, named as this writer names them.
void removeStale(const Where& w) {
    DIR* dir = ::opendir(w.dir.c_str());
    if (!dir) return;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name(e->d_name);
        if (name.size() <= w.stem.size() || name.substr(0, w.stem.size()) != w.stem) continue;
        const std::string_view rest = name.substr(w.stem.size()); // PID-XXXXXX
        const std::size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string_view::npos || dash > 9) continue;
        pid_t pid = 0;
        bool digits = true;
        for (char c : rest.substr(0, dash)) {
            if (c < '0' || c > '9') digits = false;
            pid = pid * 10 + (c - '0');
        }
        if (!digits || pid <= 0 || pid == ::getpid()) continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue; // alive, or not ours to judge
        const std::string full = w.dir + "/" + std::string(name);
        struct stat st {};
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlink(full.c_str());
    }
    ::closedir(dir);
}

// The permissions a new file gets: 0666 less the umask, read once.
mode_t newFileMode() {
    static const mode_t mode = [] {
        static std::mutex lock;
        const std::lock_guard guard(lock);
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

// Writes all of bytes to fd. Waits for a non-blocking pipe at most until deadline (ms of
// the monotonic clock; negative: no deadline). False with errno set when the system refuses.
bool writeAll(int fd, std::string_view bytes, int timeoutMs) {
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN || timeoutMs < 0) return false;
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        const long spent = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
        if (spent >= timeoutMs) {
            errno = ETIMEDOUT;
            return false;
        }
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, static_cast<int>(timeoutMs - spent)) < 0 && errno != EINTR) return false;
    }
    return true;
}

WriteError failure(const std::string& path, int error) {
    return WriteError{path, error, reasonText(error)};
}

bool isDirect(TargetKind k) {
    return k == TargetKind::Device || k == TargetKind::Pipe || k == TargetKind::Socket;
}

// The descriptor of this process that path names through its links (/dev/stdout ->
// /proc/self/fd/1, /dev/fd/2): such a name stands for the descriptor, whatever it is
// open on, and is never replaced. -1 when path names none.
int namedDescriptor(const std::string& path) {
    std::string at = path;
    const std::string self = "/proc/" + std::to_string(::getpid()) + "/fd/";
    for (int hop = 0; hop < 8; ++hop) {
        for (const std::string& prefix : {std::string("/proc/self/fd/"), std::string("/dev/fd/"), self}) {
            if (at.size() <= prefix.size() || at.compare(0, prefix.size(), prefix) != 0) continue;
            const std::string number = at.substr(prefix.size());
            if (number.size() > 6 || number.find_first_not_of("0123456789") != std::string::npos) return -1;
            return std::stoi(number);
        }
        char target[4096];
        const ssize_t n = ::readlink(at.c_str(), target, sizeof target - 1);
        if (n <= 0) return -1;
        const std::string next(target, static_cast<std::size_t>(n));
        if (next.front() == '/') {
            at = next;
        } else {
            const std::size_t slash = at.find_last_of('/');
            at = (slash == std::string::npos ? std::string() : at.substr(0, slash + 1)) + next;
        }
    }
    return -1;
}

// What a write at path meets: a link to a device, a pipe or a socket counts as that
// (a terminal's /dev/stdout); any other link is replaced.
TargetKind effectiveKind(const std::string& path) {
    const TargetKind k = targetKind(path);
    if (k != TargetKind::SymbolicLink) return k;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return k;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return TargetKind::Device;
    if (S_ISFIFO(st.st_mode)) return TargetKind::Pipe;
    if (S_ISSOCK(st.st_mode)) return TargetKind::Socket;
    return k;
}

std::optional<WriteError> writeDirect(const std::string& path, std::string_view bytes, TargetKind kind,
                                      const WriteOptions& options) {
    const bool pipe = kind == TargetKind::Pipe;
    const int timeout = pipe ? options.pipeTimeoutMs : -1;
    int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC;
    if (timeout >= 0) flags |= O_NONBLOCK;
    int fd = -1;
    do
        fd = ::open(path.c_str(), flags);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return failure(path, errno);
    bool ok = writeAll(fd, bytes, timeout);
    int error = errno;
    if (::close(fd) != 0 && ok && errno != EINTR) {
        ok = false;
        error = errno;
    }
    if (!ok) return failure(path, error);
    return std::nullopt;
}

// Why renaming a file over path would fail, foreseen without trying: the name is longer
// than its folder takes (ENAMETOOLONG), or the folder is sticky and neither it nor the
// file there is this user's (EPERM; the superuser may). 0 when nothing is foreseen.
int renameRefusal(const std::string& path) {
    const Where w = whereOf(path);
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const long most = ::pathconf(w.dir.c_str(), _PC_NAME_MAX);
    if (name.size() > static_cast<std::size_t>(most > 0 ? most : NAME_MAX)) return ENAMETOOLONG;
    struct stat dir {};
    struct stat file {};
    const uid_t me = ::geteuid();
    if (me != 0 && ::stat(w.dir.c_str(), &dir) == 0 && (dir.st_mode & S_ISVTX) != 0 && dir.st_uid != me &&
        ::lstat(path.c_str(), &file) == 0 && file.st_uid != me)
        return EPERM;
    return 0;
}

} // namespace

TargetKind targetKind(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return TargetKind::Absent;
    if (S_ISREG(st.st_mode)) return TargetKind::Regular;
    if (S_ISLNK(st.st_mode)) return TargetKind::SymbolicLink;
    if (S_ISDIR(st.st_mode)) return TargetKind::Directory;
    if (S_ISFIFO(st.st_mode)) return TargetKind::Pipe;
    if (S_ISSOCK(st.st_mode)) return TargetKind::Socket;
    return TargetKind::Device;
}

std::string reasonText(int error) {
    switch (error) {
    case ENOSPC:
        return std::string(tx::kNoSpace);
    case EDQUOT:
        return std::string(tx::kQuota);
    case EFBIG:
        return std::string(tx::kTooBig);
    case EACCES:
    case EPERM:
        return std::string(tx::kNoPermission);
    case EROFS:
        return std::string(tx::kReadOnly);
    case ENOENT:
        return std::string(tx::kNoFolder);
    case ENOTDIR:
        return std::string(tx::kNotAFolder);
    case EISDIR:
        return std::string(tx::kIsFolder);
    case ENAMETOOLONG:
        return std::string(tx::kNameTooLong);
    case ELOOP:
        return std::string(tx::kLinkLoop);
    case ENXIO:
        return std::string(tx::kNoReader);
    case EPIPE:
        return std::string(tx::kReaderGone);
    case ETIMEDOUT:
        return std::string(tx::kTimedOut);
    case EIO:
        return std::string(tx::kInputOutput);
    case EMFILE:
    case ENFILE:
        return std::string(tx::kTooManyFiles);
    case ETXTBSY:
    case EBUSY:
        return std::string(tx::kBusy);
    default:
        break;
    }
    return texts::fill(tx::kSystemError, {std::to_string(error), std::strerror(error)});
}

std::string WriteError::message() const {
    return texts::fill(tx::kCannotSave, {path, reason});
}

std::optional<WriteError> writeFile(const std::string& path, std::string_view bytes,
                                    const WriteOptions& options) {
    FileSet set;
    set.add(path, std::string(bytes));
    return set.commit(options);
}

FileSet::~FileSet() {
    discard();
}

void FileSet::add(std::string path, std::string bytes) {
    m_entries.push_back(Entry{std::move(path), std::move(bytes), {}, false, 0});
}

void FileSet::addDescriptor(int fd, std::string name, std::string bytes) {
    m_entries.push_back(Entry{std::move(name), std::move(bytes), {}, true, 0, fd});
}

void FileSet::discard() {
    for (Entry& e : m_entries)
        removeTemp(e.temp);
}

std::optional<WriteError> FileSet::commit(const WriteOptions& options) {
    // Stage: every file whole in its temporary file, flushed to the disk.
    for (Entry& e : m_entries) {
        if (e.fd < 0 && targetKind(e.path) == TargetKind::SymbolicLink) e.fd = namedDescriptor(e.path);
        if (e.fd >= 0) {
            e.direct = true;
            continue;
        }
        const TargetKind kind = effectiveKind(e.path);
        if (kind == TargetKind::Directory) {
            discard();
            return failure(e.path, EISDIR);
        }
        if (isDirect(kind)) {
            e.direct = true;
            continue;
        }
        struct stat st {};
        e.mode = kind == TargetKind::Regular && ::lstat(e.path.c_str(), &st) == 0 ? st.st_mode & 07777
                                                                                  : newFileMode();
        const Where w = whereOf(e.path);
        removeStale(w);
        std::string name = w.dir + "/" + w.stem + std::to_string(::getpid()) + "-XXXXXX";
        const int fd = ::mkostemp(name.data(), O_CLOEXEC); // O_CREAT | O_EXCL
        if (fd < 0) {
            const int error = errno;
            discard();
            return failure(e.path, error);
        }
        e.temp = name;
        remember(e.temp);
        bool ok = ::fchmod(fd, e.mode) == 0 && writeAll(fd, e.bytes, -1) && ::fsync(fd) == 0;
        int error = errno;
        if (::close(fd) != 0 && ok) {
            ok = false;
            error = errno;
        }
        if (!ok) {
            discard();
            return failure(e.path, error);
        }
    }
    // Every rename checked before anything is written outside a temporary file: a name
    // longer than its folder takes, or another user's file in a folder only its owners
    // may change (a sticky folder such as /tmp), would fail there.
    for (Entry& e : m_entries) {
        if (e.direct) continue;
        if (const int error = renameRefusal(e.path)) {
            discard();
            return failure(e.path, error);
        }
    }
    // Devices and pipes first: a failure there still leaves every file as it was.
    for (Entry& e : m_entries) {
        if (!e.direct) continue;
        std::optional<WriteError> error;
        if (e.fd >= 0) {
            if (!writeAll(e.fd, e.bytes, -1)) error = failure(e.path, errno);
        } else {
            error = writeDirect(e.path, e.bytes, effectiveKind(e.path), options);
        }
        if (error) {
            discard();
            return error;
        }
    }
    // Put in place: every staged file renamed over its target, the earlier file kept under
    // the temporary name (the two swapped) until all are renamed, so that a rename the
    // checks above did not foresee brings back every target renamed before it.
    for (Entry& e : m_entries) {
        if (e.direct) continue;
        if (auto error = place(e)) {
            rollBack();
            return error;
        }
    }
    // Done: the earlier files go, and the renames are made lasting.
    for (Entry& e : m_entries) {
        if (e.direct) continue;
        removeTemp(e.temp);
        const Where w = whereOf(e.path);
        const int dir = ::open(w.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir); // the rename itself on the disk; a folder that cannot is no failure
            ::close(dir);
        }
    }
    m_entries.clear();
    return std::nullopt;
}

std::optional<WriteError> FileSet::place(Entry& e) {
    struct stat st {};
    if (::lstat(e.path.c_str(), &st) == 0) {
        // Swapped with what is there (a file or a link, never followed): the temporary name
        // now holds the earlier file.
        if (::renameat2(AT_FDCWD, e.temp.c_str(), AT_FDCWD, e.path.c_str(), RENAME_EXCHANGE) == 0) {
            e.placed = Placed::Exchanged;
            return std::nullopt;
        }
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return failure(e.path, errno);
        // A file system that cannot swap: replaced for good, the earlier file cannot come back.
        if (::rename(e.temp.c_str(), e.path.c_str()) != 0) return failure(e.path, errno);
        forget(e.temp);
        e.temp.clear();
        e.placed = Placed::Replaced;
        return std::nullopt;
    }
    if (::rename(e.temp.c_str(), e.path.c_str()) != 0) return failure(e.path, errno);
    forget(e.temp);
    e.temp.clear();
    e.placed = Placed::Created;
    return std::nullopt;
}

void FileSet::rollBack() {
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        Entry& e = *it;
        if (e.placed == Placed::Exchanged)
            ::renameat2(AT_FDCWD, e.temp.c_str(), AT_FDCWD, e.path.c_str(), RENAME_EXCHANGE);
        else if (e.placed == Placed::Created)
            ::unlink(e.path.c_str());
        e.placed = Placed::No;
    }
    discard();
}

void removeTemporaries() {
    for (Slot& s : g_slots)
        if (s.used.load(std::memory_order_acquire)) ::unlink(s.path);
}

namespace {
void onEndingSignal(int signal) {
    removeTemporaries();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
} // namespace

void removeTemporariesOnSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        std::signal(s, onEndingSignal);
}

} // namespace torvanel::files
