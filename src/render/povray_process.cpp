#include "render/povray_process.h"

#include "render/povray_files.h"
#include "render/render_error.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <unistd.h>

namespace vellomar::render {
namespace {

bool isRunnable(const std::string& path) {
    struct stat info {};
    // A folder can pass the X_OK test too, so the file type is checked as well.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// POV-Ray keeps the picture it renders in /tmp/pov<process id> (whatever TMPDIR says) and removes
// it as it ends, even after SIGTERM, but a killed one leaves it there for good: tens to hundreds of
// megabytes a render. Only a plain file of this user's is taken away.
void removeRenderBuffer(pid_t pid) {
    const std::string path = "/tmp/pov" + std::to_string(pid);
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
        ::unlink(path.c_str());
}

[[noreturn]] void throwMissing(std::string_view program) {
    throw RenderError(RenderErrorKind::ProgramMissing, povrayMissingMessage(program));
}

// A descriptor closed on every way out of the constructor.
struct Descriptor {
    int fd = -1;
    ~Descriptor() { close(); }
    void close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int release() { return std::exchange(fd, -1); }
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
                             const std::string& folder, const std::string& inputFile) {
    std::string path = findProgram(program);
    if (path.empty()) throwMissing(program);
    // A relative program name is taken from where the caller stands, not from the scene's folder.
    if (path.front() != '/') {
        char here[4096];
        if (::getcwd(here, sizeof here)) path = std::string(here) + "/" + path;
    }
    auto startFailure = [&](int error) {
        return RenderError(RenderErrorKind::Failed, "cannot start " + program + (folder.empty() ? "" : " in " + folder) +
                                                        ": " + std::strerror(error));
    };

    Descriptor input;
    if (!inputFile.empty()) {
        // Opened here, so that a name POV-Ray could not open reaches it all the same; O_NONBLOCK so
        // that a FIFO without a writer cannot hold the render up.
        input.fd = ::open(inputFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (input.fd < 0)
            throw RenderError(RenderErrorKind::Failed, "cannot read the scene " + inputFile + ": " + std::strerror(errno));
        struct stat info {};
        if (::fstat(input.fd, &info) != 0 || !S_ISREG(info.st_mode))
            throw RenderError(RenderErrorKind::Failed, "cannot read the scene " + inputFile + ": it is not a file");
        ::fcntl(input.fd, F_SETFL, 0);
    }
    int pipeFds[2], reportFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw startFailure(errno);
    Descriptor readEnd{pipeFds[0]}, writeEnd{pipeFds[1]};
    if (::pipe2(reportFds, O_CLOEXEC) != 0) throw startFailure(errno);
    Descriptor reportRead{reportFds[0]}, reportWrite{reportFds[1]};

    // Everything the child needs is made before fork(): after it, only calls that are safe in a
    // child of a program with threads.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();

    pid_t pid = ::fork();
    if (pid < 0) throw startFailure(errno);
    if (pid == 0) {
        // The program ends with this one, however this one ends (a SIGKILL included).
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        sigset_t none;
        ::sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        int nullFd = ::open("/dev/null", O_RDONLY);
        int failure = 0;
        // The scene's descriptor first goes out of the way of the numbers it is moved among.
        int scene = input.fd >= 0 ? ::fcntl(input.fd, F_DUPFD_CLOEXEC, 10) : -1;
        if (nullFd < 0 || ::dup2(nullFd, 0) < 0 || ::dup2(writeEnd.fd, 1) < 0 || ::dup2(writeEnd.fd, 2) < 0 ||
            (input.fd >= 0 && (scene < 0 || ::dup2(scene, kSceneDescriptor) < 0)) ||
            (!folder.empty() && ::chdir(folder.c_str()) != 0))
            failure = errno;
        if (failure == 0) {
            ::execv(argv[0], argv.data());
            failure = errno;
        }
        ssize_t ignored = ::write(reportWrite.fd, &failure, sizeof failure);
        (void)ignored;
        ::_exit(127);
    }
    pid_ = pid;
    writeEnd.close();
    reportWrite.close();
    // The report pipe closes on a successful exec; otherwise it says why the start failed.
    int failure = 0;
    ssize_t n;
    while ((n = ::read(reportRead.fd, &failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    if (n == static_cast<ssize_t>(sizeof failure)) {
        wait();
        pid_ = -1;
        if (failure == ENOENT || failure == EACCES) throwMissing(program);
        throw startFailure(failure);
    }
    fd_ = readEnd.release();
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
        if (errno != EINTR) return status_ = 127;
    }
    return status_ = endStatus(raw);
}

int PovrayProcess::endStatus(int raw) const {
    if (WIFEXITED(raw)) return WEXITSTATUS(raw);
    removeRenderBuffer(pid_);
    return 128 + WTERMSIG(raw);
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
            status_ = endStatus(raw);
            return;
        }
        std::this_thread::sleep_for(milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    wait();
}

} // namespace vellomar::render
