// The safe writer under faults: each file system call of a save fails in turn, with each error a
// disk gives, and the target then holds its old bytes or the new ones whole (or, where even putting
// the old bytes back failed, a backup named in the error holds them), and the error reaches the
// caller. Also writing in place (hard links, a folder that refuses new files) and "only if absent".

#include "tests/support/test_files.h"
#include "platform/win/file_contents.h"
#include "platform/win/tests/support/file_faults.h"
#include "platform/win/tests/support/scratch_disk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using pm::sys::FileCall;
using pm::sys::FileReplacement;
using pm::sys::FileResult;
using pm::test::FileFault;
using pm::test::FileFaults;

const std::string kOld = std::string(100000, 'o') + "END";
const std::string kNew = std::string(70000, 'n') + "new end";

class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "faults-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    const std::string& path() const { return m_path; }
    void clear() const {
        for (const auto& entry : fs::directory_iterator(m_path))
            fs::remove_all(entry.path());
    }
    std::set<std::string> names() const { return namesIn(m_path); }
    static std::set<std::string> namesIn(const std::string& folder) {
        std::set<std::string> out;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            out.insert(entry.path().filename().string());
        return out;
    }

private:
    std::string m_path;
};

// The bytes of the file, or "(none)" when there is no file.
std::string contentsOf(const std::string& path) {
    return fs::exists(path) ? pm::test::readFile(path) : std::string("(none)");
}

bool isBackup(const pm::test::FileCallRecord& call) {
    return call.path.rfind(pm::sys::backupFolder(), 0) == 0 && call.path.find(".old-") != std::string::npos;
}

// A fault the writer may absorb, the save still succeeding whole: a call interrupted (made again),
// an owner that cannot be kept (the new file then has the process's owner), a used backup that
// cannot be removed, and a folder that refuses the new file beside an existing one (written in
// place).
bool absorbed(const FileFault& fault) {
    if (fault.error == EINTR) return true;
    if (fault.call.call == FileCall::Chown) return true;
    if (fault.call.call == FileCall::Open && fault.error == EACCES && fault.index == 0) return true;
    return fault.call.call == FileCall::Unlink && isBackup(fault.call);
}

struct Case {
    const char* name;
    std::function<void(const Folder&)> make; // the old state of the folder
    std::vector<std::string> names;          // names that must all hold the outcome
    FileReplacement::Mode mode;
    bool folderRefusesNewFiles;
};

