/*
 * Shows the credit lines one after another, each turning about its horizontal middle. RenderLine
 * draws the current text once into m_bmpLine; on each tick DrawFrame squeezes that picture into
 * m_bmpWork and copies the result to the window. AdvanceCreditFlip then moves the step between 6
 * and -6 and says when to change the timer or the line. OnInitDialog must make the font and the
 * first picture before it starts the timer.
 */
#include "app/CreditsDlg.h"

#include <cstring>

#include "app/AboutDialogIds.h"
#include "app/MainFrameTile.h"
#include "kit/DIBitmap.h"
#include "platform/window/PaintDC.h"

// The parts of the program, then the free software it stands on.
const char kCreditLines[] =
    "Veltra 2001 is made of\0"
    "The Interview\0"
    "The Forms and their Sums\0"
    "The Forms Explorer\0"
    "Printing and Previews\0"
    "Electronic Filing\0"
    "Help Books and Tax Guide\0"
    "Planning and Calculators\0"
    "Built with free software\0"
    "Qt 6\0"
    "OpenSSL\0"
    "libcurl\0"
    "libsecret\0"
    "Liberation Fonts\0"
    "\0";

namespace {

constexpr COLORREF kButtonText = RGB(230, 228, 220);
constexpr COLORREF kButtonHotText = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(33, 82, 82);
constexpr const char* kHeading = "Veltra 2001 is brought to you by...";

// num / den (den > 0) to the nearest integer, halves away from zero.
int32_t RoundedQuotient(int32_t num, int32_t den)
{
    // Division cuts toward zero, so half of den is added to the magnitude first: 5 / 2 gives 6 / 2
    // = 3, and -5 / 2 gives -3.
    return num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den);
}

}  // namespace

const char* NextCreditLine(const char* line)
{
    const char* next = line + std::strlen(line) + 1;
    // An empty string ends the list, so the line before it leads back to the first. An empty line
    // in the middle would cut off the rest.
    return *next ? next : kCreditLines;
}

CreditFrame CreditFrameAt(int32_t lineHeight, int32_t step)
{
    // The strip stays centred as it shrinks. For a line height of 48, step 6 gives height 48 at
    // top 0, step 3 gives 24 at 12, and step 0 gives 0 at 24. Step -6 gives height -48 at top 48,
    // which StretchBlt draws upward, upside down.
    return {RoundedQuotient(lineHeight * step, 6), lineHeight - RoundedQuotient(lineHeight * (step + 6), 12)};
}

CreditTick AdvanceCreditFlip(CreditFlip& flip)
{
    CreditTick tick;
    // The answer belongs to the step just drawn, before it moves. Step 6 is the upright line and
    // gets the long rest; the next tick, at 5, restores the frame period. The text changes at step
    // 0 on the way down, when the strip has no height and the swap cannot be seen.
    if (flip.step == 6)
        tick.timerMs = CREDIT_REST_MS;
    else if (!flip.rising && flip.step == 5)
        tick.timerMs = CREDIT_FRAME_MS;
    else if (!flip.rising && flip.step == 0)
        tick.nextLine = true;
    // Direction turns on reaching an end, so a full turn takes 24 ticks, 12 down and 12 up, and
    // brings one new line.
    if (flip.rising) {
        if (++flip.step == 6)
            flip.rising = false;
    } else if (--flip.step == -6) {
        flip.rising = true;
    }
    return tick;
}

IMPLEMENT_DYNAMIC(CCreditsDlg, CDialog)

