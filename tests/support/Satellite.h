#pragma once

// Builds a satellite resource file in a test's temporary folder, as vg_add_satellite does: the
// files (path in the resource tree -> content) compiled with rcc --binary. The test target
// defines VG_RCC as the path of rcc.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <utility>
#include <vector>

inline bool WriteTestFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The path of the satellite (named `name` in the folder); empty when rcc failed.
inline QString BuildSatellite(const QTemporaryDir& dir, const QString& name,
                              const std::vector<std::pair<QString, QByteArray>>& files)
{
    const QString folder = dir.filePath(name + QStringLiteral("_res"));
    QByteArray qrc = "<RCC><qresource prefix=\"/\">\n";
    for (const auto& [path, content] : files) {
        const QString file = folder + QLatin1Char('/') + path;
        if (!WriteTestFile(file, content))
            return QString();
        qrc += "<file alias=\"" + path.toUtf8() + "\">" + file.toUtf8() + "</file>\n";
    }
    qrc += "</qresource></RCC>\n";
    const QString qrcPath = dir.filePath(name + QStringLiteral(".qrc"));
    const QString out = dir.filePath(name);
    if (!WriteTestFile(qrcPath, qrc)
        || QProcess::execute(QStringLiteral(VG_RCC), {QStringLiteral("--binary"), QStringLiteral("-o"), out, qrcPath}) != 0)
        return QString();
    return out;
}
