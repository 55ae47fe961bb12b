/*
 * Turns what controls tell their parent into data a test can compare, and renders controls into
 * pictures. CNotifyParent logs control commands by name and offers the other messages to optional
 * callbacks before the base class sees them. The fixtures build on WindowTest::SetUp, register the
 * control classes, then create, activate and pump a top-level window, so controls made afterwards
 * find a parent that is ready. Pixel reads and shots pump first, because painting is deferred and
 * the window image would otherwise be stale. GalleryTest collects its shots in one picture, which
 * ShootAll has to fill before Shoot and ShootPopup paste into it.
 */
#include "tests/platform/controls/ControlTestSupport.h"

#include <cstring>
#include <map>

#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Static.h"
#include "platform/gdi/DC.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowClass.h"
#include "tests/support/Gallery.h"

// Looks the code up under the control's class, because a code alone is ambiguous: BN_CLICKED and
// STN_CLICKED are both 0.
std::string NotificationName(HWND control, UINT code)
{
    static const std::map<std::string, std::map<UINT, const char*>> names = {
        {"edit",
         {{EN_SETFOCUS, "EN_SETFOCUS"}, {EN_KILLFOCUS, "EN_KILLFOCUS"}, {EN_CHANGE, "EN_CHANGE"},
          {EN_UPDATE, "EN_UPDATE"}, {EN_MAXTEXT, "EN_MAXTEXT"}, {EN_HSCROLL, "EN_HSCROLL"},
          {EN_VSCROLL, "EN_VSCROLL"}}},
        {"button",
         {{BN_CLICKED, "BN_CLICKED"}, {BN_DOUBLECLICKED, "BN_DOUBLECLICKED"}, {BN_SETFOCUS, "BN_SETFOCUS"},
          {BN_KILLFOCUS, "BN_KILLFOCUS"}}},
        {"static", {{STN_CLICKED, "STN_CLICKED"}, {STN_DBLCLK, "STN_DBLCLK"}}},
        {"listbox",
         {{LBN_SELCHANGE, "LBN_SELCHANGE"}, {LBN_DBLCLK, "LBN_DBLCLK"}, {LBN_SELCANCEL, "LBN_SELCANCEL"},
          {LBN_SETFOCUS, "LBN_SETFOCUS"}, {LBN_KILLFOCUS, "LBN_KILLFOCUS"}, {CLBN_CHKCHANGE, "CLBN_CHKCHANGE"}}},
        {"combobox",
         {{CBN_SELCHANGE, "CBN_SELCHANGE"}, {CBN_SETFOCUS, "CBN_SETFOCUS"}, {CBN_KILLFOCUS, "CBN_KILLFOCUS"},
          {CBN_EDITCHANGE, "CBN_EDITCHANGE"}, {CBN_EDITUPDATE, "CBN_EDITUPDATE"}, {CBN_DROPDOWN, "CBN_DROPDOWN"},
          {CBN_CLOSEUP, "CBN_CLOSEUP"}, {CBN_SELENDOK, "CBN_SELENDOK"}, {CBN_SELENDCANCEL, "CBN_SELENDCANCEL"}}},
    };
    // The table's keys are lower case, so the class name is lowered before the lookup.
    CString cls = GetClassName(control);
    cls.MakeLower();
    auto c = names.find(cls.str());
    if (c != names.end()) {
        auto n = c->second.find(code);
        if (n != c->second.end())
            return n->second;
    }
    // A pair without an entry still gives a readable name: class "edit" with the unlisted code
    // 9999 becomes "edit#9999".
    return cls.str() + "#" + std::to_string(code);
}

BOOL CNotifyParent::OnCommand(WPARAM wParam, LPARAM lParam)
{
    HWND control = reinterpret_cast<HWND>(lParam);
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Commands without a control window, such as those from menus, have a null lParam; they are
    // neither logged nor handed to onCommand.
    if (control) {
        std::string entry = NotificationName(control, code);
        if (logIds)
            entry += ":" + std::to_string(id);
        log.push_back(entry);
        // Runs synchronously after the push, so when the callback changes a control, the
        // notifications this causes are logged after the entry that led to them.
        if (onCommand)
            onCommand(id, code, control);
    }
    return CWnd::OnCommand(wParam, lParam);
}

LRESULT CNotifyParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Goes first, so it can override the other callbacks too. The pass-on mark is -3 because 0 is
    // an ordinary answer to many messages.
    if (onMessage) {
        const LRESULT r = onMessage(message, wParam, lParam);
        if (r != -3)
            return r;
    }
    if (IsCtlColorMessage(message) && onCtlColor) {
        // A null brush is no answer: the message then goes on to the base class for its default
        // colours.
        if (HBRUSH b = onCtlColor(reinterpret_cast<CDC*>(wParam), reinterpret_cast<HWND>(lParam), message))
            return reinterpret_cast<LRESULT>(b);
    }
    if (message == WM_DRAWITEM && onDrawItem) {
        onDrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    if (message == WM_MEASUREITEM && onMeasureItem) {
        onMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    }
    if (message == WM_COMPAREITEM && onCompareItem)
        return onCompareItem(reinterpret_cast<COMPAREITEMSTRUCT*>(lParam));
    // Only records the item data and does not return, so the base class still handles the message.
    if (message == WM_DELETEITEM)
        deletedItems.push_back(reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->itemData);
    return CWnd::WindowProc(message, wParam, lParam);
}

