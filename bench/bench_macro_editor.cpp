// The macro editor on a module of 100,000 lines (2,000 objects of 10 procedures) in Full Module
// View: making App's Timer procedure from the combos and showing another procedure, against
// setting the whole module text into the edit control once, measured in the same run in this
// thread's CPU time. The ratios say how much of the whole text a show costs.
//
// Then the same module opened as the macro editor opens it (its text split into the procedure
// list, the list given to the view and a procedure shown) and run by a script module, against
// loading the same text into the code editor: aims at most 1.5x for the opening, at most 6x for
// opening and running (a run compiles every line, which storing the text does not).
#include "bench/bench_report.h"
#include "bench/sample_app.h"
#include "platform/win/windlg.h"
#include "scripting/CAppObject.h"
#include "scripting/CHHModule.h"
#include "scripting/CHHScriptDlg.h"
#include "scripting/CHHVBScriptEngine.h"
#include "scripting/CHHVBScriptTextParser.h"
#include "scripting/EditMDITypeLib.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kObjects = 2000;
constexpr int kProcedures = 10;

// Ten procedures of five lines for each object, one blank line after each: 100,000 lines.
std::string moduleText() {
    std::string text;
    for (int o = 0; o < kObjects; ++o)
        for (int p = 0; p < kProcedures; ++p) {
            const std::string name = "Obj" + std::to_string(o) + "_Event" + std::to_string(p);
            text += "Sub " + name + "()\r\n\ta = 1\r\n\tb = a + 2\r\n\tc = b * 3\r\nEnd Sub\r\n\r\n";
        }
    return text;
}

using pm::bench::threadSecondsOf;

} // namespace

int main() {
    auto app = pm::bench::startSampleApp();
    CAppObject appObject;
    appObject.InitDispatchIIDs();
    CHHVBScriptEngine engine;
    engine.Create(nullptr, nullptr, nullptr, FALSE);
    CHHVBScriptTextParser parser;
    const std::string text = moduleText();
    CHHScriptProcedureList list;
    list.Parse(text.c_str(), &parser);

    double whole = 1e9, created = 1e9, shown = 1e9;
    for (int round = 0; round < 3; ++round) {
        CHHScriptDlg dialog;
        dialog.Create(app->MainFrame());
        CHHScriptViewBase* view = dialog.GetView();
        view->UseEngine(&engine);
        view->AddSectionObject(nullptr, nullptr);
        view->AddDispatchObject("App", appObject.GetIDispatch(FALSE), 0);
        view->LoadProcedureList(list);
        view->SetEditMode(HHMODE_MODULE);
        CHHScriptEditCtrl* ctrl = view->GetEditCtrl();
        const CString all = ctrl->GetText();
        whole = std::min(whole, threadSecondsOf([&] { ctrl->SetText(all); }));
        view->SetEditMode(HHMODE_EVENT);
        view->SetEditMode(HHMODE_MODULE);
        created = std::min(created, threadSecondsOf([&] { view->ShowProcedure("App", "Timer", FALSE); }));
        if (ctrl->GetTextLength() <= static_cast<long>(text.size()))
            std::printf("macro editor: [procedure missing]\n");
        // The blank App_Timer goes again when another procedure is shown.
        shown = std::min(shown, threadSecondsOf([&] { view->ShowProcedure("Obj1500", "Event5", TRUE); }));
        dialog.DestroyWindow();
    }
    char detail[96];
    std::snprintf(detail, sizeof detail, "%.1f ms against %.1f ms for the whole text set", created * 1000,
                  whole * 1000);
    pm::bench::row("100,000-line module: new procedure from the combos", created / whole, 0.3, detail);
    std::snprintf(detail, sizeof detail, "%.1f ms against %.1f ms for the whole text set", shown * 1000,
                  whole * 1000);
    pm::bench::row("100,000-line module: existing procedure shown", shown / whole, 0.2, detail);
    double opened = 1e9, ran = 1e9;
    bool ranWell = true;
    for (int round = 0; round < 3; ++round) {
        CHHScriptDlg dialog;
        dialog.Create(app->MainFrame());
        CHHScriptViewBase* view = dialog.GetView();
        opened = std::min(opened, threadSecondsOf([&] {
                              CHHScriptProcedureList parsed;
                              parsed.Parse(text.c_str(), &parser);
                              view->UseEngine(&engine);
                              view->AddSectionObject(nullptr, nullptr);
                              view->AddDispatchObject("App", appObject.GetIDispatch(FALSE), 0);
                              view->LoadProcedureList(parsed);
                              view->ShowProcedure(nullptr, nullptr, FALSE);
                          }));
        dialog.DestroyWindow();
        CHHModule module(RUNTIME_CLASS(CHHVBScriptEngine));
        module.Init(nullptr);
        module.GetProcedures() = list;
        ran = std::min(ran, threadSecondsOf([&] { ranWell = module.Run() && ranWell; }));
        module.Close();
    }
    std::snprintf(detail, sizeof detail, "%.1f ms against %.1f ms for the whole text set", opened * 1000,
                  whole * 1000);
    pm::bench::row("100,000-line module opened in the macro editor", opened / whole, 1.5, detail);
    std::snprintf(detail, sizeof detail, "%.1f ms opened and %.1f ms run, against %.1f ms%s", opened * 1000,
                  ran * 1000, whole * 1000, ranWell ? "" : " [run failed]");
    pm::bench::row("100,000-line module opened and run", (opened + ran) / whole, 6, detail);
    pm::setMessageBoxHook([](HWND, const std::string&, const std::string&, UINT) { return IDNO; });
    app->MainFrame()->SendMessage(WM_CLOSE);
    return 0;
}
