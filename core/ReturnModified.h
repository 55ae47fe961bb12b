// Marking the open return modified belongs to the application (its
// document's flag and the federal "Modified" field). The field-access
// functions of core reach it through the handler the application installs
// at start-up; with none installed, marking does nothing.
#pragma once

#include "platform/base/Types.h"

using ReturnModifiedHandler = void (*)(BOOL modified);

// Answers the handler it replaces; null removes it.
ReturnModifiedHandler SetReturnModifiedHandler(ReturnModifiedHandler handler);
void MarkReturnModified(BOOL modified);
