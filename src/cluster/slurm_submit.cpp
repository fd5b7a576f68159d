/*
 * Submits the frames of an animation that have no complete picture yet as one Slurm job array.
 * submitFrames checks for sbatch, the frame range and the folder's name before it writes anything;
 * then it groups the missing frames into tasks, writes the job script, creates the log folder and
 * calls sbatch, in that order. The ClusterJob it returns is what framePicture and taskLog work
 * from. framePicture needs no job id and serves during the submission too, while taskLog makes
 * sense only once there is one.
 */
#include "cluster/slurm_submit.h"

#include "cluster/cluster_error.h"
#include "cluster/complete_picture.h"
#include "cluster/job_script.h"
#include "cluster/program_output.h"
#include "cluster/slurm_commands.h"
#include "foundation/errors.h"
#include "foundation/output_file.h"
#include "foundation/output_set.h"
#include "foundation/paths.h"
#include "render/animation_frames.h"
#include "render/povray_process.h"
#include "render/povray_render.h"

#include <filesystem>

namespace vellomar::cluster {
namespace {

namespace fs = std::filesystem;

// The tasks an array may have where the cluster's MaxArraySize is Slurm's default.
constexpr size_t kDefaultArrayLimit = 1000;

// The folder as the job must name it, without a slash at its end, since callers append "/name".
// "fly.ini" has no folder part, which stands for the current directory. Links are not resolved, as
// lexically_normal works on the text alone.
std::string absoluteFolder(const std::string& settingsFile) {
    std::string folder = getFolderPart(settingsFile);
    fs::path absolute = fs::absolute(folder.empty() ? fs::path(".") : fs::path(folder)).lexically_normal();
    // For "." the normal form still ends in a slash ("/home/a/." becomes "/home/a/"), so it is cut
    // off below; the root "/" stays.
    std::string text = absolute.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// The program the nodes run: a bare name from their PATH, a path as this machine sees it.
std::string nodePovray() {
    std::string program = render::povrayProgram();
    // A relative path must become absolute here: the tasks start in the scene's folder, not in
    // this process's directory.
    if (program.find('/') == program.npos) return program;
    return fs::absolute(program).lexically_normal().string();
}

// Ends the submission with sbatch's own words, its closing line breaks and blanks cut off so that
// the hint below follows directly.
[[noreturn]] void refused(const std::string& output, size_t taskCount) {
    std::string message = "Slurm refused the job: ";
    std::string said = output;
    while (!said.empty() && (said.back() == '\n' || said.back() == ' ')) said.pop_back();
    message += said.empty() ? std::string("sbatch failed without saying why") : said;
    // Only a hint, since this cluster's own limit is not known here: an array of 1001 tasks gets
    // it, one of 1000 does not.
    if (taskCount > kDefaultArrayLimit)
        message += "\n(" + std::to_string(taskCount) + " tasks: clusters allow " + std::to_string(kDefaultArrayLimit) +
                   " by default; more frames per task make fewer)";
    throw ClusterError(ClusterErrorKind::Refused, message);
}

} // namespace

std::string framePicture(const ClusterJob& job, int frame) {
    // The animation's last frame goes in, not the last one asked for, so that a request for a part
    // of the animation names its pictures as a request for the whole does.
    return render::framePictureName(job.pictureBase, frame, job.lastFrame);
}

std::string taskLog(const ClusterJob& job, int task) {
    // Must agree with logFilePattern: task 5 of job 1234 logs to "1234_5.log".
    return job.logFolder + "/" + job.jobId + "_" + std::to_string(task) + ".log";
}

ClusterJob submitFrames(const ClusterRequest& request) {
    if (render::findProgram("sbatch").empty())
        throw ClusterError(ClusterErrorKind::SlurmMissing, slurmMissingMessage("sbatch"));
    render::FrameRange animation = render::readFrameRange(request.settingsFile);
    ClusterJob job;
    job.frames = request.frames.value_or(animation);
    // Throws for frames outside the animation, before any file is looked at or written.
    render::checkFramesInAnimation(job.frames, animation);
    job.lastFrame = animation.last;
    std::string stem = render::withExtension(request.settingsFile, "");
    // Keeps the folder as the caller gave it, so the pictures are looked for from this process's
    // directory, while the script gets absolute paths.
    job.pictureBase = stem + ".png";

    std::string sceneFolder = absoluteFolder(request.settingsFile);
    // Slurm fills in no log name under such a folder: every task would write one file.
    if (sceneFolder.find('\\') != std::string::npos)
        throw ClusterError(ClusterErrorKind::Failed, "Slurm cannot name the logs of a job in " + sceneFolder +
                                                         ": its path holds a backslash");
    std::string stemName = getFilePart(stem);
    job.jobScript = sceneFolder + "/" + stemName + ".sbatch";
    job.logFolder = sceneFolder + "/" + stemName + "-logs";

    std::vector<int> missing;
    // Both ends count. Submitting again after some tasks failed therefore renders only what they
    // left undone.
    for (int frame = job.frames.first; frame <= job.frames.last; ++frame) {
        if (isCompletePicture(framePicture(job, frame))) job.present.push_back(frame);
        else missing.push_back(frame);
    }
    // Nothing is written in this case: jobId and tasks stay empty, and jobScript and logFolder are
    // only names, which may not exist.
    if (missing.empty()) return job;
    job.tasks = frameTasks(missing, request.framesPerTask);

    // The settings file goes in without its folder, because sceneFolder is passed beside it.
    JobScript script{sceneFolder, getFilePart(request.settingsFile), stemName, animation.last, nodePovray(),
                     render::qualityOptions(request.settings), job.tasks};
    try {
        OutputSet outputs; // the script is in place only once it is whole
        OutputFile file(outputs, job.jobScript);
        file.write(jobScriptText(script));
        file.close();
        outputs.commit();
    } catch (const ConversionError& error) { // the output files' own error: here it is the cluster's
        throw ClusterError(ClusterErrorKind::Failed, "cannot write the job script: " + error.detail());
    }
    std::error_code error;
    // This has to come before sbatch: Slurm does not create the folder of a log file, and the
    // tasks' output would be lost. A folder left by an earlier job is no error.
    fs::create_directories(job.logFolder, error);
    // The second test catches a plain file of that name even where create_directories reports no
    // error.
    if (error || !fs::is_directory(job.logFolder))
        throw ClusterError(ClusterErrorKind::Failed, "cannot create the log folder " + job.logFolder + ": " +
                                                         (error ? error.message() : std::string("a file has its name")));

    SbatchJob sbatch{job.jobScript, sceneFolder, job.logFolder, stemName, request.partition,
                     static_cast<int>(job.tasks.size())};
    ProgramOutput output = runSlurmProgram("sbatch", sbatchArguments(sbatch));
    // The exit status decides about a refusal, whatever was printed.
    if (output.status != 0) refused(output.text, job.tasks.size());
    std::optional<std::string> id = parseJobId(output.text);
    // Without an id neither the logs nor the states of the tasks could be found, so a successful
    // sbatch that prints none counts as a failure too.
    if (!id) throw ClusterError(ClusterErrorKind::Failed, "sbatch printed no job id: " + output.text);
    job.jobId = *id;
    return job;
}

} // namespace vellomar::cluster
