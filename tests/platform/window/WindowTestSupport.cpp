/*
 * Turns window messages into readable log lines and gives the tests a prepared window layer with
 * short ways to create windows. CLogWnd::WindowProc writes a line for a watched message, offers
 * the message to the test's hook, and falls back to the default processing unless the hook
 * replaces it. Lines are written on entry, so messages sent during the handling appear after the
 * one that caused them. The fixture brackets each test with CTestInput::Begin and Reset, and its
 * windows share one class setup.
 */
#include "tests/platform/window/WindowTestSupport.h"

#include <map>

#include "platform/window/Cursor.h"
#include "platform/window/Styles.h"

namespace {

const std::map<UINT, const char*>& Names()
{
    // Built at the first call, so it is ready even if a static object in another source asks for a
    // name early.
    static const std::map<UINT, const char*> names = {
        {WM_CREATE, "WM_CREATE"},           {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},               {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},       {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},     {WM_ENABLE, "WM_ENABLE"},
        {WM_SETREDRAW, "WM_SETREDRAW"},     {WM_PAINT, "WM_PAINT"},
        {WM_CLOSE, "WM_CLOSE"},             {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},   {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
        {WM_SETCURSOR, "WM_SETCURSOR"},     {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
        {WM_NCCREATE, "WM_NCCREATE"},       {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_NCCALCSIZE, "WM_NCCALCSIZE"},   {WM_NCHITTEST, "WM_NCHITTEST"},
        {WM_NCPAINT, "WM_NCPAINT"},         {WM_NCACTIVATE, "WM_NCACTIVATE"},
        {WM_KEYDOWN, "WM_KEYDOWN"},         {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},               {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
        {WM_SYSKEYUP, "WM_SYSKEYUP"},       {WM_SYSCHAR, "WM_SYSCHAR"},
        {WM_COMMAND, "WM_COMMAND"},         {WM_TIMER, "WM_TIMER"},
        {WM_HSCROLL, "WM_HSCROLL"},         {WM_VSCROLL, "WM_VSCROLL"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},     {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},     {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
        {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"}, {WM_RBUTTONUP, "WM_RBUTTONUP"},
        {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"},   {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
        {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"}, {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
        {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"}, {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
        {WM_CANCELMODE, "WM_CANCELMODE"},   {WM_CONTEXTMENU, "WM_CONTEXTMENU"},
        {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"}, {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"},
        {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"}, {WM_USER, "WM_USER"},
        {WM_USER + 1, "WM_USER+1"},          {WM_USER + 2, "WM_USER+2"},
        {WM_USER + 3, "WM_USER+3"},          {WM_KICKIDLE, "WM_KICKIDLE"},
        {WM_GETTEXT, "WM_GETTEXT"},         {WM_SETTEXT, "WM_SETTEXT"},
        {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"}, {WM_ENTERIDLE, "WM_ENTERIDLE"},
    };
    return names;
}

}  // namespace

const char* MessageName(UINT message)
{
    auto it = Names().find(message);
    // Messages missing from the table all read "WM_?", so a test that must tell them apart needs
    // an entry for each.
    return it == Names().end() ? "WM_?" : it->second;
}

// "?" is a live window that is no CLogWnd, and "gone" a handle whose window no longer exists. The
// permanent lookup creates no wrapper object just for the log.
std::string NameOf(HWND hwnd)
{
    if (!hwnd)
        return "null";
    if (auto* w = dynamic_cast<CLogWnd*>(CWnd::FromHandlePermanent(hwnd)))
        return w->m_name;
    return IsWindow(hwnd) ? "?" : "gone";
}

std::string CLogWnd::Describe(UINT message, WPARAM wParam, LPARAM lParam) const
{
    std::string s = m_name + ":" + MessageName(message);
    // Focus messages carry the other window in wParam, capture changes in lParam. Handle values
    // are no use in an expected text, so names are written, as in "W:WM_SETFOCUS(null)", even when
    // logParams is set.
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS)
        s += "(" + NameOf(reinterpret_cast<HWND>(wParam)) + ")";
    else if (message == WM_CAPTURECHANGED)
        s += "(" + NameOf(reinterpret_cast<HWND>(lParam)) + ")";
    else if (logParams)
        s += "(" + std::to_string(wParam) + "," + std::to_string(lParam) + ")";
    return s;
}

// The return entry keeps the name up to the first colon and drops the parameters, as in
// "W:/WM_SIZE". A window's name must therefore contain no colon.
LRESULT CLogWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // An empty set watches everything, and then the log must not be null.
    const bool watched = m_watch.empty() || m_watch.count(message);
    std::string entry;
    Log* log = m_log;
    if (watched) {
        entry = Describe(message, wParam, lParam);
        log->push_back(entry);
    }
    // Stays 0 when the hook answers true without setting a result.
    LRESULT result = 0;
    bool replaced = false;
    // The hook is not bound to the watch set: it gets every message that arrives here.
    if (onMessage)
        replaced = onMessage(message, wParam, lParam, &result);
    if (!replaced)
        result = CWnd::WindowProc(message, wParam, lParam);
    // The window may be gone now: only the copies are used.
    if (watched && logReturns)
        log->push_back(entry.substr(0, entry.find(':') + 1) + "/" + MessageName(message));
    return result;
}

void WindowTest::SetUp()
{
    CTestInput::Begin();
}

void WindowTest::TearDown()
{
    // Runs after the test body has returned, so windows declared inside the test have already been
    // destructed.
    CTestInput::Reset();
}

LPCTSTR WindowTest::TestClass()
{
    // CS_DBLCLKS is needed for double-click messages. Without it a second press arrives as a plain
    // button-down.
    return RegisterWindowClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_WINDOW));
}

void WindowTest::CreateTop(CWnd& wnd, DWORD style, CRect rect)
{
    // CreateEx takes a width and height here, not the right and bottom edges. A failed ASSERT
    // leaves only this helper, so the test itself goes on.
    ASSERT_TRUE(wnd.CreateEx(0, TestClass(), "top", style, rect.left, rect.top, rect.Width(), rect.Height(), nullptr,
                             nullptr));
}

void WindowTest::CreateChild(CWnd& wnd, CWnd& parent, CRect rect, UINT id, DWORD style, DWORD exStyle)
{
    ASSERT_TRUE(wnd.CreateEx(exStyle, TestClass(), "", style, rect, &parent, id));
}
