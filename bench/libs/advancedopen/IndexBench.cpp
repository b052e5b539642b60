/*
 * Builds the shared test data and times the folder index against floors that do only its raw
 * reads. Tree writes a tree of generated recorded-data files, and TheTree keeps one Tree per count
 * for the whole process, so the index update and its floor read the very same files. SearchIndex
 * fills a database with file and channel rows once, inside one transaction. TheIndex shares that
 * database between the keyword search and the loop that steps every row.
 */
#include "core/base/Base64.h"
#include "libs/advancedopen/folderindex/Database.h"
#include "libs/advancedopen/folderindex/IndexUpdate.h"

#include "AdvOpenBench.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// The folder index: an index update over trees of 2,000 and 10,000 small recorded-data files, 100
// to a folder (files per second: the cost per file must not grow with the tree), each beside its
// floor, reading the same files' bytes; and a keyword search, with and without a period, over
// 100,000 channel rows beside its floor, one prepared select stepped through every row.

namespace {

using namespace vnadvopen;

// File i goes to folder f(i / 100), so file 250 lands in f2 and a tree of 10,000 files has folders
// f0 to f99.
constexpr int FilesPerFolder = 100;
// The rows are built as 1,000 files of 100 channels each, and the items-processed figures come
// from this constant.
constexpr int ChannelRows = 100000;

// Two Celsius channels of 60 samples at one minute.
std::string SmallKmx(int index)
{
    std::vector<unsigned char> bytes;
    for (int i = 0; i < 60; ++i) {
        // Each sample is a 16-bit code from 1000 to 1399, stored low byte first: for i = 1 and
        // index = 5, (7 + 5) % 400 = 12 gives 1012 = 0x3F4, stored as 0xF4, 0x03.
        const unsigned code = 1000 + unsigned((i * 7 + index) % 400);
        bytes.push_back(static_cast<unsigned char>(code & 0xFF));
        bytes.push_back(static_cast<unsigned char>(code >> 8));
    }
    // The 120 sample bytes encode to 160 characters, which Base64EncodeToString breaks into lines
    // of 64 with CR LF.
    const std::string data = Base64EncodeToString(bytes).toStdString();
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><file format=\"recorded_data\" version=\"1.23\">"
                      "<base><serial>52C10001</serial><model>VR-500</model><name>Office</name></base>";
    // Channel serials repeat every 100 files, and each file's start time is one hour later than
    // the one before.
    for (int c = 1; c <= 2; ++c)
        xml += "<ch><serial>5A2C" + std::to_string(1000 + index % 100) + "</serial><model>VR-10</model>"
               "<name tag=\"ch" + std::to_string(c) + "\">Logger</name><num>" + std::to_string(c) + "</num>"
               "<time_diff>540</time_diff><std_bias>0</std_bias><dst_bias>0</dst_bias><time_zone>Tokyo</time_zone>"
               "<type>13</type><unix_time>" + std::to_string(1700000000 + index * 3600) + "</unix_time>"
               "<data_id>1</data_id><interval>60</interval><count>60</count><upper_limit>1300</upper_limit>"
               "<lower_limit>1050</lower_limit><scale_expr></scale_expr><record_prop></record_prop>"
               "<data>" + data + "</data></ch>";
    return xml + "</file>";
}

}  // namespace

namespace advopenbench {

Tree::Tree(int count)
{
    // The tree lives inside the temporary directory, so it is removed with the Tree.
    root = dir.filePath(QStringLiteral("tree"));
    for (int i = 0; i < count; ++i) {
        const QString folder = root + QStringLiteral("/f%1").arg(i / FilesPerFolder);
        QDir().mkpath(folder);
        files.push_back(folder + QStringLiteral("/data%1.kmx").arg(i));
        QFile file(files.back());
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray::fromStdString(SmallKmx(i)));
    }
}

const Tree& TheTree(int count)
{
    static std::map<int, std::unique_ptr<Tree>> trees;
    // operator[] inserts a null pointer the first time a count is asked for, and that null is what
    // triggers building the tree.
    auto& tree = trees[count];
    if (!tree)
        tree = std::make_unique<Tree>(count);
    return *tree;
}

}  // namespace advopenbench

