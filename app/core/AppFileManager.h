#pragma once

#include <QString>

// The document of the application state: the path that became the document and its kind.
class AppFileManager {
public:
    enum DocKind : int {
        kNoDocument = 0,
        kGraphDocument = 1024,  // a graph document; any other non-zero kind is the file kind of
                                // the recorded-data file that became the document
    };

    // No document: empty path, kind 0.
    void Clear()
    {
        docPath.clear();
        docKind = kNoDocument;
    }

    QString docPath;
    int docKind = kNoDocument;
};
