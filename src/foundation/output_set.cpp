#include "foundation/output_set.h"

#include "foundation/backup.h"
#include "foundation/errors.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomar {
namespace {

// The folder part of a path as the system sees it, so that a temporary file and its final name
// share a folder and the final rename moves no data.
std::string systemFolder(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == path.npos ? std::string() : path.substr(0, slash + 1);
}

// A fresh name in the folder: short (the final name may already be as long as a name can be) and
// hidden, so that a run that dies leaves nothing a user mistakes for a result.
std::string temporaryName(const std::string& folder) {
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    char name[64];
    std::snprintf(name, sizeof name, ".vellomar-%ld-%u-%x.tmp", static_cast<long>(::getpid()), counter++, salt);
    return folder + name;
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

OutputSet::~OutputSet() {
    removeTemporaries();
    for (auto it = madeFolders_.rbegin(); it != madeFolders_.rend(); ++it) ::rmdir(it->c_str());
}

void OutputSet::makeFolder(const std::string& folder) {
    // Without its "/": a link named with one would be followed.
    std::string name = folder;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    if (name.empty() || name == "/") return;
    struct stat info {};
    if (::lstat(name.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return;
        throw ConversionError(ErrorKind::FileError, "cannot write into " + name + ": it is not a folder");
    }
    if (errno != ENOENT) throwFileError("write into", name, errno);
    if (::mkdir(name.c_str(), 0777) != 0) throwFileError("make the folder", name, errno);
    madeFolders_.push_back(name);
}

void OutputSet::protect(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return;
    protected_ = FileId{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
    protectedPath_ = path;
}

void OutputSet::refuseProtected(const std::string& path) const {
    if (!protected_) return;
    for (const std::string& name : {path, path + ".bak"}) {
        struct stat info {};
        if (::lstat(name.c_str(), &info) != 0) continue;
        if (static_cast<uint64_t>(info.st_dev) == protected_->device &&
            static_cast<uint64_t>(info.st_ino) == protected_->inode)
            throw ConversionError(ErrorKind::BadInput, "the output " + path + (name == path ? "" : " (by its backup)") +
                                                           " would replace the drawing " + protectedPath_ +
                                                           ": choose another scene name or folder");
    }
}

OutputSet::Entry* OutputSet::find(const std::string& path) {
    for (Entry& entry : entries_)
        if (entry.path == path) return &entry;
    return nullptr;
}

int OutputSet::create(const std::string& path) {
    if (find(path))
        throw ConversionError(ErrorKind::BadInput, "two files of this conversion would both be written to " + path);
    refuseProtected(path);
    const std::string folder = systemFolder(path);
    for (;;) {
        std::string temporary = temporaryName(folder);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            entries_.push_back({path, std::move(temporary)});
            return fd;
        }
        if (errno != EEXIST) throwFileError("create", path, errno);
    }
}

std::vector<std::string> OutputSet::paths() const {
    std::vector<std::string> paths;
    paths.reserve(entries_.size());
    for (const Entry& entry : entries_) paths.push_back(entry.path);
    return paths;
}

void OutputSet::written(const std::string& path) {
    if (Entry* entry = find(path)) entry->written = true;
}

void OutputSet::discard(const std::string& path) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->path != path) continue;
        ::unlink(it->temporary.c_str());
        entries_.erase(it);
        return;
    }
}

void OutputSet::commit() {
    try {
        // What would stop a move midway is found before the first one.
        for (const Entry& entry : entries_) {
            if (!entry.written) throw std::logic_error("output " + entry.path + " was not closed before the commit");
            for (const std::string& name : {entry.path, entry.path + ".bak"})
                if (isFolder(name)) throwFileError("replace", name, EISDIR);
            refuseProtected(entry.path);
        }
        madeFolders_.clear(); // they hold the files now
        for (; !entries_.empty(); entries_.erase(entries_.begin())) {
            const Entry& entry = entries_.front();
            backupFile(entry.path);
            if (std::rename(entry.temporary.c_str(), entry.path.c_str()) != 0)
                throwFileError("rename", entry.temporary + " to " + entry.path, errno);
        }
    } catch (...) {
        removeTemporaries();
        throw;
    }
}

void OutputSet::removeTemporaries() {
    for (const Entry& entry : entries_) ::unlink(entry.temporary.c_str());
    entries_.clear();
}

} // namespace vellomar
