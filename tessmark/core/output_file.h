#pragma once
// A file written through a buffer: exports and dumps write many small pieces, and the file sees few
// large writes, made by a thread of the output's own while the caller goes on producing the next
// piece. The output replaces the file safely: it takes the file's place only when committed; an
// output dropped before that (a failed write, a server error, the user's stop) leaves an existing
// file whole and no new file behind. The first failure is kept; every later write is refused.

#include "platform/win/file_contents.h"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Starts the output that will replace the file (or make it). False (and Error() set) when it
    // cannot be made there.
    bool Create(const std::string& path);

    // Appends bytes; false once any write has failed.
    bool Write(std::string_view bytes);
    bool Write(char c) { return Write(std::string_view(&c, 1)); }

    // Writes what is buffered and puts the output in the file's place; false when anything failed
    // (the old file is then whole).
    bool Commit();

    // Drops the output: the file stays as it was.
    void Discard();

    bool Failed() const { return m_error != 0; }
    // The system error number of the first failure, 0 when none.
    int Error() const { return m_error; }
    // Why Create refused the path, in words, when something other than a regular file stands there
    // ("/dev/full is a device, not a regular file"); empty otherwise.
    const std::string& Refusal() const { return m_refusal; }

private:
    // Hands the full buffer to the writing thread once it has written the one before.
    bool handOver();
    // Waits until the writing thread has written all it was given; false after a failure.
    bool drain();
    bool startWriter();
    void stopWriter();
    void writeLoop();

    std::unique_ptr<pm::sys::FileReplacement> m_file;
    int m_error = 0;
    std::string m_refusal;
    std::string m_buffer; // being filled by the caller

    std::thread m_writer; // started at the first hand-over
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_handed; // being written by the writing thread
    bool m_busy = false;  // m_handed holds bytes not yet written
    bool m_stop = false;
    int m_writeError = 0; // set by the writing thread
};
