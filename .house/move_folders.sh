#!/usr/bin/env bash
# One-off: moves the tree's folders to their places and rewrites what names them. Run once, at the
# top of a clean work tree of main, then build, test and commit the result:
#   .house/move_folders.sh
# It moves whole folders and rewrites include paths by prefix, so files added since it was written
# move with their folders. It refuses to run on a tree it has already moved or with local changes.
#
# What moves:
#   platform/win/richedit        -> platform/richedit            (it builds above platform/com)
#   app/program, app/data, app/  -> penmere/app, penmere/app/data, penmere/core
#   querytool/app, querytool/    -> tessmark/app, tessmark/core
#   colourtool/                  -> tintara/                     (core/ and app/ already apart)
#   cmake/*.cpp, cmake/*.h       -> tests/support/               (C++ test support; cmake/ keeps the
#   cmake/tests/*.cpp, data      -> tests/support/tests/          build's scripts)
#   platform/framework/sample    -> platform/framework/tests/sample (a test fixture)
#   each file of PM_QT_BACKEND   -> a backend/ folder beside it; the list becomes a folder rule
# and the drop handlers' Qt types leave the headers outside backend folders.
# Should it stop half-way (a text it edits has changed since), `git reset --hard; git clean -fd`
# undoes it; it says which text it did not find.
set -euo pipefail
cd "$(git rev-parse --show-toplevel)"

if [ ! -d platform/win/richedit ] || [ ! -d app/program ] || [ -e penmere ] || [ -e tests/support ]; then
  echo "move_folders: this tree is not the one the script moves (already moved?)" >&2
  exit 1
fi
if ! git diff --quiet || ! git diff --cached --quiet; then
  echo "move_folders: the work tree has local changes; commit or stash them first" >&2
  exit 1
fi

exec python3 - "$@" <<'PY'
import os, re, subprocess, sys

def run(*args):
    subprocess.run(args, check=True)

def mv(src, dst):
    os.makedirs(os.path.dirname(dst) or ".", exist_ok=True)
    run("git", "mv", src, dst)

def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()

def write(path, text):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)

def edit(path, old, new, count=1, required=True):
    text = read(path)
    if old not in text:
        if required:
            sys.exit(f"move_folders: {path}: text not found:\n{old}")
        print(f"move_folders: warning: {path}: text not found, left as is:\n{old}")
        return
    write(path, text.replace(old, new) if count == 0 else text.replace(old, new, count))

def sub(path, pattern, repl, flags=0, required=True):
    text = read(path)
    new, n = re.subn(pattern, repl, text, flags=flags)
    if n == 0 and required:
        sys.exit(f"move_folders: {path}: pattern not found: {pattern}")
    write(path, new)

# ---------------------------------------------------------------------------------------------
# 1. The Qt backend files: each file named in PM_QT_BACKEND moves to a backend/ folder beside it.
layers = read("cmake/layers.cmake")
lines = layers.split("\n")
start = next(i for i, l in enumerate(lines) if l.startswith("set(PM_QT_BACKEND"))
end = start
while not lines[end].split("#")[0].rstrip().endswith(")"):
    end += 1
backend = []
for l in lines[start:end + 1]:
    l = l.split("#")[0].replace("set(PM_QT_BACKEND", "").replace(")", "").strip()
    backend += l.split()
# The headers that only backend files use and that name Qt's classes go with them.
backend += ["platform/win/wm/desktop_overlay.h", "platform/win/shell/drop.h",
            "platform/win/shell/drop_handlers.cpp"]
renames = []  # (old path, new path) of single files, applied before the folder prefixes
for f in backend:
    if not os.path.exists(f):
        continue
    d, name = os.path.split(f)
    new = f"{d}/backend/{name}"
    mv(f, new)
    renames.append((f, new))

