// The safe writer's file system calls, each asking the test's hook first.

#include "platform/win/file_calls.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pm::sys {
namespace {

std::mutex g_hookLock;
FileCallHook g_hook;
std::atomic<bool> g_hooked{false}; // checked without the lock on every call

// The error the hook asks the call to fail with, or 0.
int injected(FileCall call, const std::string& path) {
    if (!g_hooked) return 0;
    FileCallHook hook;
    {
        std::lock_guard<std::mutex> lock(g_hookLock);
        hook = g_hook;
    }
    return hook ? hook(call, path) : 0;
}

// Makes the call (unless the hook fails it) again while a signal interrupts it.
template <typename Result, typename Call> Result retried(FileCall kind, const std::string& path, Call call) {
    for (;;) {
        const int error = injected(kind, path);
        Result result = error ? Result(-1) : call();
        if (error) errno = error;
        if (result >= 0 || errno != EINTR) return result;
    }
}

} // namespace

const char* fileCallName(FileCall call) {
    switch (call) {
    case FileCall::Open:
        return "open";
    case FileCall::Read:
        return "read";
    case FileCall::Write:
        return "write";
    case FileCall::Truncate:
        return "truncate";
    case FileCall::Flush:
        return "flush";
    case FileCall::Close:
        return "close";
    case FileCall::Chmod:
        return "chmod";
    case FileCall::Chown:
        return "chown";
    case FileCall::Rename:
        return "rename";
    case FileCall::Link:
        return "link";
    case FileCall::Unlink:
        return "unlink";
    case FileCall::MakeFolder:
        return "make folder";
    case FileCall::FolderFlush:
        return "folder flush";
    }
    return "?";
}

FileCallHook setFileCallHook(FileCallHook hook) {
    std::lock_guard<std::mutex> lock(g_hookLock);
    FileCallHook old = std::move(g_hook);
    g_hook = std::move(hook);
    g_hooked.store(static_cast<bool>(g_hook));
    return old;
}

namespace calls {

int open(const std::string& path, int flags, mode_t mode) {
    return retried<int>(FileCall::Open, path, [&] { return ::open(path.c_str(), flags | O_CLOEXEC, mode); });
}

ssize_t read(int fd, void* buffer, std::size_t size, off_t offset, const std::string& path) {
    return retried<ssize_t>(FileCall::Read, path, [&] { return ::pread(fd, buffer, size, offset); });
}

ssize_t write(int fd, const void* bytes, std::size_t size, const std::string& path) {
    return retried<ssize_t>(FileCall::Write, path, [&] { return ::write(fd, bytes, size); });
}

int truncate(int fd, off_t length, const std::string& path) {
    return retried<int>(FileCall::Truncate, path, [&] { return ::ftruncate(fd, length); });
}

int flush(int fd, const std::string& path) {
    return retried<int>(FileCall::Flush, path, [&] { return ::fsync(fd); });
}

int close(int fd, const std::string& path) {
    const int error = injected(FileCall::Close, path);
    const int result = ::close(fd); // the file is closed whatever the hook says
    if (error) errno = error;
    if (error == EINTR || (!error && result != 0 && errno == EINTR)) return 0;
    return error ? -1 : result;
}

int chmod(int fd, mode_t mode, const std::string& path) {
    return retried<int>(FileCall::Chmod, path, [&] { return ::fchmod(fd, mode); });
}

int chown(int fd, uid_t owner, gid_t group, const std::string& path) {
    return retried<int>(FileCall::Chown, path, [&] { return ::fchown(fd, owner, group); });
}

int rename(const std::string& from, const std::string& to) {
    return retried<int>(FileCall::Rename, to, [&] { return ::rename(from.c_str(), to.c_str()); });
}

int renameIfAbsent(const std::string& from, const std::string& to) {
    const int renamed = retried<int>(FileCall::Rename, to, [&] {
        return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    });
    if (renamed == 0 || (errno != EINVAL && errno != ENOSYS)) return renamed;
    // A file system that cannot rename so: a second name made only where none is, then the first
    // name removed.
    const int linked = retried<int>(FileCall::Link, to, [&] { return ::link(from.c_str(), to.c_str()); });
    if (linked != 0) return linked;
    return unlink(from);
}

int unlink(const std::string& path) {
    return retried<int>(FileCall::Unlink, path, [&] { return ::unlink(path.c_str()); });
}

int makeFolder(const std::string& path, mode_t mode) {
    return retried<int>(FileCall::MakeFolder, path, [&] { return ::mkdir(path.c_str(), mode); });
}

int flushFolder(const std::string& folder) {
    const int fd = open(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return -1;
    const int flushed = retried<int>(FileCall::FolderFlush, folder, [&] { return ::fsync(fd); });
    const int error = errno;
    ::close(fd);
    errno = error;
    return flushed;
}

} // namespace calls
} // namespace pm::sys
