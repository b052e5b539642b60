#pragma once

// Fills the C placeholders of a text ("%d", "%s", "%08X", "%.2f" ...) from typed arguments.
// Texts with placeholders come from replaceable resource files, so the text decides nothing
// about what is read: every placeholder takes the next argument and is filled only when the
// argument is of its kind (integers for d i u o x X c p, numbers for f e g a, texts for s), else
// the placeholder is written as it stands; a placeholder without an argument, %n and anything
// unknown are written as they stand too. A wrong text, never a crash.
//
// The rules are those of the C library of the system the texts were written for: "long" and
// the plain forms are 32 bits wide ("ll" and "I64" 64, "h" 16, "hh" 8), an integer is cut to
// that width, exponents have at least three digits ("1.0e+003"), %p is eight hexadecimal digits.
// Widths and precisions above 1024 count as 1024. Numbers are written in the C locale ("1.5"),
// whatever locale the process or the calling thread has set.

#include <QString>
#include <QStringView>

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>

class FormatArg {
public:
    enum Kind { SignedInt, UnsignedInt, Real, String };

    template <std::signed_integral T>
    FormatArg(T value) : m_kind(SignedInt), m_signed(value) {}
    template <std::unsigned_integral T>
        requires(!std::same_as<T, bool>)
    FormatArg(T value) : m_kind(UnsignedInt), m_unsigned(value) {}
    FormatArg(bool value) : m_kind(SignedInt), m_signed(value ? 1 : 0) {}
    FormatArg(double value) : m_kind(Real), m_number(value) {}
    FormatArg(float value) : m_kind(Real), m_number(value) {}
    FormatArg(QChar value) : m_kind(UnsignedInt), m_unsigned(value.unicode()) {}
    FormatArg(const QString& value) : m_kind(String), m_text(value) {}
    FormatArg(const char16_t* value) : m_kind(String), m_text(QString::fromUtf16(value)) {}

    Kind GetKind() const { return m_kind; }
    bool IsInteger() const { return m_kind == SignedInt || m_kind == UnsignedInt; }
    // The integer's two's-complement bits (integers only).
    std::uint64_t Bits() const { return m_kind == SignedInt ? std::uint64_t(m_signed) : m_unsigned; }
    double Number() const { return m_number; }
    const QString& Text() const { return m_text; }

private:
    Kind m_kind;
    std::int64_t m_signed = 0;
    std::uint64_t m_unsigned = 0;
    double m_number = 0;
    QString m_text;
};

QString FormatText(QStringView format, std::initializer_list<FormatArg> args);

template <typename... Args>
QString FormatText(QStringView format, const Args&... args)
{
    return FormatText(format, std::initializer_list<FormatArg>{FormatArg(args)...});
}

// Appends what FormatText writes for "%.*f" of `precision` and `value` (ASCII) to `out`, without
// a QString: for writers of many numbers.
void AppendFixedText(std::string& out, double value, int precision);
