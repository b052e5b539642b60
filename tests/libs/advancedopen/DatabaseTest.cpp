/*
 * Exercises the folder index database against real SQLite files in a temporary folder. Each test
 * starts from an index the fixture has just opened, fills it through Database's static insert
 * helpers on the connection's handle, and checks the result either through Database's queries or
 * by reading the file with raw sqlite3 calls. The raw helpers use connections of their own, so
 * schema damage, version changes and locks can be put in place between a Close and the next Open.
 * Several tests pin exact texts: the stored DDL, the generated statement of file ids and the LIKE
 * escaping.
 */
#include "libs/advancedopen/folderindex/Database.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>

namespace {

using vnadvopen::Database;
using vnadvopen::TargetFolder;
namespace Extract = vnadvopen::Extract;

// Runs a statement on the file with a connection of its own.
void RawExec(const QString& path, const std::string& sql)
{
    // A connection of its own lets a test change the file while no Database object holds it. An
    // ASSERT inside this void helper returns only from the helper, not from the calling test.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// The texts of one column of every row of the statement.
std::vector<std::string> Column(sqlite3* db, const std::string& sql, int column = 0)
{
    std::vector<std::string> values;
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // A NULL column comes back as an empty string, so callers cannot tell NULL from ''.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        values.push_back(text ? text : "");
    }
    sqlite3_finalize(stmt);
    return values;
}

// Members are destroyed in reverse order, so database closes before dir removes the temporary
// folder and its file.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("AdvancedOpen.db3"));
        // 1 means the file was opened or created; the tests below expect 0 for refusals such as an
        // open connection, another user_version or a lock.
        ASSERT_EQ(database.Open(path), 1);
    }

    std::int32_t AddFile(const QString& folder, const QString& name)
    {
        Extract::FileInfo file;
        file.path = folder;
        file.find_data.cFileName = name;
        std::int64_t id = 0;
        EXPECT_EQ(Database::InsertFileInfo(database.Handle(), file, &id), 1);
        // The row id comes back as 64 bits and is narrowed to the 32-bit file ids that channel
        // rows carry.
        return static_cast<std::int32_t>(id);
    }

    // The defaults give a span of 100 to 200 and a model name, so tests pass only what they vary.
    void AddChannel(std::int32_t fileId, const QString& name, std::int32_t first = 100, std::int32_t last = 200,
                    const QString& model = QStringLiteral("VR-10"))
    {
        Extract::ChInfo channel;
        channel.file_id = fileId;
        channel.name = name;
        channel.model_name = model;
        channel.first_data_time = first;
        channel.last_data_time = last;
        ASSERT_EQ(Database::InsertChInfo(database.Handle(), channel), 1);
    }

    // The names of the channels the query finds, sorted.
    std::vector<QString> Found(const std::deque<TargetFolder>& folders, const QString& keywords = QString(),
                               double start = -1, double end = -1)
    {
        Extract::ChInfoList channels;
        // The braces build a SearchQuery of folders, keywords and period; -1 at both ends means no
        // period, as the period test shows.
        EXPECT_EQ(Database::QueryChInfos(database.Handle(), {folders, keywords, start, end}, channels), 1);
        std::vector<QString> names;
        for (const auto& channel : channels)
            names.push_back(channel->name);
        // The query's row order is not checked, so the names are sorted before comparing.
        std::sort(names.begin(), names.end());
        return names;
    }

    QTemporaryDir dir;
    QString path;
    Database database;
};

// The tables and the indexes of a new index file, in the order Open creates them.
const std::vector<std::string> FullSchema = {Database::FileInfoTableDdl,     Database::LinkInfoTableDdl,
                                             Database::ChInfoTableDdl,       Database::FileInfoPathIndexDdl,
                                             Database::ChInfoFileIndexDdl,   Database::LinkInfoPathIndexDdl};

