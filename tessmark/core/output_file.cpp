#include "tessmark/core/output_file.h"

#include <system_error>

namespace {
constexpr std::size_t kBufferSize = 1 << 18;
// The writing thread has the disk start on what it wrote every so many bytes, so that the flush at
// the end of a large output does not wait for all of it.
constexpr std::size_t kWriteBackEvery = 1 << 24;
} // namespace

OutputFile::~OutputFile() {
    Discard();
}

bool OutputFile::Create(const std::string& path) {
    Discard();
    m_error = 0;
    m_writeError = 0;
    m_file = std::make_unique<pm::sys::FileReplacement>(path);
    m_error = m_file->result().error;
    m_refusal = m_file->result().notRegular ? m_file->result().message() : std::string();
    if (Failed()) m_file.reset();
    m_buffer.reserve(kBufferSize);
    return !Failed();
}

bool OutputFile::Write(std::string_view bytes) {
    if (!m_file || Failed()) return false;
    m_buffer.append(bytes.data(), bytes.size());
    return m_buffer.size() < kBufferSize || handOver();
}

bool OutputFile::handOver() {
    if (!m_writer.joinable() && !startWriter()) {
        // No thread to be had: the buffer is written here.
        if (!m_file->write(m_buffer)) m_error = m_file->result().error;
        m_buffer.clear();
        return !Failed();
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_busy; });
    if (m_writeError != 0) m_error = m_writeError;
    if (Failed()) return false;
    m_handed.swap(m_buffer);
    m_buffer.clear();
    m_busy = true;
    lock.unlock();
    m_changed.notify_all();
    return true;
}

bool OutputFile::startWriter() {
    m_stop = false;
    try {
        m_writer = std::thread([this] { writeLoop(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void OutputFile::writeLoop() {
    std::size_t sinceWriteBack = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_busy || m_stop; });
        if (m_stop) return;
        lock.unlock();
        const bool written = m_file->write(m_handed);
        sinceWriteBack += m_handed.size();
        if (written && sinceWriteBack >= kWriteBackEvery) {
            m_file->startWriteBack();
            sinceWriteBack = 0;
        }
        lock.lock();
        if (!written) m_writeError = m_file->result().error;
        m_busy = false;
        m_changed.notify_all();
    }
}

bool OutputFile::drain() {
    if (!m_writer.joinable()) return !Failed();
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_busy; });
    if (m_writeError != 0 && !Failed()) m_error = m_writeError;
    return !Failed();
}

void OutputFile::stopWriter() {
    if (!m_writer.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_writer.join();
}

bool OutputFile::Commit() {
    if (!m_file) return !Failed();
    if (drain() && !m_buffer.empty() && !m_file->write(m_buffer)) m_error = m_file->result().error;
    stopWriter();
    if (!Failed()) m_error = m_file->commit().error;
    m_file.reset();
    m_buffer.clear();
    return !Failed();
}

void OutputFile::Discard() {
    drain();
    stopWriter();
    m_file.reset();
    m_buffer.clear();
}
