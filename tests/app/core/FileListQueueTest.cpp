/*
 * Tests FileListQueue in two parts. The first is the text form of path lists, made by
 * MakeFileListText and read by ParseFileListText. The second is the queue, which hands each added
 * list to a load callback from the event loop, one list at a time, and waits while a second
 * callback reports another load running.
 */
#include "app/core/FileListQueue.h"
#include "support/Waits.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace {

using Paths = std::vector<QString>;

TEST(FileListQueue, TextsOfQuotedPaths)
{
    // Paths are comma-separated and quoted, with a doubled quote standing for a quote inside.
    // Unquoted text is one path, and empty items are dropped. Parsing fails on empty text, on only
    // empty items, on text after a closing quote and on a line break.
    const struct {
        const char* text;
        bool ok;
        Paths paths;
    } cases[] = {
        {"\"/d/a.kmx\",\"/d/b c.kmx\"", true, {"/d/a.kmx", "/d/b c.kmx"}},
        {"\"/d/q\"\"u,o.kmx\"", true, {"/d/q\"u,o.kmx"}},
        {"/d/plain.kmx", true, {"/d/plain.kmx"}},
        {"\"/d/a.kmx\",,\"\"", true, {"/d/a.kmx"}},
        {"", false, {}},
        {"\"\"", false, {}},
        {"\"/d/a.kmx\" x", false, {}},
        {"\"/d/a.kmx\"\n\"/d/b.kmx\"", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts non-empty: success replaces the list and failure leaves it empty, so no stale
        // entry survives.
        Paths paths{QStringLiteral("stale")};
        EXPECT_EQ(FileListQueue::ParseFileListText(QString::fromUtf8(c.text), paths), c.ok);
        EXPECT_EQ(paths, c.paths);
    }

    // Quotes, commas and edge spaces must survive MakeFileListText followed by ParseFileListText.
    const Paths awkward = {QStringLiteral("/d/a\"b,c.kmx"), QStringLiteral("/d/\"x\""), QStringLiteral("/d/ y ")};
    Paths back;
    ASSERT_TRUE(FileListQueue::ParseFileListText(FileListQueue::MakeFileListText(awkward), back));
    EXPECT_EQ(back, awkward);
}

// Each list is a load of its own in arrival order; a list that arrives while a load runs (the load
// delivers events meanwhile) starts after it, not inside it.
TEST(FileListQueue, ListsLoadOneAfterAnotherInArrivalOrder)
{
    std::vector<Paths> loads;
    int depth = 0;
    int deepest = 0;
    FileListQueue* queue = nullptr;
    FileListQueue files(
        [&](const Paths& paths) {
            // depth counts nested calls; deepest stays 1 only if the list added during the first
            // load never starts inside it.
            deepest = std::max(deepest, ++depth);
            loads.push_back(paths);
            if (loads.size() == 1) {
                queue->Add({QStringLiteral("/d/during.kmx")});
                for (int i = 0; i < 5; ++i)
                    QCoreApplication::processEvents();
            }
            --depth;
        },
        [] { return false; });
    // The callback captures queue by reference, so this assignment reaches it before any load
    // runs.
    queue = &files;

    files.Add({QStringLiteral("/d/1.kmx"), QStringLiteral("/d/2.kmx")});
    files.Add({QStringLiteral("/d/3.kmx")});
    EXPECT_TRUE(loads.empty());  // loads start from the event loop
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads.size() == 3; }, kDeadlineMs));

    const std::vector<Paths> expected = {
        {QStringLiteral("/d/1.kmx"), QStringLiteral("/d/2.kmx")},
        {QStringLiteral("/d/3.kmx")},
        {QStringLiteral("/d/during.kmx")},
    };
    EXPECT_EQ(loads, expected);
    EXPECT_EQ(deepest, 1);
    // Nothing is left pending once all three loads have run.
    EXPECT_EQ(files.Pending(), 0u);
}

TEST(FileListQueue, WaitsWhileAnotherLoadRuns)
{
    bool otherLoad = true;
    int asked = 0;
    std::vector<Paths> loads;
    // Counts how often the queue asks whether another load runs.
    FileListQueue files([&](const Paths& paths) { loads.push_back(paths); }, [&] {
        ++asked;
        return otherLoad;
    });
    files.Add({QStringLiteral("/d/a.kmx")});
    // Asked at least three times while loads stay empty: the queue keeps retrying rather than
    // loading.
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked >= 3; }, kDeadlineMs));
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(files.Pending(), 1u);

    otherLoad = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loads.empty(); }, kDeadlineMs));
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0], Paths{QStringLiteral("/d/a.kmx")});
}

}  // namespace
