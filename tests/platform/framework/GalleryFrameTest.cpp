// The framework's part of the gallery: the sample application's frame
// with its menu bar, tool bar, two-row splitter and status bar, and the
// same frame in print preview.
#include <gtest/gtest.h>

#include "platform/framework/FrameworkIds.h"
#include "platform/framework/PreviewView.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"
#include "platform/window/TestInput.h"
#include "tests/platform/framework/SampleApp.h"
#include "tests/support/Gallery.h"

namespace {

void SaveFrame(CWnd* frame, const char* name)
{
    const CImageBuffer* image = GetWindowImage(frame->m_hWnd);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(SaveToGallery(*image, name)) << name;
}

}  // namespace

TEST_F(SampleAppTest, GalleryFrame)
{
    Start();
    CSampleFrame* frame = Frame();
    frame->SetWindowPos(nullptr, 0, 0, 560, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    frame->m_wndSplitter.SetRowInfo(0, 160, 20);
    frame->m_wndSplitter.RecalcLayout();
    ::PostMessage(frame->m_hWnd, WM_NULL, 0, 0);
    CTestInput::PumpUntilIdle();
    SaveFrame(frame, "framework-frame.png");

    // The frame as print preview shows it, two pages of the top view's job.
    m_app->m_nNumPreviewPages = 2;
    HDEVNAMES names = DefaultPrinterNames(kPdfPrinterName);
    ASSERT_TRUE(names);
    HDEVMODE mode = DefaultPrinterMode(*names);
    mode->dmPrintQuality = 72;
    mode->dmYResolution = 72;
    m_app->SelectPrinter(names, mode);
    auto* view = frame->GetActiveView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->DoPrintPreview(view));
    ::PostMessage(frame->m_hWnd, WM_NULL, 0, 0);
    CTestInput::PumpUntilIdle();
    SaveFrame(frame, "framework-preview.png");
}