namespace {

using advopenbench::TheTree;
using advopenbench::Tree;

void BM_IndexUpdate(benchmark::State& state)
{
    const Tree& tree = TheTree(int(state.range(0)));
    int run = 0;
    for (auto _ : state) {
        // Each iteration opens a new database file (index0.db3, index1.db3, …), so no run finds
        // the files already indexed by an earlier one.
        const QString path = tree.dir.filePath(QStringLiteral("index%1.db3").arg(run++));
        Database database;
        database.Open(path);
        Extract::IndexUpdate update;
        update.database = &database;
        Extract::Start(update, {{tree.root, true}});
        update.pause = 0;
        // Runs the update to its end: Start sets it up, and it is then unpaused and put in the
        // folder phase, while this thread only polls the atomic phase every 5 ms.
        update.phase = Extract::PhaseFolders;
        while (update.phase.load() != Extract::PhaseFinished)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Joins the update's work before the database it points to goes out of scope.
        update.StopAndJoin();
    }
    // The rate is files times iterations over the elapsed time: 2,000 files at 0.5 s per iteration
    // report 4,000 files/s.
    state.counters["files/s"] = benchmark::Counter(double(tree.files.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_IndexUpdate)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IndexUpdateFloor_ReadFiles(benchmark::State& state)
{
    const Tree& tree = TheTree(int(state.range(0)));
    for (auto _ : state) {
        qint64 total = 0;
        for (const QString& path : tree.files) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            total += file.readAll().size();
        }
        // Uses the byte total so that the reads cannot be optimised away.
        benchmark::DoNotOptimize(total);
    }
    state.counters["files/s"] = benchmark::Counter(double(tree.files.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_IndexUpdateFloor_ReadFiles)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

struct SearchIndex {
    QTemporaryDir dir;
    QString path;
    Database database;

    SearchIndex()
    {
        path = dir.filePath(QStringLiteral("search.db3"));
        database.Open(path);
        // One transaction around all 101,000 inserts, where without it each insert would commit on
        // its own.
        database.Exec("BEGIN");
        for (int f = 0; f < ChannelRows / 100; ++f) {
            Extract::FileInfo file;
            // All 20 site folders lie under /data, which the search's root covers together with
            // its subfolders.
            file.path = QStringLiteral("/data/site%1").arg(f % 20);
            file.find_data.cFileName = QStringLiteral("file%1.kmx").arg(f);
            std::int64_t id = 0;
            // id receives the new file row's id, which every one of its channel rows then refers
            // to.
            Database::InsertFileInfo(database.Handle(), file, &id);
            for (int c = 0; c < 100; ++c) {
                Extract::ChInfo channel;
                channel.file_id = std::int32_t(id);
                channel.number = c;
                channel.serial = std::uint32_t(f * 100 + c);
                channel.model_name = QStringLiteral("VR-%1").arg(c % 30);
                channel.name = QStringLiteral("Building %1 room %2 sensor").arg(f % 50).arg(c);
                // File f's channels start f hours after the base and each span one day.
                channel.first_data_time = 1700000000 + f * 3600;
                channel.last_data_time = channel.first_data_time + 86400;
                Database::InsertChInfo(database.Handle(), channel);
            }
        }
        database.Exec("COMMIT");
    }
};

const SearchIndex& TheIndex()
{
    // Built on the first call and then shared by both search benchmarks.
    static const SearchIndex index;
    return index;
}

// range(0) 1: within a period of about a third of the rows' span.
void BM_KeywordSearch(benchmark::State& state)
{
    const SearchIndex& index = TheIndex();
    Extract::SearchQuery query{{{"/data", true}}, QStringLiteral("room\u300012 VR-7"), -1, -1};
    if (state.range(0) != 0) {
        // Hours 300 to 600 after the base, against file start times that run over about 1,000
        // hours.
        query.start = 1700000000 + 300 * 3600;
        query.end = 1700000000 + 600 * 3600;
    }
    std::size_t found = 0;
    for (auto _ : state) {
        Extract::ChInfoList channels;
        Database::QueryChInfos(index.database.Handle(), query, channels);
        found = channels.size();
    }
    state.counters["found"] = double(found);
    // Counts all 100,000 rows per iteration, whatever the number found.
    state.SetItemsProcessed(state.iterations() * ChannelRows);
}
BENCHMARK(BM_KeywordSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_KeywordSearchFloor_StepAllRows(benchmark::State& state)
{
    const SearchIndex& index = TheIndex();
    sqlite3_stmt* stmt = nullptr;
    // Prepared once, then rewound with sqlite3_reset in each iteration, so only the stepping is
    // timed.
    sqlite3_prepare_v2(index.database.Handle(), "select * from ch_info_table", -1, &stmt, nullptr);
    for (auto _ : state) {
        sqlite3_reset(stmt);
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(stmt);
    state.SetItemsProcessed(state.iterations() * ChannelRows);
}
BENCHMARK(BM_KeywordSearchFloor_StepAllRows)->Unit(benchmark::kMillisecond);

}  // namespace
