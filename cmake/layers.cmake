# The layers of the platform and where Qt may be included. Every build checks the includes against
# them (cmake/check_layers.cmake); a test checks that each library's calls go only down
# (cmake/check_link_layers.sh).

# Platform folders bottom up. A file of one folder includes headers of its own folder and of the
# folders listed before it, never of one listed after it. The headers directly in platform/win are
# the window system's public declarations: every folder may include them, and they include only
# each other and the COM shapes. Test code (any tests/ folder) is exempt: it tests a folder from
# above, linked with everything.
set(PM_LAYERS
  platform/win
  platform/win/sys
  platform/win/registry
  platform/win/gdi
  platform/win/res
  platform/win/wm
  platform/win/shell
  platform/win/menus
  platform/win/controls
  platform/win/dialogs
  platform/win/mdi
  platform/win/commctrl
  platform/com
  platform/richedit
  platform/script
  platform/framework
  platform/forms)

# The programs' folders bottom up, one list per program. A program's folder includes headers of
# the platform, of its own folder and of the folders listed before it in its program's list; never
# of a folder listed after it, nor of another program. Test code is exempt here too, and so are the
# benchmarks and fuzzers, which measure and feed the programs from outside.
set(PM_PROGRAMS penmere tessmark tintara)
set(PM_PROGRAM_LAYERS_penmere editor docking/controls docking/toolbars docking/menus docking/sizebars scripting
  penmere/core penmere/app)
set(PM_PROGRAM_LAYERS_tessmark tessmark/core tessmark/app)
set(PM_PROGRAM_LAYERS_tintara tintara/core tintara/app)

# What the window system's public headers may include besides each other.
set(PM_PUBLIC_HEADER_INCLUDES platform/com)

# Where Qt may be included: the files of a folder named backend/ (the widget and its events, input
# translation, the loop and timer waker, painting, fonts, text shaping and images, the screen, the
# clipboard, shell services, the common dialogs, the script engine's regular expressions, and the
# benchmarks that measure a Qt peer beside ours). Each layer keeps its own in a backend/ folder of
# its own folder, and ranks as that folder in the layers; pm_library compiles those alone with
# Qt's headers. Test code of platform/ may use Qt too (it drives input and reads window images
# through it); no other file may, and no header outside a backend folder declares Qt's classes.

