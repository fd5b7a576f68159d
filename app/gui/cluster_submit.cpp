/*
 * Sends the frames of a converted scene to a Slurm cluster and puts the outcome into words for the
 * window. submitSceneFrames goes from the cheapest check to the dearest: the settings file on
 * disk, then an answer from sinfo, then the submission itself. Exceptions from the cluster calls
 * are caught here and become messages, so the caller has only a ClusterSubmission to show.
 */
#include "cluster_submit.h"

#include "local_path.h"

#include "cluster/cluster_error.h"
#include "cluster/program_output.h"
#include "cluster/slurm_submit.h"
#include "output/scene_files.h"
#include "render/povray_process.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace vellomar::gui {
namespace {

QString shownPath(const std::string& path) { return QDir::toNativeSeparators(fromLocal(path)); }

// What sinfo says when no cluster answers it; empty when one does. Asked before anything is
// written, so that a computer that cannot reach a cluster gets words, not a job script and an
// empty logs folder.
QString clusterSilence() {
    try {
        // Only the exit status decides whether a cluster answers; the list of partitions is
        // dropped on success, and the text serves as the explanation on failure.
        cluster::ProgramOutput answer = cluster::runSlurmProgram("sinfo", {"--noheader", "--format=%P"});
        if (answer.status == 0) return {};
        QString said = QString::fromLocal8Bit(answer.text).trimmed();
        return said.isEmpty() ? QStringLiteral("sinfo ended with status %1").arg(answer.status)
                              : QStringLiteral("sinfo said: %1").arg(said);
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
}

} // namespace

// Looks for the program only and does not ask the cluster, so a submission can still find that
// none answers.
bool clusterAvailable() { return !render::findProgram("sbatch").empty(); }

ClusterSubmission submitSceneFrames(const QString& scene) {
    // The window writes the full output, whose files SceneFiles names.
    QString settings = fromLocal(SceneFiles(toLocal(scene), false).settings());
    // Only the last suffix goes: house.v2.pov is shown as house.v2.
    QString name = QFileInfo(scene).completeBaseName();
    if (!QFileInfo(settings).isFile())
        return {QStringLiteral("%1 has no camera path, so there are no frames to render on the cluster.")
                    .arg(QFileInfo(scene).fileName()),
                MessageKind::Error};
    if (QString silence = clusterSilence(); !silence.isEmpty())
        return {QStringLiteral("No Slurm cluster answers this computer, so the frames of %1 were not sent and nothing "
                               "was written.\n\nThis computer must be one that may send jobs to the cluster (its "
                               "administrators can say), and the cluster must be running. Render preview renders "
                               "a picture here.\n\nDetails: %2")
                    .arg(name, silence),
                MessageKind::Error};
    try {
        cluster::ClusterRequest request;
        request.settingsFile = toLocal(settings);
        cluster::ClusterJob job = cluster::submitFrames(request);
        // An empty job id means that nothing was submitted. This return must stay ahead of the
        // message below, which takes the first frame of the first task and needs both to exist.
        if (job.jobId.empty())
            return {QStringLiteral("Every frame of %1 is there already: nothing was sent to the cluster.").arg(name)};
        // Counts frames, not tasks, since a task may hold several: tasks of 4, 4 and 2 frames give
        // 10.
        size_t frames = 0;
        for (const cluster::FrameTask& task : job.tasks) frames += task.frames.size();
        QString id = QString::fromStdString(job.jobId);
        // The first arg fills %1 with the count. The second fills %2 to %5 in a single pass, so a
        // scene name or path that itself contains "%3" is left as it is.
        return {QStringLiteral("The cluster renders %1 frame(s) of %2 as job %3.\n\n"
                               "The frames come beside the scene (%4); the logs go to %5.\n\n"
                               "squeue -j %3 shows how far the job is. Frames that fail can be sent again: "
                               "this command sends only the frames still missing.")
                    .arg(frames)
                    .arg(name, id, shownPath(cluster::framePicture(job, job.tasks.front().frames.front())),
                         shownPath(job.logFolder))};
    } catch (const std::exception& error) {
        return {QStringLiteral("The frames of %1 could not be sent to the cluster:\n\n%2")
                    .arg(name, QString::fromLocal8Bit(error.what())),
                MessageKind::Error};
    }
}

} // namespace vellomar::gui
