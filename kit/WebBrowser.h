// Opening web pages in the user's browser: the one door (OpenURL) through
// which help links, the online commands and the status pages reach a
// browser, and the choice of browser kept in the profile.
//
// Nothing here goes through a shell. A browser program is started from an
// argument vector that is built from its command first; the address then
// goes into it as one argument. Without a browser command the address goes
// to the desktop's own handler. Only web and mail addresses (http, https,
// mailto) and the program's own files are opened; anything else is refused
// with a message, as is a start that fails.
#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

// The browser choice ("Settings"/"Browser").
enum BrowserChoice : int {
    BROWSER_NOTCHOSEN = 0,
    BROWSER_DEFAULT = 1,    // the desktop's handler
    BROWSER_EXPLORER = 2,
    BROWSER_NETSCAPE = 3,
    BROWSER_AOL = 4,
    BROWSER_OTHER = 101,    // a program the user names
};

// Profile section and values of the choice.
constexpr const char* kBrowserSection = "Settings";
constexpr const char* kBrowserChoiceKey = "Browser";
constexpr const char* kBrowserOtherKey = "BrowserOther";
// Where the address goes in the other program's command, and in the
// commands of the named browsers.
constexpr const char* kOtherAddressPlaceholder = "%URL";
constexpr const char* kNamedAddressPlaceholder = "%1";

// The process-wide values: the choice and the browser commands. The named
// browsers are found where their own systems register them; this system
// has no such place, so their commands stay empty and they are never
// offered.
struct BrowserSettings {
    int choice = BROWSER_NOTCHOSEN;
    CString explorerCommand;
    CString netscapeCommand;
    CString aolCommand;
    CString otherCommand;   // as the user gave it, with %URL for the address
};
BrowserSettings& theBrowserSettings();

// Reads the choice and the other command from the profile and looks for
// the named browsers again.
void DetectBrowsers();

// Opens the address (a web or mail address, or one of the program's own
// files) in the chosen browser. Refusals and failed starts are told in a
// message box.
void OpenURL(const CString& address);

// --- The steps of OpenURL, for its callers' tests and the browser dialog.

// What OpenURL hands on for an address: TRUE with *handOn set to the
// address itself (http://, https://, mailto:) or the real path of one of
// the program's own files (by a path inside the program or data folder, or
// a name relative to the program folder). FALSE with the reason otherwise:
// other schemes, other files, blanks in front, control characters.
BOOL CheckBrowserAddress(const CString& address, CString* handOn, CString* reason = nullptr);

// A command line as words: blanks and tabs separate them, double or single
// quotes keep blanks inside a word and are dropped. FALSE (and no words)
// when a quote is left open.
BOOL SplitCommandLine(const CString& command, std::vector<CString>* words);

// How an address is opened.
struct BrowserLaunch {
    bool desktop = true;            // with the desktop's handler
    std::vector<CString> argv;      // else this program and its arguments
};

// The launch for a checked address under a choice (0 counts as the system
// default). The command of the choice is split into words first and each
// placeholder in a word is then replaced by the address, once, so the
// address is never split, never read as a further word and never becomes
// the program. A choice without a command opens with the desktop's handler.
// FALSE with the reason when the command cannot be used (an open quote,
// the placeholder in the program's place).
BOOL MakeBrowserLaunch(const BrowserSettings& settings, const CString& address, BrowserLaunch* launch,
                       CString* reason = nullptr);
