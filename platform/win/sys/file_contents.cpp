// Reading a user's file without waiting, and replacing one safely.

#include "platform/win/file_contents.h"

#include "platform/win/file_calls.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace pm::sys {
namespace {

std::string nativePath(const std::string& path) {
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return S_ISREG(mode) ? "" : "not a file";
}

FileResult failure(int error, const std::string& path, bool atOpen) {
    FileResult r;
    r.error = error;
    r.openFailed = atOpen;
    r.path = path;
    r.reason = error == EAGAIN ? "the file cannot be read without waiting" : std::strerror(error);
    return r;
}

FileResult refusal(const std::string& path, mode_t mode) {
    FileResult r = failure(S_ISDIR(mode) ? EISDIR : EINVAL, path, true);
    r.notRegular = true;
    r.reason = kindOf(mode) + ", not a regular file";
    return r;
}

// A file that nobody may write (no write permission at all, which holds for root too), or that this
// process may not write, is not replaced: renaming over it would get round its permissions.
bool writable(const std::string& path, const struct stat& st) {
    return (st.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

FileResult readOnly(const std::string& path) {
    FileResult r = failure(EACCES, path, true);
    r.reason = "the file is read-only";
    return r;
}

// The file a write to path lands in: symbolic links followed, also to a file that does not exist yet.
std::string followLinks(const std::string& path, int& error) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size());
        if (n < 0) {
            error = errno;
            return current;
        }
        std::string link(buffer.data(), static_cast<std::size_t>(n));
        const std::size_t slash = current.find_last_of('/');
        if (link[0] != '/' && slash != std::string::npos) link = current.substr(0, slash + 1) + link;
        current = link;
    }
    error = ELOOP;
    return current;
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const std::string& path, std::string_view bytes, int& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = calls::write(fd, bytes.data() + done, bytes.size() - done, path);
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::string FileResult::message() const {
    if (error == 0) return {};
    return notRegular ? path + " is " + reason : path + ": " + reason;
}

// Whether the file, or the folder it would be made in, is on one of the system's own file systems
// (/proc, /sys), whose files are made by the system and may wait for good when read.
bool onSystemFileSystem(const std::string& native) {
    struct statfs fs {};
    if (::statfs(native.c_str(), &fs) != 0) {
        const std::size_t slash = native.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "." : native.substr(0, slash ? slash : 1);
        if (::statfs(folder.c_str(), &fs) != 0) return false;
    }
    return fs.f_type == PROC_SUPER_MAGIC || fs.f_type == SYSFS_MAGIC;
}

FileResult checkChosenFile(const std::string& path) {
    const std::string native = nativePath(path);
    if (onSystemFileSystem(native)) {
        FileResult r = failure(EINVAL, path, true);
        r.notRegular = true;
        r.reason = "a system file, not a regular file";
        return r;
    }
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    return refusal(path, st.st_mode);
}

int openFileForReading(const std::string& path, FileResult& result) {
    result = FileResult();
    const std::string native = nativePath(path);
    // The type is checked before the open as well: opening a named pipe or a device may wait, or act.
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) {
        result = failure(errno, path, true);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        result = refusal(path, st.st_mode);
        return -1;
    }
    const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result = failure(errno, path, true);
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result = refusal(path, st.st_mode);
        ::close(fd);
        return -1;
    }
    return fd;
}

FileRead readFileContents(const std::string& path, std::size_t limit) {
    FileRead read;
    const int fd = openFileForReading(path, read);
    if (fd < 0) return read;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        read.bytes.reserve(static_cast<std::size_t>(st.st_size) < limit ? static_cast<std::size_t>(st.st_size)
                                                                        : limit);
    // Read to the end rather than to the reported size, one byte past the limit to see whether it cuts.
    char buffer[65536];
    for (;;) {
        const std::size_t room = limit - read.bytes.size();
        const std::size_t want = room < sizeof buffer ? room + 1 : sizeof buffer;
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            static_cast<FileResult&>(read) = failure(errno, path, false);
            read.bytes.clear();
            break;
        }
        if (n == 0) break;
        const std::size_t got = static_cast<std::size_t>(n);
        if (got > room) {
            read.bytes.append(buffer, room);
            read.cut = true;
            break;
        }
        read.bytes.append(buffer, got);
    }
    ::close(fd);
    return read;
}

