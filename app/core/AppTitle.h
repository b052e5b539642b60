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