std::vector<std::string> CNotifyParent::Take()
{
    std::vector<std::string> out;
    // Swapping empties the log in the same step, so the next call starts from nothing.
    out.swap(log);
    return out;
}

void ControlTest::SetUp()
{
    WindowTest::SetUp();
    LOGFONT lf;
    // A negative height asks for the character height, a positive one for the cell height.
    lf.lfHeight = -kLineHeight;
    std::strncpy(lf.lfFaceName, kTestFontFace, LF_FACESIZE - 1);
    ASSERT_TRUE(m_font.CreateFontIndirect(&lf));
    RegisterStandardControls();
    CreateTop(m_parent);
    CTestInput::Activate(m_parent.GetSafeHwnd());
    CTestInput::PumpUntilIdle();
}

void ControlTest::TearDown()
{
    WindowTest::TearDown();
}

CImageBuffer& ControlTest::Picture()
{
    // Waiting paints must reach the image before it is read.
    CTestInput::PumpUntilIdle();
    return *GetWindowImage(m_parent.GetSafeHwnd());
}

COLORREF ControlTest::PixelOf(CWnd& control, CPoint client)
{
    // Goes from client to screen to image coordinates. With the control's client origin at screen
    // 110,140 and the parent at 100,100, client 100,5 is screen 210,145 and image pixel 110,45.
    POINT p = client;
    control.ClientToScreen(&p);
    CRect top;
    m_parent.GetWindowRect(&top);
    return Picture().Pixel(p.x - top.left, p.y - top.top);
}

void GalleryTest::SetUp()
{
    WindowTest::SetUp();
    RegisterStandardControls();
    m_dialogFont = static_cast<CFont*>(GetStockObject(DEFAULT_GUI_FONT));
    // A system colour passed as a class brush is its index plus one, so that index 0 differs from
    // a null brush.
    LPCTSTR cls = RegisterWindowClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1)));
    ASSERT_TRUE(m_sheet.CreateEx(0, cls, "gallery", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr));
    CTestInput::Activate(m_sheet.GetSafeHwnd());
    CTestInput::PumpUntilIdle();
}

void GalleryTest::Label(const char* text, CRect rect)
{
    auto label = std::make_unique<CStatic>();
    ASSERT_TRUE(label->Create(text, WS_CHILD | WS_VISIBLE | SS_LEFT, rect, &m_sheet));
    label->SetFont(m_dialogFont);
    // The list keeps the window object alive after this method returns.
    m_labels.push_back(std::move(label));
}

void GalleryTest::ShootAll()
{
    CTestInput::PumpUntilIdle();
    m_picture = *GetWindowImage(m_sheet.GetSafeHwnd());
}

void GalleryTest::Shoot(CWnd& control, int margin)
{
    CTestInput::PumpUntilIdle();
    CRect r;
    control.GetWindowRect(&r);
    r.InflateRect(margin, margin);
    CRect top;
    m_sheet.GetWindowRect(&top);
    // The image starts at the sheet's own corner; after this shift the same coordinates serve as
    // source and destination.
    r.OffsetRect(-top.left, -top.top);
    auto dc = CDC::ForImage(m_picture);
    dc->BitBltImage(r.left, r.top, r.Width(), r.Height(), *GetWindowImage(m_sheet.GetSafeHwnd()), r.left, r.top,
                    SRCCOPY);
}

void GalleryTest::ShootPopup(HWND popup)
{
    CTestInput::PumpUntilIdle();
    CRect r, top;
    GetWindowRect(popup, &r);
    m_sheet.GetWindowRect(&top);
    auto dc = CDC::ForImage(m_picture);
    // The popup has its own image, so the source starts at 0,0 and only the destination is
    // relative to the sheet.
    dc->BitBltImage(r.left - top.left, r.top - top.top, r.Width(), r.Height(), *GetWindowImage(popup), 0, 0, SRCCOPY);
}

void GalleryTest::Save(const char* name)
{
    EXPECT_TRUE(SaveToGallery(m_picture, name)) << name;
}

CGallerySheet::CGallerySheet(int width, int height) : m_image(width, height)
{
    m_image.Fill(RGB(236, 236, 236));
}

void CGallerySheet::Paste(const CImageBuffer& image, CRect from, CPoint to)
{
    auto dc = CDC::ForImage(m_image);
    dc->BitBltImage(to.x, to.y, from.Width(), from.Height(), image, from.left, from.top, SRCCOPY);
}

void CGallerySheet::Label(CPoint at, const char* text)
{
    auto dc = CDC::ForImage(m_image);
    dc->SelectStockObject(DEFAULT_GUI_FONT);
    // Keeps the sheet's grey visible between the letters.
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(60, 60, 60));
    dc->TextOut(at.x, at.y, text);
}

bool CGallerySheet::Save(const char* name) const
{
    return SaveToGallery(m_image, name);
}
