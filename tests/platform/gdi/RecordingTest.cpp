// The recording DC: the calls made, in order, with their arguments, while
// state and measuring behave as on any DC.
#include <gtest/gtest.h>

#include "tests/platform/gdi/GdiTestSupport.h"

TEST(GdiRecording, RecordsCallsAndKeepsState)
{
    auto dc = CDC::Recording(CSize(300, 200));
    CPen pen(PS_SOLID, 2, RGB(1, 2, 3));
    dc->SelectObject(&pen);
    dc->SetTextColor(RGB(255, 0, 0));
    dc->MoveTo(1, 2);
    dc->LineTo(3, 4);
    dc->TextOut(5, 6, "Total");
    CRect r(0, 0, 10, 10);
    dc->FillSolidRect(&r, RGB(0, 0, 255));
    dc->Draw3dRect(&r, RGB(255, 255, 255), RGB(0, 0, 0));
    std::vector<CString> got;
    for (const CDrawCall& c : dc->RecordedCalls())
        got.push_back(c.ToString());
    const std::vector<CString> want = {
        "SelectPen(0,2,197121)", "SetTextColor(255)", "MoveTo(1,2)", "LineTo(3,4)",
        "TextOut(5,6,\"Total\")", "FillSolidRect(0,0,10,10,16711680)", "Draw3dRect(0,0,10,10,16777215,0)",
    };
    EXPECT_EQ(got, want);

    // State answers as on a drawing DC.
    EXPECT_EQ(dc->GetTextColor(), RGB(255, 0, 0));
    EXPECT_EQ(dc->GetCurrentPosition(), CPoint(3, 4));
    EXPECT_EQ(dc->GetBkColor(), RGB(0, 0, 0));  // left by the 3-D rectangle's fills
    CRect box;
    dc->GetClipBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 300, 200));
    dc->IntersectClipRect(0, 0, 50, 50);
    CRect out(60, 60, 70, 70);
    EXPECT_FALSE(dc->RectVisible(&out));
    EXPECT_EQ(dc->GetPixel(1, 1), CLR_INVALID);
    EXPECT_EQ(dc->GetDeviceCaps(HORZRES), 300);
    EXPECT_GT(dc->GetTextExtent("Total").cx, 0);

    dc->ClearRecordedCalls();
    EXPECT_TRUE(dc->RecordedCalls().empty());
    dc->StopRecording();
    dc->TextOut(0, 0, "x");
    EXPECT_TRUE(dc->RecordedCalls().empty());

    // Any DC can record as it draws.
    Canvas c(10, 10);
    c.dc->StartRecording();
    c.dc->SetPixel(1, 1, RGB(9, 9, 9));
    ASSERT_EQ(c.dc->RecordedCalls().size(), 1u);
    EXPECT_EQ(c.dc->RecordedCalls()[0].ToString(), "SetPixel(1,1,592137)");
    EXPECT_EQ(c.At(1, 1), RGB(9, 9, 9));
}
