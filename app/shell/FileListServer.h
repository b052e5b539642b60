#pragma once

#include <QObject>
#include <QString>

#include <vector>

class FileListQueue;
class QLocalServer;
class QLocalSocket;

// Receives lists of files to open from other processes of the same user, over a local socket
// whose name is fixed per user (in the user's runtime folder). A message is the identifier 32868
// and the byte length of the text (each a 32-bit little-endian number), then the text in UTF-16LE:
// double-quoted absolute paths separated by commas, read up to its first NUL character. The server
// answers one byte: 1 when the list was queued, 0 when it was refused (another identifier, a text
// longer than kMaxTextBytes or of an odd length, a text that is no file list or names a relative
// path, a peer of another user). What arrives is only ever opened as data files, through the queue.
class FileListServer : public QObject {
public:
    static constexpr quint32 kFileListId = 32868;
    static constexpr quint32 kMaxTextBytes = 1u << 20;
    // A connection that has not sent its whole message by then is dropped.
    static constexpr int kReadTimeoutMs = 10000;

    explicit FileListServer(FileListQueue& queue);
    ~FileListServer() override;

    // The socket's name: the user's runtime folder + "/VarnelGraph.files"; empty when the user
    // has no runtime folder.
    static QString ServerName();
    // Listens under the name. A name left behind by a program that ended is taken over; false when
    // another program of the user listens there already or the socket cannot be made.
    bool Listen(const QString& name = ServerName());

private:
    void Accept();
    void Read(QLocalSocket* socket);
    void Answer(QLocalSocket* socket, bool accepted);

    FileListQueue& m_queue;
    QLocalServer* m_server;
};

// Sends the list to the program listening under the name and waits for its answer: true when the
// program queued the list. Relative paths are sent made absolute against this process's working
// folder.
bool SendFileList(const std::vector<QString>& paths, const QString& name = FileListServer::ServerName(),
                  int timeoutMs = 5000);
// Sends a message as it stands: the identifier and the bytes of the text (the length is theirs).
bool SendFileListMessage(quint32 identifier, const QByteArray& text, const QString& name, int timeoutMs);
