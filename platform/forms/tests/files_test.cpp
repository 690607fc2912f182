#include "tests/support/test_files.h"
#include "platform/forms/app.h"
#include "platform/forms/vb_files.h"

#include "tests/support/test_files.h"
#include "platform/win/tests/support/file_faults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return m_folder.file(name); }

    const pm::test::ScratchFolder m_folder;
};

TEST_F(FilesTest, WriteAndReadAreByteExact) {
    const std::string bytes("a\r\nb\0c\rd\n\xff", 10);
    ASSERT_TRUE(vb::WriteFileBytes(path("x.bin"), bytes));
    EXPECT_EQ(vb::ReadFileBytes(path("x.bin")), bytes);
    ASSERT_TRUE(vb::WriteFileBytes(path("x.bin"), "z"));
    EXPECT_EQ(vb::ReadFileBytes(path("x.bin")), "z");
    EXPECT_FALSE(vb::ReadFileBytes(path("missing")).has_value());
    EXPECT_FALSE(vb::WriteFileBytes(path("no/such/folder/x"), "z"));
}

TEST_F(FilesTest, BackslashesSeparateFolders) {
    fs::create_directories(path("sub"));
    ASSERT_TRUE(vb::WriteFileBytes(m_folder.path() + "\\sub\\y.txt", "y"));
    EXPECT_EQ(vb::ReadFileBytes(path("sub/y.txt")), "y");
}

TEST_F(FilesTest, FileCopyOverwrites) {
    vb::WriteFileBytes(path("a"), "new");
    vb::WriteFileBytes(path("b"), "old and longer");
    EXPECT_TRUE(vb::FileCopy(path("a"), path("b")));
    EXPECT_EQ(vb::ReadFileBytes(path("b")), "new");
    EXPECT_FALSE(vb::FileCopy(path("missing"), path("c")));
}

// Writing a file and copying one over a file keep the old bytes or the new whole, whichever file
// system call fails, and say when they failed.
TEST_F(FilesTest, EveryFailedCallLeavesTheOldBytesOrTheNew) {
    const std::string target = path("t.bin"), source = path("s.bin");
    const std::string before(2000, 'o'), after(70000, 'n');
    pm::test::writeFile(source, after);
    const struct {
        const char* name;
        std::function<bool()> write;
    } cases[] = {{"WriteFileBytes", [&] { return vb::WriteFileBytes(target, after); }},
                 {"FileCopy", [&] { return vb::FileCopy(source, target); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool written = false;
        pm::test::failEachCall([&] { pm::test::writeFile(target, before); }, [&] { written = c.write(); },
                               [&](const pm::test::FileFault& fault) {
                                   SCOPED_TRACE(fault.name());
                                   EXPECT_EQ(pm::test::badOutcome(fault, written, pm::test::readFile(target),
                                                                  before, after, m_folder.path()),
                                             "");
                               });
    }
}

TEST_F(FilesTest, ReadAtReportsShortFiles) {
    vb::WriteFileBytes(path("g"), "0123456789");
    std::string out;
    EXPECT_EQ(vb::ReadAt(path("g"), 2, 3, out), vb::ReadResult::Ok);
    EXPECT_EQ(out, "234");
    EXPECT_EQ(vb::ReadAt(path("g"), 8, 4, out), vb::ReadResult::Short);
    EXPECT_EQ(out, "89");
    EXPECT_EQ(vb::ReadAt(path("g"), 10, 1, out), vb::ReadResult::Short);
    EXPECT_EQ(out, "");
    EXPECT_EQ(vb::ReadAt(path("missing"), 0, 1, out), vb::ReadResult::Failed);
}

TEST(SplitLines, AcceptsEveryLineEnd) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(vb::SplitLines("a\r\nb\nc\rd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(vb::SplitLines("a\r\n"), (Lines{"a"}));
    EXPECT_EQ(vb::SplitLines("\r\n\r\n"), (Lines{"", ""}));
    EXPECT_EQ(vb::SplitLines(""), Lines{});
}

TEST_F(FilesTest, DirMatchesWithoutCaseAndSortsByName) {
    for (const char* name : {"sunset.BMP", "Autumn.bmp", "beach.bmp", "notes.txt", "x.bmpx"})
        vb::WriteFileBytes(path(name), "");
    fs::create_directories(path("folder.bmp"));
    using Names = std::vector<std::string>;
    EXPECT_EQ(vb::Dir(path("*.bmp")), (Names{"Autumn.bmp", "beach.bmp", "sunset.BMP"}));
    EXPECT_EQ(vb::Dir(m_folder.path() + "\\?EACH.*"), (Names{"beach.bmp"}));
    EXPECT_EQ(vb::Dir(path("*.gif")), Names{});
    EXPECT_EQ(vb::Dir(path("nowhere/*.bmp")), Names{});
}

TEST(App, PathIsTheProgramFolder) {
    EXPECT_EQ(vb::App().Path(), fs::canonical("/proc/self/exe").parent_path().string());
}

TEST(App, TitleIsTheProgramsNameUnlessSet) {
    EXPECT_EQ(vb::App().Title, fs::canonical("/proc/self/exe").filename().string());
}

TEST(App, CommandJoinsTheArguments) {
    const char* argv[] = {"prog", "-t", "a b"};
    vb::SetCommandLine(3, argv);
    EXPECT_EQ(vb::Command(), "-t \"a b\"");
    vb::SetCommandLine(1, argv);
    EXPECT_EQ(vb::Command(), "");
}

} // namespace
