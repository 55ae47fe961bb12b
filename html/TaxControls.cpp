/*
 * Creates the native windows behind a page's form controls, sizes some of them from their font,
 * and paints a likeness of them into a device context. Each constructor points the window object
 * back at its control, creates the window as a child of the page above its visible area, and hands
 * the object to m_window even if there is no page or creation failed. The sizing and drawing
 * methods therefore test for a window before they use it. Drawing uses GDI calls on the given
 * context and reads the text or check state from the window object at that moment. Whatever is
 * selected into the context is put back before returning.
 */
#include "html/TaxControls.h"

#include <algorithm>

#include "html/Frames.h"
#include "html/HTMLDocument.h"
#include "html/SelectBack.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowFlags.h"
#include "platform/window/SystemMetrics.h"

namespace {

// Windows are created this far above the page's top edge. The tallest here is 100 high and so ends
// at -300, out of sight until it is placed.
constexpr int kOutsideY = -400;
constexpr COLORREF kLightGrey = 0xC0C0C0;

// A missing attribute and an empty one both give an empty string. Where the difference matters,
// use Has.
CString TextOf(const CHTMLAttributeList& attributes, int32_t token)
{
    CHTMLAttribute a;
    return attributes.Find(token, &a) ? a.text : CString();
}

// Only presence counts, so a flag such as CHECKED is set whatever value is written after it.
BOOL Has(const CHTMLAttributeList& attributes, int32_t token)
{
    CHTMLAttribute a;
    return attributes.Find(token, &a);
}

// Measures with the font selected in the context at that moment, so callers select the control's
// font first. The height belongs to the font, not to the letter.
int TextHeight(CDC* dc)
{
    return dc->GetTextExtent("X").cy;
}

}  // namespace

// --- Edit --------------------------------------------------------------------

CTaxEditFormControl::CTaxEditFormControl(CHTMLDocument* document, int position,
                                         const CHTMLAttributeList& attributes, CHTMLForm* form)
    : CFormControl(document, position, attributes, form)
{
    CHTMLAttribute a;
    // SIZE replaces the default of 20, and SizeWindow later multiplies it by a font measure.
    if (attributes.Find(TOKEN_SIZE, &a))
        m_width = a.number;
    auto edit = std::make_unique<CTaxEdit>();
    // The owner is set before Create because creating a window already sends it messages.
    edit->binding.owner = this;
    CWnd* page = PageWindowOf(document);
    if (page && edit->Create(WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL, CRect(0, kOutsideY, 120, kOutsideY + 20),
                             page, FreeControlId(page))) {
        // A changed edge style shows only after the frame is recalculated, which SWP_FRAMECHANGED
        // asks for.
        edit->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
        if (CFont* font = document->GetControlFont())
            edit->SetFont(font, FALSE);
        edit->SetMargins(1, 1);
        edit->SetWindowText(m_value);
        // The limit applies to what the user types. An initial value longer than MAXLENGTH has
        // already been set and is not cut.
        if (attributes.Find(TOKEN_MAXLENGTH, &a))
            edit->LimitText(a.number);
    }
    // Ownership passes to the control in either case, so GetEdit returns an object even if the
    // window was not created. HasWindow tells the two apart.
    m_window = std::move(edit);
}

void CTaxEditFormControl::SizeWindow(CDC* dc)
{
    if (!HasWindow())
        return;
    // The context may hold another font, so the window's own is selected for measuring and the old
    // one put back before the size is applied.
    CFont* old = dc->SelectObject(WindowFont());
    const ControlMeasures m = MeasureControlFont(dc);
    dc->SelectObject(FontToSelectBack(old));
    // The width follows SIZE: with m_width at 10 and m.a at 7 it is 70.
    ApplySize(m.a * m_width, m.height, TRUE);
}

