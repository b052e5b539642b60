/*
 * Checks how CommandLineArgs::Parse splits program arguments into the files to open and key-value
 * pairs, and how Get answers keys. A temporary folder with a few empty files is made the working
 * folder, so relative names resolve into it. Each table row gives the arguments, the files
 * expected (existing paths, made absolute and with "." and doubled separators removed) and the
 * pairs expected (keys lower-cased, later values replacing earlier ones). Reading pairs stops at
 * the first piece without a value.
 */
#include "app/core/CommandLineArgs.h"
#include "support/ScopedCurrentFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>

namespace {

// One table over the command line: the arguments as the program receives them ("{dir}" stands
// for a temporary folder holding the files "a b.kmx", "q\"u,o.kmx", "e.kmx" and "e.kmx\"", and the
// working folder), the files to open and the pairs read.
TEST(CommandLineArgs, ArgumentsGiveFilesOrPairs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Relative arguments such as "a b.kmx" and "." only resolve to {dir} while the temporary
    // folder is the working folder, so this guard must stay alive for the whole loop.
    const ScopedCurrentFolder current(dir.path());
    ASSERT_TRUE(current.Entered());
    // Only existence matters: the files stay empty, and a name with no file behind it ("gone.kmx")
    // must not appear in `files`.
    for (const char* name : {"a b.kmx", "q\"u,o.kmx", "e.kmx", "e.kmx\""}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Puts the temporary folder's path in place of "{dir}" in both the arguments and the expected
    // files, so the rows can be written before the folder's real path is known.
    const auto expand = [&](const char* text) {
        return QString::fromUtf8(text).replace(QStringLiteral("{dir}"), dir.path());
    };

    const struct {
        const char* name;
        std::vector<const char*> arguments;
        std::vector<const char*> files;
        std::map<QString, QString> pairs;
    } cases[] = {
        {"nothing", {}, {}, {}},
        {"two files with blanks and a quote and a comma",
         {"{dir}/a b.kmx", "{dir}/q\"u,o.kmx"},
         {"{dir}/a b.kmx", "{dir}/q\"u,o.kmx"},
         {}},
        {"a file and a pair: the file alone", {"{dir}/a b.kmx", "reg=CLEAR_WORKSPACE"}, {"{dir}/a b.kmx"}, {}},
        {"a name ending in a quote, as given", {"{dir}/e.kmx\""}, {"{dir}/e.kmx\""}, {}},
        {"a file in quotes", {"\"{dir}/a b.kmx\""}, {"{dir}/a b.kmx"}, {}},
        {"a folder", {"{dir}"}, {"{dir}"}, {}},
        {"relative names made absolute", {"a b.kmx", "./q\"u,o.kmx"}, {"{dir}/a b.kmx", "{dir}/q\"u,o.kmx"}, {}},
        {"a relative name in quotes", {" \"e.kmx\""}, {"{dir}/e.kmx"}, {}},
        {"the working folder", {"."}, {"{dir}"}, {}},
        {"steps and doubled separators taken out", {"{dir}//./e.kmx"}, {"{dir}/e.kmx"}, {}},
        {"missing files are no files", {"{dir}/gone.kmx"}, {}, {}},
        {"key lower-cased, value exact", {"REG=CLEAR_WORKSPACE"}, {}, {{"reg", "CLEAR_WORKSPACE"}}},
        {"several pairs in one argument and in several",
         {" acc_ext= *  A=1", "b=2"},
         {},
         {{"acc_ext", "*"}, {"a", "1"}, {"b", "2"}}},
        {"quoted value keeps its doubled quotes", {"k=\"a \"\"b\"\" c\" next=1"}, {}, {{"k", "a \"\"b\"\" c"}, {"next", "1"}}},
        {"a repeated key takes the later value", {"k=1", "K=2"}, {}, {{"k", "2"}}},
        {"no '=' ends the reading", {"a=1", "loose", "b=2"}, {}, {{"a", "1"}}},
        {"a key's blanks belong to it", {"x y=1"}, {}, {{"x y", "1"}}},
        {"nothing after '=' ends the reading", {"a=", "b=2"}, {}, {}},
        {"an unterminated quoted value is not stored", {"a=1 b=\"open", "c=3"}, {}, {{"a", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList arguments;
        for (const char* argument : c.arguments)
            arguments.append(expand(argument));
        QStringList files;
        for (const char* file : c.files)
            files.append(expand(file));

        CommandLineArgs args;
        // A pair is stored before Parse, and no row expects "stale", so every row also checks that
        // Parse drops values from earlier use.
        args.values[QStringLiteral("stale")] = QStringLiteral("x");
        args.Parse(arguments);
        EXPECT_EQ(args.files, files);
        EXPECT_EQ(args.values, c.pairs);
        // No row lists "FILES" among the pairs, yet Get answers it exactly when at least one file
        // was found.
        EXPECT_EQ(args.Get(QStringLiteral("FILES")), !files.isEmpty());
    }
}

TEST(CommandLineArgs, GetAnswersPresentKeys)
{
    CommandLineArgs args;
    // Parse lower-cases the key, but Get matches case exactly: "reg" is found and "REG" is not.
    args.Parse({QStringLiteral("reg=clear_workspace")});
    QString value;
    EXPECT_TRUE(args.Get(QStringLiteral("reg"), &value));
    EXPECT_EQ(value, QStringLiteral("clear_workspace"));
    EXPECT_FALSE(args.Get(QStringLiteral("REG")));
    EXPECT_FALSE(args.Get(QStringLiteral("acc_ext"), &value));
}

}  // namespace
