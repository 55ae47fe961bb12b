// The review scripts of overridden and estimated fields: before a review,
// one advisor script per module in the return, "AD_" + module code +
// "Overrides.ivs" in the per-user data folder (where the engine looks
// first), with one alert page per marked field whose buttons clear the mark
// or go on.
#pragma once

#include <memory>

#include "platform/base/AtomicFile.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CTaxField;
class CTaxModule;

// One review script being written: nothing is seen by readers until it is
// closed whole.
struct COverrideScript {
    CTaxModule* module = nullptr;
    CAtomicFile file;
};

// "AD_USOverrides.ivs" for the federal module, "AD_" + id + "Overrides.ivs"
// for a state.
CString OverrideScriptName(const CTaxModule* module);

// Writes the review script of every module in the return and removes the
// script of every loaded module that is not. A module whose script cannot
// be written is named in a message; the others are still written.
void WriteOverrideScripts(BOOL overrides, BOOL estimates);

// The module's new script with its head written; null when it cannot be
// created.
std::unique_ptr<COverrideScript> CreateOverrideScript(CTaxModule* module);
// One page, "Override" + page number, for the field of the copy at that
// position of the form; nothing without a script or field.
void WriteOverridePage(COverrideScript* script, WORD formId, WORD copyPosition, CTaxField* field, int pageNumber);
void WriteEstimatePage(COverrideScript* script, WORD formId, WORD copyPosition, CTaxField* field, int pageNumber);
// Writes the end line and puts the script in place; FALSE when anything
// failed, the earlier script then left as it was.
BOOL CloseOverrideScript(std::unique_ptr<COverrideScript> script);
