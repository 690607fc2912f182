// The dump and the exports under faults: each file system call of the write fails in turn, with
// each error a disk gives, and the target then holds its old bytes or the new ones whole, and the
// failure is reported.

#include "tessmark/core/query_batch.h"
#include "tessmark/core/result_export.h"
#include "tessmark/core/sql_dump.h"

#include "tests/support/test_files.h"
#include "platform/win/tests/support/file_faults.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

class FileFaults : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        Exec(m_connection, "create table t (id int primary key, note text)");
        Exec(m_connection, "insert into t select seq, repeat('a note ', 40) from seq_1_to_400");
    }

    // Runs write with every call failing in turn over an older file, and checks what each run left.
    void failEachCall(const std::string& path, const std::function<bool()>& write) {
        ASSERT_TRUE(write());
        const std::string after = pm::test::readFile(path);
        const std::string folder = path.substr(0, path.find_last_of('/'));
        bool written = false;
        pm::test::failEachCall(
            [&] { pm::test::writeFile(path, "an older file"); }, [&] { written = write(); },
            [&](const pm::test::FileFault& fault) {
                SCOPED_TRACE(fault.name());
                const std::string now = pm::test::readFile(path);
                EXPECT_EQ(pm::test::badOutcome(fault, written, now, "an older file", after, folder), "");
            },
            {folder});
    }
};

TEST_F(FileFaults, ADumpLeavesTheOldFileOrTheWholeDump) {
    const std::string path = TestOutputPath("dump.sql");
    DumpOptions options;
    failEachCall(path, [&] {
        const DumpOutcome outcome = DumpTables(m_connection, path, m_database, {"t"}, options, nullptr);
        if (!outcome.ok) {
            EXPECT_EQ(outcome.failure.kind, DumpFailure::File);
        }
        return outcome.ok;
    });
}

TEST_F(FileFaults, AnExportLeavesTheOldFileOrTheWholeExport) {
    QueryBatch batch(m_connection);
    ASSERT_TRUE(batch.RunStatement("select * from t order by id")) << batch.Messages();
    const QueryResult& result = *batch.Results().at(0);
    for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::Xml, ExportFormat::Html}) {
        SCOPED_TRACE(static_cast<int>(format));
        const std::string path = TestOutputPath("export");
        failEachCall(path, [&] {
            const ExportOutcome outcome = ExportResult(result, format, path);
            if (!outcome.ok) {
                EXPECT_NE(outcome.errorCode, 0);
            }
            return outcome.ok;
        });
    }
}

// A target that is not a regular file is refused before anything is written, and the refusal says
// so in words.
TEST_F(FileFaults, ATargetThatIsNotARegularFileIsRefusedInWords) {
    QueryBatch batch(m_connection);
    ASSERT_TRUE(batch.RunStatement("select * from t order by id")) << batch.Messages();
    const ExportOutcome exported = ExportResult(*batch.Results().at(0), ExportFormat::Csv, "/dev/full");
    EXPECT_FALSE(exported.ok);
    EXPECT_EQ(exported.errorText, "Could not create file.\n/dev/full is a device, not a regular file");

    const std::string folder = TestOutputPath("a folder");
    std::filesystem::create_directories(folder);
    const DumpOutcome dumped = DumpTables(m_connection, folder, m_database, {"t"}, DumpOptions(), nullptr);
    EXPECT_FALSE(dumped.ok);
    EXPECT_EQ(dumped.failure.text,
              "Could not open the file specified.\n" + folder + " is a folder, not a regular file");
}

} // namespace
