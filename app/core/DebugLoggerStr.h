#pragma once

#include "kits/http/WinHttpLogger.h"

namespace AppStuff {

// The application's trace logger of the HTTP client (installed by AppModel::Initialize). Each text
// goes, in the ANSI code page and without a line end added, to the process-wide trace stream,
// which no setting attaches to a file: the trace is discarded. Any thread.
class DebugLoggerStr : public WinHttpHelper::LoggerImpl {
public:
    void Write(const QString& text) override;
};

}  // namespace AppStuff