namespace {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool makeFolders(const std::string& folder) {
    struct stat st {};
    if (folder.empty() || ::stat(folder.c_str(), &st) == 0) return true;
    const std::string parent = folderOf(folder);
    if (parent != folder && !makeFolders(parent)) return false;
    return calls::makeFolder(folder, 0700) == 0 || errno == EEXIST;
}

// Makes a new file that only its owner may read, named by `pattern` with its last six characters
// (XXXXXX) chosen to make it new; its descriptor, or -1 with errno set.
int makeUnique(std::string& pattern) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random(std::random_device{}() ^ static_cast<unsigned>(::getpid()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (std::size_t i = pattern.size() - 6; i < pattern.size(); ++i)
            pattern[i] = letters[random() % (sizeof letters - 1)];
        const int fd = calls::open(pattern, O_RDWR | O_CREAT | O_EXCL, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Opens the regular file at path without waiting (something else put there meanwhile, a named pipe
// say, is refused with EINVAL); the descriptor, or -1 with errno set.
int openRegular(const std::string& path, int flags) {
    const int fd = calls::open(path, flags | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
    ::close(fd);
    errno = EINVAL;
    return -1;
}

// Copies the whole file `from` into `to`, from where `to` stands, and ends `to` there; the error
// number, or 0.
int copyContents(int from, const std::string& fromPath, int to, const std::string& toPath) {
    std::vector<char> buffer(1 << 16);
    off_t done = 0;
    for (;;) {
        const ssize_t n = calls::read(from, buffer.data(), buffer.size(), done, fromPath);
        if (n < 0) return errno;
        if (n == 0) break;
        int error = 0;
        if (!writeAll(to, toPath, std::string_view(buffer.data(), static_cast<std::size_t>(n)), error))
            return error;
        done += n;
    }
    return calls::truncate(to, done, toPath) == 0 ? 0 : errno;
}

// Writes the contents of the file `from` over those of the file `target`, in place, and flushes
// them to disk; the error number, or 0.
int overwrite(const std::string& from, const std::string& target) {
    const int in = openRegular(from, O_RDONLY);
    if (in < 0) return errno;
    const int out = openRegular(target, O_WRONLY);
    int error = out < 0 ? errno : copyContents(in, from, out, target);
    if (!error && calls::flush(out, target) != 0) error = errno;
    if (out >= 0 && calls::close(out, target) != 0 && !error) error = errno;
    ::close(in); // only read: its close tells nothing
    return error;
}

// Copies the file `target` to a new backup, flushed to disk with its name; the error number, or 0.
int makeBackup(const std::string& target, std::string& backup) {
    const std::string folder = backupFolder();
    if (!makeFolders(folder)) return errno;
    backup = folder + "/" + nameOf(target) + ".old-XXXXXX";
    const int out = makeUnique(backup);
    if (out < 0) {
        const int error = errno;
        backup.clear();
        return error;
    }
    const int in = openRegular(target, O_RDONLY);
    int error = in < 0 ? errno : copyContents(in, target, out, backup);
    if (in >= 0) ::close(in);
    if (!error && calls::flush(out, backup) != 0) error = errno;
    if (calls::close(out, backup) != 0 && !error) error = errno;
    if (!error && calls::flushFolder(folder) != 0) error = errno;
    if (!error) return 0;
    ::unlink(backup.c_str());
    backup.clear();
    return error;
}

} // namespace

std::string backupFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache == '/') return std::string(cache) + "/pmwin/backups";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.cache/pmwin/backups";
}

FileResult replaceFileContents(const std::string& path, std::string_view bytes) {
    FileReplacement replacement(path);
    replacement.write(bytes);
    return replacement.commit();
}

FileResult renameIfAbsent(const std::string& from, const std::string& to) {
    const std::string target = nativePath(to);
    if (calls::renameIfAbsent(nativePath(from), target) != 0) return failure(errno, to, false);
    if (calls::flushFolder(folderOf(target)) != 0) return failure(errno, to, false);
    return {};
}

FileReplacement::FileReplacement(const std::string& path, Mode mode) : m_path(path), m_mode(mode) {
    int error = 0;
    m_target = followLinks(nativePath(path), error);
    if (error || m_target.empty() || m_target.back() == '/') {
        fail(error ? error : EISDIR, true);
        return;
    }
    struct stat old {};
    const bool exists = ::stat(m_target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        m_result = refusal(path, old.st_mode);
        return;
    }
    if (exists && mode == Mode::OnlyIfAbsent) {
        fail(EEXIST, true);
        return;
    }
    if (exists && !writable(m_target, old)) {
        m_result = readOnly(path);
        return;
    }
    // A file with other names stays one file: a new file renamed over one name would part it from
    // the others, which would keep the old text.
    m_inPlace = exists && old.st_nlink > 1;
    if (!m_inPlace && !stage(folderOf(m_target) + "/." + nameOf(m_target) + ".XXXXXX")) {
        // A folder where no file may be made, holding a file that may be written: written in place.
        if (!exists || (errno != EACCES && errno != EPERM)) {
            fail(errno, true);
            return;
        }
        m_inPlace = true;
    }
    if (m_inPlace) {
        if (!makeFolders(backupFolder()) || !stage(backupFolder() + "/" + nameOf(m_target) + ".new-XXXXXX"))
            fail(errno, true);
        return;
    }
    if (calls::chmod(m_fd, exists ? (old.st_mode & 07777) : newFileMode(), m_staging) != 0) {
        fail(errno, true);
        return;
    }
    // Another user's file stays theirs where the process may do so (as root); where it may not, the
    // new file has this process's owner, as any file it makes has.
    if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
        calls::chown(m_fd, old.st_uid, old.st_gid, m_staging);
}

FileReplacement::~FileReplacement() {
    discard();
}

bool FileReplacement::stage(const std::string& pattern) {
    m_staging = pattern;
    m_fd = makeUnique(m_staging);
    if (m_fd >= 0) return true;
    m_staging.clear();
    return false;
}

void FileReplacement::fail(int error, bool atOpen) {
    if (m_result) m_result = failure(error, m_path, atOpen);
    discard();
}

void FileReplacement::discard() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_staging.empty()) ::unlink(m_staging.c_str());
    m_staging.clear();
}

bool FileReplacement::write(std::string_view bytes) {
    if (!m_result) return false;
    int error = 0;
    if (!writeAll(m_fd, m_staging, bytes, error)) fail(error, false);
    return static_cast<bool>(m_result);
}

void FileReplacement::startWriteBack() {
    if (m_fd >= 0 && m_result) ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

FileResult FileReplacement::commit() {
    if (!m_result) return m_result;
    return m_inPlace ? commitInPlace() : commitByRename();
}

FileResult FileReplacement::commitByRename() {
    if (calls::flush(m_fd, m_staging) != 0) {
        fail(errno, false);
        return m_result;
    }
    const int fd = m_fd;
    m_fd = -1;
    if (calls::close(fd, m_staging) != 0) {
        fail(errno, false);
        return m_result;
    }
    const int renamed = m_mode == Mode::OnlyIfAbsent ? calls::renameIfAbsent(m_staging, m_target)
                                                     : calls::rename(m_staging, m_target);
    if (renamed != 0) {
        fail(errno, false);
        return m_result;
    }
    m_staging.clear();
    // Without this a power cut could lose the new name, and with it the file's old and new content.
    if (calls::flushFolder(folderOf(m_target)) != 0) {
        m_result = failure(errno, m_path, false);
        m_result.reason += "; the file holds the new content, but its folder was not flushed to disk";
    }
    return m_result;
}

FileResult FileReplacement::commitInPlace() {
    const int fd = m_fd;
    m_fd = -1;
    if (calls::close(fd, m_staging) != 0) {
        fail(errno, false);
        return m_result;
    }
    std::string backup;
    if (const int error = makeBackup(m_target, backup)) {
        fail(error, false);
        return m_result;
    }
    if (const int error = overwrite(m_staging, m_target)) {
        m_result = failure(error, m_path, false);
        if (overwrite(backup, m_target) == 0) {
            m_result.reason += "; the file keeps its old content";
            calls::unlink(backup);
        } else {
            m_result.backup = backup;
            m_result.reason += "; its old content is kept in " + backup;
        }
        discard();
        return m_result;
    }
    // The new content is on disk; a backup that cannot be removed only takes room in the cache.
    calls::unlink(backup);
    discard();
    return m_result;
}

} // namespace pm::sys
