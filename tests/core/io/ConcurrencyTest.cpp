/*
 * Runs eight threads at once, each building a one-element XML tree, writing it to memory,
 * gzip-packing and unpacking it with ozstream and izstream, reading it back and keeping the tree's
 * dump. Results are compared only after every thread has joined. A thread that fails any step
 * returns early and leaves its slot empty, so its expectation fails.
 */
#include "core/base/XmlElement.h"
#include "core/base/XmlTreeDump.h"
#include "core/io/XmlLiteHelper.h"
#include "core/io/XmlReadHelper.h"
#include "core/io/ZStream.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>
#include <vector>

namespace {

// Documents are read and written on file-loader threads: the operations share nothing (the code
// page table is built once, whichever thread comes first).
TEST(Concurrency, XmlAndGzipOnManyThreads)
{
    constexpr int kThreads = 8;
    std::vector<QString> results(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &results] {
            XmlElement root(QString::fromUtf8("温度"), QString::fromUtf8("値 %1").arg(t));
            XmlWriteSettings settings;
            // Odd threads write Shift_JIS and even ones UTF-16, so both encoders run at the same
            // time.
            settings.encoding = t % 2 ? QStringLiteral("Shift_JIS") : QStringLiteral("UTF-16");
            QByteArray bytes;
            if (XmlLiteHelper::WriteToMemory(root, bytes, settings) != 0)
                return;
            std::ostringstream packed;
            {
                // The braces destroy the ozstream before packed.str() is read, so the compressed
                // bytes are complete.
                ozstream z(packed);
                z.write(bytes.constData(), bytes.size());
            }
            std::istringstream in(packed.str());
            izstream z(in);
            std::ostringstream unpacked;
            unpacked << z.rdbuf();
            const std::string xml = unpacked.str();
            vngApp::XmlReadHelper helper;
            XmlElement read;
            if (helper.Read(xml.data(), xml.size(), read) == 0)
                results[static_cast<std::size_t>(t)] = DumpXmlTree(read);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(results[static_cast<std::size_t>(t)], QString::fromUtf8("(温度{値 %1})").arg(t));
}

}  // namespace
