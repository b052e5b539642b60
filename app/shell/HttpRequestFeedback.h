#pragma once

// The feedback form's exchange: a POST of "APLID=01&COMMENTS=" and the comment, percent-encoded
// in the ANSI code page, followed by one zero byte that the content length counts.

#include "kits/http/WinHttpRequest.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class HttpRequestFeedback : public WinHttpHelper::Request<HttpRequestFeedback> {
public:
    static constexpr char16_t kContentType[] = u"Content-Type: application/x-www-form-urlencoded";

    // Builds `formBody` from the comment (ASCII letters and digits kept, a blank as "+", every
    // other byte as "%XX") and sends the request with the content type and the body's length:
    // SendRequest's result. The body follows once the request is sent.
    HRESULT BuildBody(const QString& comment);

    // The completion step: 0 sets `succeeded`; any other result puts the response's status line
    // into `errorText`.
    void OnResponseComplete(HRESULT result);
    void AppendBody(const std::uint8_t* data, std::size_t length);
    // Sent: the body is written; written: the response is awaited.
    HRESULT OnSendRequestComplete(HINTERNET request);
    HRESULT OnWriteComplete(HINTERNET request);

    int succeeded = 0;
    int written = 0;  // the body has been handed to the network layer
    std::vector<std::uint8_t> formBody;
    std::vector<std::uint8_t> answer;  // the server's reply, not used further

private:
    HRESULT WriteStep(HINTERNET request);
};
