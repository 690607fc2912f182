// The editor against a plain Qt text-edit window in the same run: from nothing to the first painted
// main window, and from File Open of a 5 MB JavaScript file to its first painted, coloured screen.
// Each figure is printed as a ratio against the plain window doing the same (aims: 1.5 for the
// start, 3 for the opening). The editor runs over a program folder of its own in a temporary folder.
// A start happens once in a process: the program runs itself five times and the median ratio counts.

#include "penmere/core/file_helpers.h"
#include "penmere/app/CEditMDIApp.h"
#include "penmere/app/CMainFrame.h"

#include "platform/win/windows.h"
#include "bench/bench_report.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using pm::bench::seconds;

// Dispatches what is queued, paints included, until nothing is left.
void drain() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// A script of about `bytes` bytes: functions, comments, strings and numbers.
std::string bigScript(size_t bytes) {
    std::string text;
    text.reserve(bytes + 200);
    for (int i = 0; text.size() < bytes; ++i) {
        text += "// function number " + std::to_string(i) + "\n";
        text += "function f" + std::to_string(i) + "(a, b) {\n";
        text += "    var s = \"text\" + a; /* note */\n    return s.length * " + std::to_string(i) + ";\n}\n";
    }
    return text;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The plain window: a main window holding a text edit, shown and rendered once.
struct PlainWindow {
    std::unique_ptr<QMainWindow> window;
    QPlainTextEdit* edit = nullptr;
    void show() {
        window = std::make_unique<QMainWindow>();
        edit = new QPlainTextEdit;
        window->setCentralWidget(edit);
        window->resize(1280, 1000);
        window->show();
        paint();
    }
    void paint() {
        QApplication::processEvents();
        QImage image(window->size(), QImage::Format_RGB32);
        window->render(&image);
    }
};

} // namespace

// One run in this process: prints the editor's start, the plain window's start, the editor's open
// and the plain window's open, in seconds.
int measureOnce(char** argv) {
    const std::string folder =
        (fs::temp_directory_path() / ("bench-penmere-" + std::to_string(::getpid()))).string();
    fs::create_directories(folder);
    fs::copy(PM_BENCH_DATA_DIR, folder, fs::copy_options::recursive);
    std::ofstream(folder + "/Settings.ini", std::ios::binary) << "[General]\r\nFirstTime=1\r\n";
    const std::string script = folder + "/big.js";
    std::ofstream(script, std::ios::binary) << bigScript(5 * 1024 * 1024);
    SetAppDirectory((folder + "/").c_str());

    // The platform brings Qt up (asking for the screen does); then the plain window starts first, so
    // that it pays for its first window, and the editor for its own.
    ::GetSystemMetrics(SM_CXSCREEN);
    PlainWindow plain;
    const double plainStart = seconds([&] { plain.show(); });
    auto app = std::make_unique<CEditMDIApp>();
    app->m_argc = 1;
    app->m_argv = argv;
    const double ourStart = seconds([&] {
        app->InitApplication();
        app->InitInstance();
        drain();
    });

    const double ourOpen = seconds([&] {
        app->OpenDocumentFile(script.c_str());
        drain();
    });
    const double plainOpen = seconds([&] {
        plain.edit->setPlainText(QString::fromUtf8(readAll(script).c_str()));
        plain.paint();
    });
    std::printf("%.6f %.6f %.6f %.6f\n", ourStart, plainStart, ourOpen, plainOpen);

    ::SendMessage(app->m_pMainWnd->m_hWnd, WM_CLOSE, 0, 0);
    drain();
    app.reset();
    fs::remove_all(folder);
    return 0;
}

namespace {

void report(const char* what, std::vector<double> ours, std::vector<double> theirs, double aim) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < ours.size(); ++i)
        ratios.push_back(ours[i] / theirs[i]);
    std::sort(ratios.begin(), ratios.end());
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    const std::size_t mid = ratios.size() / 2;
    char detail[80];
    std::snprintf(detail, sizeof detail, "median %.4f s against the plain window's %.4f s", ours[mid],
                  theirs[mid]);
    pm::bench::row(what, ratios[mid], aim, detail);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "once") == 0) return measureOnce(argv);
    std::vector<double> ourStarts, plainStarts, ourOpens, plainOpens;
    const std::string command = std::string("'") + argv[0] + "' once 2>/dev/null";
    for (int run = 0; run < 5; ++run) {
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return 1;
        double figures[4] = {};
        const bool read =
            std::fscanf(pipe, "%lf %lf %lf %lf", &figures[0], &figures[1], &figures[2], &figures[3]) == 4;
        ::pclose(pipe);
        if (!read) {
            std::printf("a run of the editor printed no figures\n");
            return 1;
        }
        ourStarts.push_back(figures[0]);
        plainStarts.push_back(figures[1]);
        ourOpens.push_back(figures[2]);
        plainOpens.push_back(figures[3]);
    }
    report("start to the first painted main window", ourStarts, plainStarts, 1.5);
    report("open 5 MB of JavaScript to a painted screen", ourOpens, plainOpens, 3);
    return 0;
}
