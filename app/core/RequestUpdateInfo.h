#pragma once

// One update-information request over the HTTP client: the query, the attempts with their
// redirects, and the reading of the JSON answer.

#include "kits/http/WinHttpRequest.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

class RequestUpdateInfoHelper;

// The OS as the query names it: the PRETTY_NAME of the file at `osReleasePath`, the kernel release
// in brackets, and ", 64-bit" or ", 32-bit" (a machine i386 to i686); empty when the file or its
// PRETTY_NAME is missing.
QString GetOsVersionByCommand(const QString& osReleasePath = QStringLiteral("/etc/os-release"));
// The fallback: the system's name and kernel release with the same ending; empty when the system
// does not tell them.
QString GetOsDescription();

// The query of one attempt.
struct UpdateQueryParams {
    // The OS by GetOsVersionByCommand; when that is empty, by GetOsDescription, with the fixed
    // path of the service that reads that form.
    static UpdateQueryParams Make(const QString& id, const QString& version, const QString& language,
                                  const QString& osReleasePath);
    // "id=..&version=..&language=..&os=..", each value percent-encoded as UTF-8.
    QString Query() const;

    QString id;
    QString version;
    QString language;
    QString os;
    bool usePath = false;  // `path` replaces the server's path
    QString path;
};

class RequestUpdateInfo : public WinHttpHelper::Request<RequestUpdateInfo> {
public:
    // Codes of SendRequest besides 0 (the answer is in the helper).
    enum : int {
        kNoConnection = -1,   // the connection could not be made
        kNoRequest = -2,      // the request could not be opened
        kNotSent = -3,        // the request could not be sent
        kBadAnswer = -5,      // an answer with HTTP status 200 whose "status" is not 200
        kRedirectLoop = -10,  // a Location met before
        kBadLocation = -11,   // a Location that cannot be followed
        kNoAnswer = -99,      // ten attempts without an answer
    };

    // Asks the helper's server, following 301 answers (only to a secure address after a secure
    // attempt), for at most ten attempts; an attempt runs until its exchange ends, or is closed at
    // once when the helper's `cancel` is set. Sets the helper's `status` from an answer with HTTP
    // status 200, and on 0 its `hasNewerVersion` and `downloadInformationUrl`.
    static int SendRequest(RequestUpdateInfoHelper& helper);

    // The completion step: evaluates `body` into `status` (-2 empty, -3 not a JSON object, -4
    // without a whole 32-bit "status", -10 status 200 without the whole result) and, for a
    // complete answer, `hasNewerVersion` and `downloadInformationUrl`.
    void OnResponseComplete(HRESULT result);
    void AppendBody(const std::uint8_t* data, std::size_t length);
    HRESULT OnReadComplete(HINTERNET request, const void* data, std::uint32_t length);

    std::vector<std::uint8_t> body;
    int status = 0;  // -1 while the answer is being evaluated
    int hasNewerVersion = 0;
    QString downloadInformationUrl;
};
