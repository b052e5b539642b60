/*
 * Serves the form API of Sky Locker over TLS for tests. Handle turns each request into a reply. It
 * maps the form's "cmd" to its path and answers 404 to a wrong method or path. It counts answered
 * requests per command, gives a scripted fault first, then checks the auth digest, builds the
 * tagged answer through AnswerOf and one builder per command, and gzips it when asked. The Add and
 * Set calls fill the stores that Handle reads, under the same mutex, so a test may set them up
 * while the server is running.
 */
#include "support/TestSkyLockerServer.h"

#include "support/TestLogHubServer.h"

#include <QCryptographicHash>
#include <QSettings>
#include <QUrl>

#include <algorithm>

namespace {

// The web and API hosts of both endpoint sets, A and B, which PointHostSettings and
// ClearHostSettings write and remove together.
const char* const kHostKeys[] = {"AdvancedOpen/SkyLockerWebHostA", "AdvancedOpen/SkyLockerApiHostA",
                                 "AdvancedOpen/SkyLockerWebHostB", "AdvancedOpen/SkyLockerApiHostB"};
const QByteArray kWebPath = "/api/https-api.php";
const QByteArray kHx4Path = "/ks4/app/v1/";
const QByteArray kKs6Path = "/ks6/app/v1/";

// Each command gets the one path that Handle accepts it on; for example "hx4dldata" goes to
// "/ks4/app/v1/". Any other command gets an empty path, which Handle answers with 404.
QByteArray PathOf(const QByteArray& command)
{
    if (command == "list" || command == "fget")
        return kWebPath;
    if (command.startsWith("hx4"))
        return kHx4Path;
    if (command.startsWith("ks6"))
        return kKs6Path;
    return {};
}

// Appends the low `size` bytes of the value, least significant first: 2000 with size 2 gives 0xD0
// 0x07.
void PutLe(QByteArray& bytes, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

// Wraps each field in double quotes and doubles any quote inside, so a"b becomes "a""b". The field
// is a copy, so the caller's list stays as it was.
QByteArray Quoted(const QStringList& fields)
{
    QStringList quoted;
    for (QString field : fields)
        quoted.append(u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"');
    return quoted.join(u',').toUtf8();
}

// Eight upper-case hex digits, zero-padded: 0xAB12 gives "0000AB12". The data command asks for a
// serial in this form.
QByteArray SerialHex(std::uint32_t serial)
{
    return QByteArray::number(serial, 16).toUpper().rightJustified(8, '0');
}

} // namespace

// Every request, unless the server's queue has a scripted answer first, goes through Handle.
TestSkyLockerServer::TestSkyLockerServer() : m_http(TestHttpServer::Security::Tls)
{
    m_http.SetHandler([this](const TestHttpRequest& request) { return Handle(request); });
}

QString TestSkyLockerServer::Host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(Port());
}

void TestSkyLockerServer::PointHostSettings() const
{
    // These are the program's own settings (organisation and program name), not the
    // organisation-wide ones.
    QSettings settings(QStringLiteral("VARNEL CORPORATION"), QStringLiteral("Varnel Graph"));
    for (const char* key : kHostKeys)
        settings.setValue(QLatin1String(key), Host());
}

void TestSkyLockerServer::ClearHostSettings()
{
    QSettings settings(QStringLiteral("VARNEL CORPORATION"), QStringLiteral("Varnel Graph"));
    for (const char* key : kHostKeys)
        settings.remove(QLatin1String(key));
}

void TestSkyLockerServer::AddUser(const QString& userId, const QByteArray& ansiPassword)
{
    const std::lock_guard lock(m_mutex);
    // Stored as lower-case hex. Handle compares the auth field's bytes exactly, so an upper-case
    // digest fails.
    m_digests[userId] = QCryptographicHash::hash(ansiPassword, QCryptographicHash::Sha1).toHex();
}

void TestSkyLockerServer::AddListRecord(const QByteArray& kind, const QStringList& fields)
{
    const std::lock_guard lock(m_mutex);
    // Duplicates are kept, and ListAnswer sends records in the order they were added.
    m_listRecords.emplace_back(kind, fields);
}

void TestSkyLockerServer::AddFile(std::uint32_t fileId, const QByteArray& bytes)
{
    const std::lock_guard lock(m_mutex);
    // A second file with the same id replaces the first.
    m_files[fileId] = bytes;
}

void TestSkyLockerServer::AddDevice(const QByteArray& family, const QStringList& fields)
{
    const std::lock_guard lock(m_mutex);
    m_devices[family].push_back(fields);
}

void TestSkyLockerServer::AddEntry(const QByteArray& family, std::uint32_t serial, std::int64_t first,
                                   std::int64_t last)
{
    const std::lock_guard lock(m_mutex);
    m_entries.push_back({family, serial, first, last});
}

void TestSkyLockerServer::AddSamples(const QByteArray& family, std::uint32_t serial,
                                     std::vector<TestSkySample> samples)
{
    const std::lock_guard lock(m_mutex);
    // Appends to any earlier samples of the same device. DataAnswer walks them in stored order, so
    // the whole list stays in time order only if each call continues it.
    auto& kept = m_samples[{family, serial}];
    kept.insert(kept.end(), samples.begin(), samples.end());
}

void TestSkyLockerServer::SetPageSize(int samples)
{
    const std::lock_guard lock(m_mutex);
    // With 0, the first sample in range ends the page at once: the body is empty and the
    // continuation holds that sample's time.
    m_pageSize = samples;
}

void TestSkyLockerServer::ScriptFault(const QByteArray& command, int answered, TestHttpReply reply)
{
    const std::lock_guard lock(m_mutex);
    // Matched on the command and the number of its requests answered before, counted in Handle.
    m_faults.push_back({command, answered, std::move(reply)});
}

void TestSkyLockerServer::SetGzip(bool gzip)
{
    const std::lock_guard lock(m_mutex);
    m_gzip = gzip;
}

QList<TestHttpRequest> TestSkyLockerServer::RequestsOf(const QByteArray& command) const
{
    QList<TestHttpRequest> found;
    // Matches the form's "cmd" field, not the path the request went to.
    for (const TestHttpRequest& request : m_http.Requests()) {
        if (FormOf(request).value("cmd") == command)
            found.append(request);
    }
    return found;
}

QStringList TestSkyLockerServer::KmxRecord(const QString& userId, std::uint32_t fileId, std::uint32_t serial,
                                           const QString& deviceName, int timeDiffMinutes, std::int64_t first,
                                           int interval, int count)
{
    // Field 9 is left empty (no base unit). The serial is lower-case hex without padding, unlike
    // SerialHex.
    QStringList fields(21, QStringLiteral("0"));
    fields[0] = userId;
    fields[1] = QString::number(fileId);
    fields[2] = QStringLiteral("vr-%1.kmx").arg(fileId);
    fields[9].clear();
    fields[10] = QString::number(serial, 16);
    fields[11] = QStringLiteral("VR-71");
    fields[12] = deviceName;
    fields[13] = QString::number(timeDiffMinutes);
    fields[17] = QString::number(first);
    fields[19] = QString::number(interval);
    fields[20] = QString::number(count);
    return fields;
}

QStringList TestSkyLockerServer::Hx4Device(std::uint32_t serial, const QString& name, std::int64_t first,
                                           std::int64_t last, int timeDiffMinutes)
{
    // Field 7 holds the last time and field 8 the first, in that order.
    QStringList fields(40, QStringLiteral("0"));
    fields[0] = QString::number(serial, 16);
    fields[1] = name;
    fields[2] = QStringLiteral("VR-71");
    fields[7] = QString::number(last);
    fields[8] = QString::number(first);
    fields[9] = QString::number(timeDiffMinutes);
    return fields;
}

QMap<QByteArray, QByteArray> TestSkyLockerServer::FormOf(const TestHttpRequest& request)
{
    QMap<QByteArray, QByteArray> form;
    // A pair without "=" or with an empty name is dropped. A repeated name keeps its last value,
    // and nothing is percent-decoded.
    for (const QByteArray& pair : request.body.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        if (equals > 0)
            form.insert(pair.first(equals), pair.sliced(equals + 1));
    }
    return form;
}

QByteArray TestSkyLockerServer::Answer(const QByteArray& tag, int status, int count, std::uint32_t continuation,
                                       const QByteArray& body)
{
    // A 16-byte header when the tag has four bytes: tag, 2-byte status, 2-byte count, 4-byte
    // continuation, four zero bytes. For example, Answer("SLLT", 2000, 3) starts "SLLT" D0 07 03
    // 00.
    QByteArray answer = tag.left(4);
    PutLe(answer, std::uint32_t(status), 2);
    PutLe(answer, std::uint32_t(count), 2);
    PutLe(answer, continuation, 4);
    PutLe(answer, 0, 4);
    return answer + body;
}

std::optional<TestHttpReply> TestSkyLockerServer::Handle(const TestHttpRequest& request)
{
    const QMap<QByteArray, QByteArray> form = FormOf(request);
    const QByteArray command = form.value("cmd");
    if (request.method != "POST" || PathOf(command).isEmpty() || request.target != PathOf(command))
        return MakeReply(404);
    const std::lock_guard lock(m_mutex);
    // Counts every POST at the right path, including faulted and rejected ones, from 0. So
    // ScriptFault("fget", 1, r) hits the second "fget".
    const int answered = m_answered[command]++;
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (it->command == command && it->answered == answered) {
            TestHttpReply reply = it->reply;
            // A fault is used once and then dropped.
            m_faults.erase(it);
            return reply;
        }
    }
    // The auth field: the user id, "/", the digest. The service takes the id's bytes as they come,
    // decoding no escape.
    const QByteArray auth = form.value("auth");
    // The id ends at the last slash, so an id may itself contain "/". Without a slash the id is
    // empty, and the slash < 0 test below rejects it.
    const qsizetype slash = auth.lastIndexOf('/');
    const QString userId = QString::fromLatin1(auth.first(std::max<qsizetype>(slash, 0)));
    const auto user = m_digests.find(userId);
    QByteArray answer;
    // A failed auth keeps the command's tag: "list" gets SLLT, "fget" gets SLFG, and every device
    // command gets SLRI.
    if (slash < 0 || user == m_digests.end() || user->second != auth.sliced(slash + 1))
        answer = Answer(PathOf(command) == kWebPath ? (command == "list" ? "SLLT" : "SLFG") : "SLRI",
                        kStatusAuthFailed, 0);
    else
        answer = AnswerOf(command, form, userId);
    // Any Accept-Encoding value that contains "gzip" gets a gzip answer.
    if (m_gzip && request.Header("Accept-Encoding").contains("gzip"))
        return MakeReply(200, TestLogHubServer::Gzip(answer), {{"Content-Encoding", "gzip"}});
    return MakeReply(200, answer);
}

