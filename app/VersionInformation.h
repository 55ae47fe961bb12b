// Help > Version Information: the versions of the program, the federal
// forms and printing libraries and the e-file transmitter.
#pragma once

#include <cstdint>

#include "core/ComponentVersions.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CWnd;

// The message for the packed versions (major << 16 | minor) in the order
// GetComponentVersions fills them. updateRequired marks every installed
// part with "S"; a missing transmitter reads "Not Installed".
CString VersionInformationText(const uint32_t versions[COMPONENT_VERSION_COUNT], BOOL updateRequired);

// Shows the message for the parts installed now, modally over the owner.
void ShowVersionInformation(CWnd* owner);
