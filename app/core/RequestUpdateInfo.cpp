/*
 * Builds and runs the update-information query and evaluates its JSON answer. SendRequest opens a
 * new connection and request for each attempt, builds the query with UpdateQueryParams::Make, and
 * handles 301 answers itself through FollowLocation. The HTTP layer hands the body to AppendBody
 * and ends with OnResponseComplete, which turns it into `status` and the result fields that
 * SendRequest copies into the helper. The OS text comes from the os-release file and uname, with a
 * fallback form and path when the file names nothing.
 */
#include "app/core/RequestUpdateInfo.h"

#include "app/core/RequestUpdateInfoHelper.h"
#include "core/base/Json.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <sys/utsname.h>


namespace {

// Caps SendRequest at ten attempts, counting redirects and other answers without HTTP status 200.
constexpr int kAttempts = 10;
// The service's path for queries that carry the fallback OS description.
constexpr char16_t kFallbackPath[] = u"api/updateinfo/v2/search.php";

// A machine name from i386 to i686 counts as 32-bit; x86_64 or any other name counts as 64-bit.
QString BitnessText(const char* machine)
{
    static const QRegularExpression x86(QStringLiteral("^i.86$"));
    return x86.match(QString::fromLatin1(machine)).hasMatch() ? QStringLiteral("32-bit") : QStringLiteral("64-bit");
}

// A value of the os-release form: quotes around it removed, backslash escapes resolved.
QString UnquoteOsReleaseValue(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    QString text;
    // A backslash is dropped and the character after it kept, so `"A\"B"` gives `A"B`. A backslash
    // at the very end stays.
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\' && i + 1 < value.size())
            ++i;
        text += value[i];
    }
    return text;
}

QString PrettyName(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString key = QStringLiteral("PRETTY_NAME=");
    // The first line starting with PRETTY_NAME= decides. A file that cannot be opened, or has no
    // such line, gives empty.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.startsWith(key))
            return UnquoteOsReleaseValue(text.mid(key.size()));
    }
    return {};
}

// The paths that a complete answer holds; `hasNewerVersion` and `downloadInformationUrl` are kept.
bool ReadResult(const picojson::object& answer, bool& hasNewerVersion, QString& downloadInformationUrl)
{
    // The eight fields are only checked for being strings. Their values land in `ignored` and are
    // thrown away.
    QString ignored;
    for (const char* path : {"result.applicationId", "result.applicationName", "result.newestVersion",
                             "result.supportInformationURL", "result.fileURL", "result.updateDate",
                             "result.subject", "result.description"}) {
        if (JsonGetString(answer, path, ignored) != 0)
            return false;
    }
    return JsonGetBool(answer, "result.hasNewerVersion", hasNewerVersion) == 0
        && JsonGetString(answer, "result.downloadInformationURL", downloadInformationUrl) == 0;
}

// Where an attempt goes.
struct Target {
    QString server;
    QString path;
    int port = 80;
    bool secure = false;
};

// The next attempt's target from a Location; false when it cannot be followed: not an absolute
// http or https address, or a plain address after a secure attempt.
bool FollowLocation(const QString& location, Target& target)
{
    const QUrl url(location, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    bool secure = false;
    // Only http and https are followed, and http only while the current target is not secure.
    if (scheme == u"https")
        secure = true;
    else if (scheme != u"http" || target.secure)
        return false;
    // The target changes only after every check has passed, so a refused Location leaves it as it
    // was.
    target.server = url.host();
    target.secure = secure;
    // Without a port in the Location, the scheme's default is used: 443 for https, 80 for http.
    target.port = url.port(secure ? 443 : 80);
    target.path = url.path(QUrl::FullyEncoded);
    if (target.path.isEmpty())
        target.path = QStringLiteral("/");
    if (url.hasQuery())
        target.path += u'?' + url.query(QUrl::FullyEncoded);
    return true;
}

}  // namespace

QString GetOsVersionByCommand(const QString& osReleasePath)
{
    const QString name = PrettyName(osReleasePath);
    utsname system{};
    // Returns empty when either the pretty name or uname is missing, which makes Make use the
    // fallback.
    if (name.isEmpty() || uname(&system) != 0)
        return {};
    return name + QStringLiteral(" [") + QString::fromUtf8(system.release) + QStringLiteral("], ")
        + BitnessText(system.machine);
}

QString GetOsDescription()
{
    utsname system{};
    if (uname(&system) != 0)
        return {};
    return QString::fromUtf8(system.sysname) + u' ' + QString::fromUtf8(system.release) + QStringLiteral(", ")
        + BitnessText(system.machine);
}

UpdateQueryParams UpdateQueryParams::Make(const QString& id, const QString& version, const QString& language,
                                          const QString& osReleasePath)
{
    UpdateQueryParams params{id, version, language, GetOsVersionByCommand(osReleasePath), false, QString()};
    // Without a pretty name, the OS text takes the uname form, and usePath switches the query to
    // the fixed fallback path.
    if (params.os.isEmpty()) {
        params.os = GetOsDescription();
        params.usePath = true;
        params.path = QString::fromUtf16(kFallbackPath);
    }
    return params;
}