# ---------------------------------------------------------------------------------------------
# 2. The folders.
mv("platform/win/richedit", "platform/richedit")
mv("app/program", "penmere/app")
mv("app/data", "penmere/app/data")
mv("app", "penmere/core")
mv("querytool/app", "tessmark/app")
mv("querytool", "tessmark/core")
mv("colourtool", "tintara")
mv("platform/framework/sample", "platform/framework/tests/sample")
for name in sorted(os.listdir("cmake")):
    if name.endswith((".cpp", ".h")):
        mv(f"cmake/{name}", f"tests/support/{name}")
for name in sorted(os.listdir("cmake/tests")):
    if name.endswith((".cpp", ".h")) or name == "data":
        mv(f"cmake/tests/{name}", f"tests/support/tests/{name}")
mv("cmake/CMakeLists.txt", "tests/support/CMakeLists.txt")

# Folder prefixes, most specific first. The bare "app/" is rewritten only where it is plainly a
# path of the tree (an include, or after the tree's root).
folders = [
    ("platform/win/richedit/", "platform/richedit/"),
    ("platform/framework/sample/", "platform/framework/tests/sample/"),
    ("querytool/app/", "tessmark/app/"),
    ("querytool/", "tessmark/core/"),
    ("colourtool/", "tintara/"),
    ("app/program/", "penmere/app/"),
    ("app/data/", "penmere/app/data/"),
    ("cmake/test_", "tests/support/test_"),
    ("cmake/tests/data/", "tests/support/tests/data/"),
]
root_prefix = r'(#\s*include\s*"|PROJECT_SOURCE_DIR\}/|\$ROOT/|\$\{ROOT\}/|PM_SOURCE_DIR\) \+ "/)'
unique = ("platform/", "querytool/", "colourtool/", "cmake/")  # names no other path contains

def rewrite(text):
    for old, new in renames:
        if old in text:
            text = re.sub(r'(?<![\w./-])' + re.escape(old) + r'(?![\w.-])', new, text)
    for old, new in folders:
        if old.rstrip("/") not in text:
            continue
        if old.startswith(unique):
            text = re.sub(r'(?<![\w.-])' + re.escape(old), new, text)
        else:
            text = re.sub(root_prefix + re.escape(old), lambda m: m.group(1) + new, text)
        # The folder itself, named without a slash after it (`${PROJECT_SOURCE_DIR}/app/data"`).
        if not old.startswith(unique):
            text = re.sub(root_prefix + re.escape(old.rstrip("/")) + r'(?![\w./-])',
                          lambda m: m.group(1) + new.rstrip("/"), text)
    text = re.sub(root_prefix + r'app/', lambda m: m.group(1) + "penmere/core/", text)
    return text

files = subprocess.run(["git", "ls-files", "-z"], check=True, capture_output=True).stdout.decode().split("\0")
kinds = (".cpp", ".h", ".cmake", ".sh", "CMakeLists.txt", ".md")
for f in files:
    if not f or not os.path.isfile(f) or f.startswith(".house/"):
        continue
    if not (f.endswith(kinds) or f in ("dev", ".ci/run", ".clang-format")):
        continue
    if f == "cmake/tests/check_layers_test.cmake":
        continue  # a planted tree of its own, rewritten below
    text = read(f)
    new = rewrite(text)
    if new != text:
        write(f, new)

# ---------------------------------------------------------------------------------------------
# 3. The build.
top = "CMakeLists.txt"
sub(top, r"platform/win platform/framework", "platform/win platform/richedit platform/framework")
sub(top, r"\bapp querytool colourtool\b", "penmere tessmark tintara")
edit(top, "add_subdirectory(cmake)\n", "# What every test program links, and its tests.\nadd_subdirectory(tests/support)\n")
sub(top, r'  elseif\(dir STREQUAL "platform/win/richedit"\)\n    set\(library platform_richedit\)\n', "")
edit(top, "# The platform's layers and its backend files (pm_library compiles those alone with Qt's headers).",
     "# The platform's layers and the backend folders (pm_library compiles those alone with Qt's headers).")
edit(top, "# The layers of the platform and the files that may include Qt (cmake/layers.cmake)",
     "# The layers of the platform and the folders that may include Qt (cmake/layers.cmake)")

