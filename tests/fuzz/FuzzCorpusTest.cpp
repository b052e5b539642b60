// The inputs that once found faults (tests/data/fuzz/<target>/, one file each, or generated here
// where a file would be large) and every seed, replayed through the fuzz targets' entry points:
// each must end with an answer its target allows.

#include "fuzz/FuzzEntries.h"
#include "fuzz/Seeds.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Runs the input through the target's entry; a failure names the input and the answer.
void ExpectAllowed(const vgFuzz::Target& target, const std::string& name, const std::string& bytes)
{
    const std::string input = std::string(target.name) + "/" + name;
    try {
        target.entry(vgFuzz::Input(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    } catch (...) {
        ADD_FAILURE() << input << ": " << vgFuzz::DescribeCurrentException();
    }
}

const vgFuzz::Target& TargetNamed(const char* name)
{
    const vgFuzz::Target* target = vgFuzz::FindTarget(name);
    if (target == nullptr)
        throw std::logic_error(std::string("no fuzz target ") + name);
    return *target;
}

TEST(FuzzCorpus, StoredInputsGiveAllowedAnswers)
{
    const QDir corpus(QStringLiteral(VG_FUZZ_CORPUS));
    const QStringList folders = corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_FALSE(folders.isEmpty());
    for (const QString& folder : folders) {
        const vgFuzz::Target* target = vgFuzz::FindTarget(folder.toStdString());
        ASSERT_NE(target, nullptr) << "tests/data/fuzz/" << folder.toStdString() << " names no target";
        const QDir inputs(corpus.filePath(folder));
        for (const QFileInfo& input : inputs.entryInfoList(QDir::Files)) {
            QFile file(input.filePath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << input.filePath().toStdString();
            ExpectAllowed(*target, input.fileName().toStdString(), file.readAll().toStdString());
        }
    }
}

// 30,000 nested lists (280 KB) once overflowed the stack of the memento reader.
TEST(FuzzCorpus, DeeplyNestedGraphDocumentGivesAnAllowedAnswer)
{
    std::string xml;
    for (int i = 0; i < 30000; ++i)
        xml += "<GraphShapes>";
    for (int i = 0; i < 30000; ++i)
        xml += "</GraphShapes>";
    ExpectAllowed(TargetNamed("graph_memento"), "30000 nested GraphShapes", xml);
}

TEST(FuzzSeeds, EveryTargetHasSeedsThatGiveAllowedAnswers)
{
    for (const vgFuzz::Target& target : vgFuzz::Targets()) {
        const std::vector<vgFuzz::Seed> seeds = vgFuzz::Seeds(target.name);
        EXPECT_FALSE(seeds.empty()) << target.name;
        for (const vgFuzz::Seed& seed : seeds)
            ExpectAllowed(target, seed.name, seed.bytes);
    }
}

} // namespace
