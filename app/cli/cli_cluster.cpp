#include "cli_cluster.h"

#include "exit_status.h"
#include "terminal_progress.h"

#include "cluster/cluster_error.h"
#include "cluster/failure_report.h"
#include "cluster/job_follow.h"
#include "cluster/program_output.h"
#include "cluster/slurm_submit.h"
#include "render/povray_process.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace vellomar {
namespace {

// The bar on a terminal; elsewhere (a log of a long job) one line each time frames come.
class FollowProgress : public TerminalProgress {
public:
    using TerminalProgress::TerminalProgress;

    void renderProgress(double fraction, std::string_view phase) override {
        if (shown()) return TerminalProgress::renderProgress(fraction, phase);
        if (fraction == lastFraction_) return;
        lastFraction_ = fraction;
        std::string text(phase.substr(0, phase.find(','))); // "3 of 6 frames"
        std::fprintf(stderr, "vellomar-cli: %s written\n", text.c_str());
    }

private:
    double lastFraction_ = 0;
};

std::vector<int> framesOf(const std::vector<cluster::FrameTask>& tasks) {
    std::vector<int> frames;
    for (const cluster::FrameTask& task : tasks) frames.insert(frames.end(), task.frames.begin(), task.frames.end());
    std::sort(frames.begin(), frames.end());
    return frames;
}

// "1234", or "1234, 1240" for the jobs that render the frames: those queued already, then the new one.
std::string jobIds(const cluster::ClusterJob& job) {
    std::string ids;
    for (const cluster::ArrayJob& earlier : job.earlier) ids += (ids.empty() ? "" : ", ") + earlier.id;
    if (!job.jobId.empty()) ids += (ids.empty() ? "" : ", ") + job.jobId;
    return ids;
}

const char* frames(size_t count) { return count == 1 ? "frame" : "frames"; }

// What was submitted, on `out`; with --parsable the job ids alone on standard output, one a line:
// the jobs queued already that render frames, the new array, the video's job.
void reportSubmitted(const cluster::ClusterJob& job, std::FILE* out, bool parsable) {
    if (parsable) {
        for (const cluster::ArrayJob& earlier : job.earlier) std::printf("%s\n", earlier.id.c_str());
        if (!job.jobId.empty()) std::printf("%s\n", job.jobId.c_str());
        if (!job.videoJobId.empty()) std::printf("%s\n", job.videoJobId.c_str());
    }
    if (!job.jobId.empty()) {
        std::vector<int> submitted = framesOf(job.tasks);
        std::fprintf(out, "Submitted job %s: %s %s in %zu task(s)\n", job.jobId.c_str(), frames(submitted.size()),
                     cluster::frameList(submitted).c_str(), job.tasks.size());
    }
    for (const cluster::ArrayJob& earlier : job.earlier) {
        std::vector<int> theirs = framesOf(earlier.tasks);
        std::fprintf(out, "Job %s, queued or running, renders %s %s already%s\n", earlier.id.c_str(),
                     frames(theirs.size()), cluster::frameList(theirs).c_str(),
                     job.jobId.empty() ? ": nothing was submitted" : ", left out");
    }
    if (!job.present.empty())
        std::fprintf(out, "%s %s already there, left out\n", job.present.size() == 1 ? "Frame" : "Frames",
                     cluster::frameList(job.present).c_str());
    if (!job.jobId.empty()) std::fprintf(out, "Job script: %s\n", job.jobScript.c_str());
    std::string ids = jobIds(job);
    if (!ids.empty())
        std::fprintf(out, "Logs: %s/%s_TASK.log\n", job.logFolder.c_str(), ids.find(',') == ids.npos ? ids.c_str() : "JOB");
    if (!job.videoJobId.empty())
        std::fprintf(out, "Submitted job %s: the video %s, once %s\n", job.videoJobId.c_str(), job.video.c_str(),
                     ids.empty() ? "it starts" : "every frame's job has ended well");
    std::fflush(stdout);
}

int followVideo(const cluster::ClusterJob& job, bool progressOnTerminal, std::FILE* out) {
    FollowProgress progress(progressOnTerminal);
    cluster::VideoFollowResult result = cluster::followVideo(job, progress);
    progress.finish();
    if (result.stopped) {
        std::fprintf(stderr, "vellomar-cli: stopped following job %s, which goes on (scancel %s cancels it)\n",
                     job.videoJobId.c_str(), job.videoJobId.c_str());
        return kExitInterrupted;
    }
    if (!result.lost.empty()) {
        std::fprintf(stderr, "vellomar-cli: lost the cluster's controller: squeue has failed for a minute (%s); job %s, "
                             "which makes the video, may go on once it is back\n",
                     result.lost.c_str(), job.videoJobId.c_str());
        return kExitFailure;
    }
    if (!result.made) {
        std::fprintf(stderr, "vellomar-cli: the video %s was not made (job %s %s): see %s\n", job.video.c_str(),
                     job.videoJobId.c_str(), result.state.empty() ? "left the queue" : result.state.c_str(),
                     cluster::videoLog(job).c_str());
        return kExitFailure;
    }
    std::fprintf(out, "Video: %s\n", job.video.c_str());
    return 0;
}

int followSubmitted(const cluster::ClusterJob& job, bool progressOnTerminal, std::FILE* out) {
    FollowProgress progress(progressOnTerminal);
    cluster::FollowResult result = cluster::followJob(job, progress);
    progress.finish();
    size_t total = static_cast<size_t>(job.frames.last - job.frames.first + 1);
    std::string ids = jobIds(job);
    if (result.stopped) {
        std::fprintf(stderr, "vellomar-cli: stopped following job %s, which goes on (scancel %s cancels it)\n",
                     ids.c_str(), ids.c_str());
        return kExitInterrupted;
    }
    if (!result.lost.empty()) {
        std::fprintf(stderr,
                     "vellomar-cli: lost the cluster's controller: squeue has failed for a minute (%s); %zu of %zu "
                     "frames are written. Job %s may go on once the controller is back: the same command then "
                     "follows it again and submits only the frames no job renders\n",
                     result.lost.c_str(), result.pictures.size(), total, ids.c_str());
        return kExitFailure;
    }
    for (const std::string& line : cluster::failureLines(result.failures))
        std::fprintf(stderr, "vellomar-cli: %s\n", line.c_str());
    if (!result.failures.empty()) {
        std::fprintf(stderr, "vellomar-cli: %zu of %zu frames were not written; the same command submits them again\n",
                     result.failures.size(), total);
        if (!job.videoJobId.empty())
            std::fprintf(stderr, "vellomar-cli: job %s, which was to make the video, waits for them: Slurm cancels it\n",
                         job.videoJobId.c_str());
        return kExitFailure;
    }
    if (!result.pictures.empty()) reportFrames(result.pictures, out);
    return job.videoJobId.empty() ? 0 : followVideo(job, progressOnTerminal, out);
}

} // namespace

