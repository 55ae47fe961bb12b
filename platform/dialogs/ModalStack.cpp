/*
 * Keeps one shared stack of modal windows; callers pair push with pop, and the lookups drop dead
 * handles before they read it.
 */
#include "platform/dialogs/ModalStack.h"

#include <algorithm>
#include <vector>

#include "platform/window/WindowTree.h"

namespace {

std::vector<HWND>& Stack()
{
    static std::vector<HWND> stack;
    return stack;
}

// Windows that are gone leave the stack as soon as anyone looks.
void Prune()
{
    auto& s = Stack();
    s.erase(std::remove_if(s.begin(), s.end(), [](HWND h) { return !IsWindow(h); }), s.end());
}

}  // namespace

void PushModalWindow(HWND hwnd)
{
    if (hwnd)
        Stack().push_back(hwnd);
}

void PopModalWindow(HWND hwnd)
{
    auto& s = Stack();
    // Searching from the back removes the latest entry of a handle pushed twice; next(it).base()
    // is the forward iterator to that same element.
    auto it = std::find(s.rbegin(), s.rend(), hwnd);
    if (it != s.rend())
        s.erase(std::next(it).base());
    Prune();
}

HWND GetTopModalWindow()
{
    Prune();
    return Stack().empty() ? nullptr : Stack().back();
}

HWND GetLastActivePopup(HWND window)
{
    HWND top = GetAncestorTopLevel(window);
    if (!top)
        return nullptr;
    Prune();
    const auto& s = Stack();
    // Innermost first: if A owns B and B owns C, asking about A gives C.
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        for (HWND owner = GetParent(*it); owner; owner = GetParent(owner)) {
            if (GetAncestorTopLevel(owner) == top)
                return *it;
        }
    }
    return top;
}
