// Shared pieces of the window-layer tests: a window that writes the
// messages it receives into a log, and a fixture that starts each test
// from a clean, headless window layer.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/window/CWnd.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowTree.h"

using Log = std::vector<std::string>;

const char* MessageName(UINT message);

// Records "name:WM_X" on entry and "name:/WM_X" on return for the messages
// it is told to watch (all when the set is empty).
class CLogWnd : public CWnd {
public:
    CLogWnd(std::string name, Log* log, std::set<UINT> watch = {}) : m_name(std::move(name)), m_log(log), m_watch(std::move(watch)) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Called inside WindowProc before the default processing; answering
    // true with *result set replaces it.
    std::function<bool(UINT, WPARAM, LPARAM, LRESULT*)> onMessage;
    bool logReturns = false;
    bool logParams = false;

    std::string m_name;

private:
    std::string Describe(UINT message, WPARAM wParam, LPARAM lParam) const;
    Log* m_log;
    std::set<UINT> m_watch;
};

// A name for a window in logs: the CLogWnd name, or "null".
std::string NameOf(HWND hwnd);

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A visible top-level window of the test class (double clicks, arrow
    // cursor, white background) at (100, 100), 400 by 300.
    void CreateTop(CWnd& wnd, DWORD style = WS_POPUP | WS_VISIBLE, CRect rect = CRect(100, 100, 500, 400));
    void CreateChild(CWnd& wnd, CWnd& parent, CRect rect, UINT id, DWORD style = WS_CHILD | WS_VISIBLE,
                     DWORD exStyle = 0);
    static LPCTSTR TestClass();
};
