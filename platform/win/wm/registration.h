#pragma once
// Registration points for the libraries above the window manager. The window manager never calls
// up into them: each registers what it adds from its own library at start-up (a static object
// whose file the build keeps linked, see pm_library's STARTUP). Private to platform/win.

#include "platform/win/handles.h"

namespace pm::wm {

// Adds a function that registers system window classes ("BUTTON", "MDICLIENT" ...). Each runs
// once, before the first look-up of a class that follows its registration.
void addSystemClassProvider(void (*provide)());
// Runs the providers not yet run (the class look-up calls this).
void runSystemClassProviders();

// Loads a class's menu by name for a top-level window made without one (the menus library sets
// it); without a loader such a window simply has no menu.
using ClassMenuLoader = HMENU (*)(HINSTANCE instance, const char* name);
void setClassMenuLoader(ClassMenuLoader load);
HMENU loadClassMenu(HINSTANCE instance, const char* name);

} // namespace pm::wm
