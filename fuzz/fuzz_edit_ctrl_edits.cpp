// Drives the code editor control as a user does, with typed characters, Backspace and Delete, text
// pasted over a selection, the line commands, undo and redo, and checks after each step that the
// colours the text shows and the block-comment markers the control keeps are those a fresh
// colouring of the same text gives, worked out with no window by a formater of its own. The first byte
// chooses the language; the bytes up to the first NUL are the starting text; each later group of bytes is a
// step: its kind, two bytes of place (a share of the text), a length, then for typing and pasting that many
// characters.
#include "editor/CHHEditCtrl.h"
#include "editor/ShownColouring.h"
#include "fuzz/formaters_for_fuzz.h"
#include "platform/framework/afxwin.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kMaxSteps = 24;
constexpr std::size_t kMaxText = 2000;
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOHSCROLL |
                             ES_AUTOVSCROLL | ES_NOHIDESEL;

class CHostView : public CView {
public:
    void OnDraw(CDC*) override {}
};

// The view both controls sit in, in a frame, made once for the process and kept to its end.
CView& host() {
    static CFrameWnd* frame = nullptr;
    static CView* made = [] {
        frame = new CFrameWnd;
        if (!frame->Create(nullptr, "Editor", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 400))) std::abort();
        auto* view = new CHostView;
        if (!view->Create(AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 340),
                          frame, AFX_IDW_PANE_FIRST))
            std::abort();
        frame->ShowWindow(SW_SHOW);
        return view;
    }();
    return *made;
}

// Serves the queue as the application's loop does.
void pump() {
    MSG msg{};
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

// An edit control of the language the selector picks, with a formater of its own.
struct Editor {
    explicit Editor(std::uint8_t selector, UINT id) : formater(formaterFor(selector)) {
        if (!ctrl.Create(kEditStyle, CRect(0, 0, 600, 340), &host(), id)) std::abort();
        ctrl.SetFormater(formater.get());
        ctrl.InitControl(FALSE);
    }
    ~Editor() { ctrl.DestroyWindow(); }
    std::unique_ptr<CHHGenericFormater> formater;
    CHHEditCtrl ctrl;
};

// Text from input bytes: printable characters, line breaks and tabs as they are, other bytes as the
// characters that open and close comments and strings.
std::string textOf(const std::uint8_t* data, std::size_t size) {
    static const char kSpecial[] = "/*\"'{}#";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        const bool kept = (c >= ' ' && c < 0x7f) || c == '\r' || c == '\n' || c == '\t';
        text += kept ? c : kSpecial[data[i] % (sizeof kSpecial - 1)];
    }
    return text;
}

// Stops the run naming the step whose colouring differs from a fresh one (0: the text as set).
void expectFresh(CHHEditCtrl& kept, CHHFormater& fresh, int n) {
    if (hh::ShowsAFreshColouring(kept, &fresh)) return;
    CString text;
    kept.GetWindowText(text);
    std::fprintf(stderr, "step %d: the colouring kept differs from a fresh one of this text:\n%s\n", n,
                 static_cast<const char*>(text));
    std::abort();
}

// A place a user can put the caret: never between the two characters of a line break.
long caretPlace(const CString& text, long pos) {
    const bool inBreak = pos > 0 && pos < text.GetLength() && text[static_cast<int>(pos) - 1] == '\r' &&
                         text[static_cast<int>(pos)] == '\n';
    return inBreak ? pos + 1 : pos;
}

void step(CHHEditCtrl& ctrl, std::uint8_t kind, long at, long length, const std::string& text) {
    CString shown;
    ctrl.GetWindowText(shown);
    const long pos = caretPlace(shown, at);
    const long end = caretPlace(shown, std::min<long>(pos + length, shown.GetLength()));
    switch (kind % 8) {
    case 0: // typing
        ctrl.SetSel(pos, pos);
        for (char c : text)
            ctrl.SendMessage(WM_CHAR, c == '\n' ? '\r' : static_cast<unsigned char>(c), 1);
        break;
    case 1:
    case 2: // Backspace or Delete over a selection or a character
        ctrl.SetSel(pos, kind & 8 ? end : pos);
        ctrl.SendMessage(WM_KEYDOWN, kind % 8 == 1 ? VK_BACK : VK_DELETE, 1);
        break;
    case 3: // pasted over a selection
        ctrl.SetSel(pos, end);
        ctrl.ReplaceSel(text.c_str(), TRUE);
        break;
    case 4: // a line command over the selected lines
        ctrl.SetSel(pos, end);
        ctrl.SendMessage(WM_COMMAND, ID_HHEDIT_INDENT + kind / 8 % 4);
        break;
    case 5:
    case 6:
        ctrl.SendMessage(WM_COMMAND, ID_EDIT_UNDO);
        break;
    default:
        ctrl.SendMessage(WM_COMMAND, ID_EDIT_REDO);
        break;
    }
    pump();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t selector = data[0];
    std::size_t at = 1;
    while (at < size && data[at] != 0 && at <= kMaxText)
        ++at;
    const std::string start = textOf(data + 1, at - 1);
    ++at;

    Editor kept(selector, 100);
    const std::unique_ptr<CHHGenericFormater> fresh = formaterFor(selector);
    kept.ctrl.SetText(start);
    kept.ctrl.SetFocus();
    pump();
    expectFresh(kept.ctrl, *fresh, 0);
    for (int n = 0; n < kMaxSteps && at + 4 <= size; ++n) {
        const std::uint8_t kind = data[at];
        const std::size_t share = data[at + 1] | (data[at + 2] << 8);
        const long length = data[at + 3];
        at += 4;
        std::string text;
        if (kind % 8 == 0 || kind % 8 == 3) {
            const std::size_t taken = std::min<std::size_t>(static_cast<std::size_t>(length), size - at);
            text = textOf(data + at, taken);
            at += taken;
        }
        const long pos =
            static_cast<long>(static_cast<std::size_t>(kept.ctrl.GetTextLength()) * share / 0x10000);
        step(kept.ctrl, kind, pos, length, text);
        if (kept.ctrl.GetTextLength() > static_cast<long>(4 * kMaxText)) break;
        expectFresh(kept.ctrl, *fresh, n + 1);
    }
    return 0;
}
