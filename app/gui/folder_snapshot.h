#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

namespace vellomar::gui {

// The files of a folder as they stand, to tell afterwards which ones a run wrote.
class FolderSnapshot {
public:
    FolderSnapshot() = default;
    explicit FolderSnapshot(const QString& folder);

    bool taken() const { return !folder_.isEmpty(); }
    const QString& folder() const { return folder_; }
    // Names of the files that are new or changed since the snapshot, sorted.
    QStringList changedFiles() const;

private:
    struct Stamp {
        QDateTime modified;
        qint64 size = 0;
        quint64 inode = 0;
    };
    static QMap<QString, Stamp> read(const QString& folder);

    QString folder_;
    QMap<QString, Stamp> files_;
};

} // namespace vellomar::gui
