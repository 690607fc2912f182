// The application object: its profile (registry and INI file, archives kept in it), command-line
// parsing, and documents that keep their files when saving fails.

#include "tests/support/test_files.h"
#include "platform/framework/CArchive.h"
#include "platform/framework/ProfileArchive.h"
#include "platform/framework/tests/support/framework_test.h"
#include "platform/win/file_contents.h"
#include "platform/win/tests/support/file_faults.h"
#include "platform/win/tests/support/scratch_disk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

class CProfileApp : public CWinApp {
public:
    CProfileApp() : CWinApp("Profile Test") {}
};

void checkProfile(CWinApp& app) {
    EXPECT_TRUE(app.WriteProfileInt("Settings", "Count", -12));
    EXPECT_EQ(static_cast<int>(app.GetProfileInt("Settings", "Count", 5)), -12);
    EXPECT_EQ(app.GetProfileInt("Settings", "Missing", 5), 5u);
    EXPECT_TRUE(app.WriteProfileString("Settings", "Name", "a value"));
    EXPECT_EQ(std::string(app.GetProfileString("Settings", "Name", "x")), "a value");
    EXPECT_EQ(std::string(app.GetProfileString("Settings", "Other", "fallback")), "fallback");
    BYTE bytes[] = {0, 1, 0x7F, 0x80, 0xFF};
    EXPECT_TRUE(app.WriteProfileBinary("Settings", "Blob", bytes, sizeof(bytes)));
    LPBYTE data = nullptr;
    UINT size = 0;
    ASSERT_TRUE(app.GetProfileBinary("Settings", "Blob", &data, &size));
    EXPECT_EQ(std::vector<BYTE>(data, data + size), std::vector<BYTE>(bytes, bytes + sizeof(bytes)));
    delete[] data;
    EXPECT_FALSE(app.GetProfileBinary("Settings", "NoBlob", &data, &size));
    EXPECT_EQ(data, nullptr);

    // An archive kept in the profile: loaded only once saved, with its length beside it.
    EXPECT_FALSE(LoadArchiveFromProfile(app, "State", "Bytes", "Size",
                                        [](CArchive&) { ADD_FAILURE() << "nothing was saved"; }));
    EXPECT_TRUE(SaveArchiveToProfile(app, "State", "Bytes", "Size", [](CArchive& ar) { ar << 7 << -1; }));
    EXPECT_EQ(static_cast<int>(app.GetProfileInt("State", "Size", 0)), 8);
    int first = 0, second = 0;
    EXPECT_TRUE(
        LoadArchiveFromProfile(app, "State", "Bytes", "Size", [&](CArchive& ar) { ar >> first >> second; }));
    EXPECT_EQ(first, 7);
    EXPECT_EQ(second, -1);
}

} // namespace

