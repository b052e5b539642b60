/*
 * Sends the feedback comment as a form POST and follows the request's completion callbacks.
 * BuildBody encodes the comment and starts the request. After the send completes, WriteStep writes
 * the body once. After the write completes, the same step turns to receiving the response. The
 * `written` flag keeps that order, and OnResponseComplete records either success or the status
 * line.
 */
#include "app/shell/HttpRequestFeedback.h"

#include "core/base/TextConv.h"

namespace {

constexpr qsizetype kStatusLineLimit = 1023;  // characters of the status line kept

bool IsAsciiAlphanumeric(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

HRESULT HttpRequestFeedback::BuildBody(const QString& comment)
{
    succeeded = 0;
    written = 0;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string form = "APLID=01&COMMENTS=";
    for (const char byte : WideToAnsi(comment)) {
        const auto c = static_cast<unsigned char>(byte);
        if (IsAsciiAlphanumeric(c)) {
            form += char(c);
        } else if (c == ' ') {
            form += '+';
        } else {
            // Each byte other than ASCII letters, digits and a blank becomes "%" plus its two
            // nibbles in upper-case hex: byte 0xE9 gives "%E9", and '&' gives "%26".
            form += '%';
            form += kHex[c >> 4];
            form += kHex[c & 0x0F];
        }
    }
    formBody.assign(form.begin(), form.end());
    // The trailing zero is part of formBody, so the length sent is the encoded text plus one.
    formBody.push_back(0);
    const QString header = QString::fromUtf16(kContentType);
    return SendRequest(header, std::uint32_t(header.size()), std::uint32_t(formBody.size()));
}

HRESULT HttpRequestFeedback::WriteStep(HINTERNET request)
{
    // Both completion callbacks enter here: the first call writes the body, and any later one
    // receives the response.
    if (written != 0)
        return ReceiveResponse(request);
    written = 1;
    return WriteData(request, formBody.data(), std::uint32_t(formBody.size()));
}

HRESULT HttpRequestFeedback::OnSendRequestComplete(HINTERNET request)
{
    return WriteStep(request);
}

HRESULT HttpRequestFeedback::OnWriteComplete(HINTERNET request)
{
    return WriteStep(request);
}

void HttpRequestFeedback::AppendBody(const std::uint8_t* data, std::size_t length)
{
    answer.insert(answer.end(), data, data + length);
}

void HttpRequestFeedback::OnResponseComplete(HRESULT result)
{
    if (result == S_OK) {
        succeeded = 1;
        return;
    }
    const QString headers = WinHttpHelper::QueryHeaderText(handle, WINHTTP_QUERY_RAW_HEADERS_CRLF);
    const qsizetype end = headers.indexOf(QStringLiteral("\r\n"));
    // Keeps only the first header line, cut to 1023 characters. With no CRLF, the whole header
    // text is cut to that length.
    errorText = (end < 0 ? headers : headers.left(end)).left(kStatusLineLimit);
}
