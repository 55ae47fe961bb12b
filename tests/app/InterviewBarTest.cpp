// The interview step bar in a frame of its own over the stand-in federal
// module: made without any return or interview form, its topics from the
// topic file or the federal record, following the pages shown, the step
// table, where its controls lie, the check marks it draws, and its look.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppCommandIds.h"
#include "app/InterviewBar.h"
#include "core/InterviewPage.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "kit/TaxMessages.h"
#include "platform/base/Paths.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/Paint.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowTree.h"
#include "tests/support/FakeModules.h"
#include "tests/support/Gallery.h"

namespace {

constexpr COLORREF kCheckInk = RGB(20, 120, 40);

template <size_t N>
std::vector<uint8_t> RecordBytes(const char (&text)[N])
{
    return std::vector<uint8_t>(text, text + N - 1);
}

// The record's two topics, and the file's three (the Wages2 topic before
// the Wages one, so that a key found inside another target would pick it).
const char kRecord[] = "Record One|Parent|IV_USInterview_RecordOne|\0Record Two|Child|IV_USStep3_RecordTwo|\0";
const char kFile[] =
    "/ The topics of the tests\n"
    "Home|Parent|IV_USInterview_HomePage|USFDone.Home\n"
    "Second wages|Child|IV_USStep3_Wages2|USFDone.Second\n"
    "  Wages|GrandChild|IV_USStep3_Wages|USFDone.Wages  \n"
    "Other|Sibling|IV_USStep3_Other|USFDone.Other\n";

class InterviewBarTest : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        CTestInput::Begin();
        SetTestFontMetrics(true);
    }
    void TearDown() override
    {
        if (m_frame && ::IsWindow(m_hwnd))
            m_frame->DestroyWindow();
        SetTestFontMetrics(false);
        CTestInput::Reset();
        FakeModuleTest::TearDown();
    }

    // The federal module with the topic record, and the topic file when
    // asked; the federal manager has only the form the check marks read.
    void Load(bool withFile)
    {
        FakeInstall install;
        install.records["DLXTOPICS"] = RecordBytes(kRecord);
        Install("FED", install);
        if (withFile)
            std::ofstream(JoinPath(m_folder, "ZarTopics.ivs").c_str()) << kFile;
        ASSERT_TRUE(theModuleList.Init());
        m_fed = FakeManagerOf(theModuleList.GetModule(1));
        ASSERT_NE(m_fed, nullptr);
    }
    void Make(int width = 640)
    {
        m_frame = new CFrameWnd;  // deletes itself with its window
        ASSERT_TRUE(m_frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, width, 200)));
        m_hwnd = m_frame->m_hWnd;
        m_owned = std::make_unique<CInterviewBar>();
        m_bar = m_owned.get();
        ASSERT_TRUE(m_bar->CreateEx(m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        m_bar->SetSizes(CSize(30, 30), CSize(18, 18));
        m_frame->RecalcLayout();
        CTestInput::PumpUntilIdle();
    }
    std::vector<std::string> Titles()
    {
        std::vector<std::string> titles;
        for (int i = 0; i < m_bar->GetStepList().GetCount(); ++i) {
            CString text;
            m_bar->GetStepList().GetLBText(i, text);
            titles.push_back(text.str());
        }
        return titles;
    }
    CRect PlaceOf(CWnd& child)
    {
        CRect r;
        child.GetWindowRect(&r);
        m_bar->ScreenToClient(&r);
        return r;
    }
    CWnd& Child(UINT id) { return *m_bar->GetDlgItem(static_cast<int>(id)); }

    FakeFormManager* m_fed = nullptr;
    CFrameWnd* m_frame = nullptr;
    HWND m_hwnd = nullptr;
    std::unique_ptr<CInterviewBar> m_owned;
    CInterviewBar* m_bar = nullptr;
};

// Neither a return nor the interview form is needed: the frame is made
// before any return opens. The file's topics come first; the record's
// only without the file.
TEST_F(InterviewBarTest, MadeOverTheFederalModuleAloneWithTheFileOrElseTheRecord)
{
    for (bool withFile : {true, false}) {
        SCOPED_TRACE(withFile);
        Load(withFile);
        Make();
        const std::vector<std::string> expected =
            withFile ? std::vector<std::string>{"  \t Home", "\t  \t Second wages", "\t\t  \t Wages", "  \t Other"}
                     : std::vector<std::string>{"  \t Record One", "\t  \t Record Two"};
        EXPECT_EQ(Titles(), expected);
        EXPECT_EQ(m_bar->GetSelectedStep(), 0);
        ASSERT_NE(m_bar->GetEntryData(1), nullptr);
        EXPECT_EQ(*m_bar->GetEntryData(1),
                  withFile ? "Child|IV_USStep3_Wages2|USFDone.Second.1" : "Child|IV_USStep3_RecordTwo|");
        m_frame->DestroyWindow();
        m_frame = nullptr;
        theModuleList.RemoveAll();
        std::remove(JoinPath(m_folder, "ZarTopics.ivs").c_str());
    }
}

