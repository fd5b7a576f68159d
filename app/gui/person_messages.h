#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <string_view>

namespace vellomar::gui {

// What the window says when a conversion stops, for a person who does not know DXF: what happened
// in plain words first; the technical text follows as "Details" where the plain words leave
// something out.
QString conversionFailureMessage(const std::exception& error, const QString& drawing);

// A note of the run as the window says it: the font warning, which names the command line's
// option, in the window's words; every other note as the run wrote it.
QString personNote(std::string_view note);

// "The folder /x is read-only: choose another folder for the scene", and its kin; `what` is what
// the folder was chosen for.
QString readOnlyFolderMessage(const QString& folder, const QString& what = QStringLiteral("the scene"));
QString missingFolderMessage(const QString& folder, const QString& what = QStringLiteral("the scene"));

// Why a folder cannot take a file (it is missing or read-only); empty when it can.
QString unwritableFolderMessage(const QString& folder, const QString& what = QStringLiteral("the scene"));

// The note on what a failed run left in the scene's folder, naming the files; empty when it
// wrote none.
QString writtenFilesNote(const QStringList& changedFiles);

} // namespace vellomar::gui
