/*
 * Turns the journal left by a stopped run into actions that restore the scene's folder. The text
 * is parsed in full first, and a single unknown line or unsafe name makes recovery leave the
 * folder untouched. What happens next depends on how far the run got: planned moves are rolled
 * back only when the journal has a commit line but no end line. After that, stashes, temporaries
 * and made folders are removed, in that order, because the rollback still needs the stashes. A
 * commit that fails in a live process uses the same rollback.
 */
#include "foundation/output_journal.h"

#include "foundation/errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vellomar {
namespace {

constexpr std::string_view kTemporaryPrefix = ".vellomar-";

// Keeps empty parts, so "E" followed by a tab gives two fields and fails the exact counts in
// parse(). There is at least one part, even for an empty line.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> parts;
    for (;;) {
        size_t tab = line.find('\t');
        parts.push_back(line.substr(0, tab));
        if (tab == line.npos) return parts;
        line.remove_prefix(tab + 1);
    }
}

// What a journal says, or nothing when a line is not the converter's.
struct JournalContent {
    std::vector<std::string> temporaries, folders;
    std::vector<PlannedMove> plan;
    // Indexed like `plan`, but may be shorter: a missing index means not undone.
    std::vector<bool> undone;
    bool committing = false, ended = false, readable = true;
};

JournalContent parse(std::string_view journal) {
    JournalContent content;
    auto safe = [&](std::string_view name) {
        // The name is still returned, but the flag makes recoverFromJournal() refuse the whole
        // journal.
        if (!journalNameIsSafe(name)) content.readable = false;
        return std::string(name);
    };
    // A last line without its LF was cut off by the run's end: it was never acted on.
    while (!journal.empty()) {
        size_t end = journal.find('\n');
        if (end == journal.npos) break;
        std::vector<std::string_view> f = fields(journal.substr(0, end));
        journal.remove_prefix(end + 1);
        const std::string_view kind = f[0];
        if (kind == "T" && f.size() == 2 && isOutputTemporary(f[1])) {
            content.temporaries.push_back(safe(f[1]));
        } else if (kind == "D" && f.size() == 2) {
            content.folders.push_back(safe(f[1]));
        } else if (kind == "M" && f.size() == 4 && isOutputTemporary(f[1]) && (f[3] == "new" || f[3] == "old")) {
            // The stash is not in the line; it is derived with the same stashName() the commit
            // uses, so both sides must keep that rule.
            content.plan.push_back({'M', safe(f[1]), safe(f[2]), stashName(f[1]), f[3] == "old"});
        } else if (kind == "S" && f.size() == 3 && isOutputTemporary(f[2])) {
            // No temporary belongs to this move, so the line itself carries the stash.
            content.plan.push_back({'S', "", safe(f[1]), safe(f[2])});
        } else if (kind == "C" && f.size() == 1) {
            content.committing = true;
        } else if (kind == "E" && f.size() == 1) {
            content.ended = true;
        } else if (kind == "U" && f.size() == 2) {
            size_t index = std::strtoul(std::string(f[1]).c_str(), nullptr, 10);
            // Bounds the growth of the bit list. "U" with index 2 resizes it to 3 and leaves 0 and
            // 1 false.
            if (index < 1000000000) {
                if (content.undone.size() <= index) content.undone.resize(index + 1);
                content.undone[index] = true;
            }
        } else {
            content.readable = false;
        }
    }
    return content;
}

class Recovery {
public:
    explicit Recovery(const std::string& folder) : folder_(folder) {}

    bool exists(const std::string& name) const {
        // lstat looks at the name itself, so a dangling symbolic link counts as existing.
        struct stat info {};
        return ::lstat(path(name).c_str(), &info) == 0;
    }
    bool sameFile(const std::string& a, const std::string& b) const {
        struct stat x {}, y {};
        return ::lstat(path(a).c_str(), &x) == 0 && ::lstat(path(b).c_str(), &y) == 0 && x.st_dev == y.st_dev &&
               x.st_ino == y.st_ino;
    }
    void move(const std::string& from, const std::string& to) const {
        // rename replaces an existing target, but does nothing when both names are links to one
        // file; undo() therefore unlinks the backup in that case.
        if (std::rename(path(from).c_str(), path(to).c_str()) != 0)
            throwFileError("put back", path(from) + " as " + path(to), errno);
    }
    // Removes a file the run made, if it is there; `counted`: one the user hears of.
    void remove(const std::string& name, bool counted = false) {
        struct stat info {};
        if (::lstat(path(name).c_str(), &info) != 0) return;
        if (::unlink(path(name).c_str()) != 0) throwFileError("remove", path(name), errno);
        if (!counted) return;
        ++removed_;
        removedBytes_ += static_cast<uint64_t>(info.st_size);
    }
    void removeFolder(const std::string& name) const { ::rmdir(path(name).c_str()); } // only when empty