sub("platform/win/CMakeLists.txt", r"\nadd_subdirectory\(richedit\)\n", "\n")
edit("platform/win/CMakeLists.txt",
     "Only\n# a folder's backend files (cmake/layers.cmake) are compiled with Qt's headers: any other file that\n# includes one,",
     "Only\n# the files of a folder's backend/ (cmake/layers.cmake) are compiled with Qt's headers: any other\n# file that includes one,",
     required=False)
sub("platform/richedit/CMakeLists.txt", r"\$\{PM_WIN_QT\}", "Qt6::Widgets Qt6::Gui Qt6::PrintSupport")
edit("platform/framework/CMakeLists.txt", "add_subdirectory(sample)", "add_subdirectory(tests/sample)")

write("penmere/CMakeLists.txt",
      "# Penmere: core/ is its window-free core (settings store, file compressor, files, paths and text\n"
      "# helpers), app/ its windows, the program itself and its program folder's files (app/data).\n"
      "add_subdirectory(core)\nadd_subdirectory(app)\n")
core = "penmere/core/CMakeLists.txt"
sub(core, r"\n*# The program's windows and the program itself\.\nadd_subdirectory\(program\)\n", "\n")
sub(core, r"^# Penmere\. Its window-free core.*?\n(?!#)", "# Penmere's window-free core: settings store, file compressor, files, paths and text helpers.\n",
    flags=re.S)
sub(core, r"pm_tests\(app ", "pm_tests(penmere_core ")
sub("penmere/app/CMakeLists.txt", r"\$\{CMAKE_CURRENT_SOURCE_DIR\}/\.\./data", "${CMAKE_CURRENT_SOURCE_DIR}/data")

write("tessmark/CMakeLists.txt",
      "# Tessmark: core/ is its window-free core over the MariaDB client library, app/ its windows and\n"
      "# the program itself.\nadd_subdirectory(core)\nadd_subdirectory(app)\n")
sub("tessmark/core/CMakeLists.txt", r"\nadd_subdirectory\(app\)\n", "\n")
for f in ("tessmark/core/CMakeLists.txt", "tessmark/app/CMakeLists.txt"):
    sub(f, r"pm_tests\(querytool ", "pm_tests(tessmark_core ", required=False)
    sub(f, r"\bquerytool_", "tessmark_", required=False)
for f in ("tintara/CMakeLists.txt",):
    sub(f, r"pm_tests\(colourtool ", "pm_tests(tintara ")
    sub(f, r"\bcolourtool_", "tintara_")

write("tests/support/CMakeLists.txt",
      "# What every test program links (the test environment and the test files), and its tests.\n"
      "pm_tests(test_support DEPS pm_test_files)\n")

proj = "cmake/Project.cmake"
edit(proj, "add_library(pm_test_files OBJECT ${CMAKE_CURRENT_LIST_DIR}/test_files.cpp)",
     "add_library(pm_test_files OBJECT ${PROJECT_SOURCE_DIR}/tests/support/test_files.cpp)")
edit(proj, """  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub ${A_SUBDIRS})
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
  endforeach()""", """  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/backend/*.cpp)
  foreach(sub ${A_SUBDIRS})
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/backend/*.cpp)
  endforeach()""")
edit(proj, "# window system) are compiled into the library's backend files alone, those named in PM_QT_BACKEND\n"
           "# (cmake/layers.cmake):",
     "# window system) are compiled into the library's backend files alone, those of its backend/ folders\n"
     "# (cmake/layers.cmake):", required=False)
edit(proj, """# pm_backend_sources(SOURCES_VAR BACKEND_VAR): takes the files named in PM_QT_BACKEND out of the
# list in SOURCES_VAR into BACKEND_VAR.""", """# pm_backend_sources(SOURCES_VAR BACKEND_VAR): takes the files of backend/ folders out of the list
# in SOURCES_VAR into BACKEND_VAR.""")
edit(proj, "    if(rel IN_LIST PM_QT_BACKEND)", "    if(rel MATCHES \"(^|/)backend/\")")