TEST(Application, ProfileInTheRegistry) {
    CProfileApp app;
    app.InitApplication();
    app.SetRegistryKey("Framework Tests");
    checkProfile(app);
    HKEY section = app.GetSectionKey("Settings");
    ASSERT_NE(section, nullptr);
    DWORD type = 0;
    EXPECT_EQ(::RegQueryValueEx(section, "Count", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    ::RegCloseKey(section);
}

TEST(Application, ProfileInAnIniFile) {
    const pm::test::ScratchFolder scratch;
    std::string folder = scratch.path();
    std::string ini = folder + "/profile.ini";
    CProfileApp app;
    app.InitApplication();
    app.m_pszProfileName = ini.c_str();
    checkProfile(app);
    EXPECT_NE(pm::test::readFile(ini).find("Name=a value"), std::string::npos);
}

TEST(Application, HelpRequestsSayNoneIsThereAndClosingHelpSaysNothing) {
    std::vector<std::string> boxes;
    pm::setMessageBoxHook([&](HWND, const std::string& text, const std::string&, UINT) {
        boxes.push_back(text);
        return IDOK;
    });
    CProfileApp app;
    app.WinHelp(0, HELP_QUIT);
    EXPECT_TRUE(boxes.empty());
    app.WinHelp(0x20000 + 57600, HELP_CONTEXT);
    app.OnHelpIndex();
    EXPECT_EQ(boxes, (std::vector<std::string>(2, "No help is available for this item.")));
    pm::setMessageBoxHook(nullptr);
}

TEST(Application, CommandLines) {
    struct Case {
        std::vector<const char*> args;
        int command;
        const char* file;
    };
    const Case cases[] = {
        {{"prog"}, CCommandLineInfo::FileNew, ""},
        {{"prog", "doc.txt"}, CCommandLineInfo::FileOpen, "doc.txt"},
        {{"prog", "-p", "doc.txt"}, CCommandLineInfo::FilePrint, "doc.txt"},
        {{"prog", "/nologo", "doc.txt"}, CCommandLineInfo::FileOpen, "doc.txt"},
        {{"prog", "-unregister"}, CCommandLineInfo::AppUnregister, ""},
        // Absolute paths are files, not flags.
        {{"prog", "/tmp/some folder/doc.txt"}, CCommandLineInfo::FileOpen, "/tmp/some folder/doc.txt"},
        {{"prog", "/tmp"}, CCommandLineInfo::FileOpen, "/tmp"},
    };
    for (const Case& c : cases) {
        CProfileApp app;
        std::vector<char*> argv;
        for (const char* a : c.args)
            argv.push_back(const_cast<char*>(a));
        app.m_argc = static_cast<int>(argv.size());
        app.m_argv = argv.data();
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(info.m_nShellCommand, c.command) << c.args.back();
        EXPECT_EQ(std::string(info.m_strFileName), c.file);
    }
}

namespace {

class CBytesDoc : public CDocument {
public:
    std::string m_bytes;
    bool m_failStore = false;
    void Serialize(CArchive& ar) override {
        if (!ar.IsStoring()) return;
        ar.Write(m_bytes.data(), static_cast<UINT>(m_bytes.size() / 2));
        if (m_failStore) AfxThrowFileException(CFileException::diskFull);
        ar.Write(m_bytes.data() + m_bytes.size() / 2, static_cast<UINT>(m_bytes.size() - m_bytes.size() / 2));
    }
};

} // namespace

TEST(Documents, AFailedSaveLeavesTheOldFileAsItWas) {
    std::vector<std::string> boxes;
    pm::setMessageBoxHook([&](HWND, const std::string& text, const std::string&, UINT) {
        boxes.push_back(text);
        return IDOK;
    });
    const pm::test::ScratchFolder scratch;
    std::string folder = scratch.path();
    std::string path = folder + "/keep.txt";
    pm::test::writeFile(path, "the old contents");

    CBytesDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.m_bytes = "new contents";
    doc.m_failStore = true;
    doc.SetModifiedFlag();
    EXPECT_FALSE(doc.DoSave(path.c_str()));
    EXPECT_EQ(pm::test::readFile(path), "the old contents");
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(doc.IsModified());

    doc.m_failStore = false;
    EXPECT_TRUE(doc.DoSave(path.c_str()));
    EXPECT_EQ(pm::test::readFile(path), "new contents");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(std::string(doc.GetTitle()), "keep.txt");

    // A folder that cannot be written and a full disk (both hold for root): the save fails, says
    // so, and leaves the saved file and nothing else.
    using Disk = pm::test::ScratchDisk;
    for (const Disk::Means means : {Disk::MountWhereAllowed, Disk::PlainFolder})
        for (Disk::Kind kind : {Disk::ReadOnly, Disk::Full}) {
            SCOPED_TRACE(std::string(kind == Disk::ReadOnly ? "read-only folder" : "full disk") +
                         (means == Disk::PlainFolder ? ", plain folder" : ""));
            Disk disk(kind, means);
            const std::string sealed = disk.file("keep.txt");
            pm::test::writeFile(sealed, "sealed contents");
            disk.seal();
            const std::size_t told = boxes.size();
            doc.SetModifiedFlag();
            EXPECT_FALSE(doc.DoSave(sealed.c_str()));
            disk.unseal();
            EXPECT_EQ(pm::test::readFile(sealed), "sealed contents");
            EXPECT_EQ(boxes.size(), told + 1);
            EXPECT_EQ(disk.names(), std::vector<std::string>{"keep.txt"});
            EXPECT_TRUE(doc.IsModified());
        }
    pm::setMessageBoxHook(nullptr);
}

// A document saved over its file, alone or with a second name (written in place), keeps the old
// text or the new one whole whichever file system call fails, and a failed save is told; where
// the old text could not even be put back, the box names the backup that holds it.
TEST(Documents, EveryFailedCallOfASaveLeavesTheOldTextOrTheNewAndIsTold) {
    std::vector<std::string> boxes;
    pm::setMessageBoxHook([&](HWND, const std::string& text, const std::string&, UINT) {
        boxes.push_back(text);
        return IDOK;
    });
    const pm::test::ScratchFolder scratch;
    const std::string folder = scratch.path();
    const std::string path = folder + "/doc.txt";
    const std::string oldText(5000, 'o'), newText(90000, 'n');
    CBytesDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.m_bytes = newText;
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "a file with a second name" : "a file");
        BOOL saved = FALSE;
        const auto reset = [&] {
            std::remove((folder + "/other.txt").c_str());
            pm::test::writeFile(path, oldText);
            if (linked) ::link(path.c_str(), (folder + "/other.txt").c_str());
            boxes.clear();
        };
        const auto save = [&] {
            doc.SetModifiedFlag();
            saved = doc.DoSave(path.c_str());
        };
        const auto check = [&](const pm::test::FileFault& fault) {
            SCOPED_TRACE(fault.name());
            EXPECT_EQ(pm::test::badOutcome(fault, saved, pm::test::readFile(path), oldText, newText, folder),
                      "");
            EXPECT_EQ(boxes.size(), saved ? 0u : 1u);
            EXPECT_NE(doc.IsModified(), saved);
            if (linked) {
                EXPECT_EQ(pm::test::readFile(folder + "/other.txt"), pm::test::readFile(path));
            }
        };
        pm::test::failEachCall(reset, save, check);
    }
    {
        pm::test::FileFaults faults;
        faults.refuse(
            [&](pm::sys::FileCall call, const std::string& file) {
                return call == pm::sys::FileCall::Flush && file == path;
            },
            EIO);
        doc.SetModifiedFlag();
        boxes.clear();
        EXPECT_FALSE(doc.DoSave(path.c_str()));
    }
    ASSERT_EQ(boxes.size(), 1u);
    const std::string kept = " its old content is kept in " + pm::sys::backupFolder() + "/doc.txt.old-";
    EXPECT_NE(boxes[0].find(kept), std::string::npos) << boxes[0];
    pm::setMessageBoxHook(nullptr);
}

