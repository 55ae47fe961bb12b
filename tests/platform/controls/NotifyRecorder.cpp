/*
 * Turns the messages a window receives into short text entries, so that a test can compare a whole
 * exchange with one string. A message is logged first and answered afterwards, so a handler
 * installed by the test can change the answer but not keep the entry out of the log. Entries pile
 * up in arrival order until Take joins and clears them, which makes each call cover just the time
 * since the one before.
 */
#include "tests/platform/controls/NotifyRecorder.h"

#include <cstdio>
#include <map>

#include "platform/controls/Spin.h"
#include "platform/controls/ToolTip.h"
#include "platform/controls/TreeCtrl.h"

std::string NotifyName(UINT code)
{
    static const std::map<UINT, const char*> names = {
        {NM_CLICK, "NM_CLICK"},
        {NM_DBLCLK, "NM_DBLCLK"},
        {NM_RETURN, "NM_RETURN"},
        {NM_RCLICK, "NM_RCLICK"},
        {NM_SETFOCUS, "NM_SETFOCUS"},
        {NM_KILLFOCUS, "NM_KILLFOCUS"},
        {TVN_SELCHANGING, "TVN_SELCHANGING"},
        {TVN_SELCHANGED, "TVN_SELCHANGED"},
        {TVN_ITEMEXPANDING, "TVN_ITEMEXPANDING"},
        {TVN_ITEMEXPANDED, "TVN_ITEMEXPANDED"},
        {TVN_DELETEITEM, "TVN_DELETEITEM"},
        {TVN_KEYDOWN, "TVN_KEYDOWN"},
        {UDN_DELTAPOS, "UDN_DELTAPOS"},
        {TTN_NEEDTEXT, "TTN_NEEDTEXT"},
        {TTN_SHOW, "TTN_SHOW"},
        {TTN_POP, "TTN_POP"},
    };
    auto it = names.find(code);
    // An unlisted code is written as a signed number, since notification codes count down from
    // zero: 0xFFFFFFFF becomes "N-1".
    return it == names.end() ? "N" + std::to_string(static_cast<int>(code)) : it->second;
}

LRESULT CRecorder::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    char buf[64];
    switch (message) {
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        std::string entry = NotifyName(header->code);
        if (describe) {
            const std::string extra = describe(header);
            if (!extra.empty())
                entry += "(" + extra + ")";
        }
        log.push_back(entry);
        break;
    }
    case WM_COMMAND:
        // A zero high word, as menus send, gives "command:5". A control's code is added, as in
        // "command:10:768" for EN_CHANGE from control 10. The short format simply ignores the
        // extra argument.
        std::snprintf(buf, sizeof buf, HIWORD(wParam) ? "command:%u:%u" : "command:%u", LOWORD(wParam), HIWORD(wParam));
        log.push_back(buf);
        break;
    case WM_VSCROLL:
    case WM_HSCROLL:
        std::snprintf(buf, sizeof buf, "%s:%u:%u", message == WM_VSCROLL ? "vscroll" : "hscroll", LOWORD(wParam),
                      HIWORD(wParam));
        log.push_back(buf);
        break;
    case WM_CONTEXTMENU:
        log.push_back("contextmenu");
        break;
    case WM_ENTERMENULOOP:
        log.push_back("enterloop:" + std::to_string(wParam));
        break;
    case WM_EXITMENULOOP:
        log.push_back("exitloop:" + std::to_string(wParam));
        break;
    case WM_INITMENU:
        log.push_back("initmenu");
        break;
    case WM_INITMENUPOPUP:
        // The low word of lParam is the popup's position in its parent menu.
        log.push_back("initpopup:" + std::to_string(LOWORD(lParam)));
        break;
    case WM_MENUSELECT:
        if (logMenuSelect) {
            // This pair of values is how the system reports that the menu has closed, so it is not
            // written as an item.
            if (HIWORD(wParam) == 0xFFFF && lParam == 0)
                std::snprintf(buf, sizeof buf, "select:end");
            else
                std::snprintf(buf, sizeof buf, "select:%u:%x", LOWORD(wParam), HIWORD(wParam));
            log.push_back(buf);
        }
        break;
    default:
        break;
    }
    LRESULT result = 0;
    // The test's handler has the first say. If it answers false, whatever it put in result is
    // dropped and the handling below goes on.
    if (onMessage && onMessage(message, wParam, lParam, &result))
        return result;
    if (message == WM_NOTIFY && onNotify)
        return onNotify(reinterpret_cast<NMHDR*>(lParam));
    // Ends here, so the request does not go on to the default handling.
    if (message == WM_CONTEXTMENU)
        return 0;
    return CWnd::WindowProc(message, wParam, lParam);
}

std::string CRecorder::Take()
{
    std::string out;
    for (const std::string& s : log) {
        if (!out.empty())
            out += ' ';
        out += s;
    }
    log.clear();
    return out;
}