edit(proj, "(tests/support/test_environment.cpp). With FIXTURE, every test requires that CTest fixture\n# (FIXTURES_REQUIRED);",
     "(tests/support/test_environment.cpp). With FIXTURE, every test requires that\n# CTest fixture (FIXTURES_REQUIRED);",
     required=False)

# The layers: richedit's new place, each program's core below its windows, and Qt's folder rule.
lay = "cmake/layers.cmake"
sub(lay, r"\n  platform/win/richedit\n", "\n  platform/richedit\n")
sub(lay, r"(set\(PM_PROGRAM_LAYERS_penmere editor docking scripting) app\)", r"\1 penmere/core penmere/app)")
sub(lay, r"set\(PM_PROGRAM_LAYERS_tessmark querytool\)", "set(PM_PROGRAM_LAYERS_tessmark tessmark/core tessmark/app)")
sub(lay, r"set\(PM_PROGRAM_LAYERS_tintara colourtool\)", "set(PM_PROGRAM_LAYERS_tintara tintara/core tintara/app)")
text = read(lay)
lines = text.split("\n")
start = next(i for i, l in enumerate(lines) if l.startswith("set(PM_QT_BACKEND"))
end = start
while not lines[end].split("#")[0].rstrip().endswith(")"):
    end += 1
first = start
while first > 0 and lines[first - 1].startswith("#"):
    first -= 1
lines[first:end + 1] = """# Where Qt may be included: the files of a folder named backend/ (the widget and its events, input
# translation, the loop and timer waker, painting, fonts, text shaping and images, the screen, the
# clipboard, shell services, the common dialogs, the script engine's regular expressions, and the
# benchmarks that measure a Qt peer beside ours). Each layer keeps its own in a backend/ folder of
# its own folder, and ranks as that folder in the layers; pm_library compiles those alone with
# Qt's headers. Test code of platform/ may use Qt too (it drives input and reads window images
# through it); no other file may, and no header outside a backend folder declares Qt's classes.""".split("\n")
write(lay, "\n".join(lines))

chk = "cmake/check_layers.cmake"
edit(chk, "# test, Qt headers only in the named backend files (included directly or through quoted includes\n"
          "# of the tree), no backend file named that uses no Qt,",
     "# test, Qt headers only in backend/ folders (included directly or through quoted includes of the\n"
     "# tree), no file of a backend folder that uses no Qt, no declaration of Qt's classes in a header\n"
     "# outside them,", required=False)
edit(chk, "# outside them, and no include from a lower program folder\n# to a higher one or from one program to another.",
     "# outside them, and no include from a lower program folder to a higher one or from one program\n# to another.",
     required=False)
# A program's folders may be nested (penmere/core): the deepest listed folder holding the file.
sub(chk, r'  string\(REGEX REPLACE "/\.\*" "" top \$\{path\}\)\n  set\(program ""\)\n  set\(rank -1\)\n'
         r'  foreach\(candidate \$\{PM_PROGRAMS\}\)\n    list\(FIND PM_PROGRAM_LAYERS_\$\{candidate\} \$\{top\} rank\)\n'
         r'    if\(rank GREATER -1\)\n      set\(program \$\{candidate\}\)\n      break\(\)\n    endif\(\)\n  endforeach\(\)\n',
    """  set(program "")
  set(rank -1)
  set(longest 0)
  foreach(candidate ${PM_PROGRAMS})
    set(index 0)
    foreach(folder ${PM_PROGRAM_LAYERS_${candidate}})
      string(LENGTH "${folder}" length)
      if(path MATCHES "^${folder}/" AND length GREATER longest)
        set(program ${candidate})
        set(rank ${index})
        set(longest ${length})
      endif()
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()
""")
edit(chk, "# Whether `file` may see Qt: a backend file, or test code of the platform.",
     "# Whether `file` may see Qt: a file of a backend folder, or test code of the platform.")
