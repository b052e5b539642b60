#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QString>

#include <sys/un.h>

#include <cstddef>
#include <string>

// A local socket is named by a path that the system limits to its socket address (107 bytes on
// Linux); Qt's servers need less still. A test whose socket lies in its temporary folder cannot run
// in a folder that deep, nor could the program listen there: it skips with the reason below instead
// of waiting for a server that never comes. Any other reason not to listen fails the test.

// Whether `path` fits the system's socket address, as a daemon of the system binds it.
inline bool FitsSocketAddress(const QString& path)
{
    return std::size_t(QFile::encodeName(path).size()) < sizeof(sockaddr_un{}.sun_path);
}

// Whether a Qt server such as the program's (reachable by its user only) fits its socket address at
// `path`, an absolute path. Qt keeps room for a NUL before the name as well as after it, and such a
// server first listens as "s" in a new folder of six characters beside `path`, which is the longer
// name when the socket's own name is short.
inline bool FitsLocalServerAddress(const QString& path)
{
    const auto fits = [](const QString& name) {
        return std::size_t(QFile::encodeName(name).size()) + 2 <= sizeof(sockaddr_un{}.sun_path);
    };
    const QString folder = path.left(path.lastIndexOf(u'/') + 1);
    return fits(path) && fits(folder + QStringLiteral("XXXXXX/s"));
}

// Whether such a server can listen at `path`: also when a socket is there already, which shows that
// it could. The probe leaves nothing behind; a failure says why.
inline ::testing::AssertionResult CanListenAt(const QString& path)
{
    if (QFileInfo::exists(path))
        return ::testing::AssertionSuccess();
    QLocalServer probe;
    probe.setSocketOptions(QLocalServer::UserAccessOption);
    if (probe.listen(path))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "cannot listen at \"" << QFile::encodeName(path).toStdString()
                                         << "\": " << probe.errorString().toStdString();
}

inline std::string SocketPathTooLong(const QString& path)
{
    return "the temporary folder is too deep for a local socket: " + QFile::encodeName(path).toStdString();
}