// The main window is made even in a program without its modules: the bar
// comes up empty and takes its topics, once, when the federal module is
// there by the next change of the return.
TEST_F(InterviewBarTest, MadeBeforeTheFederalModuleItFillsOnceTheModuleIsThere)
{
    Make();
    EXPECT_EQ(m_bar->GetStepList().GetCount(), 0);
    EXPECT_EQ(m_bar->GetSelectedStep(), CB_ERR);
    Load(false);
    for (int pass = 0; pass < 2; ++pass)
        EXPECT_EQ(m_bar->SendMessage(WM_TAX_RETURNCHANGED, 0, 0), 1);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"  \t Record One", "\t  \t Record Two"}));
    EXPECT_EQ(m_bar->GetSelectedStep(), 0);
}

// A file that fails part-way keeps what it added, and the record follows.
TEST_F(InterviewBarTest, ARefusedFileEntryBringsTheRecordsEntriesAfterTheFiles)
{
    Load(true);
    std::vector<std::string> added;
    LoadTopicList(JoinPath(m_folder, "ZarTopics.ivs"), &theModuleList.GetModule(1)->GetDataFile(),
                  [&](const CString& display, const CString&) {
                      if (display.Find("Second") >= 0)
                          return FALSE;
                      added.push_back(display.str());
                      return TRUE;
                  });
    const std::vector<std::string> expected = {"  \t Home", "\t\t  \t Wages", "  \t Other", "  \t Record One",
                                               "\t  \t Record Two"};
    EXPECT_EQ(added, expected);
}

// The entry whose whole target is the page shown, in any case; a page
// that no entry names keeps the selection.
TEST_F(InterviewBarTest, ThePageShownSelectsTheEntryWithThatTarget)
{
    Load(true);
    Make();
    const std::pair<const char*, int> shown[] = {
        {"IV_USStep3/Wages", 2},   {"iv_usstep3/WAGES2", 1}, {"IV_USStep3/Wag", 1},
        {"IV_USInterview/HomePage", 0}, {"IV_USStep3/Missing", 0}, {"IV_USStep3/Other", 3},
    };
    for (const auto& [reference, selected] : shown) {
        const std::string ref(reference);
        InterviewPage page;
        page.m_strScript = ref.substr(0, ref.find('/'));
        page.m_strName = ref.substr(ref.find('/') + 1);
        EXPECT_EQ(m_bar->SendMessage(WM_TAX_QUESTIONSHOWN, 1, reinterpret_cast<LPARAM>(&page)), 1);
        EXPECT_EQ(m_bar->GetSelectedStep(), selected) << reference;
    }
    EXPECT_EQ(m_bar->SendMessage(WM_TAX_QUESTIONSHOWN, 1, 0), 1);
    EXPECT_EQ(m_bar->GetSelectedStep(), 3);
}

TEST(InterviewBarSteps, EachPositionsRequestOrCommand)
{
    struct Case {
        int position;
        std::vector<std::string> flags;  // set
        const char* script;
        const char* page;
        UINT viewCommand = 0;
        UINT mainCommand = 0;
        BOOL audit = FALSE;
    };
    const Case cases[] = {
        {0, {}, "X_Y", "Z"},
        {3, {}, "X_Y", "Z", 117},
        {24, {}, "IV_USStep3", "NewWages"},
        {24, {"HaveWages"}, "IV_USStep3", "ReviewWages"},
        {29, {"HavePensions"}, "IV_USStep3", "ReviewPensions"},
        {37, {"HaveWages"}, "IV_USStep3", "NewChildCare"},
        {38, {}, "IV_USStep3", "EICMsg3"},
        {38, {"EICMsg1"}, "IV_USStep3", "EICMsg1"},
        {38, {"EICMsg1", "EICMsg2"}, "IV_USStep3", "EICMsg2"},
        {41, {}, "X_Y", "Z"},
        {42, {"HaveUnderPay"}, "IV_USStep3", "ReviewUnderPay"},
        {43, {}, "X_Y", "Z"},
        {44, {}, "X_Y", "Z", 119},
        {45, {}, "X_Y", "Z", 0, 0, TRUE},
        {48, {}, "IV_USStep5", "DLXJTVSSEP"},
        {51, {}, "X_Y", "Z", 0, ID_EFILE},
        {52, {}, "IV_USStep6", "Paper"},
        {53, {}, "X_Y", "Z"},
    };
    for (const Case& c : cases) {
        const StepAction action = StepActionAt(c.position, "X_Y_Z", [&](const char* flag) {
            for (const std::string& f : c.flags)
                if (f == flag)
                    return TRUE;
            return FALSE;
        });
        EXPECT_EQ(action.script, c.script) << c.position;
        EXPECT_EQ(action.page, c.page) << c.position;
        EXPECT_EQ(action.viewCommand, c.viewCommand) << c.position;
        EXPECT_EQ(action.mainCommand, c.mainCommand) << c.position;
        EXPECT_EQ(action.calculateAudit, c.audit) << c.position;
    }
}

