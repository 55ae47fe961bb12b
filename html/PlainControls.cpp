/*
 * Turns a page's form tags into child windows and paints those controls again as frame and text
 * for printing. Constructors read the attributes and create the window; AddOption and AddLine only
 * collect content, which Reset then writes into the window. SizeWindow derives the size from font
 * measures and the rows, columns or widest option. Draw reads the window's present content, so
 * what the user typed or chose is what gets printed.
 */
#include "html/PlainControls.h"

#include <algorithm>

#include "html/FormWindows.h"
#include "html/Frames.h"
#include "html/SelectBack.h"
#include "platform/controls/Button.h"
#include "platform/controls/ListBox.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowFlags.h"

namespace {

constexpr UINT kEditText = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

int NumberOf(const CHTMLAttributeList& attributes, int32_t token, int fallback)
{
    // The fallback serves only when the attribute is absent; one that is present gives its number,
    // whatever that is.
    CHTMLAttribute a;
    return attributes.Find(token, &a) ? a.number : fallback;
}

BOOL Has(const CHTMLAttributeList& attributes, int32_t token)
{
    CHTMLAttribute a;
    return attributes.Find(token, &a);
}

CString Lower(CString text)
{
    text.MakeLower();
    return text;
}

// Draws a printed control: its frame, then its text in black on the white
// of the frame, in the window's font.
void PrintText(CDC* dc, CWnd* window, const CString& text, CRect rect, UINT align, UINT format)
{
    // The callers have already drawn the frame, so only the text is painted here. Without a window
    // font the DC keeps the font it has.
    CFont* font = window->GetFont();
    CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    dc->SetTextAlign(align);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    dc->DrawText(text, &rect, format);
    if (font)
        dc->SelectObject(FontToSelectBack(oldFont));
    dc->SelectObject(BrushToSelectBack(static_cast<CBrush*>(oldBrush)));
}

}  // namespace

// --- Edits -------------------------------------------------------------------

CEditFormControl::CEditFormControl(CHTMLDocument* document, int position, const CHTMLAttributeList& attributes,
                                   CHTMLForm* form, const CString& type)
    : CFormControl(document, position, attributes, form)
{
    m_width = NumberOf(attributes, TOKEN_SIZE, 20);
    // Lowering the type first makes "PASSWORD" and "Password" count as well.
    m_password = Lower(type) == "password";
    CWnd* page = PageWindowOf(document);
    auto edit = std::make_unique<CFormEdit>();
    // The window starts without WS_VISIBLE and above the page's top edge, so it does not show at a
    // provisional place.
    if (page && edit->Create(WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL, CRect(0, -400, 120, -380), page,
                             FreeControlId(page))) {
        // An existing window takes up a changed edge style only when its frame is recalculated,
        // hence SWP_FRAMECHANGED.
        edit->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
        edit->SetWindowText(m_value);
        CHTMLAttribute limit;
        if (attributes.Find(TOKEN_MAXLENGTH, &limit))
            edit->LimitText(limit.number);
        if (m_password)
            edit->SetPasswordChar('*');
    }
    // The object is kept even when there was no page or creation failed, so m_window being set
    // does not prove that a window exists. The sizing and drawing methods test for that first.
    m_window = std::move(edit);
}

void CEditFormControl::SizeWindow(CDC* dc)
{
    if (!HasWindow())
        return;
    CFont* old = dc->SelectObject(WindowFont());
    const ControlMeasures m = MeasureControlFont(dc);
    dc->SelectObject(FontToSelectBack(old));
    // With m.a 7, m.height 16 and SIZE 20 this asks for 140 by 16.
    ApplySize(m.a * m_width, m.height, TRUE);
}

