/*
 * Clears the backup name with unlink, then renames the file onto it, handing errno to
 * throwFileError when either step fails.
 */
#include "foundation/backup.h"

#include "foundation/errors.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomar {

void backupFile(std::string_view path) {
    std::string name(path);
    struct stat info {};
    // lstat does not follow links, so a symbolic link is itself moved, even a dangling one.
    if (::lstat(name.c_str(), &info) != 0) return;
    std::string backup = name + ".bak";
    if (::lstat(backup.c_str(), &info) == 0 && ::unlink(backup.c_str()) != 0)
        throwFileError("delete", backup, errno);
    if (std::rename(name.c_str(), backup.c_str()) != 0) throwFileError("rename", name, errno);
}

} // namespace vellomar
