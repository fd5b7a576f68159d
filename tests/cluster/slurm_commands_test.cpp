/*
 * Pins the texts exchanged with Slurm's command line tools: the argument lists for sbatch, squeue
 * and sacct, and the reading of what such tools print. Nothing is run here; the tests pass literal
 * settings or literal output to free functions and compare the results. The way to sbatch has two
 * steps: sbatchOptions turns a SbatchJob into options, then sbatchArguments picks those that must
 * stay on the command line. On the way back, lines that do not fit the expected form are passed
 * over, so a warning or an error among them does not spoil the good ones.
 */
#include "cluster/slurm_commands.h"

#include <gtest/gtest.h>

namespace vellomar::cluster {
namespace {

using Arguments = std::vector<std::string>;

// The log folder follows from the other two texts: "/srv/shots" and "fly" give
// "/srv/shots/fly-logs". Settings left alone here keep their defaults, which the plain case shows
// to produce no option.
SbatchJob array(const std::string& folder, const std::string& name, const std::string& partition, int tasks) {
    SbatchJob job;
    job.sceneFolder = folder;
    job.logFolder = folder + "/" + name + "-logs";
    job.jobName = name;
    job.partition = partition;
    job.taskCount = tasks;
    return job;
}

TEST(SlurmCommands, SbatchTakesEachSettingAsOneArgument) {
    SbatchJob plain = array("/srv/shots", "fly", "", 12);
    SbatchJob everything = array("/srv/my shots", "a b", "gpu long", 3);
    everything.maxRunning = 2;
    everything.cpusPerTask = 4;
    everything.time = "2:00:00";
    everything.memory = "4G";
    everything.account = "proj";
    everything.qos = "low";
    everything.extra = {"--mail-type=END", "--constraint=avx2"};
    // A "%" of the folder would be a pattern of sbatch's own.
    SbatchJob percent = array("/srv/100%", "f", "", 3);
    // The lists are compared in order, with the extra options last. Blanks need no quotes because
    // each option is one argument. The percent sign is doubled in --output alone, where sbatch
    // expands patterns; --chdir keeps it single.
    const struct {
        SbatchJob job;
        Arguments options;
    } cases[] = {
        {plain, {"--job-name=fly", "--array=1-12", "--chdir=/srv/shots", "--output=/srv/shots/fly-logs/%A_%a.log"}},
        {everything,
         {"--job-name=a b", "--array=1-3%2", "--chdir=/srv/my shots", "--output=/srv/my shots/a b-logs/%A_%a.log",
          "--cpus-per-task=4", "--partition=gpu long", "--time=2:00:00", "--mem=4G", "--account=proj", "--qos=low",
          "--mail-type=END", "--constraint=avx2"}},
        {percent, {"--job-name=f", "--array=1-3", "--chdir=/srv/100%", "--output=/srv/100%%/f-logs/%A_%a.log"}},
    };
    for (const auto& c : cases) EXPECT_EQ(sbatchOptions(c.job), c.options) << c.job.jobName;

    // The options go into the job script; sbatch gets only those that no #SBATCH line holds.
    EXPECT_EQ(sbatchArguments(sbatchOptions(everything), "/srv/my shots/a b.sbatch"),
              (Arguments{"--parsable", "/srv/my shots/a b.sbatch"}));
    // A line break would end a #SBATCH line early, so the two options that contain one stay on the
    // command line, between --parsable and the script, while the job name and the array go into
    // the script.
    SbatchJob lineBreak = array("/srv/a\nb", "f", "", 3);
    EXPECT_EQ(sbatchArguments(sbatchOptions(lineBreak), "/srv/a\nb/f.sbatch"),
              (Arguments{"--parsable", "--chdir=/srv/a\nb", "--output=/srv/a\nb/f-logs/%A_%a.log", "/srv/a\nb/f.sbatch"}));
}

TEST(SlurmCommands, SqueueListsEveryTaskOfTheArray) {
    // The format prints the array index and the state, the two columns parseTaskStates reads.
    // Without --states=all squeue would leave out tasks that have ended.
    EXPECT_EQ(squeueArguments("1234"),
              (Arguments{"--noheader", "--array", "--states=all", "--jobs=1234", "--format=%K %T"}));
}

TEST(SlurmCommands, ReadsTheJobIdThatSbatchPrints) {
    // A cluster name after ";" is cut off and a warning before the id is skipped, but "12a" gives
    // no id at all rather than 12.
    const struct {
        const char* output;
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
    // Four of these lines count. The carriage return is dropped, the last line needs no line
    // break, and "4-6 PENDING" is passed over because its index is not a single number.
    std::vector<TaskState> states = parseTaskStates("2 RUNNING\n1 COMPLETED\r\n3 PENDING\n"
                                                    "slurm_load_jobs error: Socket timed out\n4-6 PENDING\n\n10 NODE_FAIL");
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
    // A preempted or requeued task can run again, and an empty state says nothing yet, so none of
    // these may end the waiting for a task.
    for (const char* state : {"PENDING", "RUNNING", "COMPLETING", "CONFIGURING", "SUSPENDED", "PREEMPTED", "REQUEUED", ""})
        EXPECT_FALSE(isFinalState(state)) << state;
}

TEST(SlurmCommands, ReadsTheFinalStatesThatTheAccountsKeep) {
    EXPECT_EQ(sacctArguments({"12", "15"}),
              (Arguments{"--noheader", "--parsable2", "--allocations", "--jobs=12,15", "--format=JobID,State"}));
    // Tasks cancelled together share one line: "12_[4-6,9%2]" becomes tasks 4, 5, 6 and 9, without
    // the running limit after "%". "CANCELLED by 1000" is cut to its first word. Lines without a
    // numeric task index ("15", "15_x") or without a state ("12_7|") yield nothing.
    std::vector<AccountedTask> tasks =
        parseAccountedTasks("12_1|COMPLETED\n12_2|CANCELLED by 1000\n12_[4-6,9%2]|CANCELLED by 0\n15_3|RUNNING\n"
                            "15|FAILED\n15_x|FAILED\nsacct: error: x\n12_7|\n");
    std::vector<std::string> seen;
    for (const AccountedTask& task : tasks) seen.push_back(task.jobId + "_" + std::to_string(task.index) + " " + task.state);
    EXPECT_EQ(seen, (std::vector<std::string>{"12_1 COMPLETED", "12_2 CANCELLED", "12_4 CANCELLED", "12_5 CANCELLED",
                                              "12_6 CANCELLED", "12_9 CANCELLED", "15_3 RUNNING"}));
}

TEST(SlurmCommands, ReadsTheLimitsOfTheCluster) {
    EXPECT_EQ(parseMaxArraySize("MaxArraySize            = 1001\nMaxJobCount = 10000\n"), 1001);
    // The key has to match as a whole; a longer name that starts with it is a different setting.
    EXPECT_EQ(parseMaxArraySize("MaxArraySizeX = 3\nMaxJobCount = 10000\n"), std::nullopt);
    EXPECT_EQ(parseMaxArraySize(""), std::nullopt);
    // The counts are allocated, idle, other and total CPUs, and the last one is taken:
    // "10/20/2/32" gives 32. The asterisk marks the default partition, which an empty name
    // selects.
    std::string partitions = "test* 0/8/0/8\nbig 10/20/2/32\n";
    EXPECT_EQ(parsePartitionCpus(partitions, ""), 8);
    EXPECT_EQ(parsePartitionCpus(partitions, "big"), 32);
    EXPECT_EQ(parsePartitionCpus(partitions, "other"), std::nullopt);
}

} // namespace
} // namespace vellomar::cluster
