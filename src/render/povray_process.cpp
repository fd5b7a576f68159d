/*
 * Finds a program, starts it with posix_spawn and follows it to its end. The constructor leaves
 * the child in pid_ and the pipe's read end in fd_; readChunk adds to pending_, which readOutput
 * in the class cuts into lines, and wait or stop collects the exit status. A pid_ above 0 with
 * status_ below 0 means that the child has not been reaped. The methods test this first, because a
 * reaped process number may come to belong to another process and must not be signalled or waited
 * for again.
 */
#include "render/povray_process.h"

#include "render/render_error.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vellomar::render {
namespace {

bool isRunnable(const std::string& path) {
    struct stat info {};
    // A folder can pass the X_OK test too, so the file type is checked as well.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

[[noreturn]] void throwMissing(std::string_view program) {
    throw RenderError(RenderErrorKind::ProgramMissing, povrayMissingMessage(program));
}

// The child's file actions, released on every way out of the constructor.
struct SpawnActions {
    posix_spawn_file_actions_t actions;
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

} // namespace

std::string povrayMissingMessage(std::string_view program) {
    return "POV-Ray is not installed: there is no program \"" + std::string(program) +
           "\" to run (on Debian: apt-get install povray)";
}

std::string povrayProgram() {
    const char* chosen = std::getenv("VELLOMAR_POVRAY");
    return chosen && *chosen ? std::string(chosen) : std::string("povray");
}

std::string findProgram(std::string_view program) {
    if (program.empty()) return {};
    if (program.find('/') != program.npos) return isRunnable(std::string(program)) ? std::string(program) : "";
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        size_t end = folders.find(':');
        std::string_view folder = folders.substr(0, end);
        // An empty entry in PATH means the current folder.
        std::string candidate = (folder.empty() ? std::string(".") : std::string(folder)) + "/" + std::string(program);
        if (isRunnable(candidate)) return candidate;
        if (end == folders.npos) return {};
        folders.remove_prefix(end + 1);
    }
}

PovrayProcess::PovrayProcess(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& folder) {
    std::string path = findProgram(program);
    if (path.empty()) throwMissing(program);
    // A relative program name is taken from where the caller stands, not from the scene's folder.
    if (path.front() != '/') {
        char here[4096];
        if (::getcwd(here, sizeof here)) path = std::string(here) + "/" + path;
    }

    int pipeFds[2];
    // O_CLOEXEC keeps the pipe out of other children started at the same time; one that held the
    // write end would keep the output open after this program's end. The copies made as 1 and 2
    // below do not carry the flag.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        throw RenderError(RenderErrorKind::Failed, std::string("cannot start POV-Ray: ") + std::strerror(errno));
    SpawnActions spawn;
    posix_spawn_file_actions_addopen(&spawn.actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&spawn.actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&spawn.actions, pipeFds[1], 2);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&spawn.actions, folder.c_str());

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // posix_spawn returns the error number instead of setting errno. The parent's write end is
    // closed right after, as the pipe would not report its end while it stayed open.
    int failed = ::posix_spawn(&pid_, path.c_str(), &spawn.actions, nullptr, argv.data(), environ);
    ::close(pipeFds[1]);
    // No destructor runs when the constructor throws, so the read end is closed by hand.
    if (failed != 0) {
        ::close(pipeFds[0]);
        pid_ = -1;
        if (failed == ENOENT || failed == EACCES) throwMissing(program);
        throw RenderError(RenderErrorKind::Failed,
                          "cannot start " + program + " in " + folder + ": " + std::strerror(failed));
    }
    fd_ = pipeFds[0];
}

PovrayProcess::~PovrayProcess() {
    if (pid_ > 0 && status_ < 0) {
        stop();
        wait();
    }
    if (fd_ >= 0) ::close(fd_);
}

bool PovrayProcess::readChunk() {
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Zero is the end of output; a read error other than an interruption is treated the same.
        if (n <= 0) return false;
        pending_.append(buffer, static_cast<size_t>(n));
        return true;
    }
}

int PovrayProcess::wait() {
    if (status_ >= 0 || pid_ <= 0) return status_;
    int raw = 0;
    while (::waitpid(pid_, &raw, 0) < 0) {
        // Any other failure is recorded as 127, so that the child is not waited for again.
        if (errno != EINTR) return status_ = 127;
    }
    // A child killed by SIGKILL (9) gives 137.
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return status_;
}

void PovrayProcess::stop() {
    if (pid_ <= 0 || status_ >= 0) return;
    // POV-Ray takes seconds to wind its threads down after SIGTERM; what it would still write is
    // thrown away, so it gets a moment and then is killed.
    ::kill(pid_, SIGTERM);
    using namespace std::chrono;
    auto deadline = steady_clock::now() + milliseconds(300);
    while (steady_clock::now() < deadline) {
        int raw = 0;
        if (::waitpid(pid_, &raw, WNOHANG) == pid_) {
            // The waitpid above has reaped the child, so its status must be kept here; wait then
            // returns it.
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            return;
        }
        std::this_thread::sleep_for(milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    wait();
}

} // namespace vellomar::render
