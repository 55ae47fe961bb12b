// The desktop's secret store (the freedesktop secret service): secrets
// kept for the user under a name of ours, never in a file of the program.
// Where no secret service runs (no session bus, as in tests), nothing is
// kept and every look-up finds nothing.
#pragma once

#include <string>

// Whether a secret service answers on the session bus.
bool IsSecretStoreAvailable();
// false when the store has no secret of that name, or there is no store.
bool LookupSecret(const char* name, std::string& secret);
// false when it could not be kept.
bool StoreSecret(const char* name, const char* label, const std::string& secret);
