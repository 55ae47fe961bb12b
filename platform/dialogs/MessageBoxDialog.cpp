/*
 * Builds a message box as a dialog template in memory and sizes it once its controls exist.
 * DoModal adds the icon, text and buttons with placeholder rectangles; OnInitDialog then calls
 * Layout, which measures the text in the dialog's font and moves the controls into place. The
 * button list is worked out in the constructor, and the close box, default button, layout and
 * command handling read it from there. A press ends the dialog with the button's id, except Help,
 * which goes to the base class.
 */
#include "platform/dialogs/MessageBoxDialog.h"

#include <algorithm>
#include <cstdio>

#include "platform/controls/Button.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/Static.h"
#include "platform/dialogs/DialogManager.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowTree.h"

namespace {

// Pixels, not dialog units: Layout passes these to MoveWindow directly.
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kTextToButtons = 16;

}  // namespace

IMPLEMENT_DYNAMIC(CMessageBoxDialog, CDialog)

BEGIN_MESSAGE_MAP(CMessageBoxDialog, CDialog)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

std::vector<int> CMessageBoxDialog::ButtonsOf(UINT type)
{
    std::vector<int> b;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: b = {IDOK, IDCANCEL}; break;
    case MB_ABORTRETRYIGNORE: b = {IDABORT, IDRETRY, IDIGNORE}; break;
    case MB_YESNOCANCEL: b = {IDYES, IDNO, IDCANCEL}; break;
    case MB_YESNO: b = {IDYES, IDNO}; break;
    case MB_RETRYCANCEL: b = {IDRETRY, IDCANCEL}; break;
    case MB_CANCELTRYCONTINUE: b = {IDCANCEL, IDTRYAGAIN, IDCONTINUE}; break;
    // MB_OK and unknown types land here, so the list is never empty; OnInitDialog relies on that
    // when it clamps the default index.
    default: b = {IDOK}; break;
    }
    // Help goes last, so it does not shift the positions that the default button bits count.
    if (type & MB_HELP)
        b.push_back(IDHELP);
    return b;
}

// The ampersand marks the access key; Layout strips it before measuring. An unknown id gives an
// empty string, not null.
const char* CMessageBoxDialog::ButtonText(int id)
{
    switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "&Abort";
    case IDRETRY: return "&Retry";
    case IDIGNORE: return "&Ignore";
    case IDYES: return "&Yes";
    case IDNO: return "&No";
    case IDHELP: return "&Help";
    case IDTRYAGAIN: return "&Try Again";
    case IDCONTINUE: return "&Continue";
    default: return "";
    }
}

CMessageBoxDialog::CMessageBoxDialog(const CString& text, const CString& caption, UINT type, CWnd* owner)
    : CDialog(0u, owner), m_text(text), m_caption(caption), m_type(type), m_buttons(ButtonsOf(type))
{
}

CMessageBoxDialog::~CMessageBoxDialog() = default;

INT_PTR CMessageBoxDialog::DoModal()
{
    // The boxes without a way out but their buttons have no close box.
    const bool canClose = std::find(m_buttons.begin(), m_buttons.end(), IDCANCEL) != m_buttons.end() ||
                          (m_type & MB_TYPEMASK) == MB_OK;
    DWORD style = DS_MODALFRAME | WS_POPUP | WS_CAPTION;
    if (canClose)
        style |= WS_SYSMENU;
    // The builder is a member, so the template passed to InitModalIndirect lives through the whole
    // modal run. The rectangles here are placeholders that Layout replaces.
    m_builder = std::make_unique<CDialogTemplateBuilder>(style, 0, m_caption.c_str(), CRect(0, 0, 100, 50),
                                                         "MS Sans Serif", 8);
    if (m_type & MB_ICONMASK)
        m_builder->AddControl(kStaticClass, "", kIconId, WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, CRect(0, 0, 21, 20));
    m_builder->AddControl(kStaticClass, m_text.c_str(), kTextId, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX,
                          CRect(0, 0, 10, 8));
    // The default button bits hold a 0-based index above the low byte: MB_DEFBUTTON2 is 0x100,
    // which gives 1, so with MB_YESNO the default is No.
    const int defIndex = static_cast<int>((m_type & MB_DEFMASK) >> 8);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        DWORD b = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (static_cast<int>(i) == defIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        // The first button starts a new group, which separates the buttons from the text's group
        // for keyboard movement.
        if (i == 0)
            b |= WS_GROUP;
        m_builder->AddControl(kButtonClass, ButtonText(m_buttons[i]), static_cast<UINT>(m_buttons[i]), b,
                              CRect(0, 0, 50, 14));
    }
    InitModalIndirect(m_builder->Template());
    return CDialog::DoModal();
}