TEST_F(DatabaseTest, ANewFileGetsTheThreeTablesAndOpeningAgainCreatesNothing)
{
    // sqlite_master in rowid order follows creation order, which is why FullSchema lists the
    // tables before the indexes.
    const std::vector<std::string> schema = Column(database.Handle(), "SELECT sql FROM sqlite_master ORDER BY rowid");
    ASSERT_EQ(schema, FullSchema);
    // The DDL is compared text for text, so the declared type of filesize must stay exactly as
    // written in FileInfoTableDdl. An INTEGER PRIMARY KEY makes file_id the rowid alias.
    EXPECT_NE(schema[0].find("filesize INTERGER NOT NULL"), std::string::npos);
    EXPECT_NE(schema[0].find("file_id INTEGER PRIMARY KEY"), std::string::npos);
    // A new file keeps user_version 0; the next test shows that any other value makes Open refuse
    // the file.
    EXPECT_EQ(Column(database.Handle(), "PRAGMA user_version"), std::vector<std::string>{"0"});
    // The refused second Open leaves the held connection usable, as the AddFile that follows
    // shows.
    EXPECT_EQ(database.Open(path), 0) << "a connection is open already";
    AddFile(QStringLiteral("/d"), QStringLiteral("a.kmx"));
    database.Close();

    // Reopening an existing file keeps its rows and adds no schema entries.
    ASSERT_EQ(database.Open(path), 1);
    EXPECT_EQ(Column(database.Handle(), "SELECT sql FROM sqlite_master ORDER BY rowid"), schema);
    EXPECT_EQ(Column(database.Handle(), "SELECT filename FROM file_info_table"), std::vector<std::string>{"a.kmx"});
}

TEST_F(DatabaseTest, AnotherUserVersionIsRefusedUntilTheFileIsDeleted)
{
    database.Close();
    // Both a higher and a negative version are refused, and refusing never deletes the file. Only
    // after the file is removed by hand does Open create a fresh one with its three tables and
    // three indexes.
    for (const char* version : {"1", "-1"}) {
        RawExec(path, std::string("PRAGMA user_version = ") + version);
        Database other;
        EXPECT_EQ(other.Open(path), 0) << version;
        other.Close();
        EXPECT_TRUE(QFile::exists(path));
    }
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(database.Open(path), 1);
    EXPECT_EQ(Column(database.Handle(), "SELECT count(*) FROM sqlite_master"), std::vector<std::string>{"6"});
}

// An index written before the indexes existed keeps its rows and gains them; the lookups by path
// and the deletes by file id then use them instead of scanning the tables.
TEST_F(DatabaseTest, AnIndexWithoutTheIndexesGainsThem)
{
    AddFile(QStringLiteral("/d"), QStringLiteral("a.kmx"));
    database.Close();
    // Dropping the three indexes on a raw connection leaves a file that has only the tables and
    // their rows.
    RawExec(path, "DROP INDEX file_info_path; DROP INDEX ch_info_file; DROP INDEX link_info_path");
    ASSERT_EQ(database.Open(path), 1);
    EXPECT_EQ(Column(database.Handle(), "SELECT sql FROM sqlite_master ORDER BY rowid"), FullSchema);
    EXPECT_EQ(Column(database.Handle(), "SELECT filename FROM file_info_table"), std::vector<std::string>{"a.kmx"});
    // EXPLAIN QUERY PLAN yields one row per step, and column 3 is the detail text, which names an
    // index when the step uses one.
    const auto plan = [&](const char* sql) {
        std::string text;
        for (const std::string& line : Column(database.Handle(), std::string("EXPLAIN QUERY PLAN ") + sql, 3))
            text += line + "\n";
        return text;
    };
    // The three statements have the shapes of a lookup by path and name, a delete of one file's
    // channels and a delete of links by path.
    EXPECT_NE(plan("SELECT * FROM file_info_table WHERE path = 'x' AND filename = 'y'").find("file_info_path"),
              std::string::npos);
    EXPECT_NE(plan("DELETE FROM ch_info_table WHERE file_id = 1").find("ch_info_file"), std::string::npos);
    EXPECT_NE(plan("DELETE FROM link_info_table WHERE path = 'x'").find("link_info_path"), std::string::npos);
}

