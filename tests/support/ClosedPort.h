#pragma once

// A loopback TCP port that refuses every connection for the object's life. A socket of the test's
// own stays bound to it, neither listening nor sharing the address, so that no other program of
// the machine can take the port meanwhile, as it could take one that a test frees.

#include <QHostAddress>
#include <QTcpSocket>

class ClosedPort {
public:
    ClosedPort() { m_socket.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress); }

    // False: no port could be bound, and the test cannot run.
    bool IsReady() const { return m_socket.state() == QAbstractSocket::BoundState; }
    quint16 Port() const { return m_socket.localPort(); }

private:
    QTcpSocket m_socket;
};