BOOL CMessageBoxDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    Layout();
    // The index may lie past the last button: MB_OK with MB_DEFBUTTON3 gives 2 for one button and
    // is cut to 0. DoModal marks no button as default in that case, so SetDefID has to do it here.
    const int defIndex = std::min<int>(static_cast<int>((m_type & MB_DEFMASK) >> 8), static_cast<int>(m_buttons.size()) - 1);
    const UINT defId = static_cast<UINT>(m_buttons[static_cast<size_t>(std::max(defIndex, 0))]);
    SetDefID(defId);
    if (HWND b = ::GetDlgItem(m_hWnd, static_cast<int>(defId)))
        DialogSetFocus(m_hWnd, b);
    // FALSE says the focus is already set; TRUE would let the dialog code put it on its own first
    // choice.
    return FALSE;
}

void CMessageBoxDialog::Layout()
{
    CFont* font = GetFont();
    // This DC serves for measuring, so its recording is stopped before the first call. The
    // dialog's font must be selected, or the sizes would not fit what the controls draw.
    auto measure = CDC::Recording();
    measure->StopRecording();
    if (font)
        measure->SelectObject(font);

    const CRect work = GetWorkArea();
    // Text wraps at five eighths of the work area, kept between 200 and 560 pixels: a width of 800
    // gives 500, and 1920 gives 1200, cut to 560.
    const int maxText = std::max(200, std::min<int>(work.Width() * 5 / 8, 560));
    CRect textRect(0, 0, maxText, 0);
    // DT_CALCRECT draws nothing and sets textRect to the wrapped text's size, so short texts give
    // a narrow box.
    measure->DrawText(m_text, &textRect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    const CSize text(textRect.Width() + 1, std::max<LONG>(textRect.Height(), 8));

    // The buttons share one width, that of the widest label plus 16 pixels but at least 75. A
    // label 70 wide makes them 86.
    int buttonWidth = kButtonWidth;
    for (int id : m_buttons) {
        CString label = ButtonText(id);
        label.Remove('&');
        buttonWidth = std::max<int>(buttonWidth, measure->GetTextExtent(label).cx + 16);
    }

    const bool icon = (m_type & MB_ICONMASK) != 0;
    const int textLeft = kMargin + (icon ? kIconSize + kMargin : 0);
    const int bodyHeight = std::max<int>(text.cy, icon ? kIconSize : 0);
    // Text lower than the icon is centred beside it: a height of 13 gives 12 + 19 / 2 = 21. Taller
    // text starts at the margin.
    const int textTop = kMargin + (icon && text.cy < kIconSize ? (kIconSize - text.cy) / 2 : 0);
    const int rowTop = kMargin + bodyHeight + kTextToButtons;
    const int count = static_cast<int>(m_buttons.size());
    const int rowWidth = count * buttonWidth + (count - 1) * kButtonGap;
    // Either the text or the button row decides the width. Three buttons of 75 need 225 + 12 =
    // 237, and 261 with margins, so a short text cannot squeeze them.
    const int clientWidth = std::max(textLeft + text.cx + kMargin, rowWidth + 2 * kMargin);
    const int clientHeight = rowTop + kButtonHeight + kMargin;

    if (CWnd* i = GetDlgItem(kIconId))
        i->MoveWindow(kMargin, kMargin, kIconSize, kIconSize, FALSE);
    if (CWnd* t = GetDlgItem(static_cast<int>(kTextId)))
        t->MoveWindow(textLeft, textTop, text.cx, text.cy, FALSE);
    int x = (clientWidth - rowWidth) / 2;
    for (int id : m_buttons) {
        if (CWnd* b = GetDlgItem(id))
            b->MoveWindow(x, rowTop, buttonWidth, kButtonHeight, FALSE);
        x += buttonWidth + kButtonGap;
    }

    // SetWindowPos takes the outer size, so the frame and caption are added as the difference
    // between window and client size. Centring comes after, as it depends on the final size.
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    SetWindowPos(nullptr, 0, 0, clientWidth + window.Width() - client.Width(),
                 clientHeight + window.Height() - client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
}

// An IDOK command that reaches a box without an OK button, such as Yes/No, leaves it open.
void CMessageBoxDialog::OnOK()
{
    if (std::find(m_buttons.begin(), m_buttons.end(), IDOK) != m_buttons.end())
        EndDialog(IDOK);
}

void CMessageBoxDialog::OnCancel()
{
    if (std::find(m_buttons.begin(), m_buttons.end(), IDCANCEL) != m_buttons.end())
        EndDialog(IDCANCEL);
    else if ((m_type & MB_TYPEMASK) == MB_OK)
        EndDialog(IDOK);
}

BOOL CMessageBoxDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // OK and Cancel go to the base class so that OnOK and OnCancel decide, and Help does not close
    // the box here. The list check keeps other control ids from ending the dialog.
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && id != IDOK && id != IDCANCEL && id != IDHELP &&
        std::find(m_buttons.begin(), m_buttons.end(), id) != m_buttons.end()) {
        EndDialog(id);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CMessageBoxDialog::OnDrawItem(int id, LPDRAWITEMSTRUCT item)
{
    if (id != static_cast<int>(kIconId) || !item || !item->hDC) {
        CDialog::OnDrawItem(id, item);
        return;
    }
    DrawMessageBoxIcon(item->hDC, item->rcItem, m_type & MB_ICONMASK);
}

void DrawMessageBoxIcon(CDC* dc, const RECT& rect, UINT iconType)
{
    const CRect r(rect);
    const int size = std::min(r.Width(), r.Height());
    // The icon is the largest square that fits, placed at the top left: a 40 by 32 rect gives 32
    // by 32.
    const CRect box(r.left, r.top, r.left + size, r.top + size);
    const int saved = dc->SaveDC();
    dc->SetBkMode(TRANSPARENT);
    COLORREF fill = RGB(0, 90, 200);
    COLORREF mark = RGB(255, 255, 255);
    // The starting values draw the information icon, which also serves for unknown types. A null
    // glyph selects the cross instead of a letter.
    const char* glyph = "i";
    switch (iconType) {
    case MB_ICONHAND: fill = RGB(210, 30, 30); glyph = nullptr; break;
    case MB_ICONQUESTION: glyph = "?"; break;
    case MB_ICONEXCLAMATION: fill = RGB(250, 200, 20); mark = RGB(0, 0, 0); glyph = "!"; break;
    default: break;
    }
    CPen outline(PS_SOLID, 1, iconType == MB_ICONEXCLAMATION ? RGB(150, 110, 0) : RGB(60, 60, 60));
    CBrush brush(fill);
    dc->SelectObject(&outline);
    dc->SelectObject(&brush);
    if (iconType == MB_ICONEXCLAMATION) {
        const POINT triangle[3] = {{box.left + size / 2, box.top + 1}, {box.right - 1, box.bottom - 2},
                                   {box.left, box.bottom - 2}};
        dc->Polygon(triangle, 3);
    } else {
        dc->Ellipse(box.left, box.top, box.right, box.bottom);
    }
    if (!glyph) {
        // The stop sign's cross.
        CPen cross(PS_SOLID, std::max(2, size / 8), mark);
        dc->SelectObject(&cross);
        // The arms start three tenths in: for size 32 that is 9, so they run from 9 to 23 with a
        // pen 4 wide.
        const int in = size * 3 / 10;
        dc->MoveTo(box.left + in, box.top + in);
        dc->LineTo(box.right - in, box.bottom - in);
        dc->MoveTo(box.right - in, box.top + in);
        dc->LineTo(box.left + in, box.bottom - in);
    } else {
        LOGFONT lf;
        // A negative height asks for character height without internal leading: size 32 gives -21.
        lf.lfHeight = -(size * 2 / 3);
        lf.lfWeight = FW_BOLD;
        std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", iconType == MB_ICONASTERISK ? "Times New Roman" : "Arial");
        CFont f;
        f.CreateFontIndirect(&lf);
        dc->SelectObject(&f);
        dc->SetTextColor(mark);
        CRect t = box;
        // The triangle is widest at its base, so the mark is moved down; 4 pixels off the top at
        // size 32 shift its centre by 2.
        if (iconType == MB_ICONEXCLAMATION)
            t.top += size / 8;
        dc->DrawText(glyph, &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    dc->RestoreDC(saved);
}