TEST_F(DatabaseTest, AFileNoIndexCanUseIsMadeAnew)
{
    const std::int32_t id = AddFile(QStringLiteral("/d"), QStringLiteral("a.kmx"));
    ASSERT_EQ(database.Exec("BEGIN"), 1);
    // One transaction wraps the 300 inserts, and the long names push the file past four 4096-byte
    // pages, which the size check below requires.
    for (int i = 0; i < 300; ++i)
        AddChannel(id, QStringLiteral("channel %1 with a name long enough to fill pages").arg(i));
    ASSERT_EQ(database.Exec("COMMIT"), 1);
    database.Close();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // These are the intact file's bytes. They are written back before each case, so every damage
    // starts from the same index with 300 channel rows.
    const QByteArray sound = file.readAll();
    file.close();
    ASSERT_GT(sound.size(), 4 * 4096);

    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    // Each case leaves a file that is either not readable as SQLite or has a schema other than
    // FullSchema: an extra table, trigger or index, or a table or index with its old name but
    // other columns.
    const std::vector<Case> cases = {
        {"no database", [&] {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // 5000 bytes of 'x' carry no SQLite header, so the file is no database at all.
             f.write(QByteArray(5000, 'x'));
         }},
        {"damaged pages", [&] {
             QByteArray bytes = sound;
             // This overwrites bytes 4096 to 12287, the second and third pages at the default page
             // size, and leaves the header page as it was.
             for (qsizetype i = 4096; i < 3 * 4096; ++i)
                 bytes[i] = char(0xA5);
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(bytes);
         }},
        {"another table", [&] { RawExec(path, "CREATE TABLE extra (x)"); }},
        {"a trigger", [&] {
             RawExec(path, "CREATE TRIGGER t AFTER INSERT ON ch_info_table BEGIN DELETE FROM file_info_table; END");
         }},
        {"a changed table", [&] { RawExec(path, "DROP TABLE link_info_table; CREATE TABLE link_info_table (path TEXT)"); }},
        {"another index", [&] { RawExec(path, "CREATE INDEX extra ON ch_info_table (serial)"); }},
        {"a changed index", [&] {
             RawExec(path, "DROP INDEX ch_info_file; CREATE INDEX ch_info_file ON ch_info_table (number)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(sound);
        }
        c.damage();
        Database rebuilt;
        // Open still answers 1 because it makes the index anew: the schema equals FullSchema again
        // and the 300 channel rows are gone.
        ASSERT_EQ(rebuilt.Open(path), 1);
        EXPECT_EQ(Column(rebuilt.Handle(), "SELECT sql FROM sqlite_master ORDER BY rowid"), FullSchema);
        EXPECT_EQ(Column(rebuilt.Handle(), "SELECT count(*) FROM ch_info_table"), std::vector<std::string>{"0"});
    }
}

// Two writers of one index take turns: the second write transaction waits for the first to
// commit. A file that another connection keeps locked beyond the busy timeout does not open and
// stays as it is: it is in use, not broken.
TEST_F(DatabaseTest, WritersTakeTurnsAndALockedIndexIsKept)
{
    Database second;
    ASSERT_EQ(second.Open(path), 1);
    // database holds the write transaction, with one file row not yet committed.
    ASSERT_EQ(database.BeginWrite(), 1);
    AddFile(QStringLiteral("/d"), QStringLiteral("a.kmx"));
    // -1 marks that the thread has not answered yet, and the value is read only after join.
    std::atomic<int> begun{-1};
    // Here BeginWrite waits for the first writer's commit instead of failing at once.
    std::thread waiting([&] { begun = second.BeginWrite(); });
    EXPECT_EQ(database.Commit(), 1);
    waiting.join();
    ASSERT_EQ(begun.load(), 1);
    // After waiting, the second writer sees the row the first one committed.
    EXPECT_EQ(Column(second.Handle(), "SELECT filename FROM file_info_table"), std::vector<std::string>{"a.kmx"});
    EXPECT_EQ(second.Commit(), 1);
    second.Close();
    database.Close();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &holder), SQLITE_OK);
    // BEGIN EXCLUSIVE on a raw connection keeps the lock for longer than Open waits.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Open fails, and IsBusy separates this lock from damage, which would have made the file anew.
    EXPECT_EQ(database.Open(path), 0);
    EXPECT_TRUE(database.IsBusy());
    database.Close();
    EXPECT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(holder);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The byte-for-byte comparison shows that the locked file was neither rebuilt nor written.
    EXPECT_TRUE(file.readAll() == before);

    // Once the lock is released, the same file opens with its row, and IsBusy is cleared.
    ASSERT_EQ(database.Open(path), 1);
    EXPECT_FALSE(database.IsBusy());
    EXPECT_EQ(Column(database.Handle(), "SELECT filename FROM file_info_table"), std::vector<std::string>{"a.kmx"});
}

