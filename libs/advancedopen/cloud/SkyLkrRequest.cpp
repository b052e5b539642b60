/*
 * Sends one Sky Locker command as a form POST over WinHTTP and collects its answer for the
 * command's parser. Initialize looks up the command's endpoint in the login. SendRequest resets
 * the per-exchange state, builds the body and starts the request. The WinHTTP callbacks then drive
 * the exchange: OnWriteData sends the body, OnHeadersAvailable notes gzip and Content-Length,
 * OnReadComplete gathers the bytes within the reply limit, and OnResponseComplete hands them to
 * ParseAnswer.
 */
#include "libs/advancedopen/cloud/SkyLkrRequest.h"

#include "core/base/TextConv.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QElapsedTimer>


namespace SkyLkr {

using varnel::WinHttp::Exception;

namespace {

const QByteArray kFormHeader = QByteArrayLiteral("Content-Type: application/x-www-form-urlencoded");

// The bytes of a form value sent as they are: printable ASCII but the four that would change the
// form ("&" and "=" end a field or its name, "%" and "+" read as escapes). The service reads the
// raw bytes, so an ordinary user id must reach it unescaped.
const QByteArray kSentAsIs = [] {
    QByteArray bytes;
    for (char c = 0x20; c < 0x7F; ++c)
        if (!QByteArrayView("&=%+").contains(c))
            bytes += c;
    return bytes;
}();

// The decimal value of the Content-Length line of a raw header block; 0 when there is none.
std::uint32_t ContentLengthOf(const QString& headers)
{
    for (const QStringView line : QStringView(headers).split(u"\r\n")) {
        const qsizetype colon = line.indexOf(u':');
        // Header names are compared without case and without surrounding blanks; a value that is
        // not a decimal number reads as 0 through toUInt.
        if (colon > 0 && line.first(colon).trimmed().compare(u"Content-Length", Qt::CaseInsensitive) == 0)
            return line.sliced(colon + 1).trimmed().toUInt();
    }
    return 0;
}

} // namespace

QString PasswordHashHex(const QString& password)
{
    // The characters become ANSI bytes before hashing, so the digest depends on the code page.
    const std::string bytes = WideToAnsi(password);
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())), QCryptographicHash::Sha1)
            .toHex());
}

SkyLkrRequest::SkyLkrRequest(const std::string& commandName, const std::string& versionTag,
                             std::uint64_t replyLimit)
    : m_versionTag(QString::fromLatin1(versionTag)), m_commandName(commandName), m_replyLimit(replyLimit)
{
    if (commandName.empty())
        throw Exception{varnel::WinHttp::kE_INVALIDARG, QStringLiteral("SkyLkrRequest::SkyLkrRequest cmd_name")};
}

SkyLkrRequest::~SkyLkrRequest()
{
    // The handlers below write these members: end the notifications before they go.
    Close();
}

void SkyLkrRequest::Initialize(const PrmLogin& login)
{
    const auto api = login.FindApi(QString::fromLatin1(m_commandName));
    if (!api)
        throw Exception{varnel::WinHttp::kE_HANDLE, QStringLiteral("SkyLkrRequest::Initialize connection")};
    const varnel::WinHttp::Session session(m_versionTag, login.proxy);
    const varnel::WinHttp::Connection connection(session, api->server_name, api->port);
    if (!connection.Get())
        throw Exception{varnel::WinHttp::kE_HANDLE, QStringLiteral("SkyLkrRequest::Initialize connection")};
    Request::Initialize(connection, api->path);
    SetReplyLimit(m_replyLimit);
}

