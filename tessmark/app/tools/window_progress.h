#pragma once
// A long operation's progress shown in a dialog's progress text and progress bar. The steps are
// counted here and shown every few milliseconds, when the dialog is kept alive (paints, the Stop
// button) by handling the waiting messages. A range that is an estimate may be too short: the bar
// then stays full rather than starting again, as a stepped bar does.

#include "tessmark/core/sql_dump.h"

#include "platform/win/windows.h"

class WindowProgress : public DumpProgress {
public:
    WindowProgress(HWND dialog, HWND text, HWND bar) : m_dialog(dialog), m_text(text), m_bar(bar) {}

    void SetText(const std::string& text) override;
    void SetRange(int low, int high, int step) override;
    void Step() override;
    bool Stopped() override { return m_stopped; }
    void Stop() { m_stopped = true; }

private:
    void showPosition();
    void handleWaitingMessages();

    HWND m_dialog;
    HWND m_text;
    HWND m_bar;
    bool m_stopped = false;
    DWORD m_lastHandled = 0;
    int m_position = 0;
    int m_high = 0;
    int m_step = 0;
};
