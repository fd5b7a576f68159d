#include "cluster/job_script.h"

#include "cluster/stand_ins.h"
#include "support/processes.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// POSIX leaves this declaration to the program. It is passed to posix_spawn so that the child sees
// the variables set by the tests.
extern char** environ;

namespace vellomar::cluster {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::readFile;
using testing::ScopedVariable;
using testing::TempDir;

// A program started in a folder, its output thrown away; the caller waits for it.
pid_t startQuietly(const std::vector<std::string>& argv, const std::string& folder) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Changes the folder in the child only; the test's own working directory stays as it is.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn does not search the PATH, so the first word must be the path of a program.
    posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The exit status, or 128 + the signal that ended it.
int exitStatus(pid_t pid) {
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    // SIGTERM is 15, so a shell ended by it gives 143. A shell that catches the signal and exits
    // with 143 gives the same number.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

// Words of harmless characters stay bare, and others go into single quotes, where the shell
// expands nothing. A single quote cannot stand inside such quotes, so it's closes them, adds an
// escaped quote and opens them again. The empty word needs '' or it would vanish from the command
// line.
TEST(JobScript, QuotesWordsForTheShell) {
    const struct {
        const char* word;
        const char* quoted;
    } cases[] = {
        {"flyby.ini", "flyby.ini"},
        {"/srv/render/shots-2/a_b+c@d:e,f=g%h", "/srv/render/shots-2/a_b+c@d:e,f=g%h"},
        {"", "''"},
        {"my scene", "'my scene'"},
        {"it's", "'it'\\''s'"},
        {"$(rm -rf ~)", "'$(rm -rf ~)'"},
        {"a\nb", "'a\nb'"},
        {"*", "'*'"},
    };
    for (const auto& c : cases) EXPECT_EQ(shellQuoted(c.word), c.quoted) << c.word;
}

// A script for frames 3 to 6 of a 12-frame animation, split over two tasks. The +KFI, +KFF, +KI
// and +KF options describe the whole animation, so POV-Ray gives a frame rendered alone the same
// clock value as in a full run.
JobScript twoTasks(const std::string& folder) {
    JobScript script;
    script.sceneFolder = folder;
    script.settingsFile = "fly.ini";
    script.sceneFile = folder + "/fly.pov";
    script.animation = {"+KFI1", "+KFF12", "+KI0", "+KF1"};
    script.pictureStem = "fly";
    // Sets the width of the numbers in picture names: 12 has two digits, so frame 5 becomes
    // fly05.png.
    script.lastFrame = 12;
    script.programs = {"povray", "/bin/mv", "/bin/rm", "/bin/cp", "/bin/mkdir"};
    script.options = {"+W64", "+H48", "-D", "+FN", "+A0.3"};
    script.tasks = {{1, {3, 4}}, {2, {5, 6}}};
    script.sbatchOptions = {"--job-name=fly", "--array=1-2", "--chdir=" + folder, "--time=1:00:00"};
    return script;
}

TEST(JobScript, NamesItsSceneAndGivesEachTaskItsFrames) {
    std::string text = jobScriptText(twoTasks("/srv/my shots"));
    // The #SBATCH lines must come right after the first line, because sbatch stops looking for
    // them at the first command. The folder's space needs double quotes here, but single quotes in
    // the shell assignment checked below.
    EXPECT_TRUE(text.starts_with("#!/bin/sh\n#SBATCH --job-name=fly\n#SBATCH --array=1-2\n"
                                 "#SBATCH \"--chdir=/srv/my shots\"\n#SBATCH --time=1:00:00\n"
                                 "# vellomar-cli frames of an animation: +W64 +H48 -D +FN +A0.3\n"))
        << text;
    // The searched texts begin and mostly end with a newline, so that they match whole lines. The
    // command renders one frame, as +SF and +EF name the same number, and reads the scene through
    // descriptor 3.
    for (const char* line : {"\nscene='/srv/my shots'\n", "\nsettings=fly.ini\n", "\nstem=fly\n", "\npovray=povray\n",
                             "\nmv=/bin/mv\n", "\nthreads=${SLURM_CPUS_PER_TASK:-1}\n",
                             "\ncase ${SLURM_ARRAY_TASK_ID:-} in\n"
                             "1) frames='3 4' ;;\n"
                             "2) frames='5 6' ;;\n*) ",
                             "number=$(printf %02d \"$frame\")\n",
                             "\n    \"$povray\" +I/dev/fd/3 +KFI1 +KFF12 +KI0 +KF1 +SF\"$frame\" +EF\"$frame\" "
                             "+O\"$work/$part.png\" +WT\"$threads\" -V +W64 +H48 -D +FN +A0.3 3<\"$scenefile\" &\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin:\n" << text;
    // The table reads back as it was written.
    std::vector<FrameTask> table = parseTaskTable(text);
    // The checks below index the table, so a wrong size has to end the test here.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].index, 2);
    EXPECT_EQ(table[1].frames, (std::vector<int>{5, 6}));
    // Frame numbers are padded to the digits of the animation's last frame, as POV-Ray names them.
    JobScript hundred = twoTasks("/srv");
    hundred.lastFrame = 120;
    EXPECT_NE(jobScriptText(hundred).find("printf %03d"), std::string::npos);
}

// An argument that cannot be written on a #SBATCH line gives nullopt. A newline would end the
// comment line in the middle of the argument. Slurm uses the words hetjob and packjob to separate
// the parts of a heterogeneous job, so an argument containing one is refused too, even inside a
// longer name and in mixed case.
TEST(JobScript, WritesEachSbatchArgumentAsSbatchReadsIt) {
    const struct {
        const char* argument;
        std::optional<std::string> line;
    } cases[] = {
        {"--time=1-00:00:00", "#SBATCH --time=1-00:00:00"},
        {"--output=/srv/100%%/f-logs/%A_%a.log", "#SBATCH --output=/srv/100%%/f-logs/%A_%a.log"},
        {"--chdir=/srv/my shots", "#SBATCH \"--chdir=/srv/my shots\""},
        // Quotes, a backslash and a "#" would end or change the argument unescaped.
        {"--job-name=it's \"#1\" a\\b", "#SBATCH \"--job-name=it's \\\"#1\\\" a\\\\b\""},
        {"--chdir=/srv/a\nb", std::nullopt},
        {"--job-name=my-HetJob", std::nullopt},
        {"--comment=packjob", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(sbatchLine(c.argument), c.line) << c.argument;
}

TEST(JobScript, ReadsTheTaskTableOfAScript) {
    // Only the first two entries are usable. The others have a label that is no number, a word
    // among the frames that is no number, or no frames; one bad word drops the whole entry, so
    // task 3 does not come back with frame 3 alone.
    std::vector<FrameTask> tasks = parseTaskTable("case ${SLURM_ARRAY_TASK_ID:-} in\n1) frames='1 4 7' ;;\n"
                                                  "2) frames='2 5' ;;\nx) frames='3' ;;\n3) frames='3 y' ;;\n"
                                                  "4) frames='' ;;\n*) echo ... ;;\n");
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].index, 1);
    EXPECT_EQ(tasks[0].frames, (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(tasks[1].frames, (std::vector<int>{2, 5}));
}

// The script run as a task would run it, with POV-Ray's stand-in.
class JobScriptRun : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(scene);
        testing::writeProgram(dir.file("povray"), testing::kFakePovray);
        testing::writeFile(scene + "/fly.ini", "Input_File_Name=fly.pov\nInitial_Frame = 1\nFinal_Frame = 12\n");
        testing::writeFile(scene + "/fly.pov", "camera {}\n");
    }

    // Sets the task and job numbers before the shell starts, so that it inherits them. The script
    // starts in the temporary folder, not in the scene's, and so has to find the scene by itself.
    // Job 77 and task 2 show up in names such as .vellomar-task-77_2-part.png.
    ProcessResult runTask(const JobScript& script, const std::string& task) {
        testing::writeFile(dir.file("task.sh"), jobScriptText(script));
        ScopedVariable index("SLURM_ARRAY_TASK_ID", task);
        ScopedVariable job("SLURM_ARRAY_JOB_ID", "77");
        return testing::runProcess({"/bin/sh", dir.file("task.sh")}, dir.path().string());
    }

    JobScript script() {
        JobScript script = twoTasks(scene);
        script.programs.povray = dir.file("povray");
        return script;
    }

    // The files of the folder whose names start with a dot: temporary ones.
    static std::vector<std::string> hidden(const std::string& folder) {
        // The iterator leaves out the entries . and .., so a folder without temporary files gives
        // an empty list.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with(".")) names.push_back(entry.path().filename().string());
        return names;
    }

    // Must stay the first member: the initialisers below call dir.file, and members are built in
    // the order of their declaration.
    TempDir dir;
    // A folder name that the shell would read as several words and a command if it were not quoted.
    std::string scene = dir.file("it's $(touch unsafe) my scene");
    ScopedVariable calls{"POVRAY_CALLS", dir.file("calls")};
    // Frame 5 belongs to task 2, so runs of task 1 are not touched by it.
    ScopedVariable failFrame{"FAIL_FRAME", "5"};
};

TEST_F(JobScriptRun, RendersEachFrameOnItsOwnSoThatAFailureLosesNoOther) {
    ProcessResult result = runTask(script(), "2"); // frames 5 and 6; 5 fails
    // One failed frame makes the task's status 1 although frame 6 was written, so the failure is
    // not hidden from Slurm.
    EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
    EXPECT_FALSE(fs::exists(scene + "/fly05.png"));
    EXPECT_EQ(readFile(scene + "/fly06.png"), testing::kPictureBytes);
    EXPECT_NE(result.err.find("vellomar: frame 5 FAILED"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("frames not written on "), std::string::npos) << result.err;
    EXPECT_NE(result.out.find("Parse Error: frame 5 has no camera"), std::string::npos) << result.out;
    // Two calls prove that frame 6 was tried after frame 5 had failed. +WT1 is the script's
    // default, as SLURM_CPUS_PER_TASK is set only for the second run.
    EXPECT_EQ(readFile(dir.file("calls")),
              "+I/dev/fd/3 +KFI1 +KFF12 +KI0 +KF1 +SF5 +EF5 +O./.vellomar-task-77_2-part.png +WT1 -V +W64 +H48 -D +FN "
              "+A0.3\n"
              "+I/dev/fd/3 +KFI1 +KFF12 +KI0 +KF1 +SF6 +EF6 +O./.vellomar-task-77_2-part.png +WT1 -V +W64 +H48 -D +FN "
              "+A0.3\n");
    EXPECT_EQ(hidden(scene), std::vector<std::string>{});
    // Looked for in the folder where the script starts and in the scene's own, since a command run
    // from the folder's name could leave its file in either.
    EXPECT_FALSE(fs::exists(dir.file("unsafe")));
    EXPECT_FALSE(fs::exists(scene + "/unsafe"));

    ScopedVariable cpus("SLURM_CPUS_PER_TASK", "3");
    result = runTask(script(), "1");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_TRUE(fs::exists(scene + "/fly03.png") && fs::exists(scene + "/fly04.png"));
    // The calls of both runs collect in one file, so this searches for task 1's line instead of
    // comparing the whole text.
    EXPECT_NE(readFile(dir.file("calls")).find("+SF4 +EF4 +O./.vellomar-task-77_1-part.png +WT3 "), std::string::npos);
}

TEST_F(JobScriptRun, WritesOnTheNodesOwnDiskAndLeavesNothingThere) {
    fs::create_directories(dir.file("node_tmp"));
    fs::create_directories(dir.file("node tmp"));
    ScopedVariable tmp("TMPDIR", dir.file("node_tmp"));
    ProcessResult result = runTask(script(), "1");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_EQ(readFile(scene + "/fly04.png"), testing::kPictureBytes);
    // Under $TMPDIR the task makes a folder of its own, vellomar-77_1, and POV-Ray writes there;
    // the finished picture then has to reach the scene's folder.
    EXPECT_NE(readFile(dir.file("calls")).find("+O" + dir.file("node_tmp") + "/vellomar-77_1/.vellomar-task-77_1-part.png "),
              std::string::npos)
        << readFile(dir.file("calls"));
    // The task's folder must go, while $TMPDIR itself has to stay.
    EXPECT_TRUE(fs::is_empty(dir.file("node_tmp")));
    EXPECT_EQ(hidden(scene), std::vector<std::string>{});
    // A $TMPDIR whose name POV-Ray's options would not take as it is: the scene's folder instead.
    ScopedVariable blank("TMPDIR", dir.file("node tmp"));
    result = runTask(script(), "1");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    // The first run's lines name node_tmp after +O, so a match on ./ can only come from the second
    // run.
    EXPECT_NE(readFile(dir.file("calls")).find("+O./.vellomar-task-77_1-part.png "), std::string::npos);
    EXPECT_TRUE(fs::is_empty(dir.file("node tmp")));
}

TEST_F(JobScriptRun, TakesItsTemporaryFilesAwayWhenSlurmStopsIt) {
    ScopedVariable slow("SLOW_FRAME", "3");
    // Writes and starts the script by hand because runTask returns only when the script has ended,
    // and this test has to signal it while it runs.
    testing::writeFile(dir.file("task.sh"), jobScriptText(script()));
    ScopedVariable index("SLURM_ARRAY_TASK_ID", "1");
    ScopedVariable job("SLURM_ARRAY_JOB_ID", "77");
    pid_t task = startQuietly({"/bin/sh", dir.file("task.sh")}, dir.path().string());
    // Slurm signals every process of the task: the shell and POV-Ray.
    std::string state = scene + "/.vellomar-task-77_1-part03.pov-state";
    // Waits up to 3 seconds, 300 times 10 ms, for the file that shows frame 3 being rendered. An
    // earlier signal might find no temporary files to remove.
    for (int i = 0; i < 300 && !fs::exists(state); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(state));
    ::kill(task, SIGTERM);
    // 143 is 128 + 15, the status of a program ended by SIGTERM.
    EXPECT_EQ(exitStatus(task), 143);
    EXPECT_EQ(hidden(scene), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(scene + "/fly03.png"));
    EXPECT_FALSE(fs::exists(scene + "/fly04.png")); // the task ends there
}

TEST_F(JobScriptRun, SaysWhyATaskCannotStart) {
    const struct {
        std::string folder, povray, task, says;
    } cases[] = {
        {dir.file("not shared"), "povray", "1", "the scene's folder " + dir.file("not shared") + " is not there on "},
        {scene, "no-such-povray", "1", "POV-Ray is not installed on "},
        {scene, "povray", "3", "vellomar: task 3 has no frames in this job script"},
        {scene, "povray", "", "vellomar: task (none) has no frames in this job script"},
    };
    for (const auto& c : cases) {
        JobScript script = twoTasks(c.folder);
        script.programs.povray = c.povray == "povray" ? dir.file("povray") : c.povray;
        ProcessResult result = runTask(script, c.task);
        EXPECT_EQ(result.exitCode, 1) << c.says;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
    // A program found where the job was submitted that the node does not have, and a setup file
    // that is not there on the node.
    JobScript noMv = script();
    noMv.programs.mv = "/no/such/mv";
    ProcessResult result = runTask(noMv, "1");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("vellomar: /no/such/mv, found where the job was submitted, is not there on "),
              std::string::npos)
        << result.err;
    JobScript noSetup = script();
    noSetup.setupFile = dir.file("no setup.sh");
    result = runTask(noSetup, "1");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("vellomar: the setup file " + dir.file("no setup.sh") + " is not there on "),
              std::string::npos)
        << result.err;
    EXPECT_FALSE(fs::exists(dir.file("calls")));
}

TEST_F(JobScriptRun, SourcesTheSetupFileWhoseProgramsItRuns) {
    // The setup puts another POV-Ray on the PATH, as module load does, and sets a variable of the
    // script's own, which the script then sets anew.
    fs::create_directories(dir.file("module/bin"));
    testing::writeProgram(dir.file("module/bin/povray"), "#!/bin/sh\necho module >>\"$POVRAY_CALLS\"\nexec " +
                                                              shellQuoted(dir.file("povray")) + " \"$@\"\n");
    testing::writeFile(dir.file("setup.sh"), "PATH=" + shellQuoted(dir.file("module/bin")) + ":$PATH\nscene=/nowhere\n");
    JobScript withSetup = script();
    withSetup.setupFile = dir.file("setup.sh");
    ProcessResult result = runTask(withSetup, "1");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_TRUE(readFile(dir.file("calls")).starts_with("module\n+I/dev/fd/3 +KFI1 +KFF12 +KI0 +KF1 +SF3 "));
    // The picture in the real folder shows that scene=/nowhere from the setup file did not last.
    EXPECT_TRUE(fs::exists(scene + "/fly04.png"));
}

} // namespace
} // namespace vellomar::cluster
