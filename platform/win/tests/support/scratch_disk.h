#pragma once
// A folder in which writing fails for every user, root included, for tests of what a failed write
// leaves behind. Where the process may mount file systems, the folder is a small tmpfs of its own:
// sealed, it is made read-only (ReadOnly) or filled to the last byte (Full). Elsewhere it is a
// plain folder: sealed read-only, it is made immutable (no name in it can be made, removed or
// renamed, by root either), or, where that is not allowed, left without write permission; sealed
// full, the size of any file the process writes is capped at one byte, so a write of more fails
// (EFBIG), root's too. Header only, for the tests of any folder.

#include "tests/support/test_files.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pm::test {

class ScratchDisk {
public:
    enum Kind { ReadOnly, Full };
    // How it may seal the folder: a file system of its own when the process may mount one, or the
    // means of a plain folder only.
    enum Means { MountWhereAllowed, PlainFolder };

    explicit ScratchDisk(Kind kind, Means means = MountWhereAllowed) : m_kind(kind) {
        if (m_folder.path().empty()) return;
        m_mounted = means == MountWhereAllowed && ::mount("tmpfs", path().c_str(), "tmpfs",
                                                          MS_NOSUID | MS_NODEV, "size=256k,mode=0755") == 0;
    }
    ~ScratchDisk() {
        unseal();
        if (m_mounted) ::umount2(path().c_str(), MNT_DETACH);
    }
    ScratchDisk(const ScratchDisk&) = delete;
    ScratchDisk& operator=(const ScratchDisk&) = delete;

    const std::string& path() const { return m_folder.path(); }
    std::string file(const std::string& name) const { return m_folder.file(name); }
    bool mounted() const { return m_mounted; }

    // From now on writing in the folder fails.
    void seal() {
        if (m_sealed) return;
        m_sealed = true;
        if (m_mounted && m_kind == ReadOnly) {
            ::mount(nullptr, path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr);
            return;
        }
        if (m_mounted) return fill();
        if (m_kind == ReadOnly && (m_immutable = setImmutableAll(true))) return;
        if (m_kind == ReadOnly && ::geteuid() != 0) {
            ::chmod(path().c_str(), 0555);
            return;
        }
        ::getrlimit(RLIMIT_FSIZE, &m_limit);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit one = m_limit;
        one.rlim_cur = 1;
        ::setrlimit(RLIMIT_FSIZE, &one);
        m_capped = true;
    }

    // Writing works again (a read-only disk becomes writable, a full one keeps its filler).
    void unseal() {
        if (!m_sealed) return;
        m_sealed = false;
        if (m_mounted && m_kind == ReadOnly) {
            ::mount(nullptr, path().c_str(), nullptr, MS_REMOUNT | MS_NOSUID | MS_NODEV, nullptr);
            return;
        }
        if (m_mounted) {
            std::error_code ignored;
            std::filesystem::remove(file(".filler"), ignored);
            return;
        }
        if (m_immutable) m_immutable = !setImmutableAll(false);
        ::chmod(path().c_str(), 0755);
        if (!m_capped) return;
        ::setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_oldHandler);
        m_capped = false;
    }

    // The names in the folder (a temporary file left behind shows here).
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path(), ec))
            if (entry.path().filename() != ".filler") out.push_back(entry.path().filename().string());
        return out;
    }

private:
    void fill() {
        std::ofstream filler(file(".filler"), std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }

    // Sets or clears the immutable attribute of the folder and the files in it, as a read-only file
    // system has them; false when the file system or the process's rights do not allow it.
    bool setImmutableAll(bool on) const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path(), ec))
            setImmutable(entry.path().string(), on);
        return setImmutable(path(), on);
    }
    static bool setImmutable(const std::string& name, bool on) {
        const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    const ScratchFolder m_folder;
    Kind m_kind;
    bool m_mounted = false;
    bool m_sealed = false;
    bool m_immutable = false;
    bool m_capped = false;
    rlimit m_limit{};
    void (*m_oldHandler)(int) = SIG_DFL;
};

} // namespace pm::test