// The amount 15 pixels from the right edge, the two buttons 5 before it,
// the e-file button 110 before them, the list where it was made; and so
// again for a narrower frame.
TEST_F(InterviewBarTest, ControlsLieFromTheRightEdge)
{
    Load(false);
    Make(640);
    for (int width : {640, 520}) {
        m_frame->MoveWindow(0, 0, width, 200);
        m_frame->RecalcLayout();
        CTestInput::PumpUntilIdle();
        CRect bar;
        m_bar->GetWindowRect(&bar);
        m_bar->ScreenToClient(&bar);
        const CRect label = PlaceOf(m_bar->GetAmountLabel());
        EXPECT_EQ(label.left, bar.right - 90 - 15) << width;
        EXPECT_EQ(label.top, 8);
        const CRect refund = PlaceOf(Child(IDC_REFUND_BUTTON));
        const CRect owed = PlaceOf(Child(IDC_OWED_BUTTON));
        EXPECT_EQ(refund.right, label.left - 5);
        EXPECT_EQ(refund.top, 2);
        EXPECT_EQ(owed.TopLeft(), refund.TopLeft());
        const CRect efile = PlaceOf(Child(IDC_EFILE_BUTTON));
        EXPECT_EQ(efile.left, refund.left - 110);
        EXPECT_EQ(efile.top, 4);
        EXPECT_EQ(PlaceOf(Child(IDC_STEP_COMBO)).TopLeft(), CPoint(70, 5));
    }
}

// Each level's mark where its indent is, on copy 1's check box; none for a
// level without a mark, a box not set or a form the return lacks.
TEST_F(InterviewBarTest, CheckMarksSitByLevelOnTheirFieldsOfCopyOne)
{
    Load(true);
    const uint16_t done = m_fed->AddForm(
        {.name = "USFDone", .fields = {{.name = "Home"}, {.name = "Second"}, {.name = "Wages"}, {.name = "Other"}}});
    FakeFormCopy* copy = m_fed->AddCopy(done);
    for (uint16_t field = 1; field <= 4; ++field)
        copy->Field(field)->check = 1;
    Make();
    const std::pair<int, int> marks[] = {{0, 2}, {1, 22}, {2, 42}, {3, -1}};
    auto firstInkColumn = [&](int index) {
        CImageBuffer image(260, 16);
        auto dc = CDC::ForImage(image);
        m_bar->DrawEntry(*dc, CRect(0, 0, 260, 16), index, FALSE);
        for (int x = 0; x < 260; ++x)
            for (int y = 0; y < 13; ++y)
                if (image.Pixel(x, y) == kCheckInk)
                    return x;
        return -1;
    };
    for (const auto& [index, x] : marks)
        EXPECT_EQ(firstInkColumn(index), x < 0 ? -1 : x) << index;
    copy->Field(2)->check = 0;
    EXPECT_EQ(firstInkColumn(1), -1);
    m_fed->DeleteFormCopy(copy);
    EXPECT_EQ(firstInkColumn(0), -1);
}

TEST_F(InterviewBarTest, LooksInTheGallery)
{
    Load(true);
    const uint16_t done = m_fed->AddForm({.name = "USFDone", .fields = {{.name = "Home"}}});
    m_fed->AddCopy(done)->Field(1)->check = 1;
    Make(640);
    m_fed->namedAmounts["RefundOwe"] = 123456;
    m_bar->GetRefundOwedDisplay().Show(theModuleList.GetModule(1));
    CTestInput::PumpUntilIdle();
    const CImageBuffer* window = GetWindowImage(m_hwnd);
    ASSERT_NE(window, nullptr);
    CRect bar;
    m_bar->GetWindowRect(&bar);
    CRect frame;
    m_frame->GetWindowRect(&frame);
    bar.OffsetRect(-frame.left, -frame.top);
    CImageBuffer shot(bar.Width(), bar.Height());
    for (int y = 0; y < bar.Height(); ++y)
        for (int x = 0; x < bar.Width(); ++x)
            shot.SetPixel(x, y, window->Pixel(bar.left + x, bar.top + y));
    EXPECT_TRUE(SaveToGallery(shot, "app-interview-bar.png"));

    // The list dropped, the selected entry highlighted.
    m_bar->GetStepList().SetCurSel(2);
    m_bar->GetStepList().ShowDropDown(TRUE);
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(SaveWindowToGallery(m_hwnd, {GetComboBoxList(m_bar->GetStepList().GetSafeHwnd())},
                                    "app-interview-bar-frame.png"));
    m_bar->GetStepList().ShowDropDown(FALSE);
}

}  // namespace
