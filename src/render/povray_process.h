#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace vellomar::render {

// The POV-Ray program to run: the environment variable VELLOMAR_POVRAY when set (a test
// renderer, another build), otherwise "povray" from the PATH.
std::string povrayProgram();

// The full path of a program as the PATH finds it (a name with a "/" is taken as it is); empty
// when there is none that can be run.
std::string findProgram(std::string_view program);

// What is said when the program to render with cannot be found: "POV-Ray is not installed: there
// is no program "povray" to run (on Debian: apt-get install povray)".
std::string povrayMissingMessage(std::string_view program);

// POV-Ray (or any program) running as a child process in a folder: arguments as a list, no shell;
// standard input empty, standard output and error read back through one pipe; `inputFile`, when
// given, open as descriptor kSceneDescriptor (the scene, see povray_files.h). Ending the object
// ends the program if it still runs, and so does the end of this process, however it ends.
class PovrayProcess {
public:
    // Throws RenderError ProgramMissing when the program cannot be found or started.
    PovrayProcess(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
                  const std::string& inputFile = {});
    ~PovrayProcess();
    PovrayProcess(const PovrayProcess&) = delete;
    PovrayProcess& operator=(const PovrayProcess&) = delete;

    // The pipe to wait on with poll().
    int outputFd() const { return fd_; }

    // Reads what has come; each complete line (ended by LF or CR) goes to onLine. False once the
    // program has closed its output.
    template <typename OnLine> bool readOutput(OnLine&& onLine) {
        bool open = readChunk();
        size_t start = 0;
        for (size_t i = 0; i < pending_.size(); ++i) {
            if (pending_[i] != '\n' && pending_[i] != '\r') continue;
            onLine(std::string_view(pending_).substr(start, i - start));
            start = i + 1;
        }
        pending_.erase(0, start);
        if (!open && !pending_.empty()) {
            onLine(std::string_view(pending_));
            pending_.clear();
        }
        return open;
    }

    // Waits for the program's end: its exit status, or 128 + the signal that ended it.
    int wait();
    // Ends the program: SIGTERM, and SIGKILL when it has not ended a moment later. Waits for it.
    void stop();

private:
    bool readChunk();
    // The status wait() gives for waitpid's raw status; a program ended by a signal has what it
    // left in /tmp removed.
    int endStatus(int raw) const;

    pid_t pid_ = -1;
    int fd_ = -1;
    std::string pending_;
    int status_ = -1;
};

} // namespace vellomar::render
