#include "cluster/slurm_submit.h"

#include "cluster/cluster_error.h"
#include "cluster/complete_picture.h"
#include "cluster/job_script.h"
#include "cluster/program_output.h"
#include "cluster/queued_jobs.h"
#include "cluster/slurm_commands.h"
#include "cluster/video_script.h"
#include "foundation/errors.h"
#include "foundation/output_file.h"
#include "foundation/output_set.h"
#include "foundation/paths.h"
#include "render/animation_frames.h"
#include "render/frames_video.h"
#include "render/povray_process.h"
#include "render/povray_render.h"

#include <algorithm>
#include <filesystem>

namespace vellomar::cluster {
namespace {

namespace fs = std::filesystem;

// The tasks an array may have where the cluster's MaxArraySize is Slurm's default, 1001: indices
// 1 to 1000.
constexpr int kDefaultArrayLimit = 1000;

std::string absoluteFolder(const std::string& settingsFile) {
    std::string folder = getFolderPart(settingsFile);
    fs::path absolute = fs::absolute(folder.empty() ? fs::path(".") : fs::path(folder)).lexically_normal();
    std::string text = absolute.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// A program by its absolute path as this machine's PATH finds it; its bare name when it finds
// none, for the nodes' PATH to find.
std::string absoluteProgram(const std::string& program) {
    std::string found = render::findProgram(program);
    if (found.empty()) return program;
    return fs::absolute(found).lexically_normal().string();
}

NodePrograms nodePrograms() {
    NodePrograms programs;
    programs.povray = absoluteProgram(render::povrayProgram());
    programs.mv = absoluteProgram("mv");
    programs.rm = absoluteProgram("rm");
    programs.cp = absoluteProgram("cp");
    programs.mkdir = absoluteProgram("mkdir");
    return programs;
}

// The tasks an array of the cluster may have: its MaxArraySize less one, as the indices start at 1.
struct ArrayLimit {
    int tasks = kDefaultArrayLimit;
    bool read = false; // from the cluster's configuration, not Slurm's default
};

ArrayLimit arrayLimit() {
    if (render::findProgram("scontrol").empty()) return {};
    ProgramOutput config = runSlurmProgram("scontrol", {"show", "config"});
    std::optional<int> size = config.status == 0 ? parseMaxArraySize(config.text) : std::nullopt;
    if (!size || *size < 2) return {};
    return {*size - 1, true};
}

// The tasks the partition runs at once: its CPUs over those of a task; nullopt when sinfo cannot tell.
std::optional<int> partitionSlots(const ClusterRequest& request) {
    if (render::findProgram("sinfo").empty()) return std::nullopt;
    ProgramOutput info = runSlurmProgram("sinfo", sinfoCpuArguments());
    std::optional<int> cpus = info.status == 0 ? parsePartitionCpus(info.text, request.partition) : std::nullopt;
    if (!cpus || *cpus < 1) return std::nullopt;
    return std::max(1, *cpus / std::max(1, request.cpusPerTask));
}

int chooseTaskCount(const ClusterRequest& request, size_t frames, const ArrayLimit& limit) {
    if (request.framesPerTask > 0) {
        int count = taskCountFor(frames, request.framesPerTask);
        if (count > limit.tasks) {
            int perTask = static_cast<int>((frames + static_cast<size_t>(limit.tasks) - 1) / static_cast<size_t>(limit.tasks));
            throw ClusterError(ClusterErrorKind::Refused,
                               std::to_string(frames) + " frames at " + std::to_string(request.framesPerTask) +
                                   " a task make " + std::to_string(count) + " tasks, more than " +
                                   (limit.read ? "this cluster's" : "Slurm's default") + " limit of " +
                                   std::to_string(limit.tasks) + " in one array (MaxArraySize " +
                                   std::to_string(limit.tasks + 1) + "): --frames-per-task " +
                                   std::to_string(perTask) + " makes " +
                                   std::to_string(taskCountFor(frames, perTask)) + " tasks");
        }
        return count;
    }
    int count = static_cast<int>(std::min<size_t>(frames, static_cast<size_t>(limit.tasks)));
    if (std::optional<int> slots = partitionSlots(request)) count = std::min(count, *slots);
    if (request.maxRunning > 0) count = std::min(count, request.maxRunning);
    return std::max(1, count);
}

SbatchJob sbatchJob(const ClusterJob& job, const ClusterRequest& request) {
    SbatchJob sbatch;
    sbatch.sceneFolder = job.sceneFolder;
    sbatch.logFolder = job.logFolder;
    sbatch.jobName = job.stem;
    sbatch.partition = request.partition;
    sbatch.taskCount = static_cast<int>(job.tasks.size());
    sbatch.maxRunning = request.maxRunning;
    sbatch.cpusPerTask = request.cpusPerTask;
    sbatch.time = request.time;
    sbatch.memory = request.memory;
    sbatch.account = request.account;
    sbatch.qos = request.qos;
    sbatch.extra = request.sbatchOptions;
    return sbatch;
}

std::string absoluteSetup(const ClusterRequest& request) {
    if (request.setupFile.empty()) return {};
    std::error_code error;
    std::string setup = fs::absolute(request.setupFile).lexically_normal().string();
    if (!fs::is_regular_file(setup, error))
        throw ClusterError(ClusterErrorKind::Failed, "the setup file " + setup + " is not there");
    return setup;
}

void writeScript(const std::string& path, const std::string& text) {
    try {
        OutputSet outputs; // the script is in place only once it is whole
        OutputFile file(outputs, path);
        file.write(text);
        file.close();
        outputs.commit();
    } catch (const ConversionError& error) { // the output files' own error: here it is the cluster's
        throw ClusterError(ClusterErrorKind::Failed, "cannot write the job script: " + error.detail());
    }
}

void createLogFolder(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder))
        throw ClusterError(ClusterErrorKind::Failed, "cannot create the log folder " + folder + ": " +
                                                         (error ? error.message() : std::string("a file has its name")));
}

[[noreturn]] void refused(const std::string& output);

std::string submitScript(const std::vector<std::string>& arguments) {
    ProgramOutput output = runSlurmProgram("sbatch", arguments);
    if (output.status != 0) refused(output.text);
    std::optional<std::string> id = parseJobId(output.text);
    if (!id) throw ClusterError(ClusterErrorKind::Failed, "sbatch printed no job id: " + output.text);
    return *id;
}

// The job that makes the video once the jobs of its frames have ended well.
void submitVideo(ClusterJob& job, const ClusterRequest& request) {
    if (job.video.empty()) return;
    VideoScript script;
    script.sceneFolder = job.sceneFolder;
    script.video = {job.pictureBase, job.frames, job.lastFrame, job.video};
    script.ffmpeg = absoluteProgram(render::ffmpegProgram());
    script.mv = absoluteProgram("mv");
    script.rm = absoluteProgram("rm");
    script.sbatchOptions = videoSbatchOptions(sbatchJob(job, request));
    script.setupFile = absoluteSetup(request);
    writeScript(job.videoScript, videoScriptText(script));
    createLogFolder(job.logFolder);
    std::vector<std::string> after;
    for (const ArrayJob& earlier : job.earlier) after.push_back(earlier.id);
    if (!job.jobId.empty()) after.push_back(job.jobId);
    std::vector<std::string> arguments = sbatchArguments(script.sbatchOptions, job.videoScript);
    std::vector<std::string> dependency = dependencyArguments(after);
    arguments.insert(arguments.end() - 1, dependency.begin(), dependency.end());
    job.videoJobId = submitScript(arguments);
}

[[noreturn]] void refused(const std::string& output) {
    std::string said = output;
    while (!said.empty() && (said.back() == '\n' || said.back() == ' ')) said.pop_back();
    throw ClusterError(ClusterErrorKind::Refused,
                       "Slurm refused the job: " + (said.empty() ? std::string("sbatch failed without saying why") : said));
}

} // namespace

