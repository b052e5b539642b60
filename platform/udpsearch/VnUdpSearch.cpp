/*
 * Looks for hosts on the network over IPv4 UDP by sending a fixed 8-byte query to configured
 * targets, or to every broadcast address, then collecting fixed-size answers. DoSearch opens the
 * socket and sends. ReadAnswers then runs from the Qt event loop on readyRead, so answers are
 * gathered only while that loop runs, until CloseSearch or the next DoSearch. Each kept answer has
 * its address field overwritten with the sender's address and is deduplicated by address and port
 * field. Callers read the results through GetSearchNum and GetSearchData.
 */
#include "platform/udpsearch/VnUdpSearch.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QSettings>
#include <QUdpSocket>

#include <algorithm>
#include <cstring>

namespace {

constexpr char kQuery[8] = {'V', 'L', 'H', 'S', 0, 0, 0, 0};
constexpr char kAnswerTag[4] = {'V', 'L', 'H', 'A'};
constexpr int kAddressOffset = 12;
constexpr int kPortOffset = 20;

VnUdpSearchTargets BroadcastTargets(quint16 queryPort)
{
    VnUdpSearchTargets targets;
    // Only interfaces that are up and can broadcast are used, one target per IPv4 broadcast
    // address.
    for (const QNetworkInterface& net : QNetworkInterface::allInterfaces()) {
        if (!net.flags().testFlag(QNetworkInterface::IsUp)
            || !net.flags().testFlag(QNetworkInterface::CanBroadcast))
            continue;
        for (const QNetworkAddressEntry& entry : net.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && !entry.broadcast().isNull())
                targets.append({entry.broadcast(), queryPort});
        }
    }
    return targets;
}

}  // namespace

VnUdpSearchTargets VnUdpSearchReadTargets(quint16 queryPort)
{
    const QVariant setting = QSettings(QStringLiteral("VARNEL CORPORATION"), QStringLiteral("Varnel Graph"))
                                 .value(QStringLiteral("AdvancedOpen/LogHubSearchTargets"));
    // With no setting, broadcast is used. A setting that is present but yields no valid entry
    // gives no targets, and DoSearch then fails.
    if (!setting.isValid())
        return BroadcastTargets(queryPort);
    VnUdpSearchTargets targets;
    for (const QString& list : setting.toStringList()) {
        for (const QString& item : list.split(u',', Qt::SkipEmptyParts)) {
            const QStringList parts = item.trimmed().split(u':');
            QHostAddress address;
            if (parts.size() > 2 || !address.setAddress(parts.first())
                || address.protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            bool ok = true;
            const uint port = parts.size() == 2 ? parts.last().toUInt(&ok) : queryPort;
            if (ok && port >= 1 && port <= 65535)
                targets.append({address, quint16(port)});
        }
    }
    return targets;
}

CVnUdpSearch::CVnUdpSearch() = default;

CVnUdpSearch::~CVnUdpSearch() = default;

int CVnUdpSearch::VnUdpSearch_DoSearch(unsigned queryPort, unsigned answerPort)
{
    // Any earlier search stops and its results are dropped before the new search starts.
    VnUdpSearch_CloseSearch();
    m_records.clear();
    if (queryPort == 0 || queryPort > 65535 || answerPort > 65535)
        return 0;
    auto socket = std::make_unique<QUdpSocket>();
    // If the answer port is taken, the socket binds to any free port. An answerPort of 0 always
    // means a free port.
    if (!socket->bind(QHostAddress::AnyIPv4, quint16(answerPort)) && !socket->bind(QHostAddress::AnyIPv4, 0))
        return 0;
    int sent = 0;
    for (const auto& [address, port] : VnUdpSearchReadTargets(quint16(queryPort))) {
        if (socket->writeDatagram(kQuery, sizeof kQuery, address, port) == sizeof kQuery)
            ++sent;
    }
    // The search counts as started only when at least one whole query was sent.
    if (sent == 0)
        return 0;
    // The socket is the context object, so the connection ends when the socket is destroyed.
    QObject::connect(socket.get(), &QUdpSocket::readyRead, socket.get(), [this] { ReadAnswers(); });
    m_socket = std::move(socket);
    return 1;
}

int CVnUdpSearch::VnUdpSearch_GetSearchNum() const
{
    return int(m_records.size());
}

int CVnUdpSearch::VnUdpSearch_GetSearchData(int index, unsigned char* buffer) const
{
    if (index < 0 || std::size_t(index) >= m_records.size() || !buffer)
        return 0;
    // `buffer` must hold kRecordSize bytes.
    std::memcpy(buffer, m_records[std::size_t(index)].data(), kRecordSize);
    return 1;
}

void CVnUdpSearch::VnUdpSearch_CloseSearch()
{
    // Stops receiving but keeps the records gathered so far.
    m_socket.reset();
}

void CVnUdpSearch::ReadAnswers()
{
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        const QByteArray data = datagram.data();
        bool ipv4 = false;
        const quint32 source = datagram.senderAddress().toIPv4Address(&ipv4);
        // Only answers of exactly kRecordSize bytes, starting with the answer tag and coming from
        // IPv4 senders, are kept, up to kMaxRecords.
        if (data.size() != kRecordSize || std::memcmp(data.constData(), kAnswerTag, sizeof kAnswerTag) != 0
            || !ipv4 || m_records.size() >= kMaxRecords)
            continue;
        std::array<unsigned char, kRecordSize> record;
        std::memcpy(record.data(), data.constData(), kRecordSize);
        for (int i = 0; i < 4; ++i)
            record[std::size_t(kAddressOffset + i)] = static_cast<unsigned char>(source >> (24 - 8 * i));
        // A host answering twice, or answering from several interfaces' broadcasts, is kept once.
        const bool seen = std::any_of(m_records.begin(), m_records.end(), [&](const auto& kept) {
            return std::memcmp(kept.data() + kAddressOffset, record.data() + kAddressOffset, 4) == 0
                && std::memcmp(kept.data() + kPortOffset, record.data() + kPortOffset, 4) == 0;
        });
        if (!seen)
            m_records.push_back(record);
    }
}
