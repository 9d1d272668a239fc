#pragma once
// Writing a file whole or not at all: the one writer of the windows' exports, printing into
// a file and torvanel-cut. Plain C++ on the POSIX file interface, no Qt.
//
// What is at the target decides how it is written:
// - nothing, a regular file or a symbolic link: the bytes go to a new temporary file
//   created exclusively beside the target, are flushed to the disk, and the temporary file
//   is renamed over the target. A link is replaced by the file, never followed; a replaced
//   regular file keeps its permissions; a new file gets those the umask gives. After any
//   failure the target is as it was and the temporary file is gone.
// - a device, a named pipe or a socket: opened and written directly, never replaced or
//   removed (/dev/null, a pipe a reader waits on).
// - a name of one of this process's open descriptors (/dev/stdout, /dev/fd/3, through
//   their links to /proc/self/fd): written to that descriptor, whatever it is open on.
// - a directory: an error.
// Every failure names the file and the system's reason in the program's language.
//
// Temporary files are named ".NAME.torvanel-PID-XXXXXX" beside their target. They are
// removed on every way out the program sees (an error, a signal that ends it, given
// removeTemporariesOnSignals()), and a later write to the same target removes those a
// process that no longer runs left behind.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvanel::files {

// What is at a path, not following a symbolic link at its end.
enum class TargetKind { Absent, Regular, SymbolicLink, Directory, Device, Pipe, Socket };
TargetKind targetKind(const std::string& path);

// Why a file was not written.
struct WriteError {
    std::string path;   // the target as given
    int error = 0;      // the system's error number
    std::string reason; // that error in the program's language: "на диске нет места"

    // "Не удалось сохранить «PATH»: REASON"
    std::string message() const;
};

// The system's error number in the program's language.
std::string reasonText(int error);

struct WriteOptions {
    // A named pipe is opened without waiting for a reader (none: an error at once) and is
    // given at most this long to take the bytes, ms. Negative: wait as long as it takes.
    int pipeTimeoutMs = -1;
};

// Writes bytes to path by the rule above.
std::optional<WriteError> writeFile(const std::string& path, std::string_view bytes,
                                    const WriteOptions& options = {});

// Several files written as one: each is staged whole in its temporary file; only when all
// are staged, and no rename is foreseen to fail (a name longer than its folder takes,
// another user's file in a sticky folder), are they put in place: the devices, pipes and
// descriptors written, then every file renamed over its target. A failure up to the last
// direct write leaves every file target as it was. A rename that fails all the same
// brings back every file renamed before it (the earlier file was kept aside, the two
// names swapped; a file that was new is removed); only the devices and pipes keep their
// bytes, and a file system that cannot swap two names replaces such a target for good.
// Files not committed are discarded when the set ends.
class FileSet {
  public:
    FileSet() = default;
    FileSet(const FileSet&) = delete;
    FileSet& operator=(const FileSet&) = delete;
    ~FileSet();

    void add(std::string path, std::string bytes);
    // Bytes for a descriptor already open (standard output), written with the devices and
    // pipes: after every file is staged, before any is renamed. `name` stands for the path
    // in an error.
    void addDescriptor(int fd, std::string name, std::string bytes);
    // Stages every file, then puts them in place in the order added.
    std::optional<WriteError> commit(const WriteOptions& options = {});
    // Drops every staged temporary file.
    void discard();

  private:
    enum class Placed {
        No,
        Exchanged, // renamed over an earlier file now kept under the temporary name
        Created,   // renamed to a name that held nothing
        Replaced,  // renamed over an earlier file that is gone
    };
    struct Entry {
        std::string path, bytes;
        std::string temp; // the staged temporary file; empty when written directly
        bool direct = false;
        unsigned mode = 0;
        int fd = -1; // an open descriptor to write to; -1: the path
        Placed placed = Placed::No;
    };
    std::optional<WriteError> place(Entry& e);
    void rollBack();
    std::vector<Entry> m_entries;
};

// Removes this process's temporary files, then ends it as the signal would, on SIGINT,
// SIGTERM, SIGHUP and SIGQUIT; SIGPIPE is ignored, so a closed pipe is a write error
// (EPIPE) that the caller reports. For command-line tools; a window has its own handling
// of SIGTERM and calls removeTemporaries() on its way out.
void removeTemporariesOnSignals();
// Removes this process's temporary files now (safe in a signal handler).
void removeTemporaries();

} // namespace torvanel::files