void SkyLkrRequest::SendRequest(const QString& userId, const QString& password)
{
    // Every per-exchange member is reset before the user id check, so even a rejected call leaves
    // no data from an earlier exchange.
    m_bodyWritten = 0;
    m_userId = userId;
    m_password = password;
    m_body.clear();
    m_answerData.clear();
    m_gzip = 0;
    // Gunzipped bytes go straight into m_answerData, bounded by the same reply limit as raw bytes.
    m_ungzip.SetTarget(&m_answerData);
    m_ungzip.SetOutputLimit(m_replyLimit);
    m_ungzip.Reset();
    m_answerCode = 0;
    m_contentLength = 0;
    if (userId.isEmpty())
        throw Exception{varnel::WinHttp::kE_INVALIDARG, QStringLiteral("SkyLkrRequest::SendRequest login_id")};
    BuildBody(m_body);
    const QString headers = QString::fromLatin1(GetHeaders());
    if (!Get())
        throw Exception{varnel::WinHttp::kE_HANDLE, QStringLiteral("SkyLkrRequest::SendRequest this")};
    // The header text is Latin-1, so its character count equals its byte count.
    Request::SendRequest(headers, std::uint32_t(headers.size()), std::uint32_t(m_body.size()));
}

std::string SkyLkrRequest::GetHeaders() const
{
    return kFormHeader.toStdString();
}

int SkyLkrRequest::ParseAnswer(std::vector<std::uint8_t>&)
{
    return 1;
}

void SkyLkrRequest::BuildBody(std::vector<char>& body) const
{
    QByteArray text = "cmd=" + QByteArray::fromStdString(m_commandName);
    // A user id "a&b" gives "cmd=<command>&auth=a%26b/" followed by the 40-digit password digest.
    text += "&auth=" + QByteArray::fromStdString(WideToAnsi(m_userId)).toPercentEncoding(kSentAsIs) + '/'
            + PasswordHashHex(m_password).toLatin1();
    if (const std::string parameters = GetParameters(); !parameters.empty())
        text += '&' + QByteArray::fromStdString(parameters);
    body.assign(text.begin(), text.end());
}

int SkyLkrRequest::OnHeadersAvailable()
{
    // Only a "gzip" encoding, in any letter case, sends the read data through the decompressor.
    m_gzip = QueryHeaderText(WINHTTP_QUERY_CONTENT_ENCODING).toLower() == u"gzip" ? 1 : 0;
    m_contentLength = ContentLengthOf(QueryHeaderText(WINHTTP_QUERY_RAW_HEADERS_CRLF));
    return Request::OnHeadersAvailable();
}

int SkyLkrRequest::OnReadComplete(const std::uint8_t* bytes, std::uint32_t count)
{
    if (m_gzip) {
        // If the decompressor rejects a write, or raw data would go past the reply limit, the read
        // stops with kE_FAIL instead of keeping a truncated answer.
        if (!m_ungzip.Write(bytes, count))
            return varnel::WinHttp::kE_FAIL;
    } else {
        if (m_answerData.size() + count > m_replyLimit)
            return varnel::WinHttp::kE_FAIL;
        m_answerData.insert(m_answerData.end(), bytes, bytes + count);
    }
    return 0;
}

int SkyLkrRequest::OnWriteData()
{
    if (m_bodyWritten)
        return 1;
    // The flag is set before the write, so a repeated callback does not send the body twice; the
    // whole body goes out in one write.
    m_bodyWritten = 1;
    if (!WinHttpWriteData(Get(), m_body.data(), std::uint32_t(m_body.size()), nullptr))
        return varnel::WinHttp::CodeOfError(std::int32_t(GetLastError()));
    return 0;
}

void SkyLkrRequest::OnResponseComplete(int hr)
{
    if (hr != 0) {
        const QString headers = QueryHeaderText(WINHTTP_QUERY_RAW_HEADERS_CRLF);
        // On failure the message is the first header line, which is the HTTP status line, or else
        // the code in hex, so -1 gives 0xFFFFFFFF.
        m_answerMessage = headers.left(headers.indexOf(u"\r\n"));
        if (m_answerMessage.isEmpty())
            m_answerMessage = QString::asprintf("0x%08X", unsigned(hr));
        return;
    }
    QElapsedTimer timer;
    timer.start();
    // A 0 byte is appended for the parse so that text readers stop at it, then removed so
    // AnswerData holds only the received bytes. The parse time is recorded in milliseconds.
    m_answerData.push_back(0);
    m_success = ParseAnswer(m_answerData);
    m_answerData.pop_back();
    SetParseTime(std::uint32_t(timer.elapsed()));
}

} // namespace SkyLkr
