#pragma once

#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QString>

#include <sys/un.h>

#include <cstddef>
#include <string>

// A local socket is named by a path that the system limits to its socket address (107 bytes on
// Linux); servers may need less still. A test whose socket lies in its temporary folder cannot run
// in a folder that deep, nor could the program listen there: it skips with the reason below instead
// of waiting for a server that never comes.

// Whether `path` fits the system's socket address.
inline bool FitsSocketAddress(const QString& path)
{
    return std::size_t(QFile::encodeName(path).size()) < sizeof(sockaddr_un{}.sun_path);
}

// Whether a server such as the program's (reachable by its user only, made under a temporary name
// beside `path` first) can listen at `path`, whose folder exists: true also when a socket is there
// already, which shows that the path fits. The probe leaves nothing behind.
inline bool CanListenAt(const QString& path)
{
    if (QFileInfo::exists(path))
        return true;
    QLocalServer probe;
    probe.setSocketOptions(QLocalServer::UserAccessOption);
    return probe.listen(path);
}

inline std::string SocketPathTooLong(const QString& path)
{
    return "the temporary folder is too deep for a local socket: " + QFile::encodeName(path).toStdString();
}