TEST(FileFaults, EveryFailedCallLeavesTheOldBytesOrTheNewOnesWholeAndIsReported) {
    const auto oldFile = [](const Folder& f) { pm::test::writeFile(f.file("a.txt"), kOld); };
    const Case cases[] = {
        {"a new file", [](const Folder&) {}, {"a.txt"}, FileReplacement::Mode::Replace, false},
        {"a new file made only if absent",
         [](const Folder&) {},
         {"a.txt"},
         FileReplacement::Mode::OnlyIfAbsent,
         false},
        {"a file replaced by rename", oldFile, {"a.txt"}, FileReplacement::Mode::Replace, false},
        {"a file with two hard links, written in place",
         [&](const Folder& f) {
             oldFile(f);
             fs::create_hard_link(f.file("a.txt"), f.file("b.txt"));
         },
         {"a.txt", "b.txt"},
         FileReplacement::Mode::Replace,
         false},
        {"a writable file in a folder that refuses new files, written in place",
         oldFile,
         {"a.txt"},
         FileReplacement::Mode::Replace,
         true},
    };
    Folder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string target = folder.file("a.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileResult result;
        std::string before;
        std::set<std::string> namesBefore;
        const auto reset = [&] {
            folder.clear();
            fs::remove_all(pm::sys::backupFolder());
            c.make(folder);
            before = contentsOf(target);
            namesBefore = folder.names();
        };
        const auto save = [&] {
            FileReplacement replacement(target, c.mode);
            replacement.write(std::string_view(kNew).substr(0, 50000));
            replacement.write(std::string_view(kNew).substr(50000));
            result = replacement.commit();
        };
        const auto refuseNewFiles = [&](FileFaults& faults) {
            if (!c.folderRefusesNewFiles) return;
            faults.refuse(
                [&](FileCall call, const std::string& path) {
                    return call == FileCall::Open && path.rfind(folder.file("."), 0) == 0;
                },
                EACCES);
        };
        const auto check = [&](const FileFault& fault) {
            SCOPED_TRACE(fault.name());
            const std::string now = contentsOf(target);
            for (const std::string& name : c.names)
                EXPECT_EQ(contentsOf(folder.file(name)) == now, true) << name << " parted from " << target;
            if (result) {
                EXPECT_TRUE(absorbed(fault)) << "the error did not reach the caller";
                EXPECT_TRUE(now == kNew) << "the saved file is not the new bytes whole";
            } else {
                EXPECT_EQ(result.error, fault.error);
                EXPECT_NE(result.message().find(target), std::string::npos) << result.message();
                // Flushing the folder (opening it, then flushing it) comes after the new name is in place.
                const bool flushOfName = fault.call.path == folder.path();
                EXPECT_TRUE(now == before || (flushOfName && now == kNew)) << "a mix of old and new bytes";
                EXPECT_TRUE(result.backup.empty()) << "one fault is mended without keeping a backup";
            }
            std::set<std::string> expected = namesBefore;
            if (result || now != "(none)") expected.insert("a.txt");
            EXPECT_EQ(folder.names(), expected) << "a temporary file was left behind";
            const bool backupKept =
                fault.call.call == FileCall::Unlink && isBackup(fault.call) && fault.error != EINTR;
            EXPECT_EQ(Folder::namesIn(pm::sys::backupFolder()).size(), backupKept ? 1u : 0u)
                << "the cache folder keeps a file";
        };
        const auto calls = pm::test::failEachCall(reset, save, check, {{}, refuseNewFiles});
        EXPECT_TRUE(result) << result.message();
        EXPECT_EQ(contentsOf(target), kNew);
        std::set<FileCall> kinds;
        for (const auto& call : calls)
            kinds.insert(call.call);
        const bool inPlace = c.names.size() > 1 || c.folderRefusesNewFiles;
        EXPECT_EQ(kinds.count(FileCall::FolderFlush), 1u) << "the folder (or the backup's) is flushed";
        EXPECT_EQ(kinds.count(FileCall::Rename), inPlace ? 0u : 1u);
        EXPECT_EQ(kinds.count(FileCall::Truncate), inPlace ? 1u : 0u);
    }
}

// Where writing in place fails and putting the old bytes back fails too, the error names the backup
// that holds them.
TEST(FileFaults, AFailedWriteInPlaceThatCannotBeUndoneNamesTheBackup) {
    Folder folder;
    const std::string target = folder.file("a.txt");
    pm::test::writeFile(target, kOld);
    fs::create_hard_link(target, folder.file("b.txt"));
    FileResult result;
    {
        FileFaults faults;
        faults.refuse(
            [&](FileCall call, const std::string& path) { return call == FileCall::Flush && path == target; },
            EIO);
        result = pm::sys::replaceFileContents(target, kNew);
    }
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error, EIO);
    ASSERT_FALSE(result.backup.empty());
    EXPECT_EQ(result.backup.rfind(pm::sys::backupFolder(), 0), 0u) << result.backup;
    EXPECT_EQ(pm::test::readFile(result.backup), kOld);
    EXPECT_NE(result.message().find("its old content is kept in " + result.backup), std::string::npos)
        << result.message();
    fs::remove(result.backup);
}