TEST_F(DatabaseTest, FileRowsKeepTheir32BitsAndMatchNamesLiterally)
{
    sqlite3* db = database.Handle();
    Extract::FileInfo big;
    big.path = QStringLiteral("/d");
    big.find_data.cFileName = QStringLiteral("big.kmx");
    // 0xC0000000 is 3221225472, which lies beyond a signed 32-bit int.
    big.find_data.nFileSizeLow = 0xC0000000u;  // 3 GB
    big.find_data.ftLastWriteTime = {0x89ABCDEFu, 0x01D6FFFFu};
    std::int64_t id = 0;
    ASSERT_EQ(Database::InsertFileInfo(db, big, &id), 1);
    // The size is stored as the signed 32-bit value of the same bits: 3221225472 - 4294967296 =
    // -1073741824.
    EXPECT_EQ(Column(db, "SELECT filesize FROM file_info_table"), std::vector<std::string>{"-1073741824"});

    Extract::FileInfo read;
    // Reading back undoes that, so the low size word and both halves of the write time return
    // unchanged.
    ASSERT_EQ(Database::SelectFileInfo(db, QStringLiteral("/d"), QStringLiteral("big.kmx"), read), 1);
    EXPECT_EQ(read.file_id, id);
    EXPECT_EQ(read.find_data.nFileSizeLow, 0xC0000000u);
    EXPECT_EQ(read.find_data.ftLastWriteTime.dwLowDateTime, 0x89ABCDEFu);
    EXPECT_EQ(read.find_data.ftLastWriteTime.dwHighDateTime, 0x01D6FFFFu);

    big.file_id = read.file_id;
    big.find_data.nFileSizeLow = 7;
    // The update uses the stored row's file_id and changes that row's size in place; the select by
    // path and name then reads 7.
    ASSERT_EQ(Database::UpdateFileInfo(db, big), 1);
    ASSERT_EQ(Database::SelectFileInfo(db, QStringLiteral("/d"), QStringLiteral("big.kmx"), read), 1);
    EXPECT_EQ(read.find_data.nFileSizeLow, 7u);

    // Names that SQL text would have read as something else are only names here.
    AddFile(QStringLiteral("/u"), QStringLiteral("/u"));
    AddFile(QStringLiteral("/q/it's \"x\""), QStringLiteral("path"));
    // The /u row is named '/u', not 'path', so nothing matches. The folder with quotes is found
    // because its text is passed as a value.
    EXPECT_EQ(Database::SelectFileInfo(db, QStringLiteral("/u"), QStringLiteral("path"), read), 0);
    ASSERT_EQ(Database::SelectFileInfo(db, QStringLiteral("/q/it's \"x\""), QStringLiteral("path"), read), 1);
    EXPECT_EQ(read.path, QStringLiteral("/q/it's \"x\""));
    // Names compare case-sensitively, so 'PATH' does not find 'path'.
    EXPECT_EQ(Database::SelectFileInfo(db, QStringLiteral("/q/it's \"x\""), QStringLiteral("PATH"), read), 0);
}

