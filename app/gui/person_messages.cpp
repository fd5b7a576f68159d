/*
 * Turns the failure that stopped a conversion, and what the run says along the way, into sentences
 * for the window. Errors arrive as English text, so the helpers recognise them by fixed openings
 * and endings, cut out the path and the reason, and put these into a new sentence.
 * conversionFailureMessage() picks the helper by the kind of the error; a helper that does not
 * know the text gives back an empty string or nullopt, and a general sentence with the technical
 * text takes over. A change to the wording of a recognised error therefore loses its plain message
 * without any failure at compile time.
 */
#include "person_messages.h"

#include "foundation/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vellomar::gui {
namespace {

QString fileName(const QString& path) { return QFileInfo(path).fileName(); }

// A relative path is resolved against the current directory, so the person sees the full folder.
QString folderOf(const QString& path) { return QDir::toNativeSeparators(QFileInfo(path).absolutePath()); }

// "cannot create /x/house.pov: Permission denied" read back: the verb, the path and the reason.
struct FileProblem {
    QString verb, path, reason;
};

// The last ": " starts the reason, so a path may itself hold one, and the first blank after the
// verb starts the path, so a path may hold blanks. In "cannot create /x/house.pov: Permission
// denied" the verb ends at 13 and the reason begins after 26, which leaves the 12 characters
// "/x/house.pov" between them.
std::optional<FileProblem> readFileProblem(const QString& detail) {
    const QString prefix = QStringLiteral("cannot ");
    int reasonAt = detail.lastIndexOf(QStringLiteral(": "));
    int verbEnd = detail.indexOf(QLatin1Char(' '), prefix.size());
    // A text without a path, such as "cannot read: no data", has its first blank after the colon
    // (12 against 11) and is turned down here; otherwise the length of the path would come out
    // negative.
    if (!detail.startsWith(prefix) || reasonAt < 0 || verbEnd < 0 || verbEnd > reasonAt) return std::nullopt;
    return FileProblem{detail.mid(prefix.size(), verbEnd - prefix.size()), detail.mid(verbEnd + 1, reasonAt - verbEnd - 1),
                       detail.mid(reasonAt + 2)};
}

// Why the scene's files cannot go into their folder, for a problem named by a file there.
QString folderProblemMessage(const QString& folder, const FileProblem& problem) {
    // The reasons are the system's English words, compared exactly: one in other words or another
    // language ends in the last message, which quotes it.
    if (problem.reason == QStringLiteral("Permission denied") || problem.reason == QStringLiteral("Read-only file system") ||
        problem.reason == QStringLiteral("Operation not permitted"))
        return readOnlyFolderMessage(folder);
    if (problem.reason == QStringLiteral("No such file or directory")) return missingFolderMessage(folder);
    if (problem.reason == QStringLiteral("No space left on device"))
        return QStringLiteral("The disk that holds %1 is full: make room there or choose another folder for the scene.")
            .arg(folder);
    // Another folder would not help against this limit, so the message names the file and the
    // limit instead.
    if (problem.reason == QStringLiteral("File too large"))
        return QStringLiteral("The file %1 grew larger than this computer lets a program write (its file size limit, "
                              "ulimit -f): raise the limit and convert again.")
            .arg(QDir::toNativeSeparators(problem.path));
    return QStringLiteral("The file %1 could not be written (%2): choose another folder for the scene.")
        .arg(QDir::toNativeSeparators(problem.path), problem.reason);
}

// A failed open or read is taken to concern a file the run needs, named without its folder; any
// other verb concerns a file being written, where the folder is what the person can change.
QString fileErrorMessage(const FileProblem& problem) {
    if (problem.verb == QStringLiteral("open") || problem.verb == QStringLiteral("read"))
        return QStringLiteral("%1 cannot be read: %2.").arg(fileName(problem.path), problem.reason);
    return folderProblemMessage(folderOf(problem.path), problem);
}

// The run's words for a folder it cannot write the scene's files into: "the folder out does not
// exist", "cannot write into the folder /srv/plans: Permission denied".
QString folderErrorMessage(const QString& detail) {
    const QString missingStart = QStringLiteral("the folder "), missingEnd = QStringLiteral(" does not exist");
    if (detail.startsWith(missingStart) && detail.endsWith(missingEnd))
        return missingFolderMessage(QDir::toNativeSeparators(QFileInfo(
            detail.mid(missingStart.size(), detail.size() - missingStart.size() - missingEnd.size())).absoluteFilePath()));
    const QString intoStart = QStringLiteral("cannot write into the folder ");
    int reasonAt = detail.lastIndexOf(QStringLiteral(": "));
    // A missing ": " gives -1, which this comparison turns down as well. The empty result tells
    // the caller to try the other form of file error.
    if (!detail.startsWith(intoStart) || reasonAt < intoStart.size()) return {};
    QString folder = detail.mid(intoStart.size(), reasonAt - intoStart.size());
    // The text names the folder itself, so it must not go through folderOf(), which would cut off
    // its last part and blame the parent.
    return folderProblemMessage(QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath()),
                                {QStringLiteral("write"), folder, detail.mid(reasonAt + 2)});
}

