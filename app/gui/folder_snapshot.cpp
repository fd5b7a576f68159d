/*
 * Keeps the modification time, size and inode of the files directly in a folder, then reads the
 * folder a second time and names those whose record is new or differs. The comparison walks the
 * second reading, so a file deleted in between is not named.
 */
#include "folder_snapshot.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace vellomar::gui {

FolderSnapshot::FolderSnapshot(const QString& folder) : folder_(folder), files_(read(folder)) {}

QMap<QString, FolderSnapshot::Stamp> FolderSnapshot::read(const QString& folder) {
    QMap<QString, Stamp> files;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        struct stat info {};
        // A file written anew after its backup has a new inode, even within the same second.
        quint64 inode = ::stat(QFile::encodeName(entry.filePath()).constData(), &info) == 0 ? info.st_ino : 0;
        files.insert(entry.fileName(), Stamp{entry.lastModified(), entry.size(), inode});
    }
    return files;
}

QStringList FolderSnapshot::changedFiles() const {
    QStringList changed;
    // A default-constructed snapshot has no folder to read: nothing counts as changed, rather than
    // everything being new.
    if (!taken()) return changed;
    const QMap<QString, Stamp> now = read(folder_);
    for (auto file = now.cbegin(); file != now.cend(); ++file) {
        auto before = files_.constFind(file.key());
        bool same = before != files_.cend() && before->modified == file->modified && before->size == file->size &&
                    before->inode == file->inode;
        if (!same) changed.push_back(file.key());
    }
    changed.sort();
    return changed;
}

} // namespace vellomar::gui
