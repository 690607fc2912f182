// The script engine on a loop of string and arithmetic work, against the same loop in Python 3
// run in the same process run (as a child process, timed from inside Python).

#include "platform/script/plain_script_site.h"
#include "platform/script/script_hooks.h"
#include "platform/script/vbscript.h"
#include "bench/bench_report.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

const char* const kScript = "Dim i, n, s, t\n"
                            "n = 0\n"
                            "For i = 1 To 1000000\n"
                            "  s = \"item\" & i\n"
                            "  n = n + Len(s) + (i Mod 7) * 3\n"
                            "  t = Mid(s, 2, 3)\n"
                            "  If t = \"tem\" Then n = n + 1\n"
                            "Next\n"
                            "MsgBox n\n";

const char* const kPython = "import time\n"
                            "t0 = time.perf_counter()\n"
                            "n = 0\n"
                            "for i in range(1, 1000001):\n"
                            "    s = 'item' + str(i)\n"
                            "    n = n + len(s) + (i % 7) * 3\n"
                            "    t = s[1:4]\n"
                            "    if t == 'tem': n = n + 1\n"
                            "print(n, time.perf_counter() - t0)\n";

// A class method call and a Dictionary lookup per iteration.
const char* const kObjectScript = "Class Acc\n"
                                  "  Private m_total\n"
                                  "  Public Sub Add(n)\n"
                                  "    m_total = m_total + n\n"
                                  "  End Sub\n"
                                  "  Public Property Get Total\n"
                                  "    Total = m_total\n"
                                  "  End Property\n"
                                  "End Class\n"
                                  "Set d = CreateObject(\"Scripting.Dictionary\")\n"
                                  "For k = 0 To 9\n"
                                  "  d.Add \"k\" & k, k\n"
                                  "Next\n"
                                  "Set a = New Acc\n"
                                  "For i = 1 To 1000000\n"
                                  "  a.Add d(\"k\" & (i Mod 10))\n"
                                  "Next\n"
                                  "MsgBox a.Total\n";

const char* const kPythonObjects = "import time\n"
                                   "class Acc:\n"
                                   "    def __init__(self):\n"
                                   "        self.total = 0\n"
                                   "    def add(self, n):\n"
                                   "        self.total = self.total + n\n"
                                   "t0 = time.perf_counter()\n"
                                   "d = {}\n"
                                   "for k in range(10):\n"
                                   "    d['k' + str(k)] = k\n"
                                   "a = Acc()\n"
                                   "for i in range(1, 1000001):\n"
                                   "    a.add(d['k' + str(i % 10)])\n"
                                   "print(a.total, time.perf_counter() - t0)\n";

const char* const kPythonCompile =
    "import time\n"
    "src = ''.join('def p%d(x):\\n  global n\\n  n = n + x * 2\\n' % i for i in range(33333))\n"
    "t0 = time.perf_counter()\n"
    "compile(src, 'm', 'exec')\n"
    "print(33333, time.perf_counter() - t0)\n";

void reportErrors(const pm::PlainScriptSite& site) {
    if (site.errors()) std::printf("script error: %s\n", site.lastError().c_str());
}

// A VBScript engine on a plain site, ready to parse.
struct Engine {
    pm::ComPtr<IActiveScript> script;
    pm::ComPtr<IActiveScriptParse> parse;
    pm::ComPtr<pm::PlainScriptSite> site;
};

Engine newEngine() {
    Engine e;
    CoCreateInstance(CLSID_VBScript, nullptr, CLSCTX_ALL, IID_IActiveScript, e.script.putVoid());
    e.script->QueryInterface(IID_IActiveScriptParse, e.parse.putVoid());
    e.site.attach(new pm::PlainScriptSite);
    e.parse->InitNew();
    e.script->SetScriptSite(e.site.get());
    return e;
}

double runScript(const char* script, std::string& result) {
    pm::registerVBScriptEngine();
    pm::setScriptMessageBoxHook([&](HWND, const std::string& prompt, unsigned, const std::string&) {
        result = prompt;
        return 1;
    });
    Engine engine = newEngine();
    std::u16string text = pm::toUtf16(std::string(script));
    const double seconds = pm::bench::seconds([&] {
        engine.parse->ParseScriptText(text.c_str(), nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
        engine.script->SetScriptState(SCRIPTSTATE_CONNECTED);
    });
    engine.script->Close();
    reportErrors(*engine.site.get());
    pm::setScriptMessageBoxHook(nullptr);
    return seconds;
}

// Seconds to parse a module of 100,000 lines (33,333 procedures of three lines).
double parseLargeModule() {
    std::string text;
    for (int i = 0; i < 33333; ++i)
        text += "Sub P" + std::to_string(i) + "(x)\n  n = n + x * 2\nEnd Sub\n";
    Engine engine = newEngine();
    std::u16string wide = pm::toUtf16(text);
    const double seconds = pm::bench::seconds([&] {
        engine.parse->ParseScriptText(wide.c_str(), nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
    });
    engine.script->Close();
    reportErrors(*engine.site.get());
    return seconds;
}

// Seconds Python reports for the given program, or a negative value when python3 cannot be run.
double runPythonProgram(const char* program, std::string& result) {
    std::string command = "python3 -c \"" + std::string(program) + "\"";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buf[256] = {};
    bool read = std::fgets(buf, sizeof buf, pipe) != nullptr;
    pclose(pipe);
    if (!read) return -1;
    long long n = 0;
    double seconds = -1;
    if (std::sscanf(buf, "%lld %lf", &n, &seconds) != 2) return -1;
    result = std::to_string(n);
    return seconds;
}

// The median of three runs of a measurement that returns its seconds.
template <class F> double median3(F measure) {
    return pm::bench::median({measure(), measure(), measure()});
}

void report(const char* what, double ours, double python, double aim, bool same) {
    char detail[96];
    std::snprintf(detail, sizeof detail, "%.3f s against python3's %.3f s%s", ours, python,
                  same ? "" : "  (RESULTS DIFFER)");
    pm::bench::row(what, ours / python, aim, detail);
}

} // namespace

int main() {
    std::string scriptResult, pythonResult, compileResult;
    std::string objectResult, pythonObjectResult;
    double python = median3([&] { return runPythonProgram(kPython, pythonResult); });
    if (python <= 0) {
        std::printf("python3: not available; no ratio\n");
        return 0;
    }
    double script = median3([&] { return runScript(kScript, scriptResult); });
    double objects = median3([&] { return runScript(kObjectScript, objectResult); });
    double pythonObjects = median3([&] { return runPythonProgram(kPythonObjects, pythonObjectResult); });
    double parse = median3([&] { return parseLargeModule(); });
    double compile = median3([&] { return runPythonProgram(kPythonCompile, compileResult); });
    report("1,000,000 iterations of string and arithmetic work", script, python, 1.5,
           scriptResult == pythonResult);
    report("1,000,000 class method calls and Dictionary lookups", objects, pythonObjects, 1.5,
           objectResult == pythonObjectResult);
    report("parse of a 100,000-line module, of python3's compile", parse, compile, 0.5, true);
    return 0;
}
