#include "tessmark/core/query_result.h"

#include "platform/win/pm_assert.h"

QueryResult::QueryResult(ResultHandle handle, std::uint32_t elapsedMs)
    : m_elapsedMs(elapsedMs), m_result(std::move(handle)), m_fields(mysql_fetch_fields(m_result.get())),
      m_fieldCount(mysql_num_fields(m_result.get())) {
    MYSQL_RES* result = m_result.get();
    m_rows.reserve(mysql_num_rows(result));
    mysql_data_seek(result, 0);
    for (;;) {
        MYSQL_ROW_OFFSET offset = mysql_row_tell(result);
        if (mysql_fetch_row(result) == nullptr) break;
        m_rows.push_back(offset);
    }
    // The index holds every row the server sent.
    PM_ASSERT(m_rows.size() == mysql_num_rows(result));
}

ResultRow QueryResult::Row(std::uint64_t index) const {
    PM_ASSERT(index < m_rows.size());
    MYSQL_RES* result = m_result.get();
    mysql_row_seek(result, m_rows[index]);
    ResultRow row;
    row.values = mysql_fetch_row(result);
    row.lengths = mysql_fetch_lengths(result);
    return row;
}

// A top row the result holds (0 for an empty one).
void QueryResult::SetScrollPosition(int position) {
    PM_ASSERT(position >= 0 && (position == 0 || static_cast<std::uint64_t>(position) < RowCount()));
    m_scrollPosition = position;
}