BEGIN_MESSAGE_MAP(CCreditsDlg, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CCreditsDlg::CCreditsDlg(CWnd* parent) : CDialog(IDD_CREDITS, parent) {}

CCreditsDlg::~CCreditsDlg() = default;

BOOL CCreditsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_font.CreateFont(-40, 10, 0, 0, 800, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Times New Roman")) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    if (!m_btnOK.CreatePush(0, 0, this, IDOK, "IDB_SLTBTN", BTN_ALLIMAGES, "OK", 1)) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    m_btnOK.SetFont("Arial", 10, TRUE, FALSE);
    m_btnOK.SetTextColor(kButtonText);
    m_btnOK.SetHotTextColor(kButtonHotText);
    CRect client, button;
    GetClientRect(&client);
    m_btnOK.GetWindowRect(&button);
    m_btnOK.SetWindowPos(nullptr, (client.Width() - button.Width()) / 2, client.bottom - 8 - button.Height(), 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow(m_pParentWnd);

    m_flip = CreditFlip{};
    m_pszLine = kCreditLines;
    RenderLine();
    m_nTimer = SetTimer(kTimer, CREDIT_FRAME_MS);
    return TRUE;
}

void CCreditsDlg::TileArea(CDC& dc, const CRect& area)
{
    if (CDIBitmap* tile = AppMainFrameTile().GetTileBitmap(); tile && tile->IsLoaded()) {
        tile->SetPaletteSelected(&dc, TRUE);
        tile->Tile(&dc, area);
        tile->SetPaletteSelected(&dc, FALSE);
        return;
    }
    // No main window (a test): its tile's ground colour.
    dc.FillSolidRect(&area, RGB(204, 206, 170));
}

void CCreditsDlg::RenderLine()
{
    CClientDC window(this);
    CFont* oldFont = window.SelectObject(&m_font);
    const CSize extent = window.GetTextExtent(m_pszLine);
    window.SelectObject(oldFont);
    if (!m_bmpLine) {
        // Both keep the size of the first line, as wide as the dialog
        // allows, so that every line turns in the same place.
        CRect client;
        GetClientRect(&client);
        // Sizes are kept to at least 1 because a bitmap needs some extent.
        m_lineSize = CSize(std::max<LONG>(client.Width() - 16, 1), std::max<LONG>(extent.cy, 1));
        m_bmpLine = std::make_unique<CBitmap>();
        m_bmpWork = std::make_unique<CBitmap>();
        if (!m_bmpLine->CreateCompatibleBitmap(&window, m_lineSize.cx, m_lineSize.cy) ||
            !m_bmpWork->CreateCompatibleBitmap(&window, m_lineSize.cx, m_lineSize.cy)) {
            // With both bitmaps gone DrawFrame draws nothing, and the next RenderLine tries again.
            m_bmpLine.reset();
            m_bmpWork.reset();
            return;
        }
    }
    CDC memory;
    memory.CreateCompatibleDC(&window);
    CBitmap* oldBitmap = memory.SelectObject(m_bmpLine.get());
    TileArea(memory, CRect(0, 0, m_lineSize.cx, m_lineSize.cy));
    oldFont = memory.SelectObject(&m_font);
    memory.SetBkMode(TRANSPARENT);
    const int x = (m_lineSize.cx - extent.cx) / 2;
    // The white copy lies one pixel right and down and must be drawn first, so that the dark text
    // covers it and leaves a light edge.
    memory.SetTextColor(RGB(255, 255, 255));
    memory.TextOut(x + 1, 1, m_pszLine);
    memory.SetTextColor(kShadow);
    memory.TextOut(x, 0, m_pszLine);
    memory.SelectObject(oldFont);
    memory.SelectObject(oldBitmap);
}

void CCreditsDlg::DrawFrame(CDC& dc)
{
    if (!m_bmpLine)
        return;
    CDC line;
    line.CreateCompatibleDC(&dc);
    CBitmap* oldLine = line.SelectObject(m_bmpLine.get());
    CDC work;
    work.CreateCompatibleDC(&dc);
    CBitmap* oldWork = work.SelectObject(m_bmpWork.get());
    // The background is laid afresh for each frame; otherwise the taller strip of the step before
    // would show around a shrinking one.
    TileArea(work, CRect(0, 0, m_lineSize.cx, m_lineSize.cy));
    const CreditFrame frame = CreditFrameAt(m_lineSize.cy, m_flip.step);
    work.SetStretchBltMode(COLORONCOLOR);
    if (frame.height != 0)
        work.StretchBlt(0, frame.top, m_lineSize.cx, frame.height, &line, 0, 0, m_lineSize.cx, m_lineSize.cy,
                        SRCCOPY);
    CRect client;
    GetClientRect(&client);
    dc.BitBlt((client.Width() - m_lineSize.cx) / 2, kLineTop, m_lineSize.cx, m_lineSize.cy, &work, 0, 0, SRCCOPY);
    work.SelectObject(oldWork);
    line.SelectObject(oldLine);
}

void CCreditsDlg::OnTimer(UINT_PTR id)
{
    if (id != m_nTimer)
        return;
    {
        CClientDC dc(this);
        DrawFrame(dc);
    }
    const CreditTick tick = AdvanceCreditFlip(m_flip);
    // Setting the timer again under the same id replaces its period.
    if (tick.timerMs)
        m_nTimer = SetTimer(kTimer, tick.timerMs);
    if (tick.nextLine) {
        m_pszLine = NextCreditLine(m_pszLine);
        RenderLine();
    }
}

BOOL CCreditsDlg::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole client area, so erasing first would only add flicker.
    return TRUE;
}

void CCreditsDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    TileArea(dc, client);
    CFont heading;
    // 16 points at 96 dots per inch: 1536 / 72 is 21 in whole numbers, and the minus sign asks for
    // character height.
    heading.CreateFont(-(16 * 96 / 72), 0, 0, 0, 800, 1, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Times New Roman");
    CFont* old = dc.SelectObject(&heading);
    dc.SetBkMode(TRANSPARENT);
    CRect text(client.left, 8, client.right, 40);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.DrawText(kHeading, &text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    text.OffsetRect(-1, -1);
    dc.SetTextColor(kShadow);
    dc.DrawText(kHeading, &text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectObject(old);
    DrawFrame(dc);
}

void CCreditsDlg::OnDestroy()
{
    // The timer stops before the font and bitmaps it draws with are released.
    if (m_nTimer) {
        KillTimer(m_nTimer);
        m_nTimer = 0;
    }
    CDialog::OnDestroy();
    if (m_font.IsCreated())
        m_font.DeleteObject();
    m_bmpLine.reset();
    m_bmpWork.reset();
}
