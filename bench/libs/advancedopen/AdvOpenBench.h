#pragma once

#include <QString>
#include <QTemporaryDir>

#include <vector>

namespace advopenbench {

// A tree of `count` small recorded-data files, 100 to a folder, made once per count.
struct Tree {
    explicit Tree(int count);
    QTemporaryDir dir;
    QString root;
    std::vector<QString> files;
};
const Tree& TheTree(int count);

// The program's one application object, made on first use (offscreen unless a platform is set).
void EnsureApplication();

}  // namespace advopenbench
