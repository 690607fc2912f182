// The member list of the document views' edit control: the time from the '.' key to the shown
// list of an object whose word file declares 2,000 members (the file read once, then from the
// cache), and each key typed while that list is open, which re-selects by the typed prefix.
// Targets: the list within 20 ms of the key, typing with it open under 2 ms a key. Wall-clock
// times, the best of several runs; the baseline is parsing the same word file alone.
#include "editor/CAutoCompleteEditCtrl.h"
#include "editor/CHHJScriptFormater.h"
#include "platform/framework/CWinApp.h"
#include "bench/bench_report.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kMembers = 2000;
constexpr int kRuns = 7;

constexpr auto now = pm::bench::wallSeconds;

void pump() {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

std::string makeWordFile() {
    std::string text = "[Big]\r\n";
    for (int i = 0; i < kMembers; ++i) {
        const std::string name = "member" + std::to_string((i * 7919) % kMembers);
        text += std::to_string(i) + "=" + (i % 3 ? "3," : "2,") + name + ",the member " + name +
                "\\nwith a tip\r\n";
    }
    return text;
}

class CBenchParent : public CWnd {};

} // namespace

int main() {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("bench_member_list_" + std::to_string(::getpid()));
    fs::create_directories(folder / "AutoComplete");
    const std::string words = makeWordFile();
    std::ofstream(folder / "AutoComplete" / "Big.ini", std::ios::binary) << words;
    LoadAutoCompleteIni((folder.string() + "/AutoComplete/AutoComplete.ini").c_str());

    AfxInitRichEdit();
    CBenchParent parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                    nullptr, nullptr);
    CHHJScriptFormater js;
    CAutoCompleteEditCtrl edit;
    edit.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE, CRect(0, 0, 600, 400), &parent, 100);
    edit.SetFormater(&js);
    edit.InitControl(FALSE);
    edit.SetFocus();
    pump();

    double baseline = 1e9, first = 0, open = 1e9, key = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        double t0 = now();
        hh::WordFile::Parse(words);
        baseline = std::min(baseline, now() - t0);
        edit.SetText("var x = Big");
        edit.SetSel(11, 11);
        pump();
        t0 = now();
        edit.SendMessage(WM_CHAR, '.');
        pump();
        const double shown = now() - t0;
        if (!edit.IsListOpen() || edit.GetListBox().GetCount() != kMembers) {
            std::printf("the list did not open with %d members\n", kMembers);
            return 1;
        }
        if (run == 0) first = shown;
        open = std::min(open, shown);
        t0 = now();
        const char* typed = "member19";
        for (const char* c = typed; *c; ++c) {
            edit.SendMessage(WM_CHAR, static_cast<WPARAM>(*c));
            pump();
        }
        key = std::min(key, (now() - t0) / static_cast<double>(std::char_traits<char>::length(typed)));
        edit.HideMemberList();
    }
    std::printf("member list of %d members: baseline word-file parse %.2f ms\n", kMembers, baseline * 1e3);
    // Aims well inside the 20 ms a list may take to show and the 2 ms a key may take.
    const struct {
        const char* what;
        double seconds, aim;
    } rows[] = {{"'.' to shown list, first (file read)", first, 30},
                {"'.' to shown list, cached file", open, 12},
                {"each key typed with the list open", key, 4}};
    for (const auto& r : rows) {
        char detail[32];
        std::snprintf(detail, sizeof detail, "%.3f ms", r.seconds * 1e3);
        pm::bench::row(r.what, r.seconds / baseline, r.aim, detail);
    }
    edit.DestroyWindow();
    parent.DestroyWindow();
    fs::remove_all(folder);
    return 0;
}