edit(chk, "  if(file IN_LIST PM_QT_BACKEND OR (is_test AND file MATCHES \"^platform/\"))",
     "  if(file MATCHES \"(^|/)backend/\" OR (is_test AND file MATCHES \"^platform/\"))")
edit(chk, """foreach(backend ${PM_QT_BACKEND})
  if(EXISTS ${ROOT}/${backend} AND NOT backend IN_LIST qt_reach)
    pm_layers_violation("${backend}: listed as a backend file but uses no Qt")
  endif()
endforeach()""", """foreach(file ${sources})
  if(file MATCHES "(^|/)backend/" AND NOT file MATCHES "(^|/)(desktop_)?tests/" AND NOT file IN_LIST qt_reach)
    pm_layers_violation("${file}: in a backend folder but uses no Qt")
  endif()
endforeach()

# Headers outside the backend folders name none of Qt's classes, not even declared ahead.
foreach(file ${sources})
  if(NOT file MATCHES "\\\\.h$" OR file MATCHES "(^|/)backend/" OR file MATCHES "(^|/)(desktop_)?tests/")
    continue()
  endif()
  file(STRINGS ${ROOT}/${file} declared REGEX "^[ \\t]*class[ \\t]+Q[A-Za-z0-9_]*[ \\t]*;")
  foreach(line ${declared})
    string(REGEX MATCH "Q[A-Za-z0-9_]*" name "${line}")
    pm_layers_violation("${file}: declares Qt's ${name}: Qt belongs in the window system's backend files")
  endforeach()
endforeach()""")
# Benchmarks and fuzz targets may use the tests' fixtures (the framework's sample editor).
edit(chk, """      if(NOT is_test)
        pm_layers_violation("${file}: includes \\"${target}\\": test helpers belong to tests")""",
     """      if(NOT is_test AND NOT file MATCHES "^(bench|fuzz)/")
        pm_layers_violation("${file}: includes \\"${target}\\": test helpers belong to tests")""")

t = "cmake/tests/check_layers_test.cmake"
edit(t, "set(PM_QT_BACKEND platform/win/wm/widget.cpp platform/win/gdi/store.h platform/win/wm/stale.cpp)\n", "")
for old, new in (("platform/win/wm/widget.cpp", "platform/win/wm/backend/widget.cpp"),
                 ("platform/win/gdi/store.h", "platform/win/gdi/backend/store.h"),
                 ("platform/win/wm/stale.cpp", "platform/win/wm/backend/stale.cpp")):
    edit(t, old, new, count=0)
edit(t, "backend/stale.cpp: listed as a backend file but uses no Qt", "backend/stale.cpp: in a backend folder but uses no Qt")
edit(t, 'plant(fuzz/fuzz_query.cpp ', 'plant(bench/bench_view.cpp "#include \\"platform/win/tests/support/test_windows.h\\"")\n'
        'plant(fuzz/fuzz_query.cpp ')
edit(t, 'plant(editor/bad_qt.cpp "#include <QString>")\n',
     'plant(editor/bad_qt.cpp "#include <QString>")\n'
     '# A Qt class declared ahead in a header of ours (written whole: a semicolon would split the list).\n'
     'file(WRITE ${tree}/platform/win/gdi/bad_declared.h [[class QImage;\n]])\n')
edit(t, '  "editor/bad_qt.cpp: includes <QString>: Qt belongs in the window system\'s backend files"\n',
     '  "editor/bad_qt.cpp: includes <QString>: Qt belongs in the window system\'s backend files"\n'
     '  "platform/win/gdi/bad_declared.h: declares Qt\'s QImage: Qt belongs in the window system\'s backend files"\n')

sub("tintara/tests/support/temp_folder.cpp", r'"colourtool"', '"tintara"', required=False)
# A test that finds the core's fixtures from its own data folder.
sub("tessmark/app/tests/export_data_test.cpp", r'parent_path\(\)\.parent_path\(\) / "tests/data/exports"',
    'parent_path().parent_path() / "core/tests/data/exports"', required=False)

