/*
 * Writes the files that app-core tests read from disk: a start-up parameter file beside the
 * program, a one-channel recorded-data file and a crowded desktop default-applications list. Each
 * writer opens its file for writing and checks the open with a gtest assertion, and the last two
 * return what they wrote.
 */
#include "AppCoreFixture.h"

#include "core/filelib/KmxFixtures.h"

#include <QFile>

#include <cmath>
#include <cstdint>

namespace appcoretest {

void AppCoreFixture::WriteInstalledPrm(const QByteArray& content) const
{
    QFile file(programDir.filePath(QStringLiteral("VarnelGraph.prm")));
    // ASSERT_TRUE in this void helper returns only from the helper on failure, so the calling test
    // goes on without the file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The caller's content lands inside the prm element, after an update_info block naming a
    // server.
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<prm version=\"1\">"
               "<update_info><server><server_name>updates.example</server_name></server></update_info>");
    file.write(content);
    file.write("</prm>\n");
}

QString WriteWaveKmx(const QDir& folder, const QString& name, int count, std::int64_t unixTime)
{
    std::vector<std::uint16_t> codes;
    for (int i = 0; i < count; ++i)
        codes.push_back(static_cast<std::uint16_t>(1200 + std::lround(60 * std::sin(i / 25.0) + 15 * std::sin(i / 4.0))));
    KmxFixtures::Doc doc;
    doc.chs = {KmxFixtures::Ch()
                   .Set("name", name.toHtmlEscaped().toStdString())
                   .Set("count", std::to_string(count))
                   .Set("unix_time", std::to_string(unixTime))
                   .Data(KmxFixtures::Codes(codes))};
    const QString path = folder.filePath(name + QStringLiteral(".kmx"));
    QFile file(path);
    // EXPECT rather than ASSERT, because the function returns a value; after a failed open the
    // path is still returned.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(doc.Xml()));
    return path;
}

QByteArray WriteBusyMimeAppsList(const QString& configFolder)
{
    QByteArray bytes = "[Default Applications]\n";
    // 200 lines of about 60 bytes each come to well over 4 KiB.
    for (int i = 0; i < 200; ++i)
        bytes += QStringLiteral("application/x-vr-sample-%1=vr-viewer-%1.desktop\n").arg(i).toUtf8();
    EXPECT_TRUE(QDir().mkpath(configFolder));
    QFile list(configFolder + QStringLiteral("/mimeapps.list"));
    EXPECT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(bytes);
    return bytes;
}

}  // namespace appcoretest
