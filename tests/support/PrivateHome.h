#pragma once

// A home of the test program's own: HOME and the XDG folders point into a temporary folder that
// lives as long as this object, so that no test, run by CTest or by hand, reads or writes the
// user's settings and files. Made before the application object and anything that asks
// QStandardPaths or QSettings for a folder.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

class PrivateHome {
public:
    explicit PrivateHome(const char* programPath) : m_ready(Make(programPath))
    {
        if (!m_ready)
            std::fprintf(stderr, "No home folder of the test's own could be made in %s\n",
                         qPrintable(QDir::tempPath()));
    }

    // False: the tests must not run.
    bool IsReady() const { return m_ready; }

private:
    static constexpr const char* kMarker = "VG_TEST_PRIVATE_HOME";

    bool Make(const char* programPath)
    {
        // A process the test program starts of itself (a death test run anew) keeps the home of
        // the program that started it: a folder of its own would outlive its abrupt end.
        if (qEnvironmentVariableIsSet(kMarker))
            return true;
        const QString name = QFileInfo(QFile::decodeName(programPath)).fileName();
        m_dir.emplace(QDir::tempPath() + QLatin1Char('/') + name + QStringLiteral("-home-XXXXXX"));
        if (!m_dir->isValid())
            return false;
        const QDir home(m_dir->path());
        const struct {
            const char* variable;
            const char* folder;
        } folders[] = {{"XDG_CONFIG_HOME", ".config"},
                       {"XDG_DATA_HOME", ".local/share"},
                       {"XDG_STATE_HOME", ".local/state"},
                       {"XDG_CACHE_HOME", ".cache"},
                       {"XDG_RUNTIME_DIR", "runtime"}};
        for (const auto& f : folders) {
            const QString path = home.filePath(QString::fromLatin1(f.folder));
            // Owner-only: the runtime folder must be, as the desktop makes it.
            if (!QDir().mkpath(path)
                || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
                return false;
            qputenv(f.variable, QFile::encodeName(path));
        }
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv(kMarker, QFile::encodeName(home.path()));
        return true;
    }

    std::optional<QTemporaryDir> m_dir;
    const bool m_ready;
};