std::optional<std::string> sbatchArgumentProblem(const std::string& argument) {
    if (!argument.starts_with("-"))
        return "--sbatch-arg " + argument + ": give one option of sbatch, such as --mail-type=END";
    std::string name = argument.substr(0, argument.find('='));
    for (const char* own : {"--array", "-a", "--job-name", "-J", "--chdir", "-D", "--output", "-o", "--error", "-e",
                            "--wrap", "--parsable", "--wait", "-W"}) {
        if (name == own || (own[1] != '-' && argument.starts_with(own)))
            return "--sbatch-arg " + argument + ": " + own + " is set by vellomar-cli itself, which follows the job by it";
    }
    return std::nullopt;
}

bool checkSlurmPresent() {
    for (std::string program : {"sbatch", "squeue"}) {
        if (!render::findProgram(program).empty()) continue;
        std::fprintf(stderr, "vellomar-cli: %s: submit from a machine of the cluster (on Debian: apt-get install "
                             "slurm-client)\n",
                     cluster::slurmMissingMessage(program).c_str());
        return false;
    }
    return true;
}

int submitConverted(const RunResult& converted, const RenderChoice& render, const ClusterChoice& choice,
                    bool progressOnTerminal) {
    std::optional<std::string> settingsFile = findAnimationSettings(converted);
    if (!settingsFile) return kExitFailure;
    try {
        cluster::ClusterRequest request;
        request.settingsFile = *settingsFile;
        request.settings = render.settings;
        request.frames = render.range;
        request.partition = choice.partition;
        request.framesPerTask = choice.framesPerTask;
        request.maxRunning = choice.maxRunning;
        request.cpusPerTask = choice.cpusPerTask;
        request.time = choice.time;
        request.memory = choice.memory;
        request.account = choice.account;
        request.qos = choice.qos;
        request.sbatchOptions = choice.sbatchOptions;
        request.setupFile = choice.setupFile;
        request.video = render.video;
        cluster::ClusterJob job = cluster::submitFrames(request);
        std::FILE* out = choice.parsable ? stderr : stdout;
        if (job.jobId.empty() && job.earlier.empty()) {
            if (job.frames.first == job.frames.last)
                std::fprintf(out, "Frame %d is there already: nothing was submitted%s\n", job.frames.first,
                             job.videoJobId.empty() ? "" : " but the video");
            else
                std::fprintf(out, "Frames %d to %d are all there already: nothing was submitted%s\n", job.frames.first,
                             job.frames.last, job.videoJobId.empty() ? "" : " but the video");
            if (job.videoJobId.empty()) return 0;
        }
        reportSubmitted(job, out, choice.parsable);
        if (!choice.wait) return 0;
        return job.jobId.empty() && job.earlier.empty() ? followVideo(job, progressOnTerminal, out)
                                                        : followSubmitted(job, progressOnTerminal, out);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vellomar-cli: %s\n", error.what());
        return kExitFailure;
    }
}

} // namespace vellomar
