// Inside the window layer only: the lookup structure of a message map.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/window/CmdTarget.h"

struct MsgMapIndex {
    // Plain messages (and reflected plain messages): the first handler in
    // derived-to-base order.
    std::unordered_map<UINT, const MsgMapEntry*> messages;
    // WM_COMMAND, WM_NOTIFY and their reflected forms, in lookup order.
    std::vector<const MsgMapEntry*> commands;
};

constexpr bool IsCommandLikeMessage(UINT m)
{
    return m == WM_COMMAND || m == WM_NOTIFY || m == WM_REFLECT_BASE + WM_COMMAND || m == WM_REFLECT_BASE + WM_NOTIFY;
}
