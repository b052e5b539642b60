#pragma once

#include <QString>

// The update-information service as the start-up parameter files name it. A field that the files
// do not give keeps its value.
class AppRecvUpdateInfo {
public:
    QString serverName;     // host
    int port = 80;
    QString apiPath;        // request path
    QString applicationId;  // sent with each request
};
