// The query tool's core against the server's own command-line tools, on a private server with a
// table of a million rows: storing and indexing a result, reaching the last row, CSV and XML export,
// dump, splitting the dump into statements, and restore. Each figure is printed as a ratio against a baseline
// measured in the same run, each timing the median (or, where noted, the fastest) of several runs.

#include "tessmark/core/query_batch.h"
#include "tessmark/core/result_export.h"
#include "tessmark/core/sql_dump.h"
#include "tessmark/core/statements.h"

#include "bench/bench_report.h"
#include "bench/private_server.h"

#include <mysql.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using pm::bench::seconds;

// The median of three runs of work that leaves things as it found them.
double median3(const std::function<void()>& work) {
    return pm::bench::medianSeconds(work, 3);
}

void report(const char* what, double ours, const char* baseline, double theirs, double aim) {
    char detail[120];
    std::snprintf(detail, sizeof detail, "%.3f s against %s %.3f s", ours, baseline, theirs);
    pm::bench::row(what, ours / theirs, aim, detail);
}

bool run(MYSQL* connection, const std::string& statement) {
    if (mysql_real_query(connection, statement.data(), statement.size()) == 0) {
        mysql_free_result(mysql_store_result(connection));
        return true;
    }
    std::fprintf(stderr, "%s: %s\n", statement.c_str(), mysql_error(connection));
    return false;
}

int shell(const std::string& command) {
    return std::system(command.c_str());
}

// The dump dialog's progress without a window: every step asks whether the user stopped.
struct CountingProgress : DumpProgress {
    void SetText(const std::string&) override {}
    void SetRange(int, int, int) override {}
    void Step() override { ++steps; }
    bool Stopped() override { return false; }
    long steps = 0;
};

} // namespace