bench = "bench/CMakeLists.txt"
edit(bench, "file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench_*.cpp)",
     "# Those that measure a Qt peer beside ours are in backend/, the one folder here that sees Qt.\n"
     "file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench_*.cpp\n"
     "     ${CMAKE_CURRENT_SOURCE_DIR}/backend/bench_*.cpp)")

# ---------------------------------------------------------------------------------------------
# 4. No Qt type in a header outside the backend folders: the drop handlers' seam goes to backend/.
reg_h = "platform/win/wm/registration.h"
text = read(reg_h)
m = re.search(r"\n// What a top-level window's widget does with a drag.*?void addDropHandler\(DropHandler handler\);\n", text, re.S)
m2 = re.search(r"// The first handler that takes a drag over hwnd's window tree, or nullptr\.\n"
               r"const DropHandler\* dropHandlerFor\(HWND hwnd, const QDropEvent\* e\);\n", text)
if not m or not m2:
    sys.exit("move_folders: registration.h: the drop handlers are not where expected")
decls = m.group(0).lstrip("\n") + m2.group(0)
text = text.replace(m.group(0), "").replace(m2.group(0), "").replace("class QDropEvent;\n\n", "")
write(reg_h, text)
write("platform/win/wm/backend/drop_handlers.h", """#pragma once
// Drops on the window manager's widgets: the libraries above add handlers at start-up (see
// registration.h), the top-level widgets ask them.

#include "platform/win/handles.h"

#include <QDropEvent>

namespace pm::wm {

""" + decls + """
} // namespace pm::wm
""")
reg_cpp = "platform/win/wm/registration.cpp"
text = read(reg_cpp)
parts = [
    "std::vector<DropHandler>& dropHandlers() {\n    static std::vector<DropHandler> handlers;\n    return handlers;\n}\n\n",
    "void addDropHandler(DropHandler handler) {\n    dropHandlers().push_back(handler);\n}\n\n",
    "const DropHandler* dropHandlerFor(HWND hwnd, const QDropEvent* e) {\n    for (const DropHandler& h : dropHandlers())\n"
    "        if (h.accepts(hwnd, e)) return &h;\n    return nullptr;\n}\n\n",
]
for p in parts:
    if p not in text:
        sys.exit(f"move_folders: registration.cpp: not found:\n{p}")
    text = text.replace(p, "")
write(reg_cpp, text)
write("platform/win/wm/backend/drop_handlers.cpp", """#include "platform/win/wm/backend/drop_handlers.h"

#include <vector>

namespace pm::wm {
namespace {

// A function-local static: the libraries above add handlers from their static objects, whose order
// of construction relative to this file's is unknown.
""" + parts[0].rstrip("\n") + """

} // namespace

""" + parts[1] + parts[2].rstrip("\n") + """

} // namespace pm::wm
""")
ww = "platform/win/wm/backend/window_widget.cpp"
sub(ww, r'(#include "platform/win/wm/backend/window_widget.h"\n)', r'\1#include "platform/win/wm/backend/drop_handlers.h"\n')

td_h = "platform/win/shell/text_drop.h"
text = read(td_h)
m = re.search(r"\n// For the top-level widget of `hwnd`: whether the window under a drag of plain text.*?"
              r"bool deliverTextDrop\(HWND hwnd, const QDropEvent\* e\);\n", text, re.S)
if not m:
    sys.exit("move_folders: text_drop.h: the drop functions are not where expected")
text = text.replace(m.group(0), "").replace("class QDropEvent;\n\n", "")
write(td_h, text)
drop_h = "platform/win/shell/backend/drop.h"
edit(drop_h, "class QDropEvent;\n", "#include <QDropEvent>\n")
edit(drop_h, "\n} // namespace pm", m.group(0) + "\n} // namespace pm")
edit(drop_h, "// Private: turning Qt drops of local files on a window's widget into posted WM_DROPFILES.",
     "// Private: turning Qt drops of local files on a window's widget into posted WM_DROPFILES, and of\n"
     "// plain text into a text drop on the window under it.", required=False)
