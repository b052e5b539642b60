/*
 * Runs both ends of a local-socket exchange that queues lists of files to open: a server side in
 * this process and a sender side for another process. Accept takes each pending connection, drops
 * peers of other users, routes readyRead to Read and arms a timer that aborts a connection still
 * open after kReadTimeoutMs. Read waits until the 8-byte header and then the whole text are
 * buffered, checks and decodes them and hands accepted paths to the queue; Answer then writes one
 * status byte and closes. SendFileList encodes paths the same way, and SendFileListMessage writes
 * the header and text and then blocks for that byte.
 */
#include "app/shell/FileListServer.h"

#include "app/core/FileListQueue.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>

namespace {

// The header is the identifier, then the text's byte length, 4 bytes each.
constexpr int kHeaderBytes = 8;

// Whether the peer of the connected socket runs as this user.
bool IsSameUser(const QLocalSocket& socket)
{
    // SO_PEERCRED gives the connected peer's process credentials; a socket without a descriptor or
    // a failed query counts as another user.
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    const int fd = int(socket.socketDescriptor());
    return fd >= 0 && getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0
        && credentials.uid == getuid();
}

// The text of a UTF-16LE block up to its first NUL character.
QString DecodeText(const QByteArray& bytes)
{
    // Halving drops an odd last byte; Read only passes even lengths here.
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(bytes.constData() + 2 * i));
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0)
        text.truncate(nul);
    return text;
}

}  // namespace

FileListServer::FileListServer(FileListQueue& queue) : m_queue(queue), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &FileListServer::Accept);
}

FileListServer::~FileListServer() = default;

QString FileListServer::ServerName()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/VarnelGraph.files");
}

bool FileListServer::Listen(const QString& name)
{
    if (name.isEmpty())
        return false;
    QLocalSocket probe;
    probe.connectToServer(name);
    // A server that answers within one second is alive, so its name is not taken over.
    if (probe.waitForConnected(1000))
        return false;
    // What is left there is the socket of a program that ended.
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

void FileListServer::Accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // Every accepted socket, refused ones included, is deleted once it disconnects; a refused
        // one is also scheduled for deletion at once.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!IsSameUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        // The socket is the timer's context object, so a socket destroyed before the timeout
        // cancels the call.
        QTimer::singleShot(kReadTimeoutMs, socket, [socket] { socket->abort(); });
        // Bytes may already be buffered when the connection is taken, and no readyRead would come
        // for them.
        Read(socket);
    }
}

void FileListServer::Read(QLocalSocket* socket)
{
    if (socket->bytesAvailable() < kHeaderBytes)
        return;
    char header[kHeaderBytes];
    // Peeked, not read, so an incomplete message stays buffered for the next readyRead; example:
    // identifier 32868 with length 10 waits until 18 bytes are available.
    socket->peek(header, kHeaderBytes);
    const quint32 identifier = qFromLittleEndian<quint32>(header);
    const quint32 length = qFromLittleEndian<quint32>(header + 4);
    if (identifier != kFileListId || length > kMaxTextBytes || length % 2 != 0) {
        Answer(socket, false);
        return;
    }
    if (socket->bytesAvailable() < kHeaderBytes + qint64(length))
        return;
    socket->skip(kHeaderBytes);
    const QString text = DecodeText(socket->read(length));
    std::vector<QString> paths;
    // A relative name belongs to the sender's working folder, which is not known here.
    const bool accepted
        = FileListQueue::ParseFileListText(text, paths) && std::ranges::all_of(paths, &QDir::isAbsolutePath);
    if (accepted)
        m_queue.Add(std::move(paths));
    Answer(socket, accepted);
}

void FileListServer::Answer(QLocalSocket* socket, bool accepted)
{
    // Once answered, further data on this socket no longer reaches Read.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    socket->write(accepted ? "\1" : "\0", 1);
    socket->flush();
    socket->disconnectFromServer();
}

bool SendFileList(const std::vector<QString>& paths, const QString& name, int timeoutMs)
{
    std::vector<QString> absolute;
    // Made absolute here, since the receiver refuses relative paths.
    for (const QString& path : paths)
        absolute.push_back(QFileInfo(path).absoluteFilePath());
    const QString text = FileListQueue::MakeFileListText(absolute);
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text[i].unicode(), bytes.data() + 2 * i);
    return SendFileListMessage(FileListServer::kFileListId, bytes, name, timeoutMs);
}

bool SendFileListMessage(quint32 identifier, const QByteArray& text, const QString& name, int timeoutMs)
{
    if (name.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    char header[kHeaderBytes];
    qToLittleEndian<quint32>(identifier, header);
    qToLittleEndian<quint32>(quint32(text.size()), header + 4);
    socket.write(header, kHeaderBytes);
    socket.write(text);
    // A server that closes or stays silent past the timeout gives false.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    char answer = 0;
    socket.getChar(&answer);
    // A 0 or any byte other than 1 counts as refused.
    return answer == 1;
}