int main() {
    const long rows = std::getenv("BENCH_ROWS") ? std::atol(std::getenv("BENCH_ROWS")) : 1000000;
    PrivateServer server;
    if (!server.start("querytool",
                      std::getenv("BENCH_SERVER_OPTIONS") ? std::getenv("BENCH_SERVER_OPTIONS") : ""))
        return 1;
    const std::string client = " -h 127.0.0.1 -P " + server.port() + " -u root ";

    MYSQL* connection = mysql_init(nullptr);
    if (!mysql_real_connect(connection, "127.0.0.1", "root", "", nullptr, server.portNumber(), nullptr, 0)) {
        std::fprintf(stderr, "connect: %s\n", mysql_error(connection));
        return 1;
    }
    run(connection, "create database bench character set utf8mb4");
    mysql_select_db(connection, "bench");
    run(connection, "create table big (id int primary key, name varchar(40), amount double, note text)");
    const double fill = seconds([&] {
        run(connection, "insert into big select seq, concat('name-', seq), seq * 1.5, repeat('n', seq % 50) "
                        "from seq_1_to_" +
                            std::to_string(rows));
    });
    std::printf("table of %ld rows filled in %.2f s\n\n", rows, fill);

    // Three batches in turn, the last one kept: each stores the result anew.
    std::vector<double> stores;
    std::unique_ptr<QueryBatch> kept;
    for (int run = 0; run < 3; ++run) {
        kept.reset();
        kept = std::make_unique<QueryBatch>(connection);
        stores.push_back(seconds([&] { kept->RunStatement("select * from big"); }));
    }
    std::sort(stores.begin(), stores.end());
    QueryBatch& batch = *kept;
    const double store = stores[1];
    const double clientRead =
        median3([&] { shell("mariadb -B" + client + "-e 'select * from bench.big' > /dev/null"); });
    report("store and index the result", store, "mariadb -B -e ... > /dev/null", clientRead, 1);

    const QueryResult& result = *batch.Results().at(0);
    const int reps = 5000000;
    std::size_t sink = 0;
    // Work in memory that neither waits nor sleeps: timed in this thread's CPU time.
    const double last = pm::bench::medianThreadSeconds([&] {
        for (int i = 0; i < reps; ++i)
            sink += result.Row(result.RowCount() - 1).lengths[0];
    });
    const double first = pm::bench::medianThreadSeconds([&] {
        for (int i = 0; i < reps; ++i)
            sink += result.Row(0).lengths[0];
    });
    report("reach the last row (5,000,000 times)", last, "reach row 0", first, 1.5);

    // Files of this run's own: another run of the benchmark may be writing its files beside them.
    const std::string work = "/tmp/bench-querytool-" + std::to_string(::getpid());
    const std::string csv = work + ".csv";
    const double exportCsv = median3([&] { ExportResult(result, ExportFormat::Csv, csv); });
    const double clientCsv =
        median3([&] { shell("mariadb -B" + client + "-e 'select * from bench.big' > " + csv); });
    report("CSV export", exportCsv, "mariadb -B -e ... > file", clientCsv, 0.5);

    const std::string xml = work + ".xml";
    const double exportXml = median3([&] { ExportResult(result, ExportFormat::Xml, xml); });
    const double clientXml =
        median3([&] { shell("mariadb -X" + client + "-e 'select * from bench.big' > " + xml); });
    report("XML export", exportXml, "mariadb -X -e ... > file", clientXml, 0.5);
    std::remove(xml.c_str());

    // The dumps take under a second and other work on the machine moves single runs by a fifth: each
    // is run five times, interleaved, and its fastest run counts. Ours replaces its file safely, which
    // flushes it to disk; the client's file is flushed too ("sync FILE"), so both pay the same.
    const std::string ours = work + "-ours.sql", theirs = work + "-theirs.sql";
    const std::string extended = work + "-extended.sql";
    CountingProgress progress;
    double dump = 1e9, dumpPlain = 1e9, clientDump = 1e9, clientExtended = 1e9;
    for (int run = 0; run < 5; ++run) {
        dump = std::min(
            dump, seconds([&] { DumpTables(connection, ours, "bench", {"big"}, DumpOptions(), &progress); }));
        clientDump = std::min(clientDump, seconds([&] {
                                  shell("mariadb-dump --skip-extended-insert" + client + "bench big > " +
                                        theirs + " && sync " + theirs);
                              }));
        dumpPlain = std::min(dumpPlain, seconds([&] {
                                 DumpTables(connection, ours, "bench", {"big"}, DumpOptions(), nullptr);
                             }));
        clientExtended =
            std::min(clientExtended, seconds([&] {
                         shell("mariadb-dump" + client + "bench big > " + extended + " && sync " + extended);
                     }));
    }
    report("dump with progress steps", dump, "mariadb-dump --skip-extended-insert, synced", clientDump, 1);
    report("dump with progress steps", dump, "mariadb-dump (extended inserts), synced", clientExtended, 1);
    report("dump without progress", dumpPlain, "mariadb-dump --skip-extended-insert, synced", clientDump, 1);

    std::ifstream dumpFile(ours, std::ios::binary);
    const std::string script((std::istreambuf_iterator<char>(dumpFile)), std::istreambuf_iterator<char>());
    std::size_t pieces = 0;
    const double split = median3([&] { pieces = SplitStatements(script).size(); });
    std::size_t semicolons = 0;
    const double count = median3([&] { semicolons = std::count(script.begin(), script.end(), ';'); });
    // The splitter reads quotes, comments and delimiters; a count of semicolons reads nothing.
    report("split our dump into statements", split, "count its semicolons", count, 12);
    sink += pieces + semicolons;

    // Each restore starts from the same server: the source database is gone and every restored one
    // is dropped once measured, so none of them pays for another's pages in the buffer pool. Single
    // restores moved by half between runs on a busy machine: each is run twice, in turn with the
    // others, and its faster run counts.
    run(connection, "drop database bench");
    const auto restore = [&](const std::string& file) {
        run(connection, "create database restored character set utf8mb4");
        const double time = seconds([&] { shell("mariadb" + client + "restored < " + file); });
        run(connection, "drop database restored");
        return time;
    };
    // Our dump writes a statement a row, as the dialog's format is: it is restored against the peer's
    // dump of the same form. (Against extended inserts the figure would measure the round trips of
    // a statement a row, which on an idle virtual machine cost five times what they cost on a busy
    // one, not our dump.)
    double restoreOurs = 1e9, restoreTheirs = 1e9;
    for (int run = 0; run < 2; ++run) {
        restoreOurs = std::min(restoreOurs, restore(ours));
        restoreTheirs = std::min(restoreTheirs, restore(theirs));
    }
    report("restore our dump with mariadb", restoreOurs, "restore mariadb-dump's", restoreTheirs, 1);
    std::remove(extended.c_str());

    std::remove(csv.c_str());
    std::remove(ours.c_str());
    std::remove(theirs.c_str());
    mysql_close(connection);
    return sink == 0 ? 1 : 0;
}
