#pragma once

// The base of every Sky Locker command: one HTTPS POST of the authenticated form body to the
// command's endpoint; the answer (gunzipped when the server says so) goes to the command's parser.

#include "libs/advancedopen/cloud/SkyLkrHttp.h"
#include "libs/advancedopen/cloud/SkyLkrLogin.h"
#include "libs/advancedopen/window/Ungzip.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace SkyLkr {

// Reply bounds: list, device-information and data-entry answers; one data page; a file fetch.
inline constexpr std::uint64_t kReplyLimitList = 16ull << 20;
inline constexpr std::uint64_t kReplyLimitDataPage = 64ull << 20;
inline constexpr std::uint64_t kReplyLimitFiles = 256ull << 20;

class SkyLkrRequest : public varnel::WinHttp::Request {
public:
    // Throws Exception (E_INVALIDARG) for an empty command name.
    SkyLkrRequest(const std::string& commandName, const std::string& versionTag,
                  std::uint64_t replyLimit = kReplyLimitList);
    ~SkyLkrRequest() override;

    // Opens the request at the endpoint of the command in the login's table; throws Exception.
    void Initialize(const PrmLogin& login);
    // Builds the body and starts the exchange; throws Exception.
    void SendRequest(const QString& userId, const QString& password);

    // The command's form headers, parameters and answer reader.
    virtual std::string GetHeaders() const;
    virtual std::string GetParameters() const { return {}; }
    // Nonzero = the answer was parsed and is good. The answer data ends with one 0 byte.
    virtual int ParseAnswer(std::vector<std::uint8_t>& answer);

    // The form body: "cmd=", the command, "&auth=", the user id (ANSI; "&", "=", "%", "+" and bytes
    // outside printable ASCII percent-encoded, the rest as it is), "/", the password digest, and
    // "&" with the parameters when there are any.
    void BuildBody(std::vector<char>& body) const;

    const std::string& CommandName() const { return m_commandName; }
    const QString& VersionTag() const { return m_versionTag; }
    const QString& UserId() const { return m_userId; }
    const QString& Password() const { return m_password; }
    int AnswerCode() const { return m_answerCode; }
    const QString& AnswerMessage() const { return m_answerMessage; }
    int Success() const { return m_success; }
    bool IsGzip() const { return m_gzip != 0; }
    std::uint32_t ContentLength() const { return m_contentLength; }
    const std::vector<char>& Body() const { return m_body; }
    const std::vector<std::uint8_t>& AnswerData() const { return m_answerData; }

    int OnHeadersAvailable() override;
    int OnReadComplete(const std::uint8_t* bytes, std::uint32_t count) override;
    int OnWriteData() override;
    void OnResponseComplete(int hr) override;

protected:
    // The parser's outcome, copied by ParseAnswer of the commands.
    void SetAnswer(int code, const QString& message)
    {
        m_answerCode = code;
        m_answerMessage = message;
    }

private:
    QString m_versionTag;
    QString m_userId;
    QString m_password;
    int m_answerCode = 0;
    QString m_answerMessage;
    std::string m_commandName;
    int m_gzip = 0;
    vnadvopen::Ungzip m_ungzip;
    int m_bodyWritten = 0;
    int m_success = 0;
    std::uint32_t m_contentLength = 0;
    std::vector<char> m_body;
    std::vector<std::uint8_t> m_answerData;
    std::uint64_t m_replyLimit;
};

// The password's SHA-1 over its ANSI bytes (characters the code page lacks as its replacement)
// as 40 lower-case hexadecimal digits; made anew for every request.
QString PasswordHashHex(const QString& password);

} // namespace SkyLkr
