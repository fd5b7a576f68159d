/*
 * Checks the text exchanged with Slurm without running it: the arguments for sbatch and squeue,
 * and the reading of what they print. The format asked of squeue, a task number and a state on
 * each line, is the one that the state reader takes apart. Those states are then sorted into final
 * and not final.
 */
#include "cluster/slurm_commands.h"

#include <gtest/gtest.h>

namespace vellomar::cluster {
namespace {

using Arguments = std::vector<std::string>;

TEST(SlurmCommands, SbatchTakesEachSettingAsOneArgument) {
    const struct {
        // The fifth value is the partition; when it is empty the option is left out. The sixth is
        // the number of tasks, so 12 becomes --array=1-12. Spaces need no quotes, since each
        // setting is one argument.
        SbatchJob job;
        Arguments arguments;
    } cases[] = {
        {{"/srv/shots/fly.sbatch", "/srv/shots", "/srv/shots/fly-logs", "fly", "", 12},
         {"--parsable", "--array=1-12", "--job-name=fly", "--chdir=/srv/shots", "--output=/srv/shots/fly-logs/%A_%a.log",
          "/srv/shots/fly.sbatch"}},
        {{"/srv/my shots/a b.sbatch", "/srv/my shots", "/srv/my shots/a b-logs", "a b", "gpu long", 1},
         {"--parsable", "--array=1-1", "--job-name=a b", "--chdir=/srv/my shots",
          "--output=/srv/my shots/a b-logs/%A_%a.log", "--partition=gpu long", "/srv/my shots/a b.sbatch"}},
        // A "%" of the folder would be a pattern of sbatch's own.
        {{"/srv/100%/f.sbatch", "/srv/100%", "/srv/100%/f-logs", "f", "", 3},
         {"--parsable", "--array=1-3", "--job-name=f", "--chdir=/srv/100%", "--output=/srv/100%%/f-logs/%A_%a.log",
          "/srv/100%/f.sbatch"}},
    };
    for (const auto& c : cases) EXPECT_EQ(sbatchArguments(c.job), c.arguments) << c.job.script;
}

TEST(SlurmCommands, SqueueListsEveryTaskOfTheArray) {
    EXPECT_EQ(squeueArguments("1234"),
              (Arguments{"--noheader", "--array", "--states=all", "--jobs=1234", "--format=%K %T"}));
}

TEST(SlurmCommands, ReadsTheJobIdThatSbatchPrints) {
    const struct {
        const char* output;
        // The id is a line of digits, optionally followed by a semicolon and a cluster name, which
        // is dropped. Warnings before it are passed over, and "12a" is not read as 12.
        std::optional<std::string> id;
    } cases[] = {
        {"1234\n", "1234"},
        {"1234;cluster-a\n", "1234"},
        {"sbatch: warning: can't honor --ntasks-per-node\n88\n", "88"},
        {"", std::nullopt},
        {"sbatch: error: Batch job submission failed\n", std::nullopt},
        {"12a\n", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseJobId(c.output), c.id) << c.output;
}

TEST(SlurmCommands, ReadsTheStatesOfTheTasks) {
    std::vector<TaskState> states = parseTaskStates("2 RUNNING\n1 COMPLETED\r\n3 PENDING\n"
                                                    "slurm_load_jobs error: Socket timed out\n4-6 PENDING\n\n10 NODE_FAIL");
    // Four of the seven lines count. The error, the range 4-6 and the empty line are skipped,
    // while a carriage return or a missing last line break does no harm.
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0].index, 2);
    EXPECT_EQ(states[0].state, "RUNNING");
    EXPECT_EQ(states[1].state, "COMPLETED");
    EXPECT_EQ(states[2].index, 3);
    EXPECT_EQ(states[3].index, 10);
    EXPECT_EQ(states[3].state, "NODE_FAIL");
}

TEST(SlurmCommands, TellsTheStatesATaskDoesNotLeave) {
    for (const char* state : {"COMPLETED", "FAILED", "CANCELLED", "TIMEOUT", "NODE_FAIL", "OUT_OF_MEMORY", "BOOT_FAIL"})
        EXPECT_TRUE(isFinalState(state)) << state;
    // A preempted or requeued task may run again, so following must not end there. The empty
    // state, for a task not seen yet, is not final either.
    for (const char* state : {"PENDING", "RUNNING", "COMPLETING", "CONFIGURING", "SUSPENDED", "PREEMPTED", "REQUEUED", ""})
        EXPECT_FALSE(isFinalState(state)) << state;
}

} // namespace
} // namespace vellomar::cluster