void CTaxEditFormControl::Draw(CDC* dc, int x, int y)
{
    CSize size;
    if (!GetWindowSize(&size))
        return;
    // The font goes in before TextHeight is called below, as the vertical centring depends on it.
    CFont* old = dc->SelectObject(WindowFont());
    DrawControlFrame(dc, x, y, x + size.cx, y + size.cy);
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    dc->SetBkMode(TRANSPARENT);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    // The text starts 4 in from the left and is cut 8 before the right edge: in a control 100 wide
    // it can fill 4 to 92.
    const CRect clip(x + 4, y, x + size.cx - 8, y + size.cy);
    // Centred by height: text 14 high in a control of 20 starts 3 down.
    dc->ExtTextOut(x + 4, y + (size.cy - TextHeight(dc)) / 2, ETO_CLIPPED, &clip, m_window->GetWindowText());
    dc->SelectObject(FontToSelectBack(old));
    dc->SelectObject(BrushToSelectBack(static_cast<CBrush*>(oldBrush)));
}

// --- Drop-down list ----------------------------------------------------------

CTaxComboBoxFormControl::CTaxComboBoxFormControl(CHTMLDocument* document, int position,
                                                 const CHTMLAttributeList& attributes, CHTMLForm* form)
    : CFormControl(document, position, attributes, form)
{
    // For a drop-down box the height passed to Create includes the opened list, so the 100 is not
    // the height of the closed control.
    auto combo = std::make_unique<CTaxComboBox>();
    combo->binding.owner = this;
    CWnd* page = PageWindowOf(document);
    // The edit part scrolls: a letter typed into an entry's text as wide
    // as the list must reach the completion, which cuts the text back.
    if (page && combo->Create(WS_CHILD | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP,
                              CRect(0, kOutsideY, 100, kOutsideY + 100), page, FreeControlId(page))) {
        if (CFont* font = document->GetControlFont())
            combo->SetFont(font, FALSE);
        combo->AttachEdit();
        // FromHandlePermanent finds only a window with a lasting C++ object, and the cast gives
        // null for another class. The margins are set only if both hold, so this comes after
        // AttachEdit.
        if (CWnd* edit = combo->GetDlgItem(static_cast<int>(kComboEditId)))
            if (auto* part = DYNAMIC_DOWNCAST(CEdit, CWnd::FromHandlePermanent(edit->GetSafeHwnd())))
                part->SetMargins(0, 0);
    }
    m_window = std::move(combo);
}

void CTaxComboBoxFormControl::SizeWindow(CDC* dc)
{
    CTaxComboBox* combo = GetComboBox();
    if (!HasWindow())
        return;
    CFont* old = dc->SelectObject(WindowFont());
    // The widest entry decides the width. An empty list leaves zero, and the control is then just
    // a scroll bar and one letter wide.
    int widest = 0;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        widest = std::max(widest, static_cast<int>(dc->GetTextExtent(text).cx));
    }
    const int x = dc->GetTextExtent("X").cx;
    const int height = TextHeight(dc);
    dc->SelectObject(FontToSelectBack(old));
    // Entries up to 80 wide, a scroll bar of 17 and an X of 8 give 105. The scroll bar's share
    // keeps the drop-down button from covering the text.
    ApplySize(widest + GetSystemMetrics(SM_CXVSCROLL) + x, height, TRUE);
    // Index 0 sets the height of the list's entries, -1 that of the closed selection field. Both
    // are needed for the two to match.
    combo->SetItemHeight(0, static_cast<UINT>(height));
    combo->SetItemHeight(-1, static_cast<UINT>(height));
}

void CTaxComboBoxFormControl::Draw(CDC* dc, int x, int y)
{
    CTaxComboBox* combo = GetComboBox();
    CSize size;
    if (!GetWindowSize(&size))
        return;
    DrawControlFrame(dc, x, y, x + size.cx, y + size.cy);
    CFont* old = dc->SelectObject(WindowFont());
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    CString text;
    // GetCurSel is negative when no entry is chosen, and then only the frame is drawn.
    if (combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), text);
    // The text sits 4 below the top instead of being centred, and is cut 8 above the bottom: in a
    // height of 24 it can fill 4 to 16.
    const CRect clip(x + 4, y + 4, x + size.cx - 8, y + size.cy - 8);
    dc->ExtTextOut(x + 4, y + 4, ETO_CLIPPED, &clip, text);
    dc->SelectObject(FontToSelectBack(old));
    dc->SelectObject(BrushToSelectBack(static_cast<CBrush*>(oldBrush)));
}