    // Puts the earlier file and its backup back for one move of the plan, from whatever step the
    // move had reached.
    void undo(const PlannedMove& move) {
        const std::string backup = move.final + ".bak";
        // If the final name is still taken, the retiring move never happened and the backup is
        // left alone. Otherwise the backup goes back first, which frees its name for the stash.
        if (move.kind == 'S') {
            if (!exists(move.final) && exists(backup)) this->move(backup, move.final);
            if (exists(move.stash)) this->move(move.stash, backup);
            return;
        }
        if (!move.replacesOld) {
            // The commit's last act is renaming the temporary, so a temporary still there means
            // the final name was not filled yet.
            if (exists(move.temporary)) remove(move.temporary);
            else remove(move.final);
            return;
        }
        if (exists(move.temporary)) {
            // Not yet in place: the backup may be a second name of the earlier file, or the earlier
            // file itself where no hard link could be made.
            if (exists(move.final) && sameFile(move.final, backup)) ::unlink(path(backup).c_str());
            else if (!exists(move.final) && exists(backup)) this->move(backup, move.final);
        } else if (exists(backup)) {
            // The new file stands at the final name, and this rename replaces it with the earlier
            // one.
            this->move(backup, move.final);
        }
        if (exists(move.stash)) this->move(move.stash, backup);
    }

    int removed() const { return removed_; }
    uint64_t removedBytes() const { return removedBytes_; }

private:
    // Plain joining: the folder must be empty or end in "/", as "out/" and "a.pov" give
    // "out/a.pov".
    std::string path(const std::string& name) const { return folder_ + name; }

    std::string folder_;
    int removed_ = 0;
    uint64_t removedBytes_ = 0;
};

// Decimal units: 2500000 gives "2.5 MB", 999999 gives "999999 bytes".
std::string sizeText(uint64_t bytes) {
    char text[32];
    if (bytes >= 1000000) std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    else std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
    return text;
}

} // namespace

void undoMoves(const std::vector<PlannedMove>& plan, const std::string& folder, Journal* progress,
               const std::vector<bool>& alreadyUndone) {
    Recovery recovery(folder);
    // For three moves this visits 2, 1, 0; an empty plan does nothing.
    for (size_t i = plan.size(); i-- > 0;) {
        if (i < alreadyUndone.size() && alreadyUndone[i]) continue;
        recovery.undo(plan[i]);
        // Noted only after the undo succeeded, so a move whose undo threw is tried again next
        // time.
        if (progress) progress->note("U\t" + std::to_string(i) + "\n");
    }
}

std::string stashName(std::string_view temporary) { return std::string(temporary) + ".old"; }

bool journalNameIsSafe(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    // The cast keeps bytes from 0x80 up, as in UTF-8 names, from turning negative and passing for
    // control characters.
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return false;
    for (size_t start = 0; start <= name.size();) {
        // Without a further slash the part runs to the end; `start` then becomes size + 1 and ends
        // the loop.
        size_t end = std::min(name.find('/', start), name.size());
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

bool isOutputTemporary(std::string_view name) {
    // Only the last path part is judged, so a temporary in a subfolder matches too.
    std::string_view file = name.substr(name.rfind('/') == name.npos ? 0 : name.rfind('/') + 1);
    return file.starts_with(kTemporaryPrefix) && (file.ends_with(".tmp") || file.ends_with(".tmp.old"));
}

std::string recoverFromJournal(std::string_view journal, const std::string& folder, std::string_view scene,
                               Journal& progress) {
    if (journal.empty()) return {};
    const std::string sceneName(scene);
    JournalContent content = parse(journal);
    if (!content.readable)
        return "the lock file of " + sceneName + " held lines the converter did not write: they were left unused";
    Recovery recovery(folder);
    std::string said;
    if (content.committing && !content.ended) {
        undoMoves(content.plan, folder, &progress, content.undone);
        said = "an earlier conversion to " + sceneName +
               " was stopped while it put its files in place: its earlier files and their backups are back as they were";
    }
    // After a rollback the stashes are already back as backups; after a finished commit they are
    // superseded and go.
    for (const PlannedMove& move : content.plan) recovery.remove(move.stash);
    for (const std::string& temporary : content.temporaries) recovery.remove(temporary, true);
    // Last noted first, so that a folder noted after its parent is gone before the parent is
    // tried. Folders holding results stay.
    for (auto it = content.folders.rbegin(); it != content.folders.rend(); ++it) recovery.removeFolder(*it);
    // Temporaries already moved into place are not counted, so a run stopped after its last move
    // yields no message.
    if (said.empty() && recovery.removed() > 0)
        said = "an earlier conversion to " + sceneName + " was stopped before it ended: the " +
               std::to_string(recovery.removed()) + " temporary file(s) it left (" + sizeText(recovery.removedBytes()) +
               ") are removed";
    return said;
}

} // namespace vellomar
