// The dialogs' part of the PNG gallery: the print dialog from its template
// and a message box, each under a drawn title bar (the toolkit draws the
// real one), for a person to look at. It checks only that the files exist.
#include <gtest/gtest.h>

#include "platform/dialogs/DialogPrompter.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/dialogs/PrintDialog.h"
#include "platform/gdi/DC.h"
#include "platform/window/Keys.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/dialogs/DialogTestSupport.h"
#include "tests/support/Gallery.h"

namespace {

constexpr int kTitleHeight = 22;

// The window's image with a title bar and a frame around it.
CImageBuffer Framed(HWND window)
{
    const CImageBuffer* image = GetWindowImage(window);
    CRect r;
    GetWindowRect(window, &r);
    CImageBuffer out(r.Width() + 2, r.Height() + kTitleHeight + 1);
    out.Fill(RGB(90, 90, 90));
    auto dc = CDC::ForImage(out);
    dc->FillSolidRect(1, 1, r.Width(), kTitleHeight - 1, RGB(10, 36, 106));
    LOGFONT lf;
    lf.lfHeight = -12;
    lf.lfWeight = FW_BOLD;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", "Arial");
    CFont font;
    font.CreateFontIndirect(&lf);
    dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(255, 255, 255));
    dc->TextOut(6, 4, GetWindowTextString(window));
    if (image)
        dc->BitBltImage(1, kTitleHeight, r.Width(), r.Height(), *image, 0, 0, SRCCOPY);
    return out;
}

}  // namespace

TEST_F(DialogTest, GalleryShowsThePrintDialogAndAMessageBox)
{
    CPrintDialog print(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION | PD_SHOWHELP, &m_owner);
    print.m_pd.nFromPage = 1;
    print.m_pd.nToPage = 3;
    CStepper printSteps({[&] {
        EXPECT_TRUE(SaveToGallery(Framed(print.m_hWnd), "dialog-print.png"));
        print.EndDialog(IDCANCEL);
    }});
    EXPECT_EQ(print.DoModal(), IDCANCEL);

    InstallDialogPrompter();
    CStepper boxSteps({[&] {
        HWND box = GetTopModalWindow();
        ASSERT_TRUE(box);
        EXPECT_TRUE(SaveToGallery(Framed(box), "dialog-message-box.png"));
        CTestInput::PressKey(VK_ESCAPE);
    }});
    EXPECT_EQ(ThePrompter().MessageBox("The printer is not using portrait orientation.\n\nIt is recommended to switch "
                                       "to portrait orientation to print correctly.\nTo change this setting click the "
                                       "Properties button in the Print Return window.\n\nDo you want to change the "
                                       "printer settings now?",
                                       "Veltra 2001", MB_YESNOCANCEL | MB_ICONEXCLAMATION),
              IDCANCEL);
    SetPrompter(&m_prompter);
}