QByteArray TestSkyLockerServer::AnswerOf(const QByteArray& command, const QMap<QByteArray, QByteArray>& form,
                                         const QString& userId) const
{
    const QByteArray data = form.value("data");
    if (command == "list")
        return ListAnswer(data, userId);
    if (command == "fget")
        return FilesAnswer(data);
    // The family is the first three characters. A device command that ends in neither "rinfo" nor
    // "dlist" is handled as a data download.
    const QByteArray family = command.left(3);
    if (command.endsWith("rinfo"))
        return DevicesAnswer(family);
    if (command.endsWith("dlist"))
        return EntriesAnswer(family, data);
    return DataAnswer(family, data);
}

QByteArray TestSkyLockerServer::ListAnswer(const QByteArray& data, const QString& userId) const
{
    QByteArray body;
    int count = 0;
    for (const auto& [kind, fields] : m_listRecords) {
        // Only records of the asked kind whose first field is the requesting user's id are sent. A
        // record with no fields is skipped.
        if (kind == data && !fields.isEmpty() && fields.first() == userId) {
            body += Quoted(fields) + "\r\n";
            ++count;
        }
    }
    return Answer("SLLT", kStatusOk, count, 0, body);
}

QByteArray TestSkyLockerServer::FilesAnswer(const QByteArray& data) const
{
    // "kmx/1,2", "kmp/3" or "/4": the ids after the slash.
    const qsizetype slash = data.indexOf('/');
    if (slash < 0)
        return Answer("SLFG", kStatusBadRequest, 0);
    QByteArray table;
    QByteArray runs;
    int count = 0;
    // One 16-byte table entry per id, in request order and repeats included: id, zero, status,
    // size, zero. Text that is not a number reads as id 0. The bytes of the files found follow the
    // whole table, in the same order. For "kmx/1,2" with only file 1 stored, the second entry
    // carries 4040 and size 0.
    for (const QByteArray& text : data.sliced(slash + 1).split(',')) {
        const std::uint32_t id = text.toUInt();
        const auto file = m_files.find(id);
        PutLe(table, id, 4);
        PutLe(table, 0, 4);
        PutLe(table, file == m_files.end() ? kStatusNoFile : kStatusOk, 2);
        PutLe(table, file == m_files.end() ? 0 : std::uint32_t(file->second.size()), 4);
        PutLe(table, 0, 2);
        if (file != m_files.end())
            runs += file->second;
        ++count;
    }
    return Answer("SLFG", kStatusOk, count, 0, table + runs);
}

