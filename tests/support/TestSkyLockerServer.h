#pragma once

// A Sky Locker server for tests on 127.0.0.1 over TLS with the test CA: the eight commands of the
// form API ("list", "fget", "hx4rinfo", "hx4dlist", "hx4dldata", "ks6rinfo", "ks6dlist",
// "ks6dldata") at their paths, answering in the service's tagged layout. Every request must carry
// a known user id (its bytes as sent) and the SHA-1 digest of that user's password; data pages
// follow the continuation; answers are gzipped when the request offers gzip. The TestHttpServer's queue scripts answers
// ahead of all this, and ScriptFault answers one command's later request with a given reply.

#include "support/TestHttpServer.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

// One sample of a data download: its time, data number and the two value texts as sent.
struct TestSkySample {
    std::int64_t time = 0;
    std::int64_t number = 0;
    QByteArray value1;
    QByteArray value2;
};

class TestSkyLockerServer {
public:
    // Status words of the service's answers.
    static constexpr int kStatusOk = 2000;
    static constexpr int kStatusAuthFailed = 4010; // unknown user or wrong digest
    static constexpr int kStatusBadRequest = 4000; // a form the service does not take
    static constexpr int kStatusNoFile = 4040;     // a file id that is not stored

    TestSkyLockerServer();

    quint16 Port() const { return m_http.Port(); }
    // "127.0.0.1:<port>", the form of the host settings.
    QString Host() const;
    TestHttpServer& Http() { return m_http; }
    // Points the program's host settings of both endpoint sets here (AdvancedOpen/SkyLocker*Host*);
    // the endpoint table reads them when it is built.
    void PointHostSettings() const;
    // Removes those settings again.
    static void ClearHostSettings();

    // A user (the id as the request's bytes read in Latin-1) and the password bytes in the ANSI
    // code page (CP932) that its digest is made of.
    void AddUser(const QString& userId, const QByteArray& ansiPassword);
    // A record of the file list of that kind ("kmx", "kmp", "xml"): the fields as the service
    // sends them, quoted; the first field is the owner's user id.
    void AddListRecord(const QByteArray& kind, const QStringList& fields);
    void AddFile(std::uint32_t fileId, const QByteArray& bytes);
    // A device line of "hx4" (40 fields) or "ks6" (21 fields), sent as it stands.
    void AddDevice(const QByteArray& family, const QStringList& fields);
    // A data entry of a device of "hx4" or "ks6".
    void AddEntry(const QByteArray& family, std::uint32_t serial, std::int64_t first, std::int64_t last);
    // Samples of a device of "hx4" or "ks6", in time order.
    void AddSamples(const QByteArray& family, std::uint32_t serial, std::vector<TestSkySample> samples);
    // Samples per data page (1000 unless set).
    void SetPageSize(int samples);
    // The request of `command` after `answered` answered ones gets this reply (once).
    void ScriptFault(const QByteArray& command, int answered, TestHttpReply reply);
    // Whether a request that offers gzip gets a gzip answer (the default).
    void SetGzip(bool gzip);

    // The recorded requests of one command, and their form fields: the body split at "&" and each
    // field at its first "=", the values' bytes as they came (the service decodes no escape).
    QList<TestHttpRequest> RequestsOf(const QByteArray& command) const;
    static QMap<QByteArray, QByteArray> FormOf(const TestHttpRequest& request);

    // A "kmx" list record of the user's stored file "vr-<id>.kmx": a "VR-71" logger's serial, name
    // and time difference (minutes), `count` samples every `interval` seconds from `first` (UTC),
    // no base unit; the other fields "0".
    static QStringList KmxRecord(const QString& userId, std::uint32_t fileId, std::uint32_t serial,
                                 const QString& deviceName, int timeDiffMinutes, std::int64_t first, int interval,
                                 int count);
    // A KS4hx device line with data from `first` to `last` (UTC); the other fields "0".
    static QStringList Hx4Device(std::uint32_t serial, const QString& name, std::int64_t first, std::int64_t last,
                                 int timeDiffMinutes);

    // An answer of the service's layout: tag, status, count, continuation, then the body.
    static QByteArray Answer(const QByteArray& tag, int status, int count, std::uint32_t continuation = 0,
                             const QByteArray& body = {});

private:
    struct Fault {
        QByteArray command;
        int answered = 0;
        TestHttpReply reply;
    };

    std::optional<TestHttpReply> Handle(const TestHttpRequest& request);
    QByteArray AnswerOf(const QByteArray& command, const QMap<QByteArray, QByteArray>& form,
                        const QString& userId) const;
    QByteArray ListAnswer(const QByteArray& data, const QString& userId) const;
    QByteArray FilesAnswer(const QByteArray& data) const;
    QByteArray DevicesAnswer(const QByteArray& family) const;
    QByteArray EntriesAnswer(const QByteArray& family, const QByteArray& data) const;
    QByteArray DataAnswer(const QByteArray& family, const QByteArray& data) const;

    TestHttpServer m_http;
    mutable std::mutex m_mutex;
    std::map<QString, QByteArray> m_digests; // user id -> lower-case hex digest
    std::vector<std::pair<QByteArray, QStringList>> m_listRecords;
    std::map<std::uint32_t, QByteArray> m_files;
    std::map<QByteArray, std::vector<QStringList>> m_devices;
    struct Entry {
        QByteArray family;
        std::uint32_t serial;
        std::int64_t first;
        std::int64_t last;
    };
    std::vector<Entry> m_entries;
    std::map<std::pair<QByteArray, std::uint32_t>, std::vector<TestSkySample>> m_samples;
    int m_pageSize = 1000;
    std::vector<Fault> m_faults;
    std::map<QByteArray, int> m_answered;
    bool m_gzip = true;
};
