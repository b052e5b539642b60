// vg_fuzz_seeds FOLDER [TARGET...]: writes the seeds of the targets (all when none is named) into
// FOLDER/<target>/, one file per seed, and a target's dictionary, if it has one, as
// FOLDER/<target>.dict. Exits 1 when a folder or file cannot be written or a target is unknown.

#include "fuzz/FuzzEntries.h"
#include "fuzz/Seeds.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool WriteFile(const QString& path, const std::string& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

bool WriteTarget(const QDir& folder, const char* target)
{
    if (!folder.mkpath(QString::fromLatin1(target)))
        return false;
    for (const vgFuzz::Seed& seed : vgFuzz::Seeds(target)) {
        if (!WriteFile(folder.filePath(QStringLiteral("%1/%2").arg(target, QString::fromStdString(seed.name))),
                       seed.bytes))
            return false;
    }
    const std::vector<std::string> dictionary = vgFuzz::Dictionary(target);
    std::string text;
    for (const std::string& line : dictionary)
        text += line + '\n';
    return dictionary.empty() || WriteFile(folder.filePath(QStringLiteral("%1.dict").arg(target)), text);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: vg_fuzz_seeds FOLDER [TARGET...]\n");
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    std::vector<const char*> targets;
    for (int i = 2; i < argc; ++i) {
        if (!vgFuzz::FindTarget(argv[i])) {
            std::fprintf(stderr, "vg_fuzz_seeds: no target named %s\n", argv[i]);
            return 1;
        }
        targets.push_back(argv[i]);
    }
    if (targets.empty()) {
        for (const vgFuzz::Target& target : vgFuzz::Targets())
            targets.push_back(target.name);
    }
    for (const char* target : targets) {
        if (!folder.mkpath(QStringLiteral(".")) || !WriteTarget(folder, target)) {
            std::fprintf(stderr, "vg_fuzz_seeds: cannot write the seeds of %s into %s\n", target, argv[1]);
            return 1;
        }
    }
    return 0;
}
