#pragma once
// The file system calls of the safe writer (file_contents.h), made through one seam so that a test
// can make any of them fail as a disk does (platform/win/tests/support/file_faults.h). Without a
// hook each call is the system's own. A call interrupted by a signal (EINTR) is made again, except
// close, which has then closed the file.

#include <functional>
#include <string>

#include <sys/types.h>

namespace pm::sys {

enum class FileCall {
    Open,        // open or make a file, or open a folder to flush it
    Read,        // read from a file
    Write,       // write to a file
    Truncate,    // set a file's length
    Flush,       // flush a file to disk
    Close,       // close a file
    Chmod,       // set a new file's permissions
    Chown,       // set a new file's owner
    Rename,      // rename a file over another
    Link,        // give a file a second name
    Unlink,      // remove a name
    MakeFolder,  // make a folder
    FolderFlush, // flush a folder (its names) to disk
};

// The call's name in words ("open", "folder flush").
const char* fileCallName(FileCall call);

// Asked before each call with the file or folder it acts on: the error number with which the call
// is to fail without acting, or 0 to let it act.
using FileCallHook = std::function<int(FileCall call, const std::string& path)>;

// Installs hook for the whole process (an empty one removes it); returns the one it replaces.
FileCallHook setFileCallHook(FileCallHook hook);

// The calls, as the system's, each naming the file it acts on for the hook.
namespace calls {
int open(const std::string& path, int flags, mode_t mode = 0);
ssize_t read(int fd, void* buffer, std::size_t size, off_t offset, const std::string& path);
ssize_t write(int fd, const void* bytes, std::size_t size, const std::string& path);
int truncate(int fd, off_t length, const std::string& path);
int flush(int fd, const std::string& path);
int close(int fd, const std::string& path);
int chmod(int fd, mode_t mode, const std::string& path);
int chown(int fd, uid_t owner, gid_t group, const std::string& path);
int rename(const std::string& from, const std::string& to);
// Renames unless `to` exists, in one step (EEXIST when it does).
int renameIfAbsent(const std::string& from, const std::string& to);
int unlink(const std::string& path);
int makeFolder(const std::string& path, mode_t mode);
// Flushes the names of the folder to disk.
int flushFolder(const std::string& folder);
} // namespace calls

} // namespace pm::sys
