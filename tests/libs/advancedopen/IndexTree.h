#pragma once

// A folder tree of small recorded-data files for the index tests:
//   root/a.kmx            logger A (5A2C0001), channel 1
//   root/.hidden.kmx      a hidden file: skipped
//   root/notes.txt        an extension the library does not know: skipped
//   root/broken.kmx       no recorded data: a file row without channel rows
//   root/locked.kmx       unreadable (for users other than root): a file row without channel rows
//   root/sub/b.kmx        logger B (5A2D0002), channel 1
//   root/.hiddendir/c.kmx logger A, channel 2 (a later recording): indexed in a hidden folder
//   root/link-in.kmx   -> sub/b.kmx           a link to a file of the tree
//   root/link-out.kmx  -> outside/o.kmx       a link to a file outside: o indexed under outside/
//   root/link-dir      -> outside2            a link to a folder outside: walked
//   root/link-up       -> ..  of sub, = root  a link back to the root
//   root/loop1 -> loop2 -> loop1               a loop: skipped
//   root/dangling.kmx  -> missing             broken: skipped
//   root/link-txt      -> outside/x.txt       a link to an unknown extension: no row at all
//   outside/o.kmx      logger without serial "Zero1"
//   outside2/d.kmx     logger without serial "Zero2", channel 3 above its upper limit

#include "AdvOpenTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace aotest {

inline constexpr std::int64_t TreeTime = 1600000000;

class IndexTree {
public:
    IndexTree()
    {
        root = dir.filePath(QStringLiteral("root"));
        outside = dir.filePath(QStringLiteral("outside"));
        outside2 = dir.filePath(QStringLiteral("outside2"));
        Write(root + "/a.kmx", {CelsiusCh("5A2C0001", 1, TreeTime, 60, {1100, 1110})});
        Write(root + "/.hidden.kmx", {CelsiusCh("5A2C0001", 1, TreeTime, 60, {1100})});
        WriteBytes(root + "/notes.txt", "notes");
        WriteBytes(root + "/broken.kmx", "this is no recorded data");
        Write(root + "/locked.kmx", {CelsiusCh("5A2C0009", 1, TreeTime, 60, {1100})});
        ::chmod(QFile::encodeName(root + "/locked.kmx").constData(), 0);
        Write(root + "/sub/b.kmx", {CelsiusCh("5A2D0002", 1, TreeTime, 60, {1200})});
        Write(root + "/.hiddendir/c.kmx", {CelsiusCh("5A2C0001", 2, TreeTime + 3600, 60, {1300, 1310})});
        Write(outside + "/o.kmx", {Zero("Zero1", 1, 1150)});
        WriteBytes(outside + "/x.txt", "text");
        auto hot = Zero("Zero2", 3, 1400);
        hot.Set("upper_limit", "1250");
        Write(outside2 + "/d.kmx", {hot});
        Link("sub/b.kmx", root + "/link-in.kmx");
        Link(outside + "/o.kmx", root + "/link-out.kmx");
        Link("../outside2", root + "/link-dir");
        Link("..", root + "/sub/link-up");
        Link("loop2", root + "/loop1");
        Link("loop1", root + "/loop2");
        Link("missing", root + "/dangling.kmx");
        Link(outside + "/x.txt", root + "/link-txt");
    }

    ~IndexTree() { ::chmod(QFile::encodeName(root + "/locked.kmx").constData(), 0644); }

    static bool IsRoot() { return ::geteuid() == 0; }

    QTemporaryDir dir;
    QString root;
    QString outside;
    QString outside2;

private:
    static KmxFixtures::Ch Zero(const std::string& name, int num, std::uint16_t raw)
    {
        auto ch = CelsiusCh("00000000", num, TreeTime + 60, 60, {raw, raw});
        ch.Set("name", name);
        return ch;
    }
    static void Write(const QString& path, const std::vector<KmxFixtures::Ch>& chs) { ASSERT_TRUE(WriteKmx(path, chs)); }
    static void Link(const QString& target, const QString& link)
    {
        QDir().mkpath(QFileInfo(link).path());
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    }
};

}  // namespace aotest