QByteArray TestSkyLockerServer::DevicesAnswer(const QByteArray& family) const
{
    QByteArray body;
    const auto devices = m_devices.find(family);
    // A family with no devices gets count 0 and an empty body.
    const int count = devices == m_devices.end() ? 0 : int(devices->second.size());
    for (int i = 0; i < count; ++i)
        body += devices->second[std::size_t(i)].join(u',').toUtf8() + "\r\n";
    return Answer("SLRI", kStatusOk, count, 0, body);
}

QByteArray TestSkyLockerServer::EntriesAnswer(const QByteArray& family, const QByteArray& data) const
{
    const QList<QByteArray> bounds = data.split('/');
    if (bounds.size() != 2)
        return Answer("SLDL", kStatusBadRequest, 0);
    const std::int64_t first = bounds[0].toLongLong();
    const std::int64_t last = bounds[1].toLongLong();
    QByteArray body;
    int count = 0;
    for (const Entry& entry : m_entries) {
        // An inclusive overlap test: an entry from 100 to 200 matches a query of 200/300.
        if (entry.family == family && entry.last >= first && entry.first <= last) {
            body += SerialHex(entry.serial) + ',' + QByteArray::number(entry.first) + ','
                    + QByteArray::number(entry.last) + "\r\n";
            ++count;
        }
    }
    return Answer("SLDL", kStatusOk, count, 0, body);
}