sub("platform/win/shell/backend/text_drop.cpp", r'(#include "platform/win/shell/text_drop.h"\n)',
    r'\1#include "platform/win/shell/backend/drop.h"\n')
sub("platform/win/shell/backend/drop_handlers.cpp", r'#include "platform/win/wm/registration.h"\n',
    '#include "platform/win/wm/backend/drop_handlers.h"\n')
edit("platform/win/gdi/store_refs.h", "// a QImage (image_store.h)", "// the store's pixels (backend/image_store.h)",
     required=False)
ov = "platform/win/wm/backend/desktop_overlay.h"
edit(ov, "class QImage;\n", "#include <QImage>\n")

# ---------------------------------------------------------------------------------------------
# 5. The README's layout and rules.
readme = "README.md"
text = read(readme)
layout = """## Layout

    platform/win         windows, messages, GDI, controls, menus, dialogs, registry (over Qt 6)
    platform/com         COM shapes: IUnknown, IDispatch, type information, VARIANT, the class registry
    platform/richedit    the rich edit control, over the COM shapes
    platform/script      our VBScript engine behind the Active Scripting interfaces
    platform/framework   the document/view framework: CObject, CString, collections, files, archives, frames
    platform/forms       the forms runtime the colour tool is written on
    editor/              the code editor control and its language formaters
    scripting/           the macro host, macro editor and automation objects
    docking/             docking bars, cool tool bars, the menu bar
    penmere/core         Penmere's window-free core: settings store, compressor, files, paths, text
    penmere/app          Penmere's windows and the program; its data/ holds the program folder's files
    tessmark/core        Tessmark's window-free core over the MariaDB client library
    tessmark/app         Tessmark's windows and the program
    tintara/core         Tintara's window-free core: colours, notations, palette files
    tintara/app          Tintara's forms and the program
    tests/support        what every test program links: the test environment and test files
    bench/, fuzz/        benchmarks and fuzz targets
    cmake/               the build's scripts: helpers, the layer rules and their checks

Each folder keeps its tests in `tests/` beside its code, and its test fixtures below them (the
framework's sample editor is `platform/framework/tests/sample`). A folder's Qt backend files are in
its `backend/` folder. The build puts each program with its data files in `build/bin/NAME/`; that
folder is the program folder.

"""
a = text.index("## Layout\n")
b = text.index("\n## ", a + 1) + 1
text = text[:a] + layout + text[b:]
for old, new in (
    ("`platform/com`,\n  `platform/win/richedit`,", "`platform/com`,\n  `platform/richedit`,"),
    ("Penmere's `editor`, `docking`, `scripting` and `app`,\n  bottom up; Tessmark (`querytool`) and Tintara (`colourtool`) stand apart.",
     "Penmere's `editor`, `docking`, `scripting`,\n  `penmere/core` and `penmere/app`, bottom up; Tessmark and Tintara stand apart, each its `core`\n  below its `app`."),
    ("- Qt is compiled into the window system's named backend files alone",
     "- Qt is compiled into the files of the `backend/` folders alone"),
    ("`cmake/layers.cmake` lists the layers and those\n  files;", "`cmake/layers.cmake` lists the layers and\n  says so;"),
):
    if old in text:
        text = text.replace(old, new)
    else:
        print(f"move_folders: warning: README.md: not found, left as is:\n{old}")
write(readme, text)

# The rewritten includes sort anew.
run("git", "add", "-A", ".")
changed = subprocess.run(["git", "diff", "--cached", "--name-only", "-z", "--diff-filter=AMR", "--", "*.cpp", "*.h"],
                         check=True, capture_output=True).stdout.decode().split("\0")
changed = [f for f in changed if f]
if changed:
    run("clang-format", "-i", *changed)
run("git", "add", "-A", ".")
print("move_folders: done; now ./dev format, ./dev build, ./dev test, and commit")
PY
