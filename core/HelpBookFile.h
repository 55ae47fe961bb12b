#pragma once
// A help book opened for reading.

#include "core/DataFileReader.h"

// Closing it leaves the program's settings alone: the clean-state mark there
// belongs to the open return, and a help page read must not wipe the sign of
// an interrupted save.
class CHelpBookFile : public CDataFileReader {
public:
    BOOL Close(BOOL freeDirectory = TRUE) override;
};
