#include "foundation/output_set.h"

#include "foundation/errors.h"
#include "foundation/output_journal.h"

#include <atomic>
#include <cerrno>
#include <climits>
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

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

void moveFile(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) throwFileError("rename", from + " to " + to, errno);
}

// An older backup goes aside while the commit runs, so that it can come back if the commit is
// undone; it is removed once every file is in place.
void setAside(const std::string& backup, const std::string& stash) {
    if (exists(backup)) moveFile(backup, stash);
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

void OutputSet::keepJournal(Journal& journal, std::string folder) {
    journal_ = &journal;
    journalFolder_ = std::move(folder);
}

void OutputSet::note(const std::string& lines) {
    if (journal_) journal_->note(lines);
}

std::string OutputSet::relative(const std::string& path) const {
    return path.starts_with(journalFolder_) ? path.substr(journalFolder_.size()) : path;
}

int OutputSet::create(const std::string& path) {
    if (holds(path))
        throw ConversionError(ErrorKind::BadInput, "two files of this conversion would both be written to " + path);
    refuseProtected(path);
    const std::string folder = systemFolder(path);
    for (;;) {
        std::string temporary = temporaryName(folder);
        // Noted before it exists, so that no kill can leave it unknown to the next run.
        note("T\t" + relative(temporary) + "\n");
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            index_[path] = entries_.size();
            entries_.push_back({path, std::move(temporary)});
            return fd;
        }
        if (errno != EEXIST) throwFileError("create", path, errno);
    }
}

void OutputSet::written(const std::string& path) {
    if (auto it = index_.find(path); it != index_.end()) entries_[it->second].written = true;
}

void OutputSet::discard(const std::string& path) {
    auto it = index_.find(path);
    if (it == index_.end()) return;
    Entry& entry = entries_[it->second];
    ::unlink(entry.temporary.c_str());
    entry.dropped = true;
    index_.erase(it);
}

void OutputSet::retire(const std::string& path) { retired_.push_back(path); }

std::vector<std::string> OutputSet::paths() const {
    std::vector<std::string> paths;
    paths.reserve(index_.size());
    for (const Entry& entry : entries_)
        if (!entry.dropped) paths.push_back(entry.path);
    return paths;
}

// A name longer than its folder takes, or a path longer than the system takes, would stop a move
// midway.
void OutputSet::checkNames() const {
    std::unordered_map<std::string, long> longest; // by folder
    auto check = [&](const std::string& path) {
        const std::string folder = systemFolder(path);
        auto [it, fresh] = longest.try_emplace(folder, 0);
        if (fresh) {
            long most = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
            it->second = most > 0 ? most : 255;
        }
        for (const std::string& name : {path, path + ".bak"}) {
            if (static_cast<long>(name.size() - folder.size()) > it->second || name.size() >= PATH_MAX)
                throwFileError("write", name, ENAMETOOLONG);
            if (isFolder(name)) throwFileError("replace", name, EISDIR);
        }
    };
    for (const Entry& entry : entries_) {
        if (entry.dropped) continue;
        if (!entry.written) throw std::logic_error("output " + entry.path + " was not closed before the commit");
        check(entry.path);
        refuseProtected(entry.path);
    }
    for (const std::string& path : retired_) {
        check(path);
        refuseProtected(path);
    }
}

void OutputSet::step() {
    if (stepHook_) stepHook_(steps_);
    ++steps_;
}

void OutputSet::commit() {
    std::vector<PlannedMove> plan;
    try {
        step();
        checkNames();
        // The plan, whole, before the first move.
        std::string lines;
        for (const Entry& entry : entries_) {
            if (entry.dropped) continue;
            const bool old = exists(entry.path);
            plan.push_back({'M', entry.temporary, entry.path, stashName(entry.temporary), old});
            lines += "M\t" + relative(entry.temporary) + "\t" + relative(entry.path) + (old ? "\told\n" : "\tnew\n");
        }
        for (const std::string& path : retired_) {
            if (holds(path) || !exists(path)) continue;
            std::string stash = stashName(temporaryName(systemFolder(path)));
            plan.push_back({'S', "", path, stash});
            lines += "S\t" + relative(path) + "\t" + relative(stash) + "\n";
        }
        note(lines + "C\n");
    } catch (...) {
        removeTemporaries();
        throw;
    }
    madeFolders_.clear(); // they hold the files now
    size_t done = 0;
    try {
        for (; done < plan.size(); ++done) {
            step();
            const PlannedMove& move = plan[done];
            const std::string backup = move.final + ".bak";
            if (move.kind == 'S') {
                setAside(backup, move.stash);
                moveFile(move.final, backup);
                continue;
            }
            if (move.replacesOld) {
                setAside(backup, move.stash);
                // A second name first, so that the earlier file is never missing from its own.
                if (::link(move.final.c_str(), backup.c_str()) != 0) moveFile(move.final, backup);
            }
            moveFile(move.temporary, move.final);
        }
        note("E\n");
        step();
    } catch (...) {
        // Put back what was moved, then what was set aside.
        plan.resize(std::min(done + 1, plan.size()));
        try {
            undoMoves(plan, "", journal_);
        } catch (...) {
        }
        removeTemporaries();
        throw;
    }
    for (const PlannedMove& move : plan) ::unlink(move.stash.c_str());
    entries_.clear();
    index_.clear();
    retired_.clear();
}

void OutputSet::removeTemporaries() {
    for (const Entry& entry : entries_)
        if (!entry.dropped) ::unlink(entry.temporary.c_str());
    entries_.clear();
    index_.clear();
    retired_.clear();
}

} // namespace vellomar
