#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vellomar {
class Journal;

// The files one conversion writes, put in place all together or not at all. Every file is written
// under a temporary name in its own folder (created anew, never through an existing name, so a
// planted symbolic link is not followed); commit() then moves each earlier file of a final name to
// its backup (FILE.bak, replacing an older backup) and the new file to that name. Until commit()
// nothing that existed is changed, and a set that is destroyed without it removes its temporary
// files: a failed run leaves earlier results as they were.
//
// With a journal (keepJournal) the set notes every temporary before it creates it and its whole
// plan before its first move, and makes every move so that each name always holds a whole file (an
// earlier file takes its backup's name as a second, hard link before the new one replaces it): a
// run killed at any moment can be undone by the next (recoverFromJournal).
class OutputSet {
public:
    OutputSet() = default;
    ~OutputSet();
    OutputSet(const OutputSet&) = delete;
    OutputSet& operator=(const OutputSet&) = delete;

    // Notes what the set does in `journal`, its names relative to `folder` (the scene's folder,
    // with its "/", or empty), in which every file of the set lies.
    void keepJournal(Journal& journal, std::string folder);

    // No file of the set may be, or back up onto, the file at `path` (the drawing being read):
    // such an output is a BadInput error when it is created.
    void protect(const std::string& path);
    // A BadInput error when `path`, or its backup name, is the protected file.
    void refuseProtected(const std::string& path) const;

    // Makes sure the folder (a path ending in "/", or empty for the current one) is there for files
    // of the set: a folder that is not there is made, and removed again when the set is destroyed
    // without commit(). Anything else at its name (a file, a symbolic link) is a FileError: the
    // set never writes through a link.
    void makeFolder(const std::string& folder);

    // Creates the temporary file for the final path `path` and returns its open descriptor, which
    // the caller closes and then reports with written(). A second file for the same final path is
    // a BadInput error, unless the earlier one was dropped with discard().
    int create(const std::string& path);
    void written(const std::string& path);
    // Drops the file of final path `path`, if the set holds one, as if it had never been created.
    void discard(const std::string& path);
    // Whether the set holds a file for the final path.
    bool holds(const std::string& path) const { return index_.contains(path); }

    // An earlier file that the new result does not own (a path file of an earlier animation): the
    // commit moves it to its backup like a replaced file. Nothing happens when there is none.
    void retire(const std::string& path);

    // The final paths of the files the set holds, in the order they were created.
    std::vector<std::string> paths() const;

    // Moves every file into place, each earlier file first to its backup, in the order the files
    // were created, then the retired files to theirs. Every name is checked before anything is
    // moved: a final name that is a folder (or whose backup name is), or a name too long for its
    // folder, is a FileError. Afterwards, and after a failure, the set holds no file.
    void commit();

    // A test's seam, for every set of the process: called with the step's number at each step of
    // every commit (0 before the plan is noted, then before each move, then after the last), so
    // that a test can stop the process there and see what a kill at that moment leaves.
    static void setStepHook(void (*hook)(int step)) { stepHook_ = hook; }

private:
    struct Entry {
        std::string path;
        std::string temporary;
        bool written = false;
        bool dropped = false;
    };
    struct FileId {
        uint64_t device;
        uint64_t inode;
    };

    void note(const std::string& lines);
    std::string relative(const std::string& path) const;
    void checkNames() const;
    void step();
    void removeTemporaries();

    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_; // final path -> its entry
    std::vector<std::string> retired_;
    std::vector<std::string> madeFolders_; // by this set, until commit()
    std::optional<FileId> protected_;
    std::string protectedPath_;
    Journal* journal_ = nullptr;
    std::string journalFolder_;
    static inline void (*stepHook_)(int) = nullptr;
    int steps_ = 0;
};

} // namespace vellomar
