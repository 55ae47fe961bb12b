// Opening the forms explorer in the top pane (CTaxApp::OpenFormsExplorer):
// where it starts (the given position, the remembered one, or none when
// the history replays it), its entry in the navigation history, and the
// bars it brings. The view itself joins through IFormsExplorerHost.
#pragma once

#include "core/FormAddress.h"
#include "platform/base/Service.h"
#include "platform/base/Types.h"

// The shell's forms explorer in the top pane. Its defaults show no view.
class IFormsExplorerHost {
public:
    virtual ~IFormsExplorerHost() = default;
    // Hides the status bar when it shows; every main view but the forms
    // view goes without it.
    virtual void HideStatusBar() {}
    // The top pane holds the forms explorer now.
    virtual BOOL IsExplorerShown() { return FALSE; }
    // Replaces the top view with a forms explorer at the start position
    // (in state mode without selecting it) and closes the pane's form;
    // FALSE when no explorer could be made.
    virtual BOOL CreateExplorer(const FormAddress& /*start*/, BOOL /*stateMode*/) { return FALSE; }
    // The explorer's entry in the navigation history; then its bars are
    // shown and it is drawn.
    virtual void ShowExplorer(int /*historyIndex*/) {}
};

// Where the explorer starts: module, category and form of the position;
// with none, the remembered one (DATA "ExpMod", "ExpCat", "ExpForm",
// 1 each by default; module 1, category 1, form 1 when the module is
// not loaded), or nothing at all when the history replays it.
FormAddress ExplorerStartPosition(const FormAddress* position, BOOL fromHistory);

class IFormsViewShell;
class IFormsExplorerShell;

// What the forms view and the forms explorer ask of the application: the
// forms view's own history entry and its way back to the explorer, and
// the explorer's way back to the interview (the newest interview entry
// replayed). Printing a copy and choosing states come with their own
// commands.
IFormsViewShell& AppFormsViewShell();
IFormsExplorerShell& AppFormsExplorerShell();
