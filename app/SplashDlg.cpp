/*
 * Shows one picture dialog in two modes, told apart by m_bAboutMode. As the startup splash it is a
 * modeless window without a caption bar, kept topmost, that destroys itself when its timer fires.
 * In about mode it gains a band below the picture with three buttons and has no timer.
 * OnInitDialog loads the picture before anything else, because its size determines the window's
 * size and the caption's place; OnDestroy releases it again.
 */
#include "app/SplashDlg.h"

#include "app/AboutDialogIds.h"
#include "app/CreditsDlg.h"
#include "app/MainFrameTile.h"
#include "interview/HelpBooks.h"
#include "platform/window/PaintDC.h"
#include "platform/window/WindowFlags.h"

namespace {

constexpr COLORREF kButtonText = RGB(230, 228, 220);
constexpr COLORREF kButtonHotText = RGB(255, 255, 255);
constexpr const char* kCaptionText = "Tax Year 2001 Edition";
// The middle of picture rows 22 to 65: (22 + 65) / 2 = 43.5, rounded up.
constexpr int kBandMiddle = 44;

}  // namespace

IMPLEMENT_DYNAMIC(CSplashDlg, CDialog)

BEGIN_MESSAGE_MAP(CSplashDlg, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_COMMAND(IDC_ABOUT_LICENSE, OnLicense)
    ON_COMMAND(IDC_ABOUT_CREDITS, OnCredits)
END_MESSAGE_MAP()

CSplashDlg::CSplashDlg(CWnd* parent) : CDialog(IDD_SPLASH, parent) {}

CSplashDlg::~CSplashDlg() = default;

// The splash is modeless and outlives the call that creates it, so its object is a static,
// constructed on the first call and kept until the program ends.
CSplashDlg& TheStartupSplash()
{
    static CSplashDlg splash;
    return splash;
}

BOOL CSplashDlg::CreateSplash(CWnd* parent)
{
    // Has to be set before Create, which runs OnInitDialog, where the mode is read.
    m_bAboutMode = FALSE;
    return Create(IDD_SPLASH, parent);
}

// Buttons without a window are passed over, so while the splash runs without its buttons the
// answer is null for every id.
CDIBButton* CSplashDlg::GetButton(UINT id)
{
    for (CDIBButton* b : {&m_btnLicense, &m_btnCredits, &m_btnClose})
        if (b->GetSafeHwnd() && static_cast<UINT>(b->GetDlgCtrlID()) == id)
            return b;
    return nullptr;
}

// Sizes the window so that its client area gets the given size, by adding what the frame takes up
// now. A 406 by 325 window with a 400 by 300 client area, asked for 500 by 350, becomes 506 by
// 375.
void CSplashDlg::SizeClient(int width, int height)
{
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    SetWindowPos(nullptr, 0, 0, width + window.Width() - client.Width(), height + window.Height() - client.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CSplashDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bmpSplash.LoadFromResource("IDB_SPLASH");
    const int width = m_bmpSplash.GetWidth(), height = m_bmpSplash.GetHeight();

    m_wndCaption.m_active = TRUE;
    if (m_wndCaption.Create(nullptr, kCaptionText, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this,
                            IDC_SPLASH_CAPTION)) {
        // The negative height asks for characters 20 pixels high, and 700 is bold. The font is in
        // place before SizeToText, so that the text is measured in the font it is drawn with.
        m_wndCaption.m_ownerFont.CreateFont(-20, 0, 0, 0, 700, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
        m_wndCaption.m_useOwnerFont = m_wndCaption.m_ownerFont.IsCreated();
        m_wndCaption.SetWindowText(kCaptionText);
        m_wndCaption.SizeToText();
        CRect caption;
        m_wndCaption.GetWindowRect(&caption);
        // Centred on the picture's linen band at the top (rows 22 to 65).
        m_wndCaption.SetWindowPos(nullptr, (width - caption.Width()) / 2, kBandMiddle - caption.Height() / 2, 0, 0,
                                  SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    if (m_bAboutMode) {
        SizeClient(width, height + kButtonBand);
        CRect client;
        GetClientRect(&client);
        const struct {
            CDIBButton* button;
            UINT id;
            int x;
            const char* text;
        } buttons[] = {{&m_btnLicense, IDC_ABOUT_LICENSE, 30, "License"},
                       {&m_btnCredits, IDC_ABOUT_CREDITS, 170, "Credits"},
                       {&m_btnClose, IDCANCEL, 310, "Close"}};
        for (const auto& b : buttons) {
            // The buttons' tops lie 40 pixels above the bottom of the client area, which
            // SizeClient has just extended by the band. If one button cannot be made, the whole
            // dialog ends as cancelled.
            if (!b.button->CreatePush(b.x, client.Height() - 40, this, b.id, "IDB_SLTBTN", BTN_ALLIMAGES, b.text, 1)) {
                EndDialog(IDCANCEL);
                return FALSE;
            }
            b.button->SetFont("Arial", 10, TRUE, FALSE);
            b.button->SetTextColor(kButtonText);
            b.button->SetHotTextColor(kButtonHotText);
        }
        CenterWindow(m_pParentWnd);
        ShowWindow(SW_SHOW);
        UpdateWindow();
        return TRUE;
    }

    // The caption goes before SizeClient measures the frame; otherwise its height would still be
    // counted. SWP_FRAMECHANGED makes the system recompute the client area for the new style.
    ModifyStyle(WS_CAPTION | WS_SYSMENU, 0, SWP_FRAMECHANGED);
    SizeClient(width, height);
    CenterWindow(m_pParentWnd);
    ShowWindow(SW_SHOW);
    UpdateWindow();
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_nTimer = SetTimer(kTimer, SPLASH_MS);
    return TRUE;
}

BOOL CSplashDlg::OnEraseBkgnd(CDC*)
{
    // The picture and the tile cover the whole client area.
    return TRUE;
}

void CSplashDlg::OnPaint()
{
    CPaintDC dc(this);
    m_bmpSplash.Draw(&dc, 0, 0);
    if (!m_bAboutMode)
        return;
    CRect client;
    GetClientRect(&client);
    const CRect band(0, m_bmpSplash.GetHeight(), client.right, client.bottom);
    // Without a loaded tile the band gets a plain colour. Something has to fill it, since
    // OnEraseBkgnd paints nothing.
    if (CDIBitmap* tile = AppMainFrameTile().GetTileBitmap(); tile && tile->IsLoaded())
        tile->Tile(&dc, band);
    else
        dc.FillSolidRect(&band, RGB(204, 206, 170));
}

void CSplashDlg::OnTimer(UINT_PTR id)
{
    if (id != m_nTimer)
        return;
    // The timer is stopped and its id cleared before DestroyWindow, which leads to OnDestroy; that
    // then finds 0 and does not stop it a second time.
    KillTimer(m_nTimer);
    m_nTimer = 0;
    DestroyWindow();
}

void CSplashDlg::OnDestroy()
{
    // Still set when the window is destroyed before the time is up.
    if (m_nTimer) {
        KillTimer(m_nTimer);
        m_nTimer = 0;
    }
    CDialog::OnDestroy();
    m_bmpSplash.Release();
}

void CSplashDlg::OnLicense()
{
    SetProgramHelpTopic("License Agreement");
    ShowProgramHelp();
}

void CSplashDlg::OnCredits()
{
    CCreditsDlg credits(this);
    credits.DoModal();
}