TEST_F(DatabaseTest, RowsUnderAFolderOrOfOneFile)
{
    const QString root = dir.path();
    const QString sub = root + QStringLiteral("/data");
    // The folders exist on disk, while the files exist only as index rows. /data2 and /dat% share
    // sub's prefix but do not lie under it.
    ASSERT_TRUE(QDir().mkpath(sub + QStringLiteral("/in")));
    const std::int32_t a = AddFile(sub, QStringLiteral("a.kmx"));
    const std::int32_t b = AddFile(sub + QStringLiteral("/in"), QStringLiteral("b.kmx"));
    AddFile(root + QStringLiteral("/data2"), QStringLiteral("c.kmx"));
    AddFile(root + QStringLiteral("/dat%"), QStringLiteral("d.kmx"));

    std::deque<Extract::FileInfo> rows;
    // A folder finds its own rows and those of its subfolders, here a and b.
    ASSERT_EQ(Database::SelectFileInfosUnder(database.Handle(), sub, rows), 1);
    std::set<std::int32_t> ids;
    for (const auto& row : rows)
        ids.insert(row.file_id);
    EXPECT_EQ(ids, (std::set<std::int32_t>{a, b}));

    rows.clear();
    // A path naming one file finds only that file's row.
    ASSERT_EQ(Database::SelectFileInfosUnder(database.Handle(), sub + QStringLiteral("/a.kmx"), rows), 1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].file_id, a);
    // No match answers 0 and leaves the container as it was, still holding the previous row.
    EXPECT_EQ(Database::SelectFileInfosUnder(database.Handle(), sub + QStringLiteral("/none.kmx"), rows), 0);
    EXPECT_EQ(rows.size(), 1u);
}

TEST_F(DatabaseTest, AFolderMatchesItselfAndWhatLiesBelowItOnly)
{
    // Each channel is named after its folder, so the found names show which folders matched.
    AddChannel(AddFile(QStringLiteral("/data"), QStringLiteral("a.kmx")), QStringLiteral("data"));
    AddChannel(AddFile(QStringLiteral("/data/sub"), QStringLiteral("a.kmx")), QStringLiteral("data/sub"));
    AddChannel(AddFile(QStringLiteral("/data2"), QStringLiteral("a.kmx")), QStringLiteral("data2"));
    AddChannel(AddFile(QStringLiteral("/DATA"), QStringLiteral("a.kmx")), QStringLiteral("DATA"));
    AddChannel(AddFile(QStringLiteral("/d%t_"), QStringLiteral("a.kmx")), QStringLiteral("d%t_"));
    AddChannel(AddFile(QStringLiteral("/dxty"), QStringLiteral("a.kmx")), QStringLiteral("dxty"));
    AddChannel(AddFile(QStringLiteral("/it's"), QStringLiteral("a.kmx")), QStringLiteral("it's"));
    // A link in /data to a file elsewhere.
    const std::int32_t elsewhere = AddFile(QStringLiteral("/elsewhere"), QStringLiteral("e.kmx"));
    AddChannel(elsewhere, QStringLiteral("elsewhere"));
    // The link puts the file from /elsewhere under /data, so recursive queries of /data reach it
    // through link_info_table.
    ASSERT_EQ(Database::InsertLinkInfo(database.Handle(), {elsewhere, QStringLiteral("/data/link.kmx")}), 1);

    using V = std::vector<QString>;
    // Without recursion only the folder itself matches, not /data/sub, /data2 or /DATA.
    EXPECT_EQ(Found({{"/data", false}}), V{"data"});
    EXPECT_EQ(Found({{"/data", true}}), (V{"data", "data/sub", "elsewhere"}));
    // With a trailing slash the folder itself drops out, and only what lies below it remains,
    // including the link.
    EXPECT_EQ(Found({{"/data/", true}}), (V{"data/sub", "elsewhere"}));
    // % and _ in a folder are literal, so /dxty is not found.
    EXPECT_EQ(Found({{"/d%t_", true}}), V{"d%t_"});
    EXPECT_EQ(Found({{"/it's", false}}), V{"it's"});
    // Several folders act as alternatives, and case matters: /DATA matches only itself.
    EXPECT_EQ(Found({{"/data2", false}, {"/DATA", false}}), (V{"DATA", "data2"}));
    // The root reaches all eight channels.
    EXPECT_EQ(Found({{"/", true}}).size(), 8u);

    std::deque<Extract::LinkInfo> links;
    // Links are selected by the same folder rule, applied to their own paths.
    ASSERT_EQ(Database::QueryLinkInfos(database.Handle(), {{{"/data", true}}, {}, -1, -1}, links), 1);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].file_id, elsewhere);
    EXPECT_EQ(links[0].path, QStringLiteral("/data/link.kmx"));
}

