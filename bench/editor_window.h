#pragma once
// The window the editor benchmarks put their controls in, and the code editor control they measure.

#include "editor/CHHEditCtrl.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"

#include <cstdlib>

namespace pm::bench {

// Runs body(parent), parent a shown top-level framework window of 640x480, with the rich-edit
// classes registered; offscreen unless the environment names a platform. What body answers.
template <class F> int runInEditorWindow(F&& body) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    AfxInitRichEdit();
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                    nullptr, nullptr);
    const int result = body(parent);
    parent.DestroyWindow();
    return result;
}

// Makes edit a code editor control of 600x400 with scroll bars in parent, coloured by formater.
inline void openEditor(CHHEditCtrl& edit, CWnd& parent, CHHFormater& formater) {
    edit.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOHSCROLL,
                CRect(0, 0, 600, 400), &parent, 100);
    edit.SetFormater(&formater);
    edit.InitControl(FALSE);
}

} // namespace pm::bench
