#pragma once

#include <QString>

namespace vngApp {

// The three texts of the main window's caption.
struct AppTitle {
    QString appTitle;
    QString separator;  // " - "
    QString docPath;    // empty without a document
};

}  // namespace vngApp

// The caption: the application title alone without a document path; else the path's file name,
// "*" when modified, the separator and the application title.
QString MakeDocumentTitle(const vngApp::AppTitle& title, bool modified);
