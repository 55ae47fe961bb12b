// Driving the modal dialogs of the forms without a display: steps that run
// one at a time whenever every message loop is out of work, and the
// controls of the dialog on top read as text.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/TreeCtrl.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/window/CWnd.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/TestInput.h"

// When the steps run out while a loop waits, nothing more can happen: the
// test fails and the dialog on top is cancelled.
class CDialogSteps {
public:
    explicit CDialogSteps(std::vector<std::function<void()>> steps) : m_steps(steps.begin(), steps.end())
    {
        CTestInput::SetWaitHook([this] {
            if (m_steps.empty()) {
                ADD_FAILURE() << "a dialog waits, and no step is left to end it";
                if (HWND top = GetTopModalWindow())
                    ::PostMessage(top, WM_COMMAND, IDCANCEL, 0);
                return true;
            }
            auto step = std::move(m_steps.front());
            m_steps.pop_front();
            step();
            return true;
        });
    }
    ~CDialogSteps()
    {
        CTestInput::SetWaitHook(nullptr);
        EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " steps did not run";
    }
    CDialogSteps(const CDialogSteps&) = delete;
    CDialogSteps& operator=(const CDialogSteps&) = delete;

private:
    std::deque<std::function<void()>> m_steps;
};

inline CWnd* TopDialog()
{
    HWND top = GetTopModalWindow();
    return top ? CWnd::FromHandle(top) : nullptr;
}

inline CWnd* Control(int id)
{
    CWnd* dialog = TopDialog();
    return dialog ? dialog->GetDlgItem(id) : nullptr;
}

inline CTreeCtrl* Tree(int id)
{
    return dynamic_cast<CTreeCtrl*>(Control(id));
}

inline std::string TextOf(CWnd* window)
{
    return window ? window->GetWindowText().str() : std::string("<none>");
}

inline bool Enabled(int id)
{
    CWnd* control = Control(id);
    return control && control->IsWindowEnabled();
}

// Each item's text, indented by two blanks a level.
inline void TreeOutline(CTreeCtrl& tree, HTREEITEM first, int depth, std::vector<std::string>& out)
{
    for (HTREEITEM item = first; item; item = tree.GetNextSiblingItem(item)) {
        out.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + tree.GetItemText(item).str());
        TreeOutline(tree, tree.GetChildItem(item), depth + 1, out);
    }
}

inline std::vector<std::string> TreeOutline(int id)
{
    std::vector<std::string> out;
    if (CTreeCtrl* tree = Tree(id))
        TreeOutline(*tree, tree->GetRootItem(), 0, out);
    return out;
}

inline HTREEITEM FindTreeItem(CTreeCtrl& tree, HTREEITEM first, const std::string& text)
{
    for (HTREEITEM item = first; item; item = tree.GetNextSiblingItem(item)) {
        if (tree.GetItemText(item).str() == text)
            return item;
        if (HTREEITEM found = FindTreeItem(tree, tree.GetChildItem(item), text))
            return found;
    }
    return nullptr;
}

// Selects the item with that text, as the user would with the mouse.
inline bool ClickTreeItem(int id, const std::string& text, bool twice = false)
{
    CTreeCtrl* tree = Tree(id);
    HTREEITEM item = tree ? FindTreeItem(*tree, tree->GetRootItem(), text) : nullptr;
    CRect r;
    if (!item || !tree->GetItemRect(item, &r, TRUE))
        return false;
    if (twice)
        CTestInput::DoubleClick(tree->m_hWnd, r.CenterPoint());
    else
        CTestInput::Click(tree->m_hWnd, r.CenterPoint());
    return true;
}

// Presses a button of the dialog on top (the command comes from the queue).
inline void Press(int id)
{
    CWnd* dialog = TopDialog();
    ASSERT_NE(dialog, nullptr);
    CWnd* button = dialog->GetDlgItem(id);
    dialog->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                        reinterpret_cast<LPARAM>(button ? button->m_hWnd : nullptr));
}
