#include "tessmark/core/load_data.h"

#include "tessmark/core/sql_quote.h"

#include "platform/win/file_contents.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include <unistd.h>

namespace {

constexpr int kReportedWarnings = 10;

// An option edit's text as the statement takes it: at most 9 characters, read as the server reads a
// literal (a backslash and the character after it are one escape, kept as typed); a quote that no
// backslash escapes gets one, and a backslash left alone at the end (also by the cut) is doubled, so
// the literal always ends where the statement ends it.
std::string optionText(const std::string& typed) {
    const std::string cut = typed.substr(0, 9);
    std::string text;
    for (std::size_t i = 0; i < cut.size(); ++i) {
        if (cut[i] == '\\' && i + 1 < cut.size()) {
            text += cut.substr(i++, 2);
            continue;
        }
        if (cut[i] == '\'' || cut[i] == '\\') text += '\\';
        text += cut[i];
    }
    return text;
}

std::string clause(const char* keywords, const std::string& typed) {
    return std::string(keywords) + " '" + optionText(typed) + "' ";
}

// The escape the user chose, or none at all: unticked, the server's default backslash escape would
// still take backslashes out of the file's text. The FIELDS keyword comes with it when no other field
// option brought it.
std::string escapeClause(const LoadDataOptions& options) {
    if (options.escaped) return clause("ESCAPED BY", options.escapedBy);
    return std::string(options.terminated || options.enclosed ? "" : "FIELDS ") + "ESCAPED BY '' ";
}

std::string intoClause(const LoadDataOptions& options) {
    if (options.ignore) return "IGNORE INTO TABLE ";
    if (options.replace) return "REPLACE INTO TABLE ";
    return "INTO TABLE ";
}

std::string columnList(const LoadDataOptions& options) {
    std::string list = "( ";
    for (const std::string& column : options.columns)
        list += quoteIdent(column) + ",";
    list.pop_back();
    return list + " )";
}

// The file that LOAD DATA LOCAL sends, read for the client library by our own reader: a UTF-8
// byte-order mark at its start marks the encoding and is not data, so it is left out. Only a regular
// file is read (a named pipe would hold the connection for good).
struct LocalFile {
    int fd = -1;
    std::string start; // the first bytes, read ahead to look for the mark, sent before the rest
    int error = 0;
    std::string message;
};

const std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Reads up to size bytes (fewer only at the end of the file); -1 on a failure.
ssize_t readFully(int fd, char* buffer, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buffer + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

int localFileInit(void** handle, const char* path, void*) {
    auto* file = new LocalFile;
    *handle = file;
    pm::sys::FileResult result;
    file->fd = pm::sys::openFileForReading(path ? path : "", result);
    if (file->fd < 0) {
        file->error = result.error;
        file->message = result.message();
        return 1;
    }
    char start[3];
    const ssize_t n = readFully(file->fd, start, sizeof start);
    if (n < 0) {
        file->error = errno;
        file->message = std::strerror(errno);
        return 1;
    }
    file->start.assign(start, static_cast<std::size_t>(n));
    if (file->start == kByteOrderMark) file->start.clear();
    return 0;
}

int localFileRead(void* handle, char* buffer, unsigned int size) {
    auto* file = static_cast<LocalFile*>(handle);
    if (!file->start.empty()) {
        const std::size_t n = std::min<std::size_t>(size, file->start.size());
        std::memcpy(buffer, file->start.data(), n);
        file->start.erase(0, n);
        return static_cast<int>(n);
    }
    const ssize_t n = readFully(file->fd, buffer, size);
    if (n < 0) {
        file->error = errno;
        file->message = std::strerror(errno);
        return -1;
    }
    return static_cast<int>(n);
}

void localFileEnd(void* handle) {
    auto* file = static_cast<LocalFile*>(handle);
    if (file == nullptr) return;
    if (file->fd >= 0) ::close(file->fd);
    delete file;
}

int localFileError(void* handle, char* buffer, unsigned int size) {
    const auto* file = static_cast<const LocalFile*>(handle);
    if (size == 0) return file ? file->error : 0;
    const std::string message = file ? file->message : std::string();
    const std::size_t n = std::min<std::size_t>(size - 1, message.size());
    std::memcpy(buffer, message.data(), n);
    buffer[n] = '\0';
    return file ? file->error : 0;
}

} // namespace

std::string BuildLoadDataStatement(MYSQL* connection, const LoadDataOptions& options) {
    std::string statement =
        options.lowPriority ? "LOAD DATA LOW_PRIORITY LOCAL INFILE " : "LOAD DATA LOCAL INFILE ";
    statement += quoteValue(connection, options.path) + " ";
    statement += intoClause(options);
    statement += quoteQualified(options.database, options.table) + " CHARACTER SET utf8mb4 ";
    if (options.terminated) statement += clause("FIELDS TERMINATED BY", options.terminatedBy);
    if (options.enclosed)
        statement +=
            clause(options.optionally ? "OPTIONALLY ENCLOSED BY" : "ENCLOSED BY", options.enclosedBy);
    statement += escapeClause(options);
    if (options.lines) statement += clause("LINES TERMINATED BY", options.linesTerminatedBy);
    if (options.ignoreLines) statement += "IGNORE " + options.ignoreLineCount.substr(0, 9) + " LINES ";
    return statement + columnList(options);
}

bool RunLoadData(MYSQL* connection, const std::string& statement) {
    mysql_set_local_infile_handler(connection, localFileInit, localFileRead, localFileEnd, localFileError,
                                   nullptr);
    const bool loaded = mysql_real_query(connection, statement.data(), statement.size()) == 0;
    mysql_set_local_infile_default(connection);
    return loaded;
}

std::string LoadDataReport(MYSQL* connection) {
    const char* info = mysql_info(connection);
    std::string report = info ? info : "";
    const unsigned int warnings = mysql_warning_count(connection);
    if (warnings == 0) return report;
    const std::string show = "SHOW WARNINGS LIMIT " + std::to_string(kReportedWarnings);
    if (mysql_real_query(connection, show.data(), show.size()) != 0) return report;
    MYSQL_RES* result = mysql_store_result(connection);
    if (!result) return report;
    report += "\n";
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        if (mysql_num_fields(result) < 3) break;
        report += std::string("\n") + (row[0] ? row[0] : "") + " " + (row[1] ? row[1] : "") + ": " +
                  (row[2] ? row[2] : "");
    }
    mysql_free_result(result);
    if (warnings > kReportedWarnings) report += "\n...";
    return report;
}
