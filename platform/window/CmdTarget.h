// Objects that receive commands: windows, and later documents and the
// application. Each class has a static message map (see MessageMap.h),
// chained to its base class's map.
#pragma once

#include "platform/base/Types.h"
#include "platform/window/Messages.h"
#include "platform/window/Object.h"

class CCmdTarget;
class CCmdUI;

// What a map entry's thunk receives: the message, and for commands the id
// and the extra data (a CCmdUI* for updates, a CNotifyInfo* for
// notifications).
struct CMsgCall {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT id = 0;
    void* extra = nullptr;
};

// Calls the handler; answers FALSE when the handler declined (the _EX
// kinds), so that the search goes on.
using MsgThunk = BOOL (*)(CCmdTarget* target, const CMsgCall& call, LRESULT* result);

struct MsgMapEntry {
    UINT message;   // a message, WM_COMMAND, WM_NOTIFY or WM_REFLECT_BASE + one of them
    UINT code;      // notification code; CN_UPDATE_COMMAND_UI for update handlers
    UINT idFirst;   // command or control ids, inclusive
    UINT idLast;
    MsgThunk thunk; // null ends the table
};

struct MsgMapIndex;

struct MsgMap {
    const MsgMap* (*base)();
    const MsgMapEntry* entries;
    // Built on first use: the handlers of this class and its bases in
    // lookup order.
    mutable const MsgMapIndex* index;
};

// Command codes for OnCmdMsg: a control's notification code (0 for menus,
// CN_COMMAND), CN_UPDATE_COMMAND_UI, or MAKELONG(notify code, WM_NOTIFY).
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;
constexpr UINT CN_UPDATE_COMMAND_UI_CODE = 0xFFFFFFFFu;

struct CNotifyInfo {
    NMHDR* pNMHDR = nullptr;
    LRESULT* pResult = nullptr;
};

// Filled instead of calling the handler when OnCmdMsg only asks whether
// there is one.
struct CCmdHandlerInfo {
    CCmdTarget* pTarget = nullptr;
    const MsgMapEntry* pEntry = nullptr;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Looks the command up in this object's map (derived classes route it
    // on to other targets). With handlerInfo set, answers whether there is
    // a handler and calls nothing.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo);

    virtual const MsgMap* GetMessageMap() const { return GetThisMessageMap(); }
    static const MsgMap* GetThisMessageMap();

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // The lookup structure of a map (built once per class).
    static const MsgMapIndex& IndexOf(const MsgMap* map);
    // The handler of a plain message (no command, notify or reflection),
    // or null.
    static const MsgMapEntry* FindMessageEntry(const MsgMap* map, UINT message);
    // The first command-like entry (WM_COMMAND, WM_NOTIFY or reflected)
    // that matches message, code and id.
    static const MsgMapEntry* FindCommandEntry(const MsgMap* map, UINT message, UINT code, UINT id);
};