// Writing in place keeps the file: its other names see the new text, its permissions stay, and a
// full disk leaves the old text where it was.
TEST(FileFaults, AFileWithSeveralNamesStaysOneFile) {
    Folder folder;
    const std::string target = folder.file("a.txt");
    pm::test::writeFile(target, kOld);
    ::chmod(target.c_str(), 0640);
    fs::create_hard_link(target, folder.file("b.txt"));
    struct stat before {};
    ::stat(target.c_str(), &before);
    ASSERT_TRUE(pm::sys::replaceFileContents(target, "short"));
    struct stat after {};
    ::stat(target.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(pm::test::readFile(folder.file("b.txt")), "short");
    EXPECT_EQ(Folder::namesIn(pm::sys::backupFolder()).size(), 0u);

    pm::test::ScratchDisk disk(pm::test::ScratchDisk::Full);
    if (!disk.mounted()) GTEST_SKIP() << "a full disk needs a file system of the test's own";
    const std::string full = disk.file("a.txt");
    pm::test::writeFile(full, "old text");
    fs::create_hard_link(full, disk.file("b.txt"));
    disk.seal();
    const FileResult r = pm::sys::replaceFileContents(full, std::string(512 * 1024, 'n'));
    disk.unseal();
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, ENOSPC);
    EXPECT_EQ(pm::test::readFile(full), "old text");
    EXPECT_EQ(pm::test::readFile(disk.file("b.txt")), "old text");
}

// "Only if absent" is one step: a file that appears before the commit is kept, also where the file
// system cannot rename so and a second name is made instead.
TEST(FileFaults, OnlyIfAbsentNeverReplacesAFile) {
    for (const bool renameRefused : {false, true}) {
        SCOPED_TRACE(renameRefused ? "by a second name" : "by rename");
        Folder folder;
        const std::string target = folder.file("a.txt");
        FileFaults faults;
        if (renameRefused)
            faults.refuse([](FileCall call, const std::string&) { return call == FileCall::Rename; }, EINVAL);
        FileReplacement late(target, FileReplacement::Mode::OnlyIfAbsent);
        ASSERT_TRUE(late.write("late"));
        pm::test::writeFile(target, "first");
        const FileResult r = late.commit();
        EXPECT_FALSE(r);
        EXPECT_EQ(r.error, EEXIST);
        EXPECT_EQ(pm::test::readFile(target), "first");
        EXPECT_EQ(folder.names(), std::set<std::string>{"a.txt"});

        FileReplacement early(folder.file("b.txt"), FileReplacement::Mode::OnlyIfAbsent);
        ASSERT_TRUE(early.write("b"));
        EXPECT_TRUE(early.commit());
        EXPECT_EQ(pm::test::readFile(folder.file("b.txt")), "b");
        EXPECT_EQ(pm::sys::renameIfAbsent(folder.file("b.txt"), target).error, EEXIST);
        EXPECT_TRUE(pm::sys::renameIfAbsent(folder.file("b.txt"), folder.file("c.txt")));
        EXPECT_EQ(folder.names(), (std::set<std::string>{"a.txt", "c.txt"}));
    }
}

// A target that is not a regular file is refused before anything is written, in words.
TEST(FileFaults, ATargetThatIsNotARegularFileIsRefusedInWords) {
    Folder folder;
    ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
    fs::create_directory(folder.file("sub"));
    const struct {
        std::string path;
        const char* words;
    } cases[] = {{"/dev/full", "/dev/full is a device, not a regular file"},
                 {folder.file("pipe"), "is a named pipe, not a regular file"},
                 {folder.file("sub"), "is a folder, not a regular file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        FileReplacement replacement(c.path);
        EXPECT_FALSE(replacement.write("bytes"));
        const FileResult r = replacement.commit();
        EXPECT_TRUE(r.notRegular);
        EXPECT_NE(r.message().find(c.words), std::string::npos) << r.message();
    }
    EXPECT_EQ(folder.names(), (std::set<std::string>{"pipe", "sub"}));
}

} // namespace