TEST_F(DatabaseTest, APeriodFindsTheChannelsWhoseSpanMeetsIt)
{
    const std::int32_t id = AddFile(QStringLiteral("/p"), QStringLiteral("a.kmx"));
    AddChannel(id, QStringLiteral("early"), 100, 200);
    AddChannel(id, QStringLiteral("middle"), 300, 400);
    AddChannel(id, QStringLiteral("late"), 500, 600);
    const std::deque<TargetFolder> folders{{"/p", false}};
    using V = std::vector<QString>;
    struct Case {
        double start, end;
        V found;
    };
    // A channel is found when its span from first to last meets the period, bounds included, and a
    // 0 at one end leaves that end open. For 201 to 299, early ends at 200 and middle starts at
    // 300, so nothing meets.
    for (const Case& c : std::vector<Case>{
             {-1, -1, {"early", "late", "middle"}},
             {0, 300, {"early", "middle"}},     // end only: first sample not after the end
             {400, 0, {"late", "middle"}},      // start only: last sample not before the start
             {201, 299, {}},
             {200, 300, {"early", "middle"}},   // bounds meet the spans' ends
             {350, 550, {"late", "middle"}},
         }) {
        EXPECT_EQ(Found(folders, QString(), c.start, c.end), c.found) << c.start << " " << c.end;
    }
}

