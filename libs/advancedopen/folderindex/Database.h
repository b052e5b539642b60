#pragma once

// The folder index: one SQLite file with the tables file_info_table, link_info_table and
// ch_info_table. Every value goes into a statement as a bound parameter. A folder condition
// matches the rows of the folder itself and, with its sub-folders, every row whose folder lies
// below it at a '/' (case-sensitive); keywords match with SQL `like` anywhere in the model or
// channel name.
//
// Operations answer 1 for success and 0 for failure unless said otherwise and show no message.
// One connection may be used from several threads (it is opened serialized). A statement that
// meets a lock of another connection waits for it up to BusyTimeoutMs and then fails.

#include "libs/advancedopen/folderindex/IndexRecords.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace vnadvopen {

// A statement text with the values of its parameters, in order.
struct SqlStatement {
    using Value = std::variant<std::int64_t, double, QString>;
    std::string text;
    std::vector<Value> values;
};

// The text made ready for a `like` pattern: `%` and `_` get the escape character in front when
// there is one (0: none).
QString EscapeForLike(const QString& text, QChar escape);
// The escape character for a `like` pattern of the text: 0 when the text holds neither `%` nor
// `_`, else the first of "*@<>|!#$&()=-~^{}?" that does not occur in it (0 when all do).
QChar LikeEscapeFor(const QString& text);

class Database {
public:
    // The schema.
    static constexpr const char* FileInfoTableDdl =
        "CREATE TABLE file_info_table (file_id INTEGER PRIMARY KEY, path TEXT NOT NULL, filename TEXT NOT NULL, "
        "filesize INTERGER NOT NULL, last_time_l INTERGER NOT NULL, last_time_u INTERGER NOT NULL)";
    static constexpr const char* LinkInfoTableDdl =
        "CREATE TABLE link_info_table (link_id INTEGER PRIMARY KEY, path TEXT NOT NULL, file_id INTERGER NOT NULL)";
    static constexpr const char* ChInfoTableDdl =
        "CREATE TABLE ch_info_table (ch_id INTEGER PRIMARY KEY, file_id INTERGER NOT NULL, number INTERGER, "
        "serial INTERGER, ch_info_type INTERGER NOT NULL, model_name TEXT, name TEXT, "
        "first_data_time INTERGER NOT NULL, last_data_time INTERGER NOT NULL, interval INTERGER NOT NULL, "
        "upper_limit INTERGER NOT NULL, lower_limit INTERGER NOT NULL, invalid_data INTERGER NOT NULL, "
        "max_value REAL NOT NULL, min_value REAL NOT NULL)";

    // The indexes of the lookups by path and of the deletes by file id, which would otherwise scan
    // whole tables once per file (an update's cost growing with the square of the file count).
    // Open creates the missing ones; an index holds these and nothing else.
    static constexpr const char* FileInfoPathIndexDdl =
        "CREATE INDEX file_info_path ON file_info_table (path, filename)";
    static constexpr const char* ChInfoFileIndexDdl = "CREATE INDEX ch_info_file ON ch_info_table (file_id)";
    static constexpr const char* LinkInfoPathIndexDdl = "CREATE INDEX link_info_path ON link_info_table (path)";

    // How long a statement waits for a lock that another connection holds, ms: an update of some
    // hundred files by another program ends well within it.
    static constexpr int BusyTimeoutMs = 5000;

    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file (created when missing) and creates the missing tables and indexes. 0 when a connection
    // is open already, when the file cannot be opened or its user_version is not 0, when another
    // connection keeps it locked (IsBusy), or when a table cannot be created. A file that is no
    // database, fails its quick check or holds anything besides the three tables is an index
    // nobody can use: it is deleted and made anew. So is one with an index of another definition.
    int Open(const QString& path);
    // Closes the connection when one is open.
    void Close();
    sqlite3* Handle() const { return m_db; }
    // Runs a statement without parameters (BEGIN, COMMIT); 1 or 0.
    int Exec(const char* sql) const;
    // Begins a write transaction that takes the write lock at once (BEGIN IMMEDIATE), so that
    // two writers of one file take turns instead of each holding a read lock that the other's
    // writes wait for. 1 or 0.
    int BeginWrite();
    // Commits the transaction; one that does not commit is rolled back. 1 or 0.
    int Commit();
    // Whether the last Open, BeginWrite or Commit failed because another connection kept the
    // file locked for longer than BusyTimeoutMs.
    bool IsBusy() const { return m_busy.load(); }

