#pragma once
// Whether the program must be updated before it may go on.

// DATA "UPDATEREQ" of the settings, 0 when missing; the updater writes it,
// nothing in the program does.
int GetUpdateRequired();
