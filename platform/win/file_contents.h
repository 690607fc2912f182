#pragma once
// The one way to read a user's file and the one way to replace one.
//
// Reading never waits: only a regular file is read (a folder, a named pipe, a device or a socket is
// refused before it is opened), it is opened without blocking, and it is read to its end whatever
// size the system reports (files under /proc report 0). Replacing is safe: the bytes go to a new
// file made beside the target, which is flushed to disk and renamed over it, and the folder is then
// flushed, so a reader sees the old or the new contents and a failed write leaves the old file
// whole. A symbolic link keeps pointing at the file it names, which is the one replaced; the
// replaced file keeps its permissions (and its owner where the process may keep it). A file with
// several hard links, or a writable file in a folder where no file may be made, is written in
// place instead, so that it stays the file it is: its old content is first copied to a backup in
// the user's cache folder and flushed, and the backup is removed once the new content is on disk.
// Where writing in place fails, the old content is written back; where even that fails, the
// result names the backup that holds it. Only a regular file is replaced. Paths may use '\'
// between folders. The file system calls go through a seam a test can make fail (file_calls.h).

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace pm::sys {

// The outcome of a file operation.
struct FileResult {
    int error = 0;           // errno of the failure; 0 when it worked
    bool notRegular = false; // refused: the path names a folder, a named pipe, a device or a socket
    bool openFailed = false; // the file could not be opened or made; else a read or write failed
    std::string path;        // the file as the caller named it
    std::string reason;      // what went wrong ("a named pipe, not a regular file", "Permission denied")
    std::string backup;      // a failed write in place: the backup holding the old content

    explicit operator bool() const { return error == 0; }
    // The failure in words, naming the file; empty when it worked.
    std::string message() const;
};

struct FileRead : FileResult {
    std::string bytes;
    bool cut = false; // the file holds more than the limit given; bytes holds the first `limit`
};

constexpr std::size_t kWholeFile = std::numeric_limits<std::size_t>::max();

// Reads the regular file at path, at most `limit` bytes of it.
FileRead readFileContents(const std::string& path, std::size_t limit = kWholeFile);

// Opens the regular file at path for reading without blocking; the descriptor (close-on-exec), or
// -1 with the failure in `result`.
int openFileForReading(const std::string& path, FileResult& result);

// Whether a user may choose path as a file to read or write: a refusal, as readFileContents gives
// it, when something other than a regular file stands at path (symbolic links followed) or when the
// path is on the system's own file systems (/proc, /sys: "a system file"); success when a regular
// file or nothing stands there.
FileResult checkChosenFile(const std::string& path);

// Replaces the contents of the file at path (or makes it) with bytes.
FileResult replaceFileContents(const std::string& path, std::string_view bytes);

// Renames the file `from` to `to` unless something stands at `to`, in one step (EEXIST when it
// does); the folder of `to` is then flushed.
FileResult renameIfAbsent(const std::string& from, const std::string& to);

// The folder where a write in place keeps the backup of a file's old content:
// $XDG_CACHE_HOME/pmwin/backups, or ~/.cache/pmwin/backups.
std::string backupFolder();

// A replacement written in pieces, for output too large to gather first (dumps, exports). Nothing
// is replaced until commit() succeeds; a replacement dropped before that removes its new file and
// leaves the old one whole.
class FileReplacement {
public:
    enum class Mode {
        Replace,     // make the file or replace it
        OnlyIfAbsent // make the file; EEXIST when one stands there by the time of commit()
    };

    explicit FileReplacement(const std::string& path, Mode mode = Mode::Replace);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Appends bytes to the new contents; false once any step failed (see result()).
    bool write(std::string_view bytes);
    // Starts writing what was written so far to disk without waiting for it, so that the flush of
    // commit() finds little left to write: for large outputs, called now and then as they grow.
    void startWriteBack();
    // Flushes the new file to disk and puts it in the target's place.
    FileResult commit();
    // The first failure so far (or success).
    const FileResult& result() const { return m_result; }
    // The file that commit() replaces: the path with its symbolic links followed.
    const std::string& target() const { return m_target; }
    // The file the new contents are gathered in, for a writer that opens it by name (a printer):
    // what it holds at commit() replaces the target. Empty once a step failed.
    const std::string& stagingPath() const { return m_staging; }

private:
    bool stage(const std::string& pattern);
    void fail(int error, bool atOpen);
    void discard();
    FileResult commitByRename();
    FileResult commitInPlace();

    std::string m_path;
    std::string m_target;
    std::string m_staging;
    int m_fd = -1;
    Mode m_mode;
    bool m_inPlace = false;
    FileResult m_result;
};

} // namespace pm::sys
