#include "support/processes.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// A conversion stopped by a signal cleans up and ends with a message and 128 + the signal; a
// drawing that is a FIFO is refused at once.
namespace vellomar::testing {
namespace {

namespace fs = std::filesystem;

// Enough faces for a conversion that lasts long enough to be stopped while it runs.
std::string manyFaces() {
    const std::string face = dxfText({"  0", "3DFACE", "  8", "0", " 10", "0", " 20", "0", " 30", "0", " 11", "1",
                                      " 21", "0", " 31", "0", " 12", "1", " 22", "1", " 32", "0", " 13", "0", " 23",
                                      "1", " 33", "0"});
    std::string drawing = dxfText({"  0", "SECTION", "  2", "ENTITIES"});
    for (int i = 0; i < 100000; ++i) drawing += face;
    return drawing + dxfText({"  0", "ENDSEC", "  0", "EOF"});
}

// vellomar-cli started in a folder, its standard error in a file of the test's.
struct CliProcess {
    pid_t pid = -1;
    std::string errFile;

    CliProcess(const std::vector<std::string>& args, const std::string& folder, std::string err) : errFile(std::move(err)) {
        pid = ::fork();
        if (pid != 0) return;
        int null = ::open("/dev/null", O_RDWR);
        int errFd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(errFd, 2);
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        std::vector<char*> argv{const_cast<char*>(VELLOMAR_CLI)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // The exit status, or 128 + the signal that ended it.
    int wait() {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

TEST(CliSignals, AConversionStoppedBySignalLeavesEverythingAsItWas) {
    const std::string drawing = manyFaces();
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        TempDir dir, logs;
        writeFile(dir.file("faces.dxf"), drawing);
        ASSERT_EQ(runCli({"faces.dxf"}, dir.path().string()).exitCode, 0);
        const auto before = folderContent(dir.path());
        CliProcess cli({"faces.dxf"}, dir.path().string(), logs.file("err"));
        // Stopped as soon as it holds the scene's lock, then signalled: the signal comes while it
        // converts, whatever the machine's speed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(dir.file("faces.pov.lock")) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        ::kill(cli.pid, SIGSTOP);
        ::kill(cli.pid, signal);
        ::kill(cli.pid, SIGCONT);
        EXPECT_EQ(cli.wait(), 128 + signal);
        const std::string err = readFile(cli.errFile);
        EXPECT_NE(err.find("faces.dxf: stopped by SIG"), std::string::npos) << err;
        EXPECT_NE(err.find("before the conversion ended: no file was changed"), std::string::npos) << err;
        EXPECT_EQ(folderContent(dir.path()), before);
    }
}

TEST(CliSignals, ADrawingThatIsAFifoIsRefusedAtOnce) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("pipe.dxf").c_str(), 0600), 0);
    const auto start = std::chrono::steady_clock::now();
    ProcessResult result = runCli({"pipe.dxf", "-o", "p.pov"}, dir.path().string());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("pipe.dxf is a FIFO, not a drawing file"), std::string::npos) << result.err;
    ProcessResult device = runCli({"/dev/zero", "-o", "z.pov"}, dir.path().string());
    EXPECT_NE(device.err.find("/dev/zero is a character device, not a drawing file"), std::string::npos) << device.err;
    // Nothing written beside the FIFO.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

} // namespace
} // namespace vellomar::testing
