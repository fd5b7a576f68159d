/*
 * Starts other programs for the tests and collects their exit code and output. runCli and
 * renderWithPovray only build an argument list; runProcess does the work by fork and exec, sends
 * the output to temporary files, waits for the end and reads them back. Using files instead of
 * pipes means a program with much output cannot block while the parent merely waits.
 */
#include "support/processes.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace vellomar::testing {
namespace {

// Gives an empty text for a file that does not exist. That is the case for outPath when the output
// went to a file named by the caller.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace

ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& folder,
                         const std::string& standardOutput) {
    static int counter = 0;
    // Process id and counter keep the names apart between test programs running at once and
    // between calls in one program.
    std::string stem = std::filesystem::temp_directory_path().string() + "/vellomar-proc-" +
                       std::to_string(::getpid()) + "-" + std::to_string(counter++);
    std::string outPath = stem + ".out";
    std::string errPath = stem + ".err";
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // The files are opened before the chdir, so a relative `standardOutput` is taken from the
        // caller's folder, not from `folder`.
        int in = ::open("/dev/null", O_RDONLY);
        int out = ::open(standardOutput.empty() ? outPath.c_str() : standardOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                         0644);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // Codes 126 (folder not entered) and 127 (program not started) reach the caller as the
        // exit code. _exit ends the child without running the exit handlers or flushing the
        // buffers it copied from the test program.
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ProcessResult result;
    // A program ended by a signal gives 128 plus its number, as in a shell: signal 9 gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return result;
}

ProcessResult runCli(const std::vector<std::string>& args, const std::string& folder,
                     const std::string& standardOutput) {
    std::vector<std::string> argv{VELLOMAR_CLI};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProcess(argv, folder, standardOutput);
}

ProcessResult renderWithPovray(const std::string& folder, const std::string& sceneFile,
                               const std::vector<std::string>& extraOptions) {
    std::string povray = VELLOMAR_POVRAY;
    // A path that is empty or holds "NOTFOUND" means none was configured; execvp then looks for
    // "povray" in PATH.
    if (povray.empty() || povray.find("NOTFOUND") != std::string::npos) povray = "povray";
    std::vector<std::string> argv{povray, "+I" + sceneFile, "+O" + sceneFile + ".png", "+W64", "+H48", "-D",
                                  "+WT1", "-V"};
    // Added last, so that a caller's size or output file takes the place of the one set above.
    argv.insert(argv.end(), extraOptions.begin(), extraOptions.end());
    return runProcess(argv, folder);
}

// Looks at each "Parse Error" and accepts it only behind the nine characters "Possible ". The test
// for at < 9 comes first, as at - 9 would wrap around near the start of the text.
bool renderedCleanly(const ProcessResult& render) {
    if (render.exitCode != 0 || render.err.find("Fatal error") != std::string::npos) return false;
    // "Possible Parse Error" lines (a missing assumed_gamma) are warnings; a real one is not.
    for (size_t at = render.err.find("Parse Error"); at != std::string::npos; at = render.err.find("Parse Error", at + 1))
        if (at < 9 || render.err.compare(at - 9, 9, "Possible ") != 0) return false;
    return true;
}

} // namespace vellomar::testing
