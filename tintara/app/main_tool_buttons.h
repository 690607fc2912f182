#pragma once
// The main window's tool bar: its twelve buttons in order, each with the key its click raises, its
// picture among the tool pictures, its tip, whether it has a drop-down arrow and a gap after it.

namespace tintara {

struct MainToolButton {
    const char* key;
    int picture;
    const char* tip;
    bool dropDown;
    bool gap;
};

inline constexpr MainToolButton kMainToolButtons[] = {
    {"new", 0, "New HTML file", false, false},    {"open", 1, "Open HTML file...", false, false},
    {"save", 2, "Save HTML file", true, true},    {"copy", 3, "Copy current color", true, true},
    {"websafe", 6, "Websafe", true, false},       {"negative", 7, "Negative", true, false},
    {"filter", 10, "Brightness...", false, true}, {"dropper", 5, "Drop color from screen", false, true},
    {"mode", 8, "Palettes", true, true},          {"topmost", 4, "Always on top", false, true},
    {"system", 11, "Misc...", false, true},       {"home", 9, "Help & Hints", false, false},
};

} // namespace tintara
