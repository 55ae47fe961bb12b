/*
 * Offers the import of a prior-year return and then runs it. OfferPriorYearImport shows the modal
 * dialog and goes on to the file choice and the import only when it ends with IDOK. The dialog
 * loads its tile in OnCreate, makes its font and buttons in OnInitDialog, and paints its own texts
 * over the tile, through the frame's palette when there is one.
 */
#include "kit/ImportDlg.h"

#include <tuple>
#include <utility>

#include "kit/ImportDlgIds.h"
#include "core/PriorYearImport.h"
#include "kit/FitFont.h"
#include "kit/FramePalette.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/window/PaintDC.h"

namespace {

constexpr COLORREF kButtonText = RGB(230, 228, 220);
constexpr COLORREF kButtonHotText = RGB(255, 255, 255);
// PALETTERGB is matched against the palette selected into the device context, so OnPaint selects
// the frame's palette before drawing.
constexpr COLORREF kShadowText = PALETTERGB(33, 82, 82);

// 96 pixels per inch whatever the screen.
int PixelHeight(int points) { return -(points * 96 / 72); }

// White first, then the same one pixel up and left in teal: a light
// shadow below and right.
void DrawShadowed(CDC& dc, const CString& text, CRect rect, UINT format)
{
    dc.SetTextColor(RGB(255, 255, 255));
    dc.DrawText(text, &rect, format);
    // The rectangle is a copy, so this shift does not move the caller's.
    rect.OffsetRect(-1, -1);
    dc.SetTextColor(kShadowText);
    dc.DrawText(text, &rect, format);
}

}  // namespace

IMPLEMENT_DYNAMIC(CImportDlg, CDialog)

BEGIN_MESSAGE_MAP(CImportDlg, CDialog)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CImportDlg::CImportDlg(CWnd* parent) : CDialog(IDD_IMPORTDLG, parent) {}

int CImportDlg::OnCreate(LPCREATESTRUCT cs)
{
    if (CDialog::OnCreate(cs) == -1)
        return -1;
    // Without the tile the dialog still works, on its plain background.
    m_tile.LoadFromResource("IDB_GTILE3");
    return 0;
}

BOOL CImportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // 12 points give -(12 * 96 / 72) = -16; the negative sign asks for character height rather
    // than cell height. The result 0 is not IDOK, so a failure here counts as no import.
    if (!m_font.CreateFont(PixelHeight(12), 0, 0, 0, 800, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial")) {
        EndDialog(0);
        return FALSE;
    }
    // The standard ids let the base dialog's IDOK and IDCANCEL handling end the modal loop.
    for (auto [button, id, text] : {std::tuple{&m_import, IDOK, "Import"}, std::tuple{&m_cancel, IDCANCEL, "Cancel"}}) {
        if (!button->CreatePush(0, 0, this, id, "IDB_SLTBTN", BTN_ALLIMAGES, text, 1)) {
            EndDialog(0);
            return FALSE;
        }
        button->SetFont("Arial", 8, TRUE, FALSE);
        button->SetTextColor(kButtonText);
        button->SetHotTextColor(kButtonHotText);
    }
    SetWindowText("Import 2000 Veltra Return");

    CRect client;
    GetClientRect(&client);
    const int half = client.Width() / 2;
    for (auto [button, left] : {std::pair{&m_import, 0}, std::pair{&m_cancel, half}}) {
        CRect r;
        // This rectangle is in screen coordinates, so only its size is used. In a client 400 wide,
        // a button 80 wide is placed (200 - 80) / 2 = 60 into its half: at 60 and at 260.
        button->GetWindowRect(&r);
        button->SetWindowPos(nullptr, left + (half - r.Width()) / 2, client.bottom - 10 - r.Height(), 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

BOOL CImportDlg::OnEraseBkgnd(CDC* dc)
{
    const int w = m_tile.GetWidth(), h = m_tile.GetHeight();
    // Tiling needs a real bitmap size; without one the base class paints the background.
    if (w <= 0 || h <= 0)
        return CDialog::OnEraseBkgnd(dc);
    CRect client;
    GetClientRect(&client);
    m_tile.Tile(dc, client);
    return TRUE;
}

void CImportDlg::OnPaint()
{
    CPaintDC dc(this);
    CPalette* oldPalette = nullptr;
    CPalette* palette = GetFramePalette();
    if (palette) {
        oldPalette = dc.SelectPalette(palette, FALSE);
        dc.RealizePalette();
    }
    dc.SetBkMode(TRANSPARENT);
    CRect client;
    GetClientRect(&client);

    // The heading stays within the body's column: in a dialog too narrow
    // for it, it is drawn smaller rather than run up to the edge.
    const CRect body(20, 60, client.Width() - 40, client.Height() - 60);
    const CString title = "Import your 2000 return...";
    CFont heading;
    if (heading.CreateFont(PixelHeight(20), 0, 0, 0, 900, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial")) {
        CFont fitted;
        // A client 400 wide gives body.right = 360, which leaves the heading 340 pixels.
        const BOOL smaller = FitFontToWidth(dc, heading, title, body.right - 20, fitted);
        CFont* old = dc.SelectObject(smaller ? &fitted : &heading);
        DrawShadowed(dc, title, CRect(20, 10, 460, 90), DT_SINGLELINE | DT_NOPREFIX);
        // Both fonts are destroyed at the end of this block, so neither may stay selected.
        dc.SelectObject(old);
    }
    CFont* old = dc.SelectObject(&m_font);
    DrawShadowed(dc,
                 "To import last year's return, click the Import button below and select your 2000 return from the "
                 "file selection dialog.",
                 body, DT_WORDBREAK | DT_NOPREFIX);
    dc.SelectObject(old);
    if (palette)
        dc.SelectPalette(oldPalette, FALSE);
}

void CImportDlg::OnDestroy()
{
    CDialog::OnDestroy();
    // The font does not exist when its creation failed in OnInitDialog.
    if (m_font.IsCreated())
        m_font.DeleteObject();
}

BOOL OfferPriorYearImport(CWnd* parent, CTaxModuleList& modules)
{
    CImportDlg offer(parent);
    if (offer.DoModal() != IDOK)
        return FALSE;
    CString path;
    SelectPriorYearFile(path);
    // An empty path ends the offer before modules is touched.
    if (path.IsEmpty())
        return FALSE;
    // The import says itself why it failed; "complete" is only told when
    // it is.
    if (!ImportPriorYear(modules, path, FALSE))
        return FALSE;
    AfxMessageBox("Import is complete. Click on Step 1. Basic Information to get started.", MB_OK | MB_ICONINFORMATION);
    return TRUE;
}
