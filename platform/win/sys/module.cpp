// The running program, time and threads.

#include "platform/win/winbase.h"

#include "platform/win/sys/clock.h"

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::string programPath() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// Every program is one module; its handle is a fixed non-null value.
HMODULE theModule() {
    return reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x400000));
}

UINT copyFolder(const char* folder, LPSTR buffer, UINT size) {
    const auto length = static_cast<UINT>(std::strlen(folder));
    if (!buffer || size <= length) return length + 1;
    std::memcpy(buffer, folder, length + 1);
    return length;
}

} // namespace

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
    return copyFolder("/usr/share", buffer, size);
}

UINT GetSystemDirectory(LPSTR buffer, UINT size) {
    return copyFolder("/usr/lib", buffer, size);
}

HMODULE GetModuleHandle(LPCSTR) {
    return theModule();
}

DWORD GetModuleFileName(HMODULE, LPSTR fileName, DWORD size) {
    if (!fileName || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::string path = programPath();
    if (path.size() >= size) {
        std::memcpy(fileName, path.data(), size - 1);
        fileName[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(fileName, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}

ULONGLONG GetTickCount64() {
    return pm::sys::clockNow();
}

DWORD GetTickCount() {
    return static_cast<DWORD>(GetTickCount64());
}

namespace {

void fillSystemTime(LPSYSTEMTIME time, bool local) {
    if (!time) return;
    const std::int64_t now = pm::sys::wallClockNow();
    const std::time_t seconds = static_cast<std::time_t>(now / 1000);
    std::tm t{};
    if (local)
        localtime_r(&seconds, &t);
    else
        gmtime_r(&seconds, &t);
    *time = SYSTEMTIME{static_cast<WORD>(t.tm_year + 1900), static_cast<WORD>(t.tm_mon + 1),
                       static_cast<WORD>(t.tm_wday),        static_cast<WORD>(t.tm_mday),
                       static_cast<WORD>(t.tm_hour),        static_cast<WORD>(t.tm_min),
                       static_cast<WORD>(t.tm_sec),         static_cast<WORD>(now % 1000)};
}

} // namespace

void GetLocalTime(LPSYSTEMTIME time) {
    fillSystemTime(time, true);
}

void GetSystemTime(LPSYSTEMTIME time) {
    fillSystemTime(time, false);
}

void Sleep(DWORD milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

DWORD GetCurrentThreadId() {
    return static_cast<DWORD>(syscall(SYS_gettid));
}

DWORD GetCurrentProcessId() {
    return static_cast<DWORD>(getpid());
}
