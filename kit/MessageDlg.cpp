/*
 * Runs a modal message box drawn from bitmaps. Creation loads the tile and logo; initialisation
 * then makes the font, the optional label and the buttons, sizes the window and places the row,
 * and painting relies on all of these. LayoutMessageDlg is called twice, first for the ids and
 * texts and then with the real button size. The control ids double as results, and a failure
 * during initialisation ends the dialog with 0.
 */
#include "kit/MessageDlg.h"

#include "kit/KitDialogIds.h"
#include "platform/window/PaintDC.h"

namespace {

constexpr COLORREF kButtonText = RGB(230, 228, 220);
constexpr COLORREF kButtonHotText = RGB(255, 255, 255);
constexpr COLORREF kShadowText = PALETTERGB(33, 82, 82);

}  // namespace

IMPLEMENT_DYNAMIC(CMessageDlg, CDialog)

BEGIN_MESSAGE_MAP(CMessageDlg, CDialog)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_COMMAND(kMessageUpdateId, OnCheckUpdates)
END_MESSAGE_MAP()

CMessageDlg::CMessageDlg(CWnd* parent) : CDialog(IDD_MESSAGEDLG, parent) {}

// The three button members exist whatever the flags ask for, so a button without a window is
// passed over before its id is read.
CDIBButton* CMessageDlg::GetButton(UINT id)
{
    CDIBButton* buttons[] = {&m_accept, &m_refuse, &m_update};
    for (CDIBButton* b : buttons)
        if (b->m_hWnd && static_cast<UINT>(b->GetDlgCtrlID()) == id)
            return b;
    return nullptr;
}

// Returning -1 refuses the window, so OnInitDialog and OnPaint can count on a loaded tile and
// logo.
int CMessageDlg::OnCreate(LPCREATESTRUCT cs)
{
    if (CDialog::OnCreate(cs) == -1)
        return -1;
    if (!m_tile.LoadFromResource("IDB_GTILE3") || !m_logo.LoadFromResource("IDB_VELTRA"))
        return -1;
    return 0;
}

// The FALSE is there so that OnInitDialog can leave with "return Fail();".
BOOL CMessageDlg::Fail()
{
    EndDialog(0);
    return FALSE;
}

BOOL CMessageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A negative height asks for character height, not cell height. Points become pixels at 96 per
    // inch: 12 points give 12 * 96 / 72 = 16, passed as -16.
    if (!m_messageFont.CreateFont(-(m_pointSize * 96 / 72), 0, 0, 0, 800, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                  "Arial"))
        return Fail();
    // Dropped first because an empty name loads nothing, and OnPaint would still draw a label left
    // from an earlier run.
    m_label.Release();
    if (!m_labelName.IsEmpty() && !m_label.LoadFromResource(m_labelName))
        return Fail();

    // The buttons are made first at the origin; they all share the size of
    // the strip's image, so the row can be laid out once they exist.
    const MessageDlgLayout wanted = LayoutMessageDlg(m_buttons, m_sizeStep, CSize(0, 0));
    for (const MessageDlgButton& b : wanted.buttons) {
        CDIBButton* button = b.id == kMessageAcceptId ? &m_accept : b.id == kMessageRefuseId ? &m_refuse : &m_update;
        if (!button->CreatePush(0, 0, this, b.id, "IDB_SLTBTN", BTN_ALLIMAGES, b.text, 1))
            return Fail();
        button->SetFont("Arial", 10, TRUE, FALSE);
        button->SetTextColor(kButtonText);
        button->SetHotTextColor(kButtonHotText);
    }

    SetWindowText(m_title);

    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    const CSize size = MessageDlgClientSize(m_sizeStep);
    // The window must be larger than its client area by the borders and caption, which is the
    // difference of the two rectangles. At step 1 the client area becomes 425 by 335.
    SetWindowPos(nullptr, 0, 0, size.cx + window.Width() - client.Width(), size.cy + window.Height() - client.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    CSize buttonSize(0, 0);
    // With no buttons the id asked for is 0, which matches none, and the size stays 0 by 0.
    if (CDIBButton* first = GetButton(wanted.buttons.empty() ? 0 : wanted.buttons[0].id)) {
        CRect r;
        first->GetWindowRect(&r);
        buttonSize = r.Size();
    }
    GetClientRect(&client);
    const MessageDlgLayout layout = LayoutMessageDlg(m_buttons, m_sizeStep, buttonSize);
    for (const MessageDlgButton& b : layout.buttons)
        if (CDIBButton* button = GetButton(b.id))
            button->SetWindowPos(nullptr, b.rect.left, b.rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // Centring comes after the resize because it depends on the final size.
    CenterWindow(m_pParentWnd);
    ShowWindow(SW_SHOW);
    if (layout.buttons.empty()) {
        // Nothing to focus: the box takes the keys itself, so that Esc
        // still closes it.
        SetFocus();
        return FALSE;
    }
    // TRUE leaves the first focus to the dialog manager; FALSE above says it was already set.
    return TRUE;
}

// The Enter key arrives here even when the box has no accept button; it is then ignored instead of
// ending the dialog with a result that was not offered.
void CMessageDlg::OnOK()
{
    if (m_accept.m_hWnd && m_accept.IsWindowVisible())
        EndDialog(kMessageAcceptId);
}

void CMessageDlg::OnCheckUpdates()
{
    EndDialog(kMessageUpdateId);
}

BOOL CMessageDlg::OnEraseBkgnd(CDC*)
{
    // The tile covers everything when the dialog paints.
    return TRUE;
}

void CMessageDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);

    const int tw = m_tile.GetWidth(), th = m_tile.GetHeight();
    // A zero width or height would keep the loops below from advancing.
    if (tw > 0 && th > 0) {
        m_tile.SetPaletteSelected(&dc, TRUE);
        for (int y = 0; y < client.bottom; y += th)
            for (int x = 0; x < client.right; x += tw)
                m_tile.Draw(&dc, x, y);
        m_tile.SetPaletteSelected(&dc, FALSE);
    }
    // The logo starts at 10 and the label at the logo's height plus 5: a logo 40 high covers 10 to
    // 50 and the label begins at 45.
    m_logo.DrawTransparent(&dc, (client.Width() - m_logo.GetWidth()) / 2, 10);
    if (m_label.IsLoaded())
        m_label.DrawTransparent(&dc, (client.Width() - m_label.GetWidth()) / 2, m_logo.GetHeight() + 5);

    CFont* old = dc.SelectObject(&m_messageFont);
    dc.SetBkMode(TRANSPARENT);
    // White, then teal one pixel up and left: a light shadow. A message
    // too long for its rectangle is cut at the bottom edge.
    CRect text(client.left + 25, 85, client.right - 25, client.bottom - 20);
    for (COLORREF color : {RGB(255, 255, 255), kShadowText}) {
        // Restoring after each pass removes the clip. Otherwise the second pass, shifted by (-1,
        // -1), would lose its left column and top row to the first pass's rectangle.
        const int saved = dc.SaveDC();
        dc.IntersectClipRect(&text);
        dc.SetTextColor(color);
        dc.DrawText(m_message, &text, DT_WORDBREAK | DT_NOPREFIX);
        dc.RestoreDC(saved);
        text.OffsetRect(-1, -1);
    }
    if (old)
        dc.SelectObject(old);
}

// Deleting the font lets the same object run again and create a new one. It may not exist if
// creation failed before OnInitDialog.
void CMessageDlg::OnDestroy()
{
    CDialog::OnDestroy();
    if (m_messageFont.IsCreated())
        m_messageFont.DeleteObject();
}