std::string framePicture(const ClusterJob& job, int frame) {
    return render::framePictureName(job.pictureBase, frame, job.lastFrame);
}

std::string videoLog(const ClusterJob& job) { return job.logFolder + "/" + job.videoJobId + "-video.log"; }

std::string taskLog(const ClusterJob& job, const std::string& jobId, int task) {
    return job.logFolder + "/" + jobId + "_" + std::to_string(task) + ".log";
}

ClusterJob submitFrames(const ClusterRequest& request) {
    if (render::findProgram("sbatch").empty())
        throw ClusterError(ClusterErrorKind::SlurmMissing, slurmMissingMessage("sbatch"));
    render::Animation animation = render::readAnimation(request.settingsFile);
    ClusterJob job;
    job.frames = request.frames.value_or(animation.frames);
    render::checkFramesInAnimation(job.frames, animation.frames);
    if (animation.scene.empty())
        throw ClusterError(ClusterErrorKind::Failed,
                           "the animation settings " + request.settingsFile + " name no scene (Input_File_Name)");
    job.lastFrame = animation.frames.last;
    std::string sceneFolder = absoluteFolder(request.settingsFile);
    // Slurm fills in no log name under such a folder: every task would write one file.
    if (sceneFolder.find('\\') != std::string::npos)
        throw ClusterError(ClusterErrorKind::Failed, "Slurm cannot name the logs of a job in " + sceneFolder +
                                                         ": its path holds a backslash");
    std::string stemName = getFilePart(render::withExtension(request.settingsFile, ""));
    job.sceneFolder = sceneFolder;
    job.stem = stemName;
    job.pictureBase = sceneFolder + "/" + stemName + ".png";
    job.jobScript = sceneFolder + "/" + stemName + ".sbatch";
    job.logFolder = sceneFolder + "/" + stemName + "-logs";

    std::vector<int> missing;
    for (int frame = job.frames.first; frame <= job.frames.last; ++frame) {
        if (isCompletePicture(framePicture(job, frame))) job.present.push_back(frame);
        else missing.push_back(frame);
    }
    std::vector<std::string> options = render::qualityOptions(request.settings);
    std::vector<std::string> inQueue;
    for (QueuedArray& queued : findQueuedArrays(
             {stemName, sceneFolder, getFilePart(request.settingsFile), markerOptions(options)}, inQueue)) {
        std::vector<int> theirs;
        for (const FrameTask& task : queued.job.tasks)
            for (int frame : task.frames)
                if (std::find(missing.begin(), missing.end(), frame) != missing.end()) theirs.push_back(frame);
        if (theirs.empty()) continue;
        std::sort(theirs.begin(), theirs.end());
        if (queued.options != markerOptions(options))
            throw ClusterError(ClusterErrorKind::Refused,
                               "job " + queued.job.id + " renders frames " + frameList(theirs) +
                                   " of this scene already, with other POV-Ray options (" + queued.options +
                                   "): wait for it, or cancel it (scancel " + queued.job.id + "), before asking for " +
                                   markerOptions(options));
        std::erase_if(missing, [&](int frame) { return std::binary_search(theirs.begin(), theirs.end(), frame); });
        job.earlier.push_back(std::move(queued.job));
    }
    // What killed tasks of jobs that have left the queue left behind.
    removeLeftovers(sceneFolder, [&](const std::string& id) {
        return std::find(inQueue.begin(), inQueue.end(), id) == inQueue.end();
    });
    if (!request.video.empty()) {
        job.video = fs::absolute(request.video).lexically_normal().string();
        job.videoScript = sceneFolder + "/" + stemName + "-video.sbatch";
    }
    if (missing.empty()) {
        submitVideo(job, request);
        return job;
    }
    job.tasks = frameTasks(missing, chooseTaskCount(request, missing.size(), arrayLimit()));

    std::vector<std::string> sbatchLines = sbatchOptions(sbatchJob(job, request));

    JobScript script;
    script.sceneFolder = sceneFolder;
    script.settingsFile = getFilePart(request.settingsFile);
    script.pictureStem = stemName;
    script.lastFrame = animation.frames.last;
    script.sceneFile = fs::absolute(animation.scene).lexically_normal().string();
    script.animation = render::animationOptions(animation);
    script.programs = nodePrograms();
    script.options = options;
    script.tasks = job.tasks;
    script.sbatchOptions = sbatchLines;
    script.setupFile = absoluteSetup(request);
    writeScript(job.jobScript, jobScriptText(script));
    createLogFolder(job.logFolder);

    job.jobId = submitScript(sbatchArguments(sbatchLines, job.jobScript));
    submitVideo(job, request);
    return job;
}

} // namespace vellomar::cluster
