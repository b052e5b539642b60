#pragma once

// GoogleTest shows Qt texts as their characters, not as code units.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
