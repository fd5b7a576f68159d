#pragma once

#include "foundation/output_journal.h"

#include <chrono>
#include <string>
#include <string_view>

namespace vellomar {

// Holds the lock file of a run's output set (the scene path followed by ".lock") with flock for
// the lifetime of the object, so that two conversions to one scene cannot mix their files. A
// second conversion waits up to `patience` for the first to finish, then stops with a FileError
// that says so. The lock file is removed when the lock is let go; it is never followed through a
// symbolic link (one planted at its name is no lock: it is removed). A folder the lock file cannot
// be made in is named in the error, with the system's reason.
//
// The lock file holds the run's journal (output_journal.h): a lock file that a run left with a
// journal in it is the note of a run that is gone, taken over with the lock (leftover()).
class OutputLock : public Journal {
public:
    static constexpr std::chrono::milliseconds kPatience{2000};

    explicit OutputLock(std::string path, std::chrono::milliseconds patience = kPatience);
    ~OutputLock() override;
    OutputLock(const OutputLock&) = delete;
    OutputLock& operator=(const OutputLock&) = delete;

    const std::string& path() const { return path_; }

    // The journal that a run which is gone left in the lock file, empty when there was none.
    const std::string& leftover() const { return leftover_; }

    // Appends to the journal; a FileError when it cannot be written.
    void note(std::string_view lines) override;
    // Empties the journal, once what it says has been dealt with.
    void clear();

private:
    std::string path_;
    int fd_ = -1;
    std::string leftover_;
};

// Holds flock on a folder for the lifetime of the object, waiting for it: two runs into one folder
// check that they change no other scene's files and put their files in place one after the other,
// so that neither can slip its files under the other's check.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

// The lock file of the output set of a scene file.
std::string lockPathFor(const std::string& scenePath);

} // namespace vellomar