namespace {

class CMainApp : public CWinApp {
public:
    explicit CMainApp(BOOL start) : CWinApp("Main Test"), m_start(start) {}
    BOOL m_start;
    bool m_ranExit = false;
    BOOL InitInstance() override {
        if (m_start) ::PostQuitMessage(7);
        return m_start;
    }
    int ExitInstance() override {
        m_ranExit = true;
        return CWinApp::ExitInstance();
    }
};

} // namespace

// A view shows one document: joining a second, or leaving one it is not in, is a fault of the caller.
TEST(DocumentsDeathTest, AViewJoinsOneDocumentAndLeavesOnlyItsOwn) {
    struct CPlainView : CView {
        void OnDraw(CDC*) override {}
    };
    CBytesDoc first, second;
    first.m_bAutoDelete = second.m_bAutoDelete = FALSE;
    CPlainView view;
    first.AddView(&view);
    EXPECT_DEATH(second.AddView(&view), "invariant broken: pView && !pView->m_pDocument");
    EXPECT_DEATH(second.RemoveView(&view), "invariant broken: pView && pView->m_pDocument == this");
    first.RemoveView(&view);
}

TEST(Application, WinMainRunsTheLoopOrExitsAtOnce) {
    char name[] = "/usr/bin/sample";
    char* argv[] = {name};
    {
        CMainApp app(TRUE);
        EXPECT_EQ(AfxWinMain(1, argv), 7) << "the exit code of WM_QUIT";
        EXPECT_TRUE(app.m_ranExit);
        EXPECT_EQ(std::string(app.m_pszExeName), "sample");
    }
    {
        CMainApp app(FALSE);
        EXPECT_EQ(AfxWinMain(1, argv), 0);
        EXPECT_TRUE(app.m_ranExit) << "a failed start still cleans up";
    }
}