QString UpdateQueryParams::Query() const
{
    const auto encode = [](const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    return QStringLiteral("id=") + encode(id) + QStringLiteral("&version=") + encode(version)
        + QStringLiteral("&language=") + encode(language) + QStringLiteral("&os=") + encode(os);
}

int RequestUpdateInfo::SendRequest(RequestUpdateInfoHelper& helper)
{
    if (helper.session == nullptr)
        return kNoConnection;
    // The first attempt is secure whenever the helper's port is not 80, for example 443.
    Target target{helper.serverName, helper.apiPath, helper.port, helper.port != 80};
    QSet<QString> visited;
    for (int attempt = 0;;) {
        WinHttpHelper::Connection connection;
        if (connection.Initialize(*helper.session, target.server, target.port) < 0)
            return kNoConnection;
        // Make runs on every attempt, so the os-release file and uname are read again each time.
        const UpdateQueryParams params =
            UpdateQueryParams::Make(helper.applicationId, helper.version, helper.language, helper.osReleasePath);
        // The fallback path replaces the target's path, also after a redirect.
        const QString path = params.usePath ? params.path : target.path;

        RequestUpdateInfo request;
        if (request.Initialize(connection, QStringLiteral("GET"), path + u'?' + params.Query(),
                               target.secure ? WINHTTP_FLAG_SECURE : 0)
            < 0)
            return kNoRequest;
        WinHttpHelper::LoggerImpl* log = WinHttpHelper::GetLogger().get();
        WinHttpHelper::LogFormat(log, "RequestUpdateInfo::SendRequest()\n");
        // Automatic redirects are switched off so that 301 answers come back here and pass through
        // FollowLocation and the loop check. A failure to switch them off is only logged.
        const std::uint32_t noRedirects = WINHTTP_DISABLE_REDIRECTS;
        if (!WinHttpSetOption(request.GetHandle(), WINHTTP_OPTION_DISABLE_FEATURE, &noRedirects, sizeof noRedirects))
            WinHttpHelper::LogWin32Error(GetLastError());
        if (request.RequestBase::SendRequest(QString(), 0, 0) < 0)
            return kNotSent;

        // Returns when the exchange ends or the helper's cancel is set; the request's fields are
        // read only after this.
        WinHttpHelper::WaitForExchange(request, helper.cancel);

        if (request.httpStatus == 200) {
            helper.status = request.status;
            // Any answer status other than 200 gives kBadAnswer, including the negative evaluation
            // codes of OnResponseComplete. The helper still receives that status.
            if (helper.status != 200)
                return kBadAnswer;
            helper.hasNewerVersion = request.hasNewerVersion;
            helper.downloadInformationUrl = request.downloadInformationUrl;
            return 0;
        }
        if (request.httpStatus == 301) {
            const QString location = WinHttpHelper::QueryHeaderText(request.GetHandle(), WINHTTP_QUERY_LOCATION);
            // A Location already followed means a cycle, so the request stops instead of using up
            // its remaining attempts.
            if (visited.contains(location))
                return kRedirectLoop;
            if (!FollowLocation(location, target))
                return kBadLocation;
            visited.insert(location);
        }
        // Reached after a followed 301 and after any other HTTP status. Both handles close before
        // the next attempt opens new ones.
        request.Close();
        connection.Close();
        if (++attempt == kAttempts)
            return kNoAnswer;
    }
}

void RequestUpdateInfo::AppendBody(const std::uint8_t* data, std::size_t length)
{
    body.insert(body.end(), data, data + length);
}

HRESULT RequestUpdateInfo::OnReadComplete(HINTERNET request, const void* data, std::uint32_t length)
{
    WinHttpHelper::LogFormat(WinHttpHelper::GetLogger().get(), "RequestUpdateInfo::OnReadComplete %d bytes\n",
                             int(length));
    return Request::OnReadComplete(request, data, length);
}

void RequestUpdateInfo::OnResponseComplete(HRESULT result)
{
    WinHttpHelper::LoggerImpl* log = WinHttpHelper::GetLogger().get();
    const char* bytes = reinterpret_cast<const char*>(body.data());
    WinHttpHelper::LogFormat(log, "RequestUpdateInfo::OnResponseComplete(0x%08X)\n", unsigned(result));
    log->Write(QString::fromUtf8(bytes, qsizetype(body.size())) + u'\n');

    status = -1;
    if (body.empty()) {
        status = -2;
        return;
    }
    picojson::value answer;
    // JsonParse returns an error text, empty on success. A well-formed answer that is not an
    // object also gives -3.
    if (!JsonParse(answer, bytes, body.size()).empty() || !answer.is<picojson::object>()) {
        status = -3;
        return;
    }
    const picojson::object& object = answer.get<picojson::object>();
    const picojson::value* code = JsonFindPath(object, "status");
    // A missing "status", or one that is not a whole 32-bit number, gives -4.
    if (code == nullptr || !JsonGetInt32(*code, status)) {
        status = -4;
        return;
    }
    // A status other than 200 is kept as read, and the result is not examined.
    if (status != 200)
        return;
    bool newer = false;
    QString url;
    if (!ReadResult(object, newer, url)) {
        status = -10;
        return;
    }
    hasNewerVersion = newer ? 1 : 0;
    downloadInformationUrl = url;
}