void CEditFormControl::Draw(CDC* dc, int x, int y)
{
    CSize size;
    if (!GetWindowSize(&size))
        return;
    DrawControlFrame(dc, x, y, x + size.cx, y + size.cy);
    CString text = m_window->GetWindowText();
    // The text is replaced by as many asterisks as it has characters, so a password of 6
    // characters prints as "******".
    if (m_password)
        text = CString('*', text.GetLength());
    PrintText(dc, m_window.get(), text, CRect(x + 2, y, x + size.cx - 4, y + size.cy), TA_LEFT | TA_TOP, kEditText);
}

// --- Buttons -----------------------------------------------------------------

CButtonFormControl::CButtonFormControl(CHTMLDocument* document, int position, const CHTMLAttributeList& attributes,
                                       CHTMLForm* form, const CString& type)
    : CFormControl(document, position, attributes, form)
{
    // A caption given by the tag wins. Otherwise "submit" in any case becomes "Submit" and every
    // other type "Reset".
    if (m_value.IsEmpty())
        m_value = Lower(type) == "submit" ? "Submit" : "Reset";
    CWnd* page = PageWindowOf(document);
    auto button = std::make_unique<CButton>();
    if (page)
        button->Create(m_value, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, CRect(0, -400, 120, -380), page,
                       FreeControlId(page));
    m_window = std::move(button);
}

void CButtonFormControl::SizeWindow(CDC* dc)
{
    if (!HasWindow())
        return;
    CFont* font = m_window->GetFont();
    CFont* old = font ? dc->SelectObject(font) : nullptr;
    const CSize caption = dc->GetTextExtent(m_window->GetWindowText());
    // The height comes from a fixed letter, so it does not depend on the caption. A caption 40
    // wide in a font 13 high asks for a button of 60 by 21.
    const int height = dc->GetTextExtent("X").cy;
    if (font)
        dc->SelectObject(FontToSelectBack(old));
    ApplySize(caption.cx + 20, height + 8, FALSE);
}

