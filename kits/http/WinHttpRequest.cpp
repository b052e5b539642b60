/*
 * Drives one asynchronous exchange. Initialize opens the handle and installs the status callback,
 * and SendRequest starts the exchange with the object's address as the context. From then on each
 * reaction starts the next call: a completed send or write receives the response, arrived headers
 * are checked and the first read is started, and each read starts the next. A reaction that fails,
 * or a request error from the network layer, ends the exchange by setting `completed`, which
 * WaitForExchange polls on the owner's thread.
 */
#include "kits/http/WinHttpRequest.h"

#include <chrono>
#include <thread>

namespace WinHttpHelper {

namespace {

constexpr std::size_t kReadBufferSize = 8192;

// Names the call that a request error's dwResult reports, for errorText. A value not listed gives
// an empty name.
const char* ApiName(std::uintptr_t api)
{
    switch (api) {
    case API_RECEIVE_RESPONSE: return "API_RECEIVE_RESPONSE";
    case API_QUERY_DATA_AVAILABLE: return "API_QUERY_DATA_AVAILABLE";
    case API_READ_DATA: return "API_READ_DATA";
    case API_WRITE_DATA: return "API_WRITE_DATA";
    case API_SEND_REQUEST: return "API_SEND_REQUEST";
    default: return "";
    }
}

} // namespace

void WaitForExchange(RequestBase& request, const std::atomic<int>& cancel)
{
    // The loop ends when a reaction sets `completed` or the request is no longer open. A cancel
    // closes the request, and closing ends the exchange before Close returns.
    while (request.completed == 0 && request.IsOpen()) {
        if (cancel != 0)
            request.Close();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
}

HRESULT RequestBase::Initialize(const Connection& connection, const QString& verb,
                                const QString& path, std::uint32_t flags,
                                WINHTTP_STATUS_CALLBACK callback)
{
    LoggerImpl* log = GetLogger().get();
    LogFormat(log, "Request::Initialize\n");
    LogFormat(log, "\tpath = \"%s\"\n", path);
    LogFormat(log, "\tverb = %s\n", verb);
    LogFormat(log, "\tdwFlags = 0x%08X(%d)\n", flags, flags);
    LogFormat(log, "\tconnection = 0x%08X\n",
              unsigned(reinterpret_cast<std::uintptr_t>(connection.GetHandle())));
    // The buffer is sized before the handle exists, so every read started from the callback has
    // its 8192 bytes. Close drops any earlier handle, so one object can be opened again.
    readBuffer.assign(kReadBufferSize, 0);
    Close();
    handle = WinHttpOpenRequest(connection.GetHandle(), verb, path, flags);
    if (!handle)
        return LogWin32Error(GetLastError());
    if (WinHttpSetStatusCallback(handle, callback, WINHTTP_CALLBACK_FLAG_ALL_NOTIFICATIONS)
        == WINHTTP_INVALID_STATUS_CALLBACK)
        return LogWin32Error(GetLastError());
    return S_OK;
}

HRESULT RequestBase::SendRequest(const QString& headers, std::uint32_t headersLength,
                                 std::uint32_t totalLength)
{
    LoggerImpl* log = GetLogger().get();
    LogFormat(log, "Request::SendRequest\n");
    LogFormat(log, "\theaders = \"%s\"\n", headers);
    LogFormat(log, "\theadersLength = %d\n", headersLength);
    LogFormat(log, "\toptional = 0x%08X(%d)\n", 0, 0);
    LogFormat(log, "\toptionalLength = %d\n", 0);
    LogFormat(log, "\ttotalLength = %d\n", totalLength);
    completed = 0;
    lastStatus = 0;
    // The object's address becomes the context of every callback of this request, and FromContext
    // turns it back. `completed` and `lastStatus` are cleared before the call because a callback
    // may arrive before the call returns.
    if (!WinHttpSendRequest(handle, headers, headersLength, nullptr, 0, totalLength,
                            reinterpret_cast<std::uintptr_t>(this)))
        return LogWin32Error(GetLastError());
    return S_OK;
}

HRESULT RequestBase::OnSendRequestComplete(HINTERNET request)
{
    return ReceiveResponse(request);
}

HRESULT RequestBase::OnWriteComplete(HINTERNET request)
{
    return ReceiveResponse(request);
}

HRESULT RequestBase::OnHeadersAvailable(HINTERNET request)
{
    httpStatus = 0;
    std::uint32_t code = 0;
    std::uint32_t size = sizeof code;
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, &code,
                             &size, nullptr))
        return LogWin32Error(GetLastError());
    httpStatus = code;
    // Any status but 200 ends the exchange. The callback runs the completion step with E_FAIL, and
    // `httpStatus` still tells the owner which status arrived.
    if (code != 200)
        return E_FAIL;
    return ReadData(request);
}

HRESULT RequestBase::ReceiveResponse(HINTERNET request)
{
    return WinHttpReceiveResponse(request) ? S_OK : LogWin32Error(GetLastError());
}

HRESULT RequestBase::ReadData(HINTERNET request)
{
    // The read is asynchronous: the bytes and their count arrive later with READ_COMPLETE, which
    // is why the count argument is null. A count of 0 there marks the end of the answer.
    if (!WinHttpReadData(request, readBuffer.data(), std::uint32_t(readBuffer.size()), nullptr))
        return LogWin32Error(GetLastError());
    return S_OK;
}

HRESULT RequestBase::WriteData(HINTERNET request, const void* data, std::uint32_t length)
{
    return WinHttpWriteData(request, data, length, nullptr) ? S_OK : LogWin32Error(GetLastError());
}

void RequestBase::OnRequestError(const WINHTTP_ASYNC_RESULT& result)
{
    LoggerImpl* log = GetLogger().get();
    LogFormat(log, "\tdwError  = 0x%08X(%d)\n", result.dwError, result.dwError);
    LogFormat(log, "\tdwResult = 0x%08X(%d)\n", unsigned(result.dwResult), int(result.dwResult));
    // For example, a failed read with error 12002 gives "API_READ_DATA (error code = 12002)".
    // `completed` is set last, so the owner finds errorText written once it sees 1.
    errorText = QString::asprintf("%s (error code = %d)", ApiName(result.dwResult),
                                  int(result.dwError));
    completed = 1;
}

// The request error that always follows ends the exchange; ending it here would let the owner
// read `errorText` while that error is still being written.
void RequestBase::OnSecureFailure(const void* info, std::uint32_t length)
{
    LoggerImpl* log = GetLogger().get();
    LogFormat(log, "\tinfo   = %p\n", info);
    LogFormat(log, "\tlength = %d\n", length);
}

RequestBase* RequestBase::FromContext(std::uintptr_t context)
{
    return reinterpret_cast<RequestBase*>(context);
}

void RequestBase::Trace(std::uint32_t status)
{
    lastStatus = status;
    GetLogger()->Write(WinHttpStatusName(status) + u'\n');
}

} // namespace WinHttpHelper
