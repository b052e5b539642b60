#pragma once

// The LAN search for Log Hub servers: a query datagram to each target, and the answers that come
// back while the caller's event loop runs. User-interface thread only.
//
// Wire form: the query is "VLHS" and four zero bytes, sent from a socket bound to the answer port
// (an ephemeral port when that one is taken) to each target. An answer is a datagram of 64 bytes
// starting "VLHA": bytes 20..23 the server's HTTP port (little-endian), bytes 24..26 its version.
// Bytes 12..15 of a kept record are the address the answer came from, byte 12 first, whatever
// the answer claims there.
//
// Targets: the setting LogHubSearchTargets of the section AdvancedOpen, "address" or
// "address:port" items (the query port when no port is given); without the setting, the
// broadcast address of every IPv4 interface that is up.

#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QUdpSocket;

// (address, port) pairs of the search.
using VnUdpSearchTargets = QList<QPair<QHostAddress, quint16>>;

// The targets from the setting's text items, or the broadcast addresses when there is no setting.
// Items that are not an IPv4 address (with an optional port of 1..65535) are left out.
VnUdpSearchTargets VnUdpSearchReadTargets(quint16 queryPort);

class CVnUdpSearch {
public:
    static constexpr int kRecordSize = 64;
    static constexpr int kMaxRecords = 256;

    CVnUdpSearch();
    ~CVnUdpSearch();
    CVnUdpSearch(const CVnUdpSearch&) = delete;
    CVnUdpSearch& operator=(const CVnUdpSearch&) = delete;

    // Starts a search: non-zero when the socket is bound and the query went to at least one
    // target. The records of an earlier search are dropped.
    int VnUdpSearch_DoSearch(unsigned queryPort, unsigned answerPort);
    // The number of answers kept so far.
    int VnUdpSearch_GetSearchNum() const;
    // Copies answer `index` into the 64-byte buffer; non-zero when there is such an answer.
    int VnUdpSearch_GetSearchData(int index, unsigned char* buffer) const;
    // Ends the search; the records stay readable.
    void VnUdpSearch_CloseSearch();

private:
    void ReadAnswers();

    std::unique_ptr<QUdpSocket> m_socket;
    std::vector<std::array<unsigned char, kRecordSize>> m_records;
};