    // 1 when the database's user_version equals `expected`.
    static int CheckVersion(sqlite3* db, int expected);
    // 1 when the table exists; 0 when not or on error.
    static int TableExists(sqlite3* db, const char* name);
    static int CreateFileInfoTable(sqlite3* db);
    static int CreateLinkInfoTable(sqlite3* db);
    static int CreateChInfoTable(sqlite3* db);
    // Creates the three indexes where they are missing; 1 or 0.
    static int CreateIndexes(sqlite3* db);

    // Inserts the file row; its new file_id goes to `rowId` when given.
    static int InsertFileInfo(sqlite3* db, const Extract::FileInfo& file, std::int64_t* rowId = nullptr);
    // 1 when a row of the folder and name exists; it is copied into `out` (the last of several).
    static int SelectFileInfo(sqlite3* db, const QString& folder, const QString& name, Extract::FileInfo& out);
    // Rewrites size and write time of the row `file.file_id`.
    static int UpdateFileInfo(sqlite3* db, const Extract::FileInfo& file);
    // Deletes the file's row with its channel and link rows.
    static int DeleteFileInfo(sqlite3* db, std::int32_t fileId);
    // Appends the rows of a folder and of every folder below it, or, for a path that is not a
    // folder, the row of that one file (0 when it has none).
    static int SelectFileInfosUnder(sqlite3* db, const QString& path, std::deque<Extract::FileInfo>& out);

    static int InsertLinkInfo(sqlite3* db, const Extract::LinkInfo& link);
    // Deletes every link row of the link path.
    static int DeleteLinkInfo(sqlite3* db, const QString& path);
    // Inserts the rows in order; 0 at the first failure (earlier rows stay).
    static int InsertLinkInfos(sqlite3* db, const std::deque<Extract::LinkInfo>& links);

    static int InsertChInfo(sqlite3* db, const Extract::ChInfo& channel);
    // Deletes every channel row of the file.
    static int DeleteChInfos(sqlite3* db, std::int32_t fileId);

    // The channel rows of the query: when the statement prepares, `out` is emptied and gets one
    // record per row (paths empty); 1 when every row was read.
    static int QueryChInfos(sqlite3* db, const Extract::SearchQuery& query, Extract::ChInfoList& out);
    // Likewise the file rows that the query's folders hold, directly or through a link.
    static int QueryFileInfos(sqlite3* db, const Extract::SearchQuery& query, std::deque<Extract::FileInfo>& out);
    // Likewise the link rows whose link lies in the query's folders.
    static int QueryLinkInfos(sqlite3* db, const Extract::SearchQuery& query, std::deque<Extract::LinkInfo>& out);

    // The channel query: the rows of the files of SelectFileIds whose span meets the period and
    // whose model or channel name holds one of the keywords.
    static SqlStatement SelectChInfo(const Extract::SearchQuery& query);
    // The file query: the rows of the files of SelectFileIds.
    static SqlStatement SelectFileInfos(const Extract::SearchQuery& query);
    // The file ids of the files and links the query's folders hold; none without a folder.
    static SqlStatement SelectFileIds(const Extract::SearchQuery& query);

private:
    // Opens the file; false when SQLite refuses (the handle is kept for Close).
    bool OpenConnection(const QString& path);
    // Whether the open file is a database of exactly the three tables that passes its quick
    // check; `keep` is set when the file must stay as it is all the same: a database whose
    // user_version is not 0, or one that another connection keeps locked (then m_busy is set).
    bool IsSoundIndex(bool& keep);

    sqlite3* m_db = nullptr;
    std::atomic<bool> m_busy{false};
};

}  // namespace vnadvopen
