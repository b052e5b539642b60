#pragma once

// GoogleTest shows Qt texts as their characters, not as code units. Every source of a test program
// includes this header first (tests/CMakeLists.txt).

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
