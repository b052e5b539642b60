/*
 * Keeps the folder index in an SQLite file, with one table each for files, links and channel rows,
 * and provides the opening, write transactions, row writes and search selects over them. Statement
 * wraps one prepared statement; RunCode, Run and QueryRows build on it. Every parameter comes from
 * SqlStatement, bound in order, so each text fragment with a "?" must append its values in the
 * same order. Open connects and checks that the file is sound (user version 0, quick_check, only
 * the known tables and indexes). It deletes and recreates a file that fails this check unless
 * another connection holds it, then creates any missing table or index. `m_busy` records whether
 * the last check, begin or commit met another connection's lock.
 */
#include "libs/advancedopen/folderindex/Database.h"

#include "libs/advancedopen/window/KeywordHistory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <string_view>

namespace vnadvopen {

namespace {

// The escape characters tried in turn for a like pattern; LikeEscapeFor takes the first one the
// keyword does not contain.
constexpr std::string_view LikeEscapeCandidates = "*@<>|!#$&()=-~^{}?";

// A prepared statement, finalized when it goes.
class Statement {
public:
    // A null connection or a failed prepare leaves the statement null, and IsPrepared then answers
    // false; finalizing a null statement does nothing.
    Statement(sqlite3* db, const std::string& text)
    {
        if (db == nullptr || sqlite3_prepare_v2(db, text.c_str(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool IsPrepared() const { return m_stmt != nullptr; }
    sqlite3_stmt* Get() const { return m_stmt; }

    // Binds the values to parameters 1, 2, … in order. A value that is neither an int64 nor a
    // double is a QString, bound as UTF-8 with SQLITE_TRANSIENT so SQLite copies it before `utf8`
    // goes. Binding stops with false at the first failure.
    bool Bind(const std::vector<SqlStatement::Value>& values)
    {
        int index = 1;
        for (const SqlStatement::Value& value : values) {
            int rc = SQLITE_OK;
            if (const auto* integer = std::get_if<std::int64_t>(&value)) {
                rc = sqlite3_bind_int64(m_stmt, index, *integer);
            } else if (const auto* real = std::get_if<double>(&value)) {
                rc = sqlite3_bind_double(m_stmt, index, *real);
            } else {
                const QByteArray utf8 = std::get<QString>(value).toUtf8();
                rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK)
                return false;
            ++index;
        }
        return true;
    }

    // SQLITE_BUSY once another connection's lock outlasted the busy timeout: stepping again
    // would wait for a lock that the other connection may in turn be waiting on this one to free.
    int Step() { return sqlite3_step(m_stmt); }

    // Finalizes now; true when the statement ended without error.
    bool Finalize()
    {
        // sqlite3_finalize returns the error of the statement's last step, so a failed run shows
        // here. The null pointer left behind makes the destructor's finalize do nothing.
        const int rc = sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        return rc == SQLITE_OK;
    }

    QString Text(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        // The text is fetched before its byte count, so the count is that of the UTF-8 form; a
        // NULL column gives a null QString.
        return text == nullptr ? QString() : QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column));
    }
    // The 64-bit column value is cut to 32 bits.
    std::int32_t Int(int column) const { return static_cast<std::int32_t>(sqlite3_column_int64(m_stmt, column)); }
    double Real(int column) const { return sqlite3_column_double(m_stmt, column); }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// Runs a statement that returns no rows; SQLITE_DONE when it ran, else the code of its failure
// (SQLITE_ERROR when it does not prepare).
int RunCode(sqlite3* db, const SqlStatement& sql)
{
    Statement statement(db, sql.text);
    if (!statement.IsPrepared() || !statement.Bind(sql.values))
        return SQLITE_ERROR;
    const int rc = statement.Step();
    const bool finalized = statement.Finalize();
    // A step that reached SQLITE_DONE but whose finalize failed counts as an error. Other codes
    // pass through, so callers can tell SQLITE_BUSY apart.
    return rc == SQLITE_DONE && !finalized ? SQLITE_ERROR : rc;
}

// Runs a statement that returns no rows; 1 or 0.
int Run(sqlite3* db, const SqlStatement& sql)
{
    return RunCode(db, sql) == SQLITE_DONE ? 1 : 0;
}

// The 32 bits of an unsigned field, stored as a signed integer.
std::int64_t Signed32(std::uint32_t value)
{
    // Example: 0xFFFFFFFF is stored as -1; read back with Int and cast to uint32, it gives the
    // same bits again.
    return static_cast<std::int32_t>(value);
}

// A file row from the columns file_id, path, filename, filesize, last_time_l, last_time_u.
Extract::FileInfo ReadFileRow(const Statement& row)
{
    // The column positions follow FileColumns.
    Extract::FileInfo file;
    file.file_id = row.Int(0);
    file.path = row.Text(1);
    file.find_data.cFileName = row.Text(2);
    file.find_data.nFileSizeLow = static_cast<std::uint32_t>(row.Int(3));
    file.find_data.ftLastWriteTime.dwLowDateTime = static_cast<std::uint32_t>(row.Int(4));
    file.find_data.ftLastWriteTime.dwHighDateTime = static_cast<std::uint32_t>(row.Int(5));
    return file;
}

// Runs a select and puts one record per row (`readRow` of the statement) into `out`, emptied
// first; 1 when every row was read, 0 with `out` untouched when the statement does not prepare.
template <typename Container, typename ReadRow>
int QueryRows(sqlite3* db, const SqlStatement& sql, Container& out, ReadRow readRow)
{
    Statement select(db, sql.text);
    if (!select.IsPrepared() || !select.Bind(sql.values))
        return 0;
    // `out` is emptied only once the statement is prepared and bound.
    out.clear();
    int rc = SQLITE_ROW;
    while ((rc = select.Step()) == SQLITE_ROW)
        out.push_back(readRow(select));
    // 1 only when the rows ran out with SQLITE_DONE and the statement finalized cleanly; after a
    // step error, the rows read so far stay in `out`.
    return select.Finalize() && rc == SQLITE_DONE ? 1 : 0;
}

const char* const FileColumns = "file_id, path, filename, filesize, last_time_l, last_time_u";

// The condition that matches the folder's own rows and, with its sub-folders, the rows below it.
void AppendFolderCondition(SqlStatement& sql, const QString& folder, bool subFolders)
{
    if (!subFolders) {
        sql.text += "path = ?";
        sql.values.emplace_back(folder);
        return;
    }
    // Below the folder: every path that begins with the folder and a separator, which are the
    // texts from "<folder>/" up to, not including, "<folder>0" ('0' follows '/').
    const QString below = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    QString after = below;
    // Replaces the trailing '/' with '0'. Example: "/d/a" gives the range from "/d/a/" up to
    // "/d/a0", which takes "/d/a/b" but not "/d/ab" or "/d/a-x".
    after.back() = QLatin1Char('0');
    sql.text += "(path = ? or (path >= ? and path < ?))";
    sql.values.emplace_back(folder);
    sql.values.emplace_back(below);
    sql.values.emplace_back(after);
}

// The `like` pattern of a keyword (anywhere in the text) and its escape clause.
void AppendKeywordMatch(SqlStatement& sql, const char* column, const QString& word)
{
    // A word without '%' or '_' gets no escape character, and the pattern matches it as it stands.
    const QChar escape = LikeEscapeFor(word);
    sql.text += ' ';
    sql.text += column;
    sql.text += " like ?";
    sql.values.emplace_back(QLatin1Char('%') + EscapeForLike(word, escape) + QLatin1Char('%'));
    // Without an escape character, no escape clause is added and EscapeForLike leaves the word as
    // it is.
    if (escape != QChar()) {
        sql.text += " escape ?";
        sql.values.emplace_back(QString(escape));
    }
}

// The conditions of the query's folders, joined by "or"; without a folder a condition that no row
// meets, so that a query of no folder finds nothing.
SqlStatement FolderConditions(const Extract::SearchQuery& query)
{
    SqlStatement conditions;
    if (query.folders.empty())
        conditions.text = "0";
    for (std::size_t i = 0; i < query.folders.size(); ++i) {
        if (i > 0)
            conditions.text += " or ";
        AppendFolderCondition(conditions, query.folders[i].path, query.folders[i].sub_folder);
    }
    return conditions;
}

void AppendFileIds(SqlStatement& sql, const Extract::SearchQuery& query)
{
    // Appends the file-id subselect together with its values, keeping texts and values in step.
    const SqlStatement ids = Database::SelectFileIds(query);
    sql.text += ids.text;
    sql.values.insert(sql.values.end(), ids.values.begin(), ids.values.end());
}

}  // namespace

QChar LikeEscapeFor(const QString& text)
{
    // Example: "a_b" gets '*', the first candidate it lacks; "5%*" skips '*' and gets '@'.
    if (!text.contains(QLatin1Char('%')) && !text.contains(QLatin1Char('_')))
        return QChar();
    for (const char c : LikeEscapeCandidates)
        if (!text.contains(QLatin1Char(c)))
            return QLatin1Char(c);
    return QChar();
}

QString EscapeForLike(const QString& text, QChar escape)
{
    QString escaped;
    escaped.reserve(text.size());
    // Each '%' and '_' is prefixed with the escape character. The character itself never appears
    // in the text, because LikeEscapeFor chose one that is absent.
    for (const QChar c : text) {
        if (escape != QChar() && (c == u'%' || c == u'_'))
            escaped += escape;
        escaped += c;
    }
    return escaped;
}

Database::~Database()
{
    Close();
}

bool Database::OpenConnection(const QString& path)
{
    const QByteArray utf8 = path.toUtf8();
    // The connection is opened in serialized mode, and a lock held elsewhere is waited on for up
    // to BusyTimeoutMs before a statement answers SQLITE_BUSY.
    return sqlite3_open_v2(utf8.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                           nullptr)
               == SQLITE_OK
           && sqlite3_busy_timeout(m_db, BusyTimeoutMs) == SQLITE_OK;
}

// Whether the open file can serve as the index. When it cannot, `keep` tells Open whether the file
// must be left as it is: either another connection holds it or its user version is not 0.
bool Database::IsSoundIndex(bool& keep)
{
    keep = false;
    // A file that another connection keeps locked is in use, whatever it holds.
    const auto inUse = [&](int rc) {
        keep = rc == SQLITE_BUSY;
        m_busy = keep;
        return keep;
    };
    {
        Statement version(m_db, "PRAGMA user_version;");
        if (!version.IsPrepared())
            return false;
        if (const int rc = version.Step(); rc != SQLITE_ROW) {
            inUse(rc);
            return false;
        }
        // A file with a non-zero user version is left alone rather than deleted.
        if (version.Int(0) != 0) {
            keep = true;
            return false;
        }
    }
    {
        Statement check(m_db, "PRAGMA quick_check;");
        if (!check.IsPrepared())
            return false;
        const int rc = check.Step();
        // The first row of quick_check reads "ok" when it finds no problem.
        if (inUse(rc) || rc != SQLITE_ROW || check.Text(0) != QLatin1String("ok"))
            return false;
    }
    Statement schema(m_db, "SELECT type, name, sql FROM sqlite_master;");
    if (!schema.IsPrepared())
        return false;
    int rc = SQLITE_ROW;
    while ((rc = schema.Step()) == SQLITE_ROW) {
        const QString type = schema.Text(0);
        const QString name = schema.Text(1);
        const QString sql = schema.Text(2);
        // Every schema entry must be one of the three tables with exactly its kept definition, or
        // one of the three indexes; any other table or index fails the check. An empty new file
        // passes, having no entries.
        const bool knownTable =
            type == QLatin1String("table")
            && ((name == QLatin1String("file_info_table") && sql == QLatin1String(FileInfoTableDdl))
                || (name == QLatin1String("link_info_table") && sql == QLatin1String(LinkInfoTableDdl))
                || (name == QLatin1String("ch_info_table") && sql == QLatin1String(ChInfoTableDdl)));
        const bool knownIndex = type == QLatin1String("index")
                                && (sql == QLatin1String(FileInfoPathIndexDdl) || sql == QLatin1String(ChInfoFileIndexDdl)
                                    || sql == QLatin1String(LinkInfoPathIndexDdl));
        const bool known = knownTable || knownIndex;
        if (!known)
            return false;
    }
    // The schema must be read to its end without meeting a lock.
    return !inUse(rc) && rc == SQLITE_DONE;
}

int Database::Open(const QString& path)
{
    // A second Open on an open database fails and leaves the first connection as it is.
    if (m_db != nullptr)
        return 0;
    m_busy = false;
    if (!OpenConnection(path))
        return 0;
    bool keep = false;
    if (!IsSoundIndex(keep)) {
        if (keep)
            return 0;
        // The connection is closed first so that it no longer holds the files. The database and
        // its journal, WAL and shared-memory side files are then removed, and failing to remove
        // any of them fails the open.
        Close();
        // The index holds nothing that cannot be built again from the folders.
        for (const QString& file : {path, path + QStringLiteral("-journal"), path + QStringLiteral("-wal"),
                                    path + QStringLiteral("-shm")})
            if (QFileInfo(file).isFile() && !QFile::remove(file))
                return 0;
        if (!OpenConnection(path))
            return 0;
    }
    // A fresh or sound file has user version 0.
    if (CheckVersion(m_db, 0) == 0)
        return 0;
    // Each table is created only when it is missing; the first creation that fails ends the open
    // with 0.
    if ((TableExists(m_db, "file_info_table") == 0 && CreateFileInfoTable(m_db) == 0)
        || (TableExists(m_db, "link_info_table") == 0 && CreateLinkInfoTable(m_db) == 0)
        || (TableExists(m_db, "ch_info_table") == 0 && CreateChInfoTable(m_db) == 0))
        return 0;
    return CreateIndexes(m_db);
}

void Database::Close()
{
    if (m_db != nullptr)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

int Database::Exec(const char* sql) const
{
    return Run(m_db, SqlStatement{sql, {}});
}

int Database::BeginWrite()
{
    // BEGIN IMMEDIATE takes the write lock at once, so a busy database is met here rather than at
    // a later write inside the transaction.
    const int rc = RunCode(m_db, {"BEGIN IMMEDIATE", {}});
    m_busy = rc == SQLITE_BUSY;
    return rc == SQLITE_DONE ? 1 : 0;
}

int Database::Commit()
{
    const int rc = RunCode(m_db, {"COMMIT", {}});
    m_busy = rc == SQLITE_BUSY;
    if (rc == SQLITE_DONE)
        return 1;
    // A commit that failed leaves the transaction open, and with it the write lock.
    if (m_db != nullptr && sqlite3_get_autocommit(m_db) == 0)
        Exec("ROLLBACK");
    return 0;
}

int Database::CheckVersion(sqlite3* db, int expected)
{
    Statement version(db, "PRAGMA user_version;");
    if (!version.IsPrepared())
        return 0;
    int value = 0;
    // Without a row, the version counts as 0.
    if (version.Step() == SQLITE_ROW)
        value = version.Int(0);
    return version.Finalize() && value == expected ? 1 : 0;
}

int Database::TableExists(sqlite3* db, const char* name)
{
    Statement table(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?;");
    if (!table.IsPrepared() || !table.Bind({QString::fromLatin1(name)}))
        return 0;
    return table.Step() == SQLITE_ROW ? 1 : 0;
}

int Database::CreateFileInfoTable(sqlite3* db)
{
    return Run(db, {FileInfoTableDdl, {}});
}

int Database::CreateIndexes(sqlite3* db)
{
    // The kept definitions are what SQLite stores, which drops "IF NOT EXISTS".
    for (const char* ddl : {FileInfoPathIndexDdl, ChInfoFileIndexDdl, LinkInfoPathIndexDdl}) {
        // Every kept definition begins with "CREATE INDEX ", so "CREATE INDEX x ON …" becomes
        // "CREATE INDEX IF NOT EXISTS x ON …".
        std::string text = ddl;
        text.insert(std::string_view("CREATE INDEX ").size(), "IF NOT EXISTS ");
        if (Run(db, {text, {}}) == 0)
            return 0;
    }
    return 1;
}

int Database::CreateLinkInfoTable(sqlite3* db)
{
    return Run(db, {LinkInfoTableDdl, {}});
}

int Database::CreateChInfoTable(sqlite3* db)
{
    return Run(db, {ChInfoTableDdl, {}});
}

int Database::InsertFileInfo(sqlite3* db, const Extract::FileInfo& file, std::int64_t* rowId)
{
    // The file id is left for SQLite to assign; the unsigned size and time halves are stored
    // through Signed32.
    const SqlStatement sql{
        "insert into file_info_table (path, filename, filesize, last_time_l, last_time_u) values (?, ?, ?, ?, ?);",
        {file.path, file.find_data.cFileName, Signed32(file.find_data.nFileSizeLow),
         Signed32(file.find_data.ftLastWriteTime.dwLowDateTime), Signed32(file.find_data.ftLastWriteTime.dwHighDateTime)}};
    if (Run(db, sql) == 0)
        return 0;
    if (rowId != nullptr)
        *rowId = sqlite3_last_insert_rowid(db);
    return 1;
}

int Database::SelectFileInfo(sqlite3* db, const QString& folder, const QString& name, Extract::FileInfo& out)
{
    // The path is cleared so that an empty path after the loop means no row matched.
    out.path.clear();
    Statement select(db, std::string("select ") + FileColumns + " from file_info_table where path = ? and filename = ?;");
    if (!select.IsPrepared() || !select.Bind({folder, name}))
        return 0;
    int rc = SQLITE_ROW;
    // When several rows match, the last one read is kept.
    while ((rc = select.Step()) == SQLITE_ROW) {
        Extract::FileInfo row = ReadFileRow(select);
        out.file_id = row.file_id;
        out.path = row.path;
        out.find_data.cFileName = row.find_data.cFileName;
        out.find_data.nFileSizeLow = row.find_data.nFileSizeLow;
        out.find_data.ftLastWriteTime = row.find_data.ftLastWriteTime;
    }
    return rc == SQLITE_DONE && select.Finalize() && !out.path.isEmpty() ? 1 : 0;
}

int Database::UpdateFileInfo(sqlite3* db, const Extract::FileInfo& file)
{
    return Run(db, {"update file_info_table set filesize = ?, last_time_l = ?, last_time_u = ? where file_id = ?;",
                    {Signed32(file.find_data.nFileSizeLow), Signed32(file.find_data.ftLastWriteTime.dwLowDateTime),
                     Signed32(file.find_data.ftLastWriteTime.dwHighDateTime), std::int64_t{file.file_id}}});
}

int Database::SelectFileInfosUnder(sqlite3* db, const QString& path, std::deque<Extract::FileInfo>& out)
{
    // A path that is not a directory, whether a file or a path that does not exist, is looked up
    // as one file, split at its last '/'. With no '/', the folder is empty and the whole path is
    // the name.
    if (!QFileInfo(path).isDir()) {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        Extract::FileInfo file;
        if (SelectFileInfo(db, path.left(std::max<qsizetype>(slash, 0)), path.mid(slash + 1), file) == 0)
            return 0;
        out.push_back(file);
        return 1;
    }
    // A directory takes every file row in it and below it.
    SqlStatement sql{std::string("select ") + FileColumns + " from file_info_table where ", {}};
    AppendFolderCondition(sql, path, true);
    std::deque<Extract::FileInfo> rows;
    if (QueryRows(db, sql, rows, ReadFileRow) == 0)
        return 0;
    // The rows are appended after whatever `out` already holds.
    out.insert(out.end(), rows.begin(), rows.end());
    return 1;
}

int Database::InsertLinkInfo(sqlite3* db, const Extract::LinkInfo& link)
{
    return Run(db, {"insert into link_info_table (path, file_id) values (?, ?);", {link.path, std::int64_t{link.file_id}}});
}

int Database::DeleteFileInfo(sqlite3* db, std::int32_t fileId)
{
    const SqlStatement::Value id = std::int64_t{fileId};
    // Channel rows and links go before the file row; the first failure stops the rest, and the
    // bool converts to 1 or 0.
    return Run(db, {"delete from ch_info_table where file_id = ?;", {id}}) != 0
           && Run(db, {"delete from link_info_table where file_id = ?;", {id}}) != 0
           && Run(db, {"delete from file_info_table where file_id = ?;", {id}}) != 0;
}

int Database::DeleteLinkInfo(sqlite3* db, const QString& path)
{
    return Run(db, {"delete from link_info_table where path = ?;", {path}});
}

int Database::InsertLinkInfos(sqlite3* db, const std::deque<Extract::LinkInfo>& links)
{
    // The first failure stops the loop, and the links inserted before it stay.
    for (const Extract::LinkInfo& link : links)
        if (InsertLinkInfo(db, link) == 0)
            return 0;
    return 1;
}

int Database::InsertChInfo(sqlite3* db, const Extract::ChInfo& channel)
{
    Statement insert(db, "insert into ch_info_table values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // The reset of the fresh statement fails only if the statement is unusable.
    if (!insert.IsPrepared() || sqlite3_reset(insert.Get()) != SQLITE_OK)
        return 0;
    // Parameter 1 (ch_id) stays unbound: SQLite assigns the row id.
    sqlite3_stmt* s = insert.Get();
    const QByteArray model = channel.model_name.toUtf8();
    const QByteArray name = channel.name.toUtf8();
    // The parameter positions follow the column order of ch_info_table, which QueryChInfos reads
    // back at the same positions.
    if (sqlite3_bind_int64(s, 2, channel.file_id) != SQLITE_OK || sqlite3_bind_int64(s, 3, channel.number) != SQLITE_OK
        || sqlite3_bind_int64(s, 4, Signed32(channel.serial)) != SQLITE_OK
        || sqlite3_bind_int64(s, 5, channel.ch_info_type) != SQLITE_OK
        || sqlite3_bind_text(s, 6, model.constData(), int(model.size()), SQLITE_TRANSIENT) != SQLITE_OK
        || sqlite3_bind_text(s, 7, name.constData(), int(name.size()), SQLITE_TRANSIENT) != SQLITE_OK
        || sqlite3_bind_int64(s, 8, channel.first_data_time) != SQLITE_OK
        || sqlite3_bind_int64(s, 9, channel.last_data_time) != SQLITE_OK
        || sqlite3_bind_int64(s, 10, channel.interval) != SQLITE_OK
        || sqlite3_bind_int64(s, 11, channel.upper_limit) != SQLITE_OK
        || sqlite3_bind_int64(s, 12, channel.lower_limit) != SQLITE_OK
        || sqlite3_bind_int64(s, 13, channel.invalid_data) != SQLITE_OK
        || sqlite3_bind_double(s, 14, channel.max_value) != SQLITE_OK
        || sqlite3_bind_double(s, 15, channel.min_value) != SQLITE_OK)
        return 0;
    // The step's result is reported by Finalize.
    insert.Step();
    return insert.Finalize() ? 1 : 0;
}

int Database::DeleteChInfos(sqlite3* db, std::int32_t fileId)
{
    return Run(db, {"delete from ch_info_table where file_id = ?;", {std::int64_t{fileId}}});
}

int Database::QueryChInfos(sqlite3* db, const Extract::SearchQuery& query, Extract::ChInfoList& out)
{
    return QueryRows(db, SelectChInfo(query), out, [](const Statement& row) {
        auto channel = std::make_shared<Extract::ChInfo>();
        // Column 0 is the row id assigned by SQLite, which the record does not keep.
        channel->file_id = row.Int(1);
        channel->number = row.Int(2);
        channel->serial = static_cast<std::uint32_t>(row.Int(3));
        channel->ch_info_type = row.Int(4);
        channel->model_name = row.Text(5);
        channel->name = row.Text(6);
        channel->first_data_time = row.Int(7);
        channel->last_data_time = row.Int(8);
        channel->interval = row.Int(9);
        channel->upper_limit = row.Int(10);
        channel->lower_limit = row.Int(11);
        channel->invalid_data = row.Int(12);
        channel->max_value = row.Real(13);
        channel->min_value = row.Real(14);
        return channel;
    });
}

int Database::QueryFileInfos(sqlite3* db, const Extract::SearchQuery& query, std::deque<Extract::FileInfo>& out)
{
    return QueryRows(db, SelectFileInfos(query), out, ReadFileRow);
}

int Database::QueryLinkInfos(sqlite3* db, const Extract::SearchQuery& query, std::deque<Extract::LinkInfo>& out)
{
    SqlStatement sql = FolderConditions(query);
    sql.text = "select path, file_id from link_info_table where (" + sql.text + ")";
    // The columns are selected as path then file id, and the record is built as file id then path.
    return QueryRows(db, sql, out, [](const Statement& row) { return Extract::LinkInfo{row.Int(1), row.Text(0)}; });
}

SqlStatement Database::SelectFileIds(const Extract::SearchQuery& query)
{
    const SqlStatement conditions = FolderConditions(query);
    // The same conditions serve both tables: a link is found where the link file itself lies.
    SqlStatement sql;
    // The condition text appears twice, so its values are appended twice; the union drops any file
    // id found in both tables.
    sql.text = "select file_id from file_info_table where (" + conditions.text + ") union "
               + "select file_id from link_info_table where (" + conditions.text + ")";
    sql.values = conditions.values;
    sql.values.insert(sql.values.end(), conditions.values.begin(), conditions.values.end());
    return sql;
}

SqlStatement Database::SelectChInfo(const Extract::SearchQuery& query)
{
    SqlStatement sql{"select * from ch_info_table where file_id in (", {}};
    AppendFileIds(sql, query);
    sql.text += " )";
    // Keeps the rows whose span meets [start, end]; a bound of 0 or less means no bound on that
    // side.
    if (query.end > 0) {
        sql.text += " and first_data_time <= ?";
        sql.values.emplace_back(query.end);
    }
    if (query.start > 0) {
        sql.text += " and last_data_time >= ?";
        sql.values.emplace_back(query.start);
    }
    // A row matches when any keyword occurs anywhere in its model name or its name.
    const std::vector<QString> words = SplitKeywords(query.keywords);
    if (!words.empty()) {
        sql.text += " and (";
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (i > 0)
                sql.text += " or";
            AppendKeywordMatch(sql, "model_name", words[i]);
            sql.text += " or";
            AppendKeywordMatch(sql, "name", words[i]);
        }
        sql.text += ") ";
    }
    return sql;
}

SqlStatement Database::SelectFileInfos(const Extract::SearchQuery& query)
{
    SqlStatement sql{std::string("select ") + FileColumns + " from file_info_table where file_id in (", {}};
    AppendFileIds(sql, query);
    sql.text += " )";
    return sql;
}

}  // namespace vnadvopen
