#pragma once

// A request of the HTTP client. The request class T derives from Request<T> and supplies
//   void OnResponseComplete(HRESULT result);             // the completion step
//   void AppendBody(const std::uint8_t* data, std::size_t length);  // bytes of the answer
// and may replace a common reaction by declaring its own under the same name
// (OnSendRequestComplete, OnWriteComplete, OnHeadersAvailable, OnReadComplete), calling the
// base's where it extends it. They must be accessible to Request<T> (public, or a friend).
//
// The owner's worker opens and sends, then polls `completed`; the reactions run on the session's
// thread. `httpStatus`, `errorText` and T's results are written before `completed` is set, and
// the owner reads them only after it has seen `completed`; meanwhile it may only Close().

#include "kits/http/WinHttpHelper.h"

#include <QString>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace WinHttpHelper {

class RequestBase : public Handle {
public:
    // Sends with the headers (their first headersLength characters; 0 for none) and announces a
    // body of totalLength bytes that follows through WriteData (0 for none). Clears `completed`
    // and `lastStatus` first.
    HRESULT SendRequest(const QString& headers, std::uint32_t headersLength,
                        std::uint32_t totalLength);

    std::vector<std::uint8_t> readBuffer; // 8192 bytes once initialised
    std::atomic<int> completed{0};        // 1 when the exchange has ended, well or not
    std::uint32_t httpStatus = 0;         // of the response; 0 until its headers arrive
    std::atomic<std::uint32_t> lastStatus{0}; // the last callback status
    QString errorText;                    // the failed call and its error code

    // Common reactions to the callback statuses; 0 or a negative HRESULT.
    HRESULT OnSendRequestComplete(HINTERNET request);
    HRESULT OnWriteComplete(HINTERNET request);
    // Reads the status code into `httpStatus`; E_FAIL for any status but 200, else reads.
    HRESULT OnHeadersAvailable(HINTERNET request);

protected:
    HRESULT Initialize(const Connection& connection, const QString& verb, const QString& path,
                       std::uint32_t flags, WINHTTP_STATUS_CALLBACK callback);
    static HRESULT ReceiveResponse(HINTERNET request);
    // Reads the next bytes of the answer into `readBuffer`.
    HRESULT ReadData(HINTERNET request);
    static HRESULT WriteData(HINTERNET request, const void* data, std::uint32_t length);
    void OnRequestError(const WINHTTP_ASYNC_RESULT& result);
    static void OnSecureFailure(const void* info, std::uint32_t length);
    static RequestBase* FromContext(std::uintptr_t context);
    // Writes the status's name to the trace and keeps it in `lastStatus`.
    void Trace(std::uint32_t status);
};

// Waits until the exchange of a sent request has ended, looking every 15 ms; closes the request
// as soon as `cancel` is non-zero (closing ends the exchange before it returns).
void WaitForExchange(RequestBase& request, const std::atomic<int>& cancel);

template <class T>
class Request : public RequestBase {
public:
    // Closes while the base's members still live. An owner that destroys a request before its
    // exchange has completed closes it first, so that no reaction runs into T's destroyed part.
    ~Request() override { Close(); }

    // Opens the request with the verb, path and flags (0, or WINHTTP_FLAG_SECURE for HTTPS) and
    // installs the status callback for all notifications.
    HRESULT Initialize(const Connection& connection, const QString& verb, const QString& path,
                       std::uint32_t flags)
    {
        return RequestBase::Initialize(connection, verb, path, flags, &Request::StatusCallback);
    }

    // Bytes of the answer go to T; the end of the answer runs the completion step with 0.
    HRESULT OnReadComplete(HINTERNET request, const void* data, std::uint32_t length)
    {
        if (length == 0) {
            Self().OnResponseComplete(S_OK);
            completed = 1;
            return S_OK;
        }
        Self().AppendBody(static_cast<const std::uint8_t*>(data), length);
        return ReadData(request);
    }

private:
    T& Self() { return static_cast<T&>(*this); }

    // The request error and handle closing reach only the base, so that closing the handle from
    // ~Request, after T's part is gone, touches nothing of T.
    static void StatusCallback(HINTERNET request, std::uintptr_t context, std::uint32_t status,
                               void* info, std::uint32_t length)
    {
        RequestBase* base = FromContext(context);
        if (!base)
            return;
        Request& owner = static_cast<Request&>(*base);
        owner.Trace(status);
        switch (status) {
        case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
        case WINHTTP_CALLBACK_STATUS_WRITE_COMPLETE:
        case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
        case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
            break;
        case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
            owner.OnRequestError(*static_cast<const WINHTTP_ASYNC_RESULT*>(info));
            return;
        case WINHTTP_CALLBACK_STATUS_SECURE_FAILURE:
            OnSecureFailure(info, length);
            return;
        default:
            return;
        }
        T& self = static_cast<T&>(owner);
        HRESULT result = S_OK;
        if (status == WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE)
            result = self.OnSendRequestComplete(request);
        else if (status == WINHTTP_CALLBACK_STATUS_WRITE_COMPLETE)
            result = self.OnWriteComplete(request);
        else if (status == WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE)
            result = self.OnHeadersAvailable(request);
        else
            result = self.OnReadComplete(request, info, length);
        if (result < 0) {
            self.OnResponseComplete(result);
            self.completed = 1;
        }
    }
};

} // namespace WinHttpHelper
