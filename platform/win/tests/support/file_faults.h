#pragma once
// Making the safe writer's file system calls fail as a disk does, for tests of what a failed save
// leaves behind. Every writer of a user's file goes through the writer (platform/win/file_contents.h),
// whose calls pass the seam of platform/win/file_calls.h; FileFaults installs a hook there.
//
//   pm::test::failEachCall(reset, save, check, {folder});
//
// runs `save` once to list the calls it makes on files under `folder`, then once for each of those
// calls and each error a disk gives (kDiskErrors), with that one call failing; `reset` puts the old
// file back before each run and `check` looks at what the run left, most simply with badOutcome().
// A FileFaults of its own, with refuse(), fails every call that matches (a folder that refuses new
// files, a second fault) or acts just before a call (a file that appears before the rename).
// Header only, for the tests of any folder.

#include "platform/win/file_calls.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace pm::test {

// The errors a real disk gives: full, failing, refusing, a rename across file systems, a signal.
inline constexpr int kDiskErrors[] = {ENOSPC, EIO, EACCES, EXDEV, EINTR};

struct FileCallRecord {
    pm::sys::FileCall call;
    std::string path;
};

// While it lives, the writer's calls on files under `within` (all calls when empty) are recorded;
// the call numbered `failAt` (from 0) fails once with `error`, and every call that a refusal matches
// fails with the refusal's error.
class FileFaults {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    using Match = std::function<bool(pm::sys::FileCall call, const std::string& path)>;

    explicit FileFaults(std::size_t failAt = kNone, int error = 0, std::string within = {})
        : m_failAt(failAt), m_error(error), m_within(std::move(within)) {
        m_previous = pm::sys::setFileCallHook(
            [this](pm::sys::FileCall call, const std::string& path) { return hook(call, path); });
    }
    ~FileFaults() { pm::sys::setFileCallHook(std::move(m_previous)); }
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

    // Fails, from now on, every call that match holds for with error (a folder that refuses new
    // files, a second fault while the writer mends a first). Refused calls are not recorded.
    void refuse(Match match, int error) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_refusals.push_back({std::move(match), error});
    }

    // The calls recorded; read once the save is over.
    const std::vector<FileCallRecord>& calls() const { return m_calls; }
    // Whether the call numbered failAt was made (and failed).
    bool fired() const { return m_fired; }
    // Whether a call failed so far, by failAt or a refusal.
    bool failedAny() const { return m_fired || m_refused; }

private:
    struct Refusal {
        Match match;
        int error;
    };

    int hook(pm::sys::FileCall call, const std::string& path) {
        std::lock_guard<std::mutex> lock(m_lock); // a writer may write on a thread of its own
        for (const Refusal& r : m_refusals)
            if (r.match(call, path)) {
                m_refused = true;
                return r.error;
            }
        if (path.rfind(m_within, 0) != 0) return 0;
        const std::size_t index = m_calls.size();
        m_calls.push_back({call, path});
        if (index != m_failAt) return 0;
        m_fired = true;
        return m_error;
    }

    std::size_t m_failAt;
    int m_error;
    std::string m_within;
    bool m_fired = false;
    bool m_refused = false;
    std::vector<FileCallRecord> m_calls;
    std::vector<Refusal> m_refusals;
    std::mutex m_lock;
    pm::sys::FileCallHook m_previous;
};

// One run of failEachCall: the call that failed and its error.
struct FileFault {
    std::size_t index;
    FileCallRecord call;
    int error;

    // "call 3 (write .a.txt.Xy12Zq): No space left on device"
    std::string name() const {
        const std::size_t slash = call.path.find_last_of('/');
        return "call " + std::to_string(index) + " (" + pm::sys::fileCallName(call.call) + " " +
               call.path.substr(slash == std::string::npos ? 0 : slash + 1) + "): " + std::strerror(error);
    }
};

// Where failEachCall fails calls: only those on files under `within` (all when empty), with
// `prepare`, when given, run on the faults before each save (to add refusals).
struct FaultScope {
    FaultScope(std::string within = {}, std::function<void(FileFaults&)> prepare = {})
        : within(std::move(within)), prepare(std::move(prepare)) {}
    std::string within;
    std::function<void(FileFaults&)> prepare;
};

// Fails each call that `save` makes, with each disk error, one run for each; `reset` runs before
// every run of `save`, `check` after it. Returns the calls of the run without a fault.
inline std::vector<FileCallRecord> failEachCall(const std::function<void()>& reset,
                                                const std::function<void()>& save,
                                                const std::function<void(const FileFault&)>& check,
                                                const FaultScope& scope = {}) {
    const auto& prepare = scope.prepare;
    std::vector<FileCallRecord> calls;
    reset();
    {
        FileFaults recording(FileFaults::kNone, 0, scope.within);
        if (prepare) prepare(recording);
        save();
        calls = recording.calls();
    }
    for (std::size_t i = 0; i < calls.size(); ++i)
        for (int error : kDiskErrors) {
            reset();
            {
                FileFaults faults(i, error, scope.within);
                if (prepare) prepare(faults);
                save();
            }
            check({i, calls[i], error});
        }
    return calls;
}

// What is wrong with what a save run under `fault` left, or "" when nothing: a save that succeeded
// leaves `after` in its file, one that failed leaves `before` (or `after` whole where only flushing
// the folder failed, after the new name was in place), and an interrupted call is made again
// rather than failing the save. `folder` is the file's folder.
inline std::string badOutcome(const FileFault& fault, bool saved, const std::string& now,
                              const std::string& before, const std::string& after,
                              const std::string& folder) {
    using pm::sys::FileCall;
    if (fault.error == EINTR && !saved) return "an interrupted call failed the save";
    if (saved) return now == after ? "" : "a save that succeeded did not leave the new bytes whole";
    const bool flushOfName = fault.call.path == folder &&
                             (fault.call.call == FileCall::Open || fault.call.call == FileCall::FolderFlush);
    if (now == before || (flushOfName && now == after)) return "";
    return now == after ? "the new bytes are in place but the save failed" : "a mix of old and new bytes";
}

} // namespace pm::test