// --- Bitmap buttons ----------------------------------------------------------

CTaxRadioButtonFormControl::CTaxRadioButtonFormControl(CHTMLDocument* document, int position,
                                                       const CHTMLAttributeList& attributes, CHTMLForm* form)
    : CFormControl(document, position, attributes, form)
{
    m_baseline = TRUE;
    m_initialCheck = Has(attributes, TOKEN_CHECKED);
    CString type = TextOf(attributes, TOKEN_TYPE);
    // Lower-casing makes the comparison below blind to the case used in the page.
    type.MakeLower();
    const BOOL box = type == "check" || type == "checkbox";
    auto button = std::make_unique<CTaxRadioButton>();
    button->binding.owner = this;
    CWnd* page = PageWindowOf(document);
    if (page && button->CreateRadio(0, kOutsideY, page, FreeControlId(page), box ? "#475" : "IDB_TAXRADIO",
                                    box ? 23 : 3, TextOf(attributes, TOKEN_TEXT), FALSE, 1)) {
        // Hidden explicitly, since the window styles are not chosen here as they are for the edit
        // field and the list.
        button->ShowWindow(SW_HIDE);
        button->SetCheck(m_initialCheck);
    }
    m_window = std::move(button);
}

// Paints a round button 14 by 14 at the given point, whatever size the window has.
void CTaxRadioButtonFormControl::Draw(CDC* dc, int x, int y)
{
    if (!HasWindow())
        return;
    const bool mono = IsMonochromeDevice(dc);
    CGdiObject* oldBrush = dc->SelectStockObject(WHITE_BRUSH);
    CGdiObject* oldPen = dc->SelectStockObject(WHITE_PEN);
    dc->Ellipse(x, y, x + 14, y + 14);
    // On a monochrome device both halves of the rim become thin black lines, as two greys could
    // not be told apart there.
    CPen shadow(PS_INSIDEFRAME, mono ? 1 : 2, mono ? RGB(0, 0, 0) : GetSysColor(COLOR_BTNSHADOW));
    CPen light(PS_INSIDEFRAME, mono ? 1 : 2, mono ? RGB(0, 0, 0) : kLightGrey);
    dc->SelectObject(&shadow);
    // Arcs run counterclockwise by default: from top right to bottom left this one covers the
    // upper left half in shadow. The next swaps the end points for the lower right half in light
    // grey, which makes the button look sunken.
    dc->Arc(x, y, x + 14, y + 14, x + 14, y, x, y + 14);
    dc->SelectObject(&light);
    dc->Arc(x, y, x + 14, y + 14, x, y + 14, x + 14, y);
    if (GetButton()->GetCheck()) {
        // The dot covers 5 to 9 of 14, which leaves 5 on each side.
        const CRect dot(x + 5, y + 5, x + 9, y + 9);
        dc->FillSolidRect(&dot, RGB(0, 0, 0));
    }
    // The two pens are local objects, so the old pen has to be back in the context before they are
    // destroyed at the end of the method.
    dc->SelectObject(PenToSelectBack(static_cast<CPen*>(oldPen)));
    dc->SelectObject(BrushToSelectBack(static_cast<CBrush*>(oldBrush)));
}

CTaxCheckBoxFormControl::CTaxCheckBoxFormControl(CHTMLDocument* document, int position,
                                                 const CHTMLAttributeList& attributes, CHTMLForm* form)
    : CFormControl(document, position, attributes, form)
{
    m_baseline = TRUE;
    m_initialCheck = Has(attributes, TOKEN_CHECKED);
    // A box without a VALUE stands for "On", much as HTML itself defaults it, so a checked box has
    // a value to give.
    if (m_value.IsEmpty())
        m_value = "On";
    auto button = std::make_unique<CTaxCheckBox>();
    button->binding.owner = this;
    CWnd* page = PageWindowOf(document);
    if (page && button->CreateCheck(0, kOutsideY, page, FreeControlId(page), "#475", 23,
                                    TextOf(attributes, TOKEN_TEXT), 1)) {
        button->ShowWindow(SW_HIDE);
        button->SetCheck(m_initialCheck);
    }
    m_window = std::move(button);
}