// Gives an empty string when the text fits no known case; the caller then falls back on its
// general sentence with the place in the file.
QString badInputMessage(const QString& detail, const QString& drawing, const QString& name) {
    if (detail.contains(QStringLiteral("holds a NUL byte")))
        return QStringLiteral("%1 is not a DXF drawing, or a damaged one: it holds binary data, yet does not begin as a "
                              "binary DXF drawing does").arg(name);
    // The reader's words for a file that is no drawing at all say already what to do: only the
    // drawing is named by its file name.
    for (const char* shape : {" is empty:", " is a UTF-16 text file", " ends its lines with CR alone",
                              " has no ENTITIES section", " is a damaged binary DXF file"}) {
        const QString rest = QString::fromLatin1(shape);
        // Only a text that begins with exactly the path in `drawing` matches: "/x/plan.dxf is
        // empty: ..." becomes "plan.dxf is empty: ...", the rest kept word for word.
        if (detail.startsWith(drawing + rest)) return name + detail.mid(drawing.size());
    }
    if (detail.contains(QStringLiteral("is not a DXF file")) || detail.contains(QStringLiteral("too long for a DXF")))
        return QStringLiteral("%1 is not a DXF drawing: it does not begin as a DXF drawing does").arg(name);
    return {};
}

} // namespace

QString personNote(std::string_view note) {
    const QString text = QString::fromUtf8(note.data(), static_cast<qsizetype>(note.size()));
    const QString fontStart = QStringLiteral("the text objects use the font file ");
    const QString fontEnd = QStringLiteral(", which POV-Ray cannot open on this machine");
    int end = text.indexOf(fontEnd);
    // An ending that is not found (-1) and an empty font path both fail this comparison, and the
    // note is then returned as it came.
    if (text.startsWith(fontStart) && end > fontStart.size())
        return QStringLiteral("The text objects use the font file %1, which POV-Ray cannot open on this computer, so "
                              "the scene will not render here. Options, Font of text objects chooses another, such "
                              "as timrom.ttf, a font that comes with POV-Ray.")
            .arg(text.mid(fontStart.size(), end - fontStart.size()));
    return text;
}

// Both values go in with one arg() call, so a folder whose name holds "%2" is not filled in a
// second time.
QString readOnlyFolderMessage(const QString& folder, const QString& what) {
    return QStringLiteral("The folder %1 is read-only: choose another folder for %2").arg(folder, what);
}

QString missingFolderMessage(const QString& folder, const QString& what) {
    return QStringLiteral("The folder %1 does not exist: choose another folder for %2").arg(folder, what);
}

// The order matters: a missing folder is not writable either and would be reported as read-only. A
// path that names a file counts as missing. Only permissions are asked, so a write can still fail,
// for instance on a full disk, and its result has to be checked.
QString unwritableFolderMessage(const QString& folder, const QString& what) {
    QFileInfo info(folder);
    QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    if (!info.isDir()) return missingFolderMessage(shown, what);
    if (!info.isWritable()) return readOnlyFolderMessage(shown, what);
    return {};
}

QString conversionFailureMessage(const std::exception& error, const QString& drawing) {
    const QString name = fileName(drawing);
    const QString technical = QString::fromLocal8Bit(error.what());
    // Exceptions of other types carry no kind or place, so their own text is all there is to show.
    const auto* conversion = dynamic_cast<const ConversionError*>(&error);
    if (!conversion) return QStringLiteral("The conversion of %1 stopped: %2").arg(name, technical);

    const QString detail = QString::fromLocal8Bit(conversion->detail().c_str());
    QString plain;
    switch (conversion->kind()) {
    case ErrorKind::FileError:
        // This form has to be tried first: readFileProblem() would also accept "cannot write into
        // the folder /srv/plans: Permission denied", with "into the folder /srv/plans" as its
        // path.
        plain = folderErrorMessage(detail);
        if (!plain.isEmpty()) return plain;
        if (std::optional<FileProblem> problem = readFileProblem(detail)) return fileErrorMessage(*problem);
        break;
    case ErrorKind::BadInput:
        plain = badInputMessage(detail, drawing, name);
        if (!plain.isEmpty()) return plain;
        break;
    case ErrorKind::InputPastEnd:
        plain = QStringLiteral("%1 ends before the drawing does: the file is cut short or damaged.").arg(name);
        break;
    default: break;
    }
    // Reached by the kinds without a case of their own and by file and input errors whose text was
    // not recognised.
    if (plain.isEmpty()) {
        QString where = conversion->hasLocation()
                            ? conversion->dxfLine() > 0
                                  ? QStringLiteral(" at line %1 of the file").arg(conversion->dxfLine())
                                  : QStringLiteral(" at %1 of the file").arg(QString::fromStdString(conversion->place().text()))
                            : QString();
        if (!conversion->entity().empty())
            where += QStringLiteral(" (in a %1 entity)").arg(QString::fromStdString(conversion->entity()));
        plain = QStringLiteral("%1 holds something that Vellomar cannot convert%2. The drawing may be damaged, or "
                               "written in a form that Vellomar does not know.")
                    .arg(name, where);
    }
    // Only the messages that returned early, being complete in themselves, go without the details.
    return plain + QStringLiteral("\n\nDetails: ") + technical;
}

// For house.pov and house.pov.bak the note has two lines, the first naming house.pov as written,
// the second house.pov.bak as the earlier version kept. The ending is compared with its case.
QString writtenFilesNote(const QStringList& changedFiles) {
    QStringList written, backups;
    for (const QString& file : changedFiles)
        (file.endsWith(QStringLiteral(".bak")) ? backups : written).push_back(file);
    QString note;
    if (!written.isEmpty())
        note = QStringLiteral("Files written before the error stay as they are: %1.").arg(written.join(QStringLiteral(", ")));
    if (!backups.isEmpty()) {
        if (!note.isEmpty()) note += QLatin1Char('\n');
        note += QStringLiteral("The earlier versions of replaced files are kept as %1.").arg(backups.join(QStringLiteral(", ")));
    }
    return note;
}

} // namespace vellomar::gui
