// Starting the outside updater program; whether an update is required
// comes from core/UpdateRequired.h.
#pragma once

#include "core/UpdateRequired.h"
#include "platform/base/Types.h"

class CDocument;

// The updater program in the program folder (found without regard to
// letter case).
extern const char* const kUpdaterProgram;
extern const char* const kUpdateSaveQuestion;
extern const char* const kNoUpdaterMessage;
extern const char* const kUpdaterFailedMessage;

// Offers to save the open return when it is untitled or modified, then
// starts the updater from the program folder by its path alone. The
// return's modified flag is cleared only by a save that succeeded, so that
// an unsaved return is still asked about if the updater shuts the program
// down. When the updater is not installed, or cannot be started, the user
// is told so.
void RunProgramUpdate();
// The same for a given document (null: none open).
void RunProgramUpdate(CDocument* document);