QByteArray TestSkyLockerServer::DataAnswer(const QByteArray& family, const QByteArray& data) const
{
    // "SERIAL/first/last".
    const QList<QByteArray> parts = data.split('/');
    // The serial must be exactly eight characters and parse as hex; anything else is a bad
    // request.
    bool ok = parts.size() == 3 && parts[0].size() == 8;
    const std::uint32_t serial = ok ? parts[0].toUInt(&ok, 16) : 0;
    if (!ok)
        return Answer("SLDD", kStatusBadRequest, 0);
    const std::int64_t first = parts[1].toLongLong();
    const std::int64_t last = parts[2].toLongLong();
    QByteArray body;
    int count = 0;
    std::uint32_t continuation = 0;
    const auto samples = m_samples.find({family, serial});
    if (samples != m_samples.end()) {
        for (const TestSkySample& sample : samples->second) {
            if (sample.time < first || sample.time > last)
                continue;
            // The first sample in range beyond a full page ends the page, and its time becomes the
            // continuation that the client sends as its next first. With a page size of 2 and
            // samples at 10, 20 and 30 in 0/100, the body holds 10 and 20 and the continuation is
            // 30. A continuation of 0 means the range is done.
            if (count == m_pageSize) {
                continuation = std::uint32_t(sample.time);
                break;
            }
            // One line per sample: time, data number, and the two value texts as given.
            body += QByteArray::number(sample.time) + ',' + QByteArray::number(sample.number) + ','
                    + sample.value1 + ',' + sample.value2 + "\r\n";
            ++count;
        }
    }
    return Answer("SLDD", kStatusOk, count, continuation, body);
}
