/*
 * Finds the message map entry for a message or command, and for commands also calls its handler. A
 * class's chain of maps is flattened into one index on first use, with plain messages and
 * command-like ones kept apart, and later lookups read that index. OnCmdMsg unpacks the
 * notification code into a message and a code, then offers the command to each matching entry
 * until one accepts it.
 */
#include "platform/window/CmdTarget.h"

#include <memory>
#include <vector>

#include "platform/window/Cursor.h"
#include "platform/window/MsgMapIndex.h"

namespace {

const MsgMapEntry kNoEntries[] = {{0, 0, 0, 0, nullptr}};

// The vector is never deleted, so the index pointers kept in the static maps stay valid even while
// other statics are destroyed at exit.
std::vector<std::unique_ptr<MsgMapIndex>>& AllIndexes()
{
    static auto* all = new std::vector<std::unique_ptr<MsgMapIndex>>;
    return *all;
}

bool CodeMatches(const MsgMapEntry& e, UINT message, UINT code)
{
    // Notification codes travel in 16 bits through OnCmdMsg.
    if (message == WM_NOTIFY)
        return LOWORD(e.code) == LOWORD(code);
    // Compared in full, so that the update code 0xFFFFFFFF cannot match a notification code of
    // 0xFFFF.
    return e.code == code;
}

}  // namespace

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const MsgMap* CCmdTarget::GetThisMessageMap()
{
    static const MsgMap map = {nullptr, &kNoEntries[0], nullptr};
    return &map;
}

const MsgMapIndex& CCmdTarget::IndexOf(const MsgMap* map)
{
    if (map->index)
        return *map->index;
    auto index = std::make_unique<MsgMapIndex>();
    // Starts at the class itself and goes on to its bases, so in commands a derived entry comes
    // before a base's.
    for (const MsgMap* m = map; m; m = m->base ? m->base() : nullptr) {
        for (const MsgMapEntry* e = m->entries; e && e->thunk; ++e) {
            if (IsCommandLikeMessage(e->message))
                index->commands.push_back(e);
            else
                index->messages.emplace(e->message, e);
        }
    }
    map->index = index.get();
    AllIndexes().push_back(std::move(index));
    return *map->index;
}

const MsgMapEntry* CCmdTarget::FindMessageEntry(const MsgMap* map, UINT message)
{
    const MsgMapIndex& index = IndexOf(map);
    auto it = index.messages.find(message);
    return it == index.messages.end() ? nullptr : it->second;
}

const MsgMapEntry* CCmdTarget::FindCommandEntry(const MsgMap* map, UINT message, UINT code, UINT id)
{
    for (const MsgMapEntry* e : IndexOf(map).commands) {
        if (e->message == message && CodeMatches(*e, message, code) && id >= e->idFirst && id <= e->idLast)
            return e;
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo)
{
    UINT message = WM_COMMAND;
    UINT code = static_cast<UINT>(nCode);
    // Tested first, because the last branch would cut -1 to 0xFFFF, which differs from the update
    // code.
    if (nCode == CN_UPDATE_COMMAND_UI) {
        code = CN_UPDATE_COMMAND_UI_CODE;
    } else if (HIWORD(static_cast<UINT>(nCode)) == WM_NOTIFY) {
        message = WM_NOTIFY;
        code = LOWORD(static_cast<UINT>(nCode));
    } else {
        code = LOWORD(static_cast<UINT>(nCode));
    }
    for (const MsgMapEntry* e : IndexOf(GetMessageMap()).commands) {
        if (e->message != message || !CodeMatches(*e, message, code) || nID < e->idFirst || nID > e->idLast)
            continue;
        if (pHandlerInfo) {
            pHandlerInfo->pTarget = this;
            pHandlerInfo->pEntry = e;
            return TRUE;
        }
        CMsgCall call;
        call.message = message;
        call.id = nID;
        call.extra = pExtra;
        LRESULT result = 0;
        // A handler that declines leaves the search running, so a later match, perhaps a base
        // class's, gets its turn.
        if (e->thunk(this, call, &result))
            return TRUE;
    }
    return FALSE;
}

void CCmdTarget::BeginWaitCursor()
{
    DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor()
{
    DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor()
{
    DoWaitCursor(0);
}
