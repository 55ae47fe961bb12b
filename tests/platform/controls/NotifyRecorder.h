// A window to put the tree, spin, scroll-bar and tooltip controls in (or
// to own menus) that writes down what they tell it: notifications by
// name, commands, scroll codes and the messages of menu tracking.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/window/CWnd.h"

std::string NotifyName(UINT code);

class CRecorder : public CWnd {
public:
    std::vector<std::string> log;
    // The answer to a WM_NOTIFY (0 when not set or it answers 0).
    std::function<LRESULT(NMHDR*)> onNotify;
    // Extra words for a logged notification, e.g. the items it names.
    std::function<std::string(NMHDR*)> describe;
    // Sees every message first; answering true with *result set replaces
    // the default handling.
    std::function<bool(UINT, WPARAM, LPARAM, LRESULT*)> onMessage;
    bool logMenuSelect = true;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The entries since the last call, joined by spaces.
    std::string Take();
};