TEST_F(DatabaseTest, KeywordsMatchModelOrChannelNamesAsWordsOfTheText)
{
    const std::int32_t id = AddFile(QStringLiteral("/k"), QStringLiteral("a.kmx"));
    AddChannel(id, QStringLiteral("Office temp"), 0, 0, QStringLiteral("VR-10"));
    AddChannel(id, QStringLiteral("Store humidity"), 0, 0, QStringLiteral("VR-22"));
    AddChannel(id, QStringLiteral("rate 50%"), 0, 0, QStringLiteral("VR-93"));
    AddChannel(id, QStringLiteral("rate 50x"), 0, 0, QStringLiteral("VR-93"));
    AddChannel(id, QStringLiteral("a_b"), 0, 0, QStringLiteral("VR-94"));
    AddChannel(id, QStringLiteral("axb"), 0, 0, QStringLiteral("VR-94"));
    AddChannel(id, QStringLiteral("it's"), 0, 0, QStringLiteral("VR-96"));
    AddChannel(id, QStringLiteral("*@<>|!#$&()=-~^{}?axb"), 0, 0, QStringLiteral("VR-50"));
    const std::deque<TargetFolder> folders{{"/k", false}};
    using V = std::vector<QString>;
    // Keywords split at ASCII and ideographic (U+3000) spaces, and a channel is found when any
    // word occurs in its model or channel name. 'Office' finds a name and 'VR-22' finds a model.
    EXPECT_EQ(Found(folders, QStringLiteral("Office\u3000VR-22")), (V{"Office temp", "Store humidity"}));
    // Separators alone leave no word, so no keyword filter applies and all eight channels are
    // found.
    EXPECT_EQ(Found(folders, QStringLiteral(" \u3000  ")).size(), 8u);
    EXPECT_EQ(Found(folders, QStringLiteral("office")), V{"Office temp"});  // like ignores ASCII case
    // % in a keyword is escaped, so '50%' does not match 'rate 50x'.
    EXPECT_EQ(Found(folders, QStringLiteral("50%")), V{"rate 50%"});
    // _ is escaped too, so 'axb' is not found.
    EXPECT_EQ(Found(folders, QStringLiteral("a_b")), V{"a_b"});
    // A quote travels as a bound value and does not end any SQL string.
    EXPECT_EQ(Found(folders, QStringLiteral("it's")), V{"it's"});
    // With every escape character in the word, % and _ stay wildcards.
    EXPECT_EQ(Found(folders, QStringLiteral("*@<>|!#$&()=-~^{}?a_b")), V{"*@<>|!#$&()=-~^{}?axb"});
    // 'VR-9' occurs inside every model from VR-93 to VR-96, and 'Store' adds its own channel.
    EXPECT_EQ(Found(folders, QStringLiteral("Store  VR-9")), (V{"Store humidity", "a_b", "axb", "it's", "rate 50%", "rate 50x"}));
}

TEST_F(DatabaseTest, StatementTextsCarryNoValues)
{
    const Extract::SearchQuery query{{{"/it's \"zqx\"", true}}, QStringLiteral("50% a_b"), 10, 20};
    // SelectChInfo only builds the statement: its text holds placeholders, while the folder,
    // keywords and times travel in values.
    const vnadvopen::SqlStatement sql = Database::SelectChInfo(query);
    EXPECT_EQ(sql.text.find("zqx"), std::string::npos);
    EXPECT_EQ(sql.text.find("50"), std::string::npos);
    EXPECT_EQ(sql.text.find("a_b"), std::string::npos);
    // There is one placeholder per bound value, so a value added without its ? fails this check.
    EXPECT_EQ(std::count(sql.text.begin(), sql.text.end(), '?'), qsizetype(sql.values.size()));
    // There is one folder clause per table: the exact path, or a path within a half-open range for
    // what lies below. UNION lists a file found through both tables once.
    EXPECT_EQ(Database::SelectFileIds(query).text,
              "select file_id from file_info_table where ((path = ? or (path >= ? and path < ?))) union "
              "select file_id from link_info_table where ((path = ? or (path >= ? and path < ?)))");

    struct Case {
        const char* text;
        char16_t escape;
        const char* escaped;
    };
    // In these cases '*' is chosen as the escape, or '@' when the text holds '*'. No escape is
    // chosen when the text has no % or _, or when it holds every candidate, and then EscapeForLike
    // leaves the text unchanged.
    for (const Case& c : std::vector<Case>{{"plain", 0, "plain"},
                                           {"a%b", u'*', "a*%b"},
                                           {"*a_b", u'@', "*a@_b"},
                                           {"*@<>|!#$&()=-~^{}?%", 0, "*@<>|!#$&()=-~^{}?%"},
                                           {"it's", 0, "it's"}}) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(vnadvopen::LikeEscapeFor(text), QChar(c.escape)) << c.text;
        EXPECT_EQ(vnadvopen::EscapeForLike(text, QChar(c.escape)), QString::fromUtf8(c.escaped)) << c.text;
    }
}