void CTaxCheckBoxFormControl::Draw(CDC* dc, int x, int y)
{
    CSize size;
    if (!GetWindowSize(&size))
        return;
    DrawControlFrame(dc, x, y, x + size.cx, y + size.cy);
    if (GetButton()->GetCheck()) {
        CGdiObject* old = dc->SelectStockObject(BLACK_PEN);
        // The mark is placed around half the height: in a box 14 high it runs from 3,7 down to 5,9
        // and up to 9,5.
        dc->MoveTo(x + 3, y + size.cy / 2);
        dc->LineTo(x + 5, y + size.cy / 2 + 2);
        dc->LineTo(x + 9, y + size.cy / 2 - 2);
        dc->SelectObject(PenToSelectBack(static_cast<CPen*>(old)));
    }
}

CTaxButtonFormControl::CTaxButtonFormControl(CHTMLDocument* document, int position,
                                             const CHTMLAttributeList& attributes, CHTMLForm* form)
    : CFormControl(document, position, attributes, form)
{
    // The normal and run pictures are asked for on every button, the other three only when the
    // page names the matching attribute.
    DWORD images = BTN_NORMAL | BTN_RUN;
    if (Has(attributes, TOKEN_ROLLOVER))
        images |= BTN_HOT;
    if (Has(attributes, TOKEN_FOCUS))
        images |= BTN_FOCUSED;
    if (Has(attributes, TOKEN_DISABLE))
        images |= BTN_DISABLED;
    auto button = std::make_unique<CTaxPushButton>();
    button->binding.owner = this;
    CWnd* page = PageWindowOf(document);
    if (page && button->CreatePush(0, kOutsideY, page, FreeControlId(page), TextOf(attributes, TOKEN_SRC), images,
                                   TextOf(attributes, TOKEN_TEXT), 1))
        button->ShowWindow(SW_HIDE);
    m_window = std::move(button);
}

void CTaxButtonFormControl::Draw(CDC* dc, int x, int y)
{
    CSize size;
    if (!GetWindowSize(&size))
        return;
    DrawControlFrame(dc, x, y, x + size.cx, y + size.cy);
    CFont* old = dc->SelectObject(WindowFont());
    // With TA_CENTER the x passed to ExtTextOut is the middle of the text, hence half the width
    // below.
    dc->SetTextAlign(TA_CENTER | TA_TOP);
    dc->SetBkMode(TRANSPARENT);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    const CRect clip(x, y, x + size.cx, y + size.cy);
    dc->ExtTextOut(x + size.cx / 2, y + (size.cy - TextHeight(dc)) / 2, ETO_CLIPPED, &clip, GetButton()->m_text);
    dc->SelectObject(FontToSelectBack(old));
    dc->SelectObject(BrushToSelectBack(static_cast<CBrush*>(oldBrush)));
}

// --- Copy list ---------------------------------------------------------------

CTaxCopyListFormControl::CTaxCopyListFormControl(CHTMLDocument* document, int position,
                                                 const CHTMLAttributeList& attributes, CHTMLForm* form)
    : CFormControl(document, position, attributes, form)
{
    auto tree = std::make_unique<CTaxTreeCtrl>();
    tree->owner = this;
    CWnd* page = PageWindowOf(document);
    // TVS_SHOWSELALWAYS keeps the selected copy marked while the focus is elsewhere, for instance
    // on a button that acts on it.
    if (page && tree->Create(WS_CHILD | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_DISABLEDRAGDROP |
                                 TVS_SHOWSELALWAYS,
                             CRect(0, kOutsideY, 100, kOutsideY + 100), page, FreeControlId(page)))
        tree->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    m_window = std::move(tree);
}

void CTaxCopyListFormControl::SizeWindow(CDC* dc)
{
    if (!HasWindow())
        return;
    CFont* old = dc->SelectObject(WindowFont());
    const ControlMeasures m = MeasureControlFont(dc);
    dc->SelectObject(FontToSelectBack(old));
    // A fixed extent that does not depend on the number of copies: with m.a at 7 and a height of
    // 16 it is 420 by 128.
    ApplySize(60 * m.a, 8 * m.height, FALSE);
}
