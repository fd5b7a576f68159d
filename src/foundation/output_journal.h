#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vellomar {

// What a run notes down while it writes its output set, so that a run killed at any moment (a
// SIGKILL, a power cut of the process) can be undone by the next run to the same scene. The
// journal lives in the scene's lock file (OutputLock), which a run that ends normally removes: a
// lock file with a journal in it was left by a run that is gone.
//
// Lines, each ended by LF, fields separated by TAB, paths relative to the scene's folder:
//   "T", temporary            a temporary file the run creates (noted before it is created)
//   "D", folder               a folder the run made
//   "M", temporary, final, how  a move of the commit's plan: "new" (no file stood at the final
//                               name) or "old" (one did: it becomes the backup)
//   "S", final, stash         an earlier file the new scene does not own, moved to its backup
//   "C"                       the plan is whole: the moves begin
//   "E"                       every move is done: only the older backups set aside remain
//   "U", index                recovery has undone the plan's move of that index
// Each move of the plan sets an older backup aside under its stash name (the temporary followed by
// ".old") before the earlier file takes the backup's name by a hard link, so that at every moment
// each name holds a whole file and the next run can put every earlier file and backup back.
class Journal {
public:
    virtual ~Journal() = default;
    // Appends the lines; they are kept before the call returns.
    virtual void note(std::string_view lines) = 0;
};

// One move of a commit's plan: a new file to its final name ('M'; `replacesOld` when an earlier
// file stood there), or an earlier file the new result does not own to its backup ('S'); `stash`
// is where an older backup is set aside meanwhile.
struct PlannedMove {
    char kind;
    std::string temporary, final, stash;
    bool replacesOld = false;
};

// Puts every earlier file and backup of the plan back, from whatever step each move had reached,
// the last move first; paths are in `folder`. Each move undone is noted as "U" with its index in
// `progress`, when given, so that an undoing that is itself stopped goes on where it stopped.
void undoMoves(const std::vector<PlannedMove>& plan, const std::string& folder, Journal* progress,
               const std::vector<bool>& alreadyUndone = {});

// The stash name of the older backup set aside for a move whose temporary file is `temporary`.
std::string stashName(std::string_view temporary);

// Whether a name the journal gives is one of the scene's folder or of a folder in it: relative,
// without "..", empty parts or control characters. The recovery acts on no other name, so that a
// planted journal cannot reach outside the folder.
bool journalNameIsSafe(std::string_view name);
// Whether a name is one of the temporary or stash files the output set makes (".vellomar-...").
bool isOutputTemporary(std::string_view name);

// Undoes what the run that left `journal` did in `folder` (the scene's folder, with its "/" or
// empty): removes its temporaries and the folders it made, and, when it was killed while it put
// its files in place, puts every earlier file and backup back; a run killed after its last move
// is left complete, and only what it set aside is removed. Returns what to tell the user, naming
// the scene; empty when the journal held nothing to do. Undone moves are noted in `progress`, so
// that a recovery that is itself killed goes on where it stopped.
std::string recoverFromJournal(std::string_view journal, const std::string& folder, std::string_view scene,
                               Journal& progress);

} // namespace vellomar
