/*
 * Keeps the table of window classes and answers questions about the class of a window.
 * Registration copies the caller's WNDCLASS into a WindowClass object, which lookups by name then
 * find. Window nodes point straight at these shared objects, so a change made through one window
 * shows in the others of its class. The default class is in the table before the first lookup,
 * because building the table registers it.
 */
#include "platform/window/WindowClass.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/window/Cursor.h"
#include "platform/window/WindowClassRegistry.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/WindowFlags.h"

namespace {

// Orders the map so that names differing only in letter case are one key, which makes "Edit" and
// "EDIT" the same class.
struct NoCaseLess {
    bool operator()(const CString& a, const CString& b) const { return CompareNoCase(a.str(), b.str()) < 0; }
};

struct Registry {
    // Classes are never moved, so windows may keep pointers to them; an
    // unregistered class stays allocated for windows still using it.
    std::vector<std::unique_ptr<WindowClass>> all;
    std::map<CString, WindowClass*, NoCaseLess> byName;
    // The default class takes 0xC000 in the constructor, so the first class registered afterwards
    // gets 0xC001.
    ATOM nextAtom = 0xC000;

    Registry()
    {
        WNDCLASS wc;
        wc.style = CS_DBLCLKS;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kDefaultWindowClass;
        Add(wc);
    }

    // Does not look for a duplicate: a name already present would have its map entry redirected,
    // so RegisterClass checks first.
    ATOM Add(const WNDCLASS& wc)
    {
        auto cls = std::make_unique<WindowClass>();
        cls->name = wc.lpszClassName;
        cls->style = wc.style;
        cls->proc = wc.lpfnWndProc;
        cls->instance = wc.hInstance;
        cls->icon = wc.hIcon;
        cls->cursor = wc.hCursor;
        cls->background = wc.hbrBackground;
        // A menu given as a resource number is no string to copy, so menuName stays empty and
        // GetClassInfo reports null.
        if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName))
            cls->menuName = wc.lpszMenuName;
        // The map takes the raw pointer before the move; moving the unique_ptr leaves the object
        // where it is.
        byName[cls->name] = cls.get();
        all.push_back(std::move(cls));
        return nextAtom++;
    }
};

Registry& Classes()
{
    static Registry registry;
    return registry;
}

}  // namespace

const WindowClass* FindWindowClass(LPCTSTR name)
{
    // A class atom passed as a name is a small number, not readable text, so it is turned away
    // before a CString is built.
    if (!name || IS_INTRESOURCE(name))
        return nullptr;
    auto& byName = Classes().byName;
    auto it = byName.find(CString(name));
    return it == byName.end() ? nullptr : it->second;
}

ATOM RegisterClass(const WNDCLASS* wc)
{
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !*wc->lpszClassName)
        return 0;
    if (FindWindowClass(wc->lpszClassName))
        return 0;
    return Classes().Add(*wc);
}

BOOL UnregisterClass(LPCTSTR className, HINSTANCE)
{
    if (!className || IS_INTRESOURCE(className))
        return FALSE;
    auto& byName = Classes().byName;
    auto it = byName.find(CString(className));
    if (it == byName.end())
        return FALSE;
    // Only the name goes. The object stays in the list, and registering the name again makes a
    // second object while older windows keep the first.
    byName.erase(it);
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCTSTR className, WNDCLASS* wc)
{
    const WindowClass* cls = FindWindowClass(className);
    if (!cls || !wc)
        return FALSE;
    wc->style = cls->style;
    wc->lpfnWndProc = cls->proc;
    wc->cbClsExtra = 0;
    wc->cbWndExtra = 0;
    wc->hInstance = cls->instance;
    wc->hIcon = cls->icon;
    wc->hCursor = cls->cursor;
    wc->hbrBackground = cls->background;
    wc->lpszMenuName = cls->menuName.IsEmpty() ? nullptr : cls->menuName.c_str();
    wc->lpszClassName = cls->name.c_str();
    return TRUE;
}

LPCTSTR RegisterWindowClass(UINT style, HCURSOR cursor, HBRUSH background, HICON icon)
{
    CString name;
    // The attributes make up the name, so equal arguments lead to the same class and any
    // difference to a new one.
    name.Format("Veltra:%x:%p:%p:%p", style, static_cast<void*>(cursor), static_cast<void*>(background),
                static_cast<void*>(icon));
    if (const WindowClass* cls = FindWindowClass(name))
        return cls->name.c_str();
    WNDCLASS wc;
    wc.style = style;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = name;
    RegisterClass(&wc);
    // Answers the text held by the class, since the local name dies on return.
    return FindWindowClass(name)->name.c_str();
}

HBRUSH ResolveClassBrush(HBRUSH background)
{
    const auto value = reinterpret_cast<uintptr_t>(background);
    if (value == 0)
        return nullptr;
    // With COLOR_COUNT or less the value is an index plus one: 6 gives the brush of system colour
    // 5. Zero stays free to mean no brush.
    if (value <= static_cast<uintptr_t>(COLOR_COUNT))
        return GetSysColorBrush(static_cast<int>(value - 1));
    return background;
}

int GetClassName(HWND hwnd, LPTSTR buffer, int maxCount)
{
    if (!buffer || maxCount <= 0)
        return 0;
    CString name = GetClassName(hwnd);
    // One place is kept for the closing zero: "VeltraWnd" with maxCount 5 stores "Velt" and
    // answers 4.
    int n = name.GetLength() < maxCount - 1 ? name.GetLength() : maxCount - 1;
    for (int i = 0; i < n; ++i)
        buffer[i] = name[i];
    buffer[n] = 0;
    return n;
}

CString GetClassName(HWND hwnd)
{
    WindowNode* node = NodeOf(hwnd);
    return node && node->cls ? node->cls->name : CString();
}

UINT_PTR GetClassLongPtr(HWND hwnd, int index)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node || !node->cls)
        return 0;
    const WindowClass* c = node->cls;
    if (index == GCLP_HCURSOR)
        return reinterpret_cast<UINT_PTR>(c->cursor);
    if (index == GCLP_HBRBACKGROUND)
        return reinterpret_cast<UINT_PTR>(c->background);
    if (index == GCLP_HICON)
        return reinterpret_cast<UINT_PTR>(c->icon);
    if (index == GCLP_WNDPROC)
        return reinterpret_cast<UINT_PTR>(c->proc);
    if (index == GCL_STYLE)
        return c->style;
    return 0;
}

UINT_PTR SetClassLongPtr(HWND hwnd, int index, UINT_PTR value)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node || !node->cls)
        return 0;
    // Classes are shared by their windows, as the system's are.
    auto* c = const_cast<WindowClass*>(node->cls);
    // Read before the change, because the caller gets the former value.
    UINT_PTR old = GetClassLongPtr(hwnd, index);
    if (index == GCLP_HCURSOR)
        c->cursor = reinterpret_cast<HCURSOR>(value);
    else if (index == GCLP_HBRBACKGROUND)
        c->background = reinterpret_cast<HBRUSH>(value);
    else if (index == GCLP_HICON)
        c->icon = reinterpret_cast<HICON>(value);
    else if (index == GCL_STYLE)
        c->style = static_cast<UINT>(value);
    else
        return 0;
    return old;
}
