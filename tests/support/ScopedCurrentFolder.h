#pragma once

#include <QDir>
#include <QString>

// Makes the folder the process's working folder while it lives; the one before comes back after.
// The working folder is process-wide; test programs run their cases one after another.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const QString& folder) : m_previous(QDir::currentPath())
    {
        m_entered = QDir::setCurrent(folder);
    }
    ~ScopedCurrentFolder() { QDir::setCurrent(m_previous); }
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

    // Whether the folder became the working folder.
    bool Entered() const { return m_entered; }

private:
    QString m_previous;
    bool m_entered = false;
};
