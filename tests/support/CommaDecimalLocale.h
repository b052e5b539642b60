#pragma once

// A locale whose decimal point is a comma, made the calling thread's locale (or, with kProcess, the
// process's LC_NUMERIC with the calling thread following it) for the object's life, so that a test
// can show that numbers are written in the C locale whatever locale the program runs in. An
// installed locale serves when there is one; otherwise one is compiled with localedef into a
// temporary folder. When neither works the object is inactive and Why() says why (the test then
// skips).

#include "support/Deadline.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <locale.h>

class CommaDecimalLocale {
public:
    enum Scope { kThread, kProcess };

    explicit CommaDecimalLocale(Scope scope = kThread) : m_scope(scope)
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8",
                                 "ru_RU.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8"}) {
            m_locale = newlocale(LC_NUMERIC_MASK, name, locale_t(nullptr));
            if (m_locale) {
                m_name = name;
                break;
            }
        }
        if (!m_locale)
            m_locale = Compile();
        if (!m_locale)
            return;
        if (m_scope == kThread) {
            m_previous = uselocale(m_locale);
        } else {
            m_previous = uselocale(LC_GLOBAL_LOCALE);
            m_processPrevious = setlocale(LC_NUMERIC, nullptr);
            WithLocalePath([this] { setlocale(LC_NUMERIC, m_name.c_str()); });
        }
        // The locale must really write a comma, or the test would prove nothing.
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        if (std::string(text) != "1,5") {
            Release();
            m_why = QStringLiteral("the locale found writes 1.5 as ") + QString::fromLatin1(text);
        }
    }
    ~CommaDecimalLocale() { Release(); }

    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool IsActive() const { return m_locale != locale_t(nullptr); }
    std::string Why() const { return m_why.toStdString(); }

private:
    // A locale of the numeric category alone, compiled from a source of our own.
    locale_t Compile()
    {
        if (!m_dir.isValid()) {
            m_why = QStringLiteral("no comma-decimal locale is installed and no temporary folder");
            return locale_t(nullptr);
        }
        QFile source(m_dir.filePath(QStringLiteral("comma.src")));
        if (!source.open(QIODevice::WriteOnly)
            || source.write("LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\n"
                            "grouping 3;3\nEND LC_NUMERIC\n") < 0) {
            m_why = QStringLiteral("the locale source cannot be written");
            return locale_t(nullptr);
        }
        source.close();
        QProcess localedef;
        localedef.start(QStringLiteral("localedef"),
                        {QStringLiteral("-c"), QStringLiteral("-i"), source.fileName(), m_dir.filePath(QStringLiteral("comma"))});
        // Missing categories are warnings; -c writes the locale all the same (exit code 1).
        if (!localedef.waitForFinished(kDeadlineMs) || localedef.exitStatus() != QProcess::NormalExit) {
            m_why = QStringLiteral("no comma-decimal locale is installed and localedef could not run: ")
                    + localedef.errorString();
            return locale_t(nullptr);
        }
        m_name = "comma";
        m_compiled = true;
        locale_t made = locale_t(nullptr);
        WithLocalePath([&] { made = newlocale(LC_NUMERIC_MASK, m_name.c_str(), locale_t(nullptr)); });
        if (!made)
            m_why = QStringLiteral("no comma-decimal locale is installed and the one localedef wrote does not load: ")
                    + QString::fromLocal8Bit(localedef.readAllStandardError());
        return made;
    }

    // Runs `load` with LOCPATH naming the compiled locale's folder when the locale was compiled.
    template <class Load>
    void WithLocalePath(Load load)
    {
        if (!m_compiled) {
            load();
            return;
        }
        const std::optional<std::string> oldPath =
            std::getenv("LOCPATH") ? std::optional<std::string>(std::getenv("LOCPATH")) : std::nullopt;
        setenv("LOCPATH", QFile::encodeName(m_dir.path()).constData(), 1);
        load();
        if (oldPath)
            setenv("LOCPATH", oldPath->c_str(), 1);
        else
            unsetenv("LOCPATH");
    }

    void Release()
    {
        if (!m_locale)
            return;
        if (m_scope == kProcess)
            setlocale(LC_NUMERIC, m_processPrevious.c_str());
        uselocale(m_previous);
        freelocale(m_locale);
        m_locale = locale_t(nullptr);
    }

    Scope m_scope;
    QTemporaryDir m_dir;
    std::string m_name;       // what newlocale and setlocale load
    bool m_compiled = false;  // m_name lies in m_dir (LOCPATH)
    locale_t m_locale = locale_t(nullptr);
    locale_t m_previous = locale_t(nullptr);
    std::string m_processPrevious;  // the process's LC_NUMERIC before, for kProcess
    QString m_why;
};
