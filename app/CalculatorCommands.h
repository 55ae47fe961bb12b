// View > Calculator: the companion adding machine when it is installed,
// else the calculator program of the settings (DATA "CALCULATOR"), asked
// for with a file dialog when that one cannot be found.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CWnd;

// The adding machine's program: "Tallypad.exe" in the folder that
// "tallypad.ini" [DATA] MAINDIR names; empty when it names none.
CString AddingMachinePath();

// Runs the command. Each program starts from an argument vector; a start
// that fails says why.
void StartDeskCalculator(CWnd* owner);
