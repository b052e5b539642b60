#pragma once

// What the requests of the three Log Hub calls share: redirects switched off, the body written
// after the send, the answer gathered (through the gzip decoder when the server says so) within
// the request's bound, the trace lines under the request's name, and the parse at the end.
//
// T supplies
//   static constexpr char kName[];                  // the class name of the trace lines
//   static constexpr std::size_t kReplyLimit;       // the largest answer, in bytes
//   static constexpr bool kDecodesGzip;             // whether a gzip answer is decoded
//   void ParseResponse();                           // reads `answer`; throws ParseResponseError

#include "kits/http/WinHttpRequest.h"
#include "core/base/TextConv.h"
#include "libs/advancedopen/loghub/HubJson.h"
#include "libs/advancedopen/window/Ungzip.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vnadvopen {

// The text a request error gives for an answer beyond its bound, as the network layer gives it.
QString HubReplyTooLongText();

template <class T>
class HubRequest : public WinHttpHelper::Request<T> {
public:
    using ParseResponseError = HubParseError;

    // The common part of sending: empties the answer, points the decoder at it, bounds the reply
    // and switches redirects off; then sends the header text and announces the body.
    HRESULT SendWith(QString headers, std::vector<std::uint8_t> requestBody)
    {
        WinHttpHelper::LoggerImpl* log = WinHttpHelper::GetLogger().get();
        WinHttpHelper::LogFormat(log, "%s::SendRequest()\n", T::kName);
        answer.clear();
        m_bWriteData = false;
        isGzip = false;
        decoder.SetTarget(&answer);
        decoder.SetOutputLimit(T::kReplyLimit);
        decoder.Reset();
        const std::uint32_t noRedirects = WINHTTP_DISABLE_REDIRECTS;
        if (!WinHttpSetOption(this->GetHandle(), WINHTTP_OPTION_DISABLE_FEATURE, &noRedirects,
                              sizeof noRedirects))
            WinHttpHelper::LogWin32Error(GetLastError());
        varnel::http::SetReplyLimit(this->GetHandle(), T::kReplyLimit);
        headerText = std::move(headers);
        body = std::move(requestBody);
        return this->SendRequest(headerText, std::uint32_t(headerText.size()),
                                 std::uint32_t(body.size()));
    }

    HRESULT OnSendRequestComplete(HINTERNET request) { return OnWriteData(request); }
    HRESULT OnWriteComplete(HINTERNET request) { return OnWriteData(request); }

    // The body goes out once the send has completed; once it has been written, the answer is
    // awaited. A request without a body awaits the answer at once.
    HRESULT OnWriteData(HINTERNET request)
    {
        WinHttpHelper::LogFormat(WinHttpHelper::GetLogger().get(),
                                 "%s::OnWriteData()\tm_bWriteData = %s\n", T::kName,
                                 m_bWriteData ? "TRUE" : "FALSE");
        if (m_bWriteData || body.empty())
            return this->ReceiveResponse(request);
        m_bWriteData = true;
        return this->WriteData(request, body.data(), std::uint32_t(body.size()));
    }

    // Only "gzip" is decoded ("deflate", also offered, is not).
    HRESULT OnHeadersAvailable(HINTERNET request)
    {
        isGzip = T::kDecodesGzip
                 && WinHttpHelper::QueryHeaderText(request, WINHTTP_QUERY_CONTENT_ENCODING).toLower()
                        == u"gzip";
        return WinHttpHelper::RequestBase::OnHeadersAvailable(request);
    }

    // A decoder that refuses output beyond the bound ends the exchange as the layer ends a plain
    // answer beyond it.
    HRESULT OnReadComplete(HINTERNET request, const void* data, std::uint32_t length)
    {
        if (length == 0)
            return WinHttpHelper::Request<T>::OnReadComplete(request, data, length);
        WinHttpHelper::LogFormat(WinHttpHelper::GetLogger().get(), "%s::OnReadComplete %d bytes\n",
                                 T::kName, int(length));
        AppendBody(static_cast<const std::uint8_t*>(data), length);
        if (decoder.GetPhase() == UngzipBase::kOutputRefused) {
            this->errorText = HubReplyTooLongText();
            return E_FAIL;
        }
        return this->ReadData(request);
    }

    // A broken gzip stream cuts the answer short, so that it fails to parse.
    void AppendBody(const std::uint8_t* data, std::size_t length)
    {
        if (isGzip)
            decoder.Write(data, length);
        else
            AppendWithinLimit(answer, data, length, T::kReplyLimit);
    }

    void OnResponseComplete(HRESULT result)
    {
        WinHttpHelper::LoggerImpl* log = WinHttpHelper::GetLogger().get();
        WinHttpHelper::LogFormat(log, "%s::OnResponseComplete(0x%08X)\n", T::kName, unsigned(result));
        // The answer as UTF-16 text and again joined to its line end takes four times its bytes:
        // built only for a trace that is kept.
        if (log->KeepsTrace())
            log->Write(MultiByteToWString(QByteArray::fromRawData(
                                              reinterpret_cast<const char*>(answer.data()),
                                              qsizetype(answer.size())),
                                          CP_ACP)
                       + u'\n');
        if (!this->errorText.isEmpty())
            return;
        try {
            static_cast<T&>(*this).ParseResponse();
            resultCode = 200;
        } catch (const ParseResponseError& error) {
            resultCode = error.code;
            this->errorText = error.message;
        }
    }

    QString headerText;
    std::vector<std::uint8_t> body;
    bool m_bWriteData = false;
    std::vector<std::uint8_t> answer;
    bool isGzip = false;
    Ungzip decoder;
    int resultCode = 0; // 200 when the answer was parsed, else the parser's error code
};

}  // namespace vnadvopen