// No folder finds no row, and is no error: each query answers with its container emptied.
TEST_F(DatabaseTest, AQueryWithoutFoldersFindsNothing)
{
    const std::int32_t id = AddFile(QStringLiteral("/e"), QStringLiteral("a.kmx"));
    AddChannel(id, QStringLiteral("x"));
    ASSERT_EQ(Database::InsertLinkInfo(database.Handle(), {id, QStringLiteral("/e/link.kmx")}), 1);
    // A keyword and a period that would match do not make up for the missing folders.
    const Extract::SearchQuery query{{}, QStringLiteral("x"), 1, 2000000000};
    // The containers start non-empty to show that each query clears them even when it finds
    // nothing.
    Extract::ChInfoList channels{std::make_shared<Extract::ChInfo>()};
    EXPECT_EQ(Database::QueryChInfos(database.Handle(), query, channels), 1);
    EXPECT_TRUE(channels.empty());
    std::deque<Extract::FileInfo> files(2);
    EXPECT_EQ(Database::QueryFileInfos(database.Handle(), query, files), 1);
    EXPECT_TRUE(files.empty());
    std::deque<Extract::LinkInfo> links(1);
    EXPECT_EQ(Database::QueryLinkInfos(database.Handle(), query, links), 1);
    EXPECT_TRUE(links.empty());
}

TEST_F(DatabaseTest, ChannelRowsReadBackAndAreDeletedPerFile)
{
    Extract::ChInfo channel;
    channel.file_id = AddFile(QStringLiteral("/c"), QStringLiteral("a.kmx"));
    channel.number = 3;
    channel.serial = 0xFEDCBA98u;
    channel.ch_info_type = 101;
    channel.model_name = QStringLiteral("VR-93");
    channel.name = QStringLiteral("温度 ch");
    channel.first_data_time = -5;
    channel.last_data_time = 2000000000;
    channel.interval = 60000;
    channel.upper_limit = 1;
    channel.invalid_data = 1;
    channel.max_value = 25.5;
    channel.min_value = -1.25;
    ASSERT_EQ(Database::InsertChInfo(database.Handle(), channel), 1);
    // Inserting the same channel twice gives two rows, because nothing keeps channel rows unique.
    ASSERT_EQ(Database::InsertChInfo(database.Handle(), channel), 1);

    Extract::ChInfoList read;
    ASSERT_EQ(Database::QueryChInfos(database.Handle(), {{{"/c", false}}, {}, -1, -1}, read), 1);
    ASSERT_EQ(read.size(), 2u);
    const Extract::ChInfo& row = *read[0];
    EXPECT_EQ(row.file_id, channel.file_id);
    EXPECT_EQ(row.number, 3);
    EXPECT_EQ(row.serial, 0xFEDCBA98u);
    EXPECT_EQ(row.ch_info_type, 101);
    EXPECT_EQ(row.model_name, channel.model_name);
    EXPECT_EQ(row.name, channel.name);
    EXPECT_EQ(row.first_data_time, -5);
    EXPECT_EQ(row.last_data_time, 2000000000);
    EXPECT_EQ(row.interval, 60000);
    EXPECT_EQ(row.upper_limit, 1);
    // lower_limit was never set, so its default 0 comes back.
    EXPECT_EQ(row.lower_limit, 0);
    EXPECT_EQ(row.invalid_data, 1);
    EXPECT_EQ(row.max_value, 25.5);
    EXPECT_EQ(row.min_value, -1.25);
    // Channel rows read from the index carry no path.
    EXPECT_TRUE(row.path.isEmpty());

    // Deleting by file id removes both rows of that file.
    ASSERT_EQ(Database::DeleteChInfos(database.Handle(), channel.file_id), 1);
    ASSERT_EQ(Database::QueryChInfos(database.Handle(), {{{"/c", false}}, {}, -1, -1}, read), 1);
    EXPECT_TRUE(read.empty());
}

}  // namespace
