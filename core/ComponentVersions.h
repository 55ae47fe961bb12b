// The versions stored in every return and shown to the user: the program
// file, the federal module's two libraries, the tax-form page printer and
// the e-file transmitter, each packed as major << 16 | minor.
#pragma once

#include <cstdint>

class CTaxModuleList;

constexpr int COMPONENT_VERSION_COUNT = 5;

// Fills versions[0..4]; a missing file gives 0. Nothing with a null pointer.
void GetComponentVersions(uint32_t* versions, const CTaxModuleList& modules);