void CButtonFormControl::Draw(CDC* dc, int x, int y)
{
    CSize size;
    if (!GetWindowSize(&size))
        return;
    DrawControlFrame(dc, x, y, x + size.cx, y + size.cy);
    PrintText(dc, m_window.get(), m_window->GetWindowText(), CRect(x, y, x + size.cx, y + size.cy),
              TA_CENTER | TA_TOP, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// --- Lists -------------------------------------------------------------------

CListBoxFormControl::CListBoxFormControl(CHTMLDocument* document, int position,
                                         const CHTMLAttributeList& attributes, CHTMLForm* form)
    : CFormControl(document, position, attributes, form)
{
    m_rows = NumberOf(attributes, TOKEN_SIZE, -1);
    // A missing, zero or negative SIZE becomes -1, which tells SizeWindow to choose the rows from
    // the option count.
    if (m_rows < 1)
        m_rows = -1;
    DWORD style = WS_CHILD | WS_TABSTOP | LBS_HASSTRINGS;
    // Reset looks at LBS_MULTIPLESEL in the window's style to decide how to select, so that flag
    // must stay set for MULTIPLE.
    if (Has(attributes, TOKEN_MULTIPLE))
        style |= LBS_MULTIPLESEL | LBS_EXTENDEDSEL;
    CWnd* page = PageWindowOf(document);
    auto list = std::make_unique<CListBox>();
    if (page && list->Create(style, CRect(0, -400, 100, -300), page, FreeControlId(page)))
        list->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    m_window = std::move(list);
}

void CListBoxFormControl::AddOption(const CString& text, const CString&, BOOL selected)
{
    // The two vectors run in parallel: Reset reads m_selected at the index of an option, so both
    // must grow together. The window itself is not filled until Reset.
    m_options.push_back(text);
    m_selected.push_back(selected ? 1 : 0);
    // Counted in characters, not pixels; the initial 3 keeps a list of very short options from
    // becoming too narrow.
    m_widest = std::max(m_widest, text.GetLength());
}

void CListBoxFormControl::Reset()
{
    auto* list = dynamic_cast<CListBox*>(m_window.get());
    if (!list || !HasWindow())
        return;
    // Emptying the window first keeps a second Reset from adding the options twice.
    list->ResetContent();
    for (const CString& option : m_options)
        list->AddString(option);
    const BOOL multiple = (list->GetStyle() & LBS_MULTIPLESEL) != 0;
    BOOL current = FALSE;
    for (size_t i = 0; i < m_options.size(); ++i) {
        const int index = static_cast<int>(i);
        // A multiple list takes the state of each option. In a single one each SetCurSel replaces
        // the one before, so with options 1 and 3 marked, 3 stays selected.
        if (multiple) {
            list->SetSel(index, m_selected[i] != 0);
            current = current || m_selected[i] != 0;
        } else if (m_selected[i]) {
            list->SetCurSel(index);
            current = TRUE;
        }
    }
    // With nothing marked, a single list selects its first option, while a multiple list only gets
    // the caret there and stays without a selection.
    if (!current && !m_options.empty()) {
        if (multiple)
            list->SetCaretIndex(0);
        else
            list->SetCurSel(0);
    }
    // Selecting an option can scroll the list, so it is put back to the top last.
    list->SetTopIndex(0);
}

void CListBoxFormControl::SizeWindow(CDC* dc)
{
    if (!HasWindow())
        return;
    // This is decided once: 12 options give 8 rows, none gives 1, and options added later no
    // longer change it. The options must therefore be in place before the first sizing.
    if (m_rows == -1)
        m_rows = std::clamp(static_cast<int>(m_options.size()), 1, 8);
    CFont* font = m_window->GetFont();
    CFont* old = font ? dc->SelectObject(font) : nullptr;
    const ControlMeasures m = MeasureControlFont(dc);
    if (font)
        dc->SelectObject(FontToSelectBack(old));
    // With m.a 7, m.height 16, a widest option of 10 characters and 8 rows this asks for 85 by
    // 128.
    ApplySize(m.a * m_widest + 15, m.height * m_rows, FALSE);
}

void CListBoxFormControl::Draw(CDC* dc, int x, int y)
{
    auto* list = dynamic_cast<CListBox*>(m_window.get());
    CSize size;
    if (!list || !GetWindowSize(&size))
        return;
    DrawControlFrame(dc, x, y, x + size.cx, y + size.cy);
    // As many options as the list shows.
    const int rows = m_rows > 0 ? m_rows : std::clamp(static_cast<int>(m_options.size()), 1, 8);
    CString text;
    // Printing starts at the option scrolled to the top of the window. With top 3 and 4 rows,
    // options 3 to 6 are printed, or fewer if the list ends sooner.
    const int top = std::max(0, list->GetTopIndex());
    for (int i = top; i < list->GetCount() && i < top + rows; ++i) {
        CString option;
        list->GetText(i, option);
        text += option + "\n";
    }
    // DT_EDITCONTROL leaves out a last line that would fit only in part.
    PrintText(dc, list, text, CRect(x + 2, y + 2, x + size.cx - 4, y + size.cy - 4), TA_LEFT | TA_TOP,
              DT_EDITCONTROL | DT_NOPREFIX);
}

CComboFormControl::CComboFormControl(CHTMLDocument* document, int position, const CHTMLAttributeList& attributes,
                                     CHTMLForm* form)
    : CListBoxFormControl(document, position, attributes, form)
{
    // The base constructor has already created a list box on the page. It is destroyed before the
    // drop-down list takes its place in m_window.
    if (HasWindow())
        m_window->DestroyWindow();
    CWnd* page = PageWindowOf(document);
    auto combo = std::make_unique<CFormComboBox>();
    if (page)
        combo->Create(WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_HASSTRINGS | CBS_DROPDOWNLIST,
                      CRect(0, -400, 100, -300), page, FreeControlId(page));
    m_window = std::move(combo);
}

void CComboFormControl::Reset()
{
    // m_window holds a combo box here, so the base class's list box methods do not fit and are
    // overridden.
    auto* combo = dynamic_cast<CComboBox*>(m_window.get());
    if (!combo || !HasWindow())
        return;
    combo->ResetContent();
    for (const CString& option : m_options)
        combo->AddString(option);
    // As in a single list, the last marked option wins; without one the first is selected. An
    // empty combo gets no selection at all.
    int selected = -1;
    for (size_t i = 0; i < m_options.size(); ++i)
        if (m_selected[i])
            selected = static_cast<int>(i);
    if (!m_options.empty())
        combo->SetCurSel(selected < 0 ? 0 : selected);
}

void CComboFormControl::SizeWindow(CDC* dc)
{
    CSize size;
    if (!GetWindowSize(&size))
        return;
    // Only the width follows the options; the height is the one the window already has. With "A" 8
    // wide and a widest option of 10 characters the width is 110.
    ApplySize(dc->GetTextExtent("A").cx * m_widest + 30, size.cy, FALSE);
}

void CComboFormControl::Draw(CDC* dc, int x, int y)
{
    auto* combo = dynamic_cast<CComboBox*>(m_window.get());
    CSize size;
    if (!combo || !GetWindowSize(&size))
        return;
    DrawControlFrame(dc, x, y, x + size.cx, y + size.cy);
    CString text;
    // Without a selection the index is negative, the text stays empty and only the frame is
    // printed.
    if (combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), text);
    PrintText(dc, combo, text, CRect(x + 2, y, x + size.cx - 4, y + size.cy), TA_LEFT | TA_TOP, kEditText);
}

// --- Text areas --------------------------------------------------------------

CTextAreaFormControl::CTextAreaFormControl(CHTMLDocument* document, int position,
                                           const CHTMLAttributeList& attributes, CHTMLForm* form)
    : CFormControl(document, position, attributes, form)
{
    m_rows = NumberOf(attributes, TOKEN_ROWS, 5);
    m_columns = NumberOf(attributes, TOKEN_COLS, 30);
    CWnd* page = PageWindowOf(document);
    auto edit = std::make_unique<CFormEdit>();
    if (page && edit->Create(WS_CHILD | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL, CRect(0, -400, 120, -280),
                             page, FreeControlId(page)))
        edit->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    m_window = std::move(edit);
}

void CTextAreaFormControl::Reset()
{
    auto* edit = DYNAMIC_DOWNCAST(CEdit, m_window.get());
    if (!edit || !HasWindow())
        return;
    CString text;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        // The break goes between lines, not after the last, so "a" and "b" become "a\r\nb" with no
        // empty line at the end. A multiline edit needs the full "\r\n" pair to break a line.
        if (i > 0)
            text += "\r\n";
        text += m_lines[i];
    }
    edit->SetWindowText(text);
    // Puts the caret at the start with nothing selected.
    edit->SetSel(0, 0);
}

void CTextAreaFormControl::SizeWindow(CDC* dc)
{
    if (!HasWindow())
        return;
    CFont* old = dc->SelectObject(WindowFont());
    const ControlMeasures m = MeasureControlFont(dc);
    dc->SelectObject(FontToSelectBack(old));
    // With m.a 7 and m.height 16 the default 30 columns and 5 rows ask for 210 by 80.
    ApplySize(m.a * m_columns, m.height * m_rows, TRUE);
}

void CTextAreaFormControl::Draw(CDC* dc, int x, int y)
{
    CSize size;
    if (!GetWindowSize(&size))
        return;
    DrawControlFrame(dc, x, y, x + size.cx, y + size.cy);
    // DT_WORDBREAK matches the window, which wraps long lines because it was created without
    // ES_AUTOHSCROLL.
    PrintText(dc, m_window.get(), m_window->GetWindowText(),
              CRect(x + 2, y + 2, x + size.cx - 4, y + size.cy - 4), TA_LEFT | TA_TOP,
              DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
}
