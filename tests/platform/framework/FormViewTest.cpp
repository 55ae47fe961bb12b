// A form view from a dialog template in the splitter's top pane: its
// controls, data exchange, the dialog manager's keys beside the frame's
// accelerators, and scrolling.
#include <gtest/gtest.h>

#include <string>

#include "platform/dialogs/DataExchange.h"
#include "platform/framework/FormView.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/framework/SampleApp.h"

namespace {

class CEntryView : public CFormView {
    DECLARE_DYNCREATE(CEntryView)
public:
    CEntryView() : CFormView(IDD_SAMPLE_FORM) {}
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_SAMPLE_NAME, m_name);
        DDX_Text(pDX, IDC_SAMPLE_CITY, m_city);
    }
    void OnGo() { SampleLog().push_back("form:go"); }
    CString m_name = "Pat";
    CString m_city = "Oakland";
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CEntryView, CFormView)

BEGIN_MESSAGE_MAP(CEntryView, CFormView)
    ON_BN_CLICKED(IDC_SAMPLE_GO, OnGo)
END_MESSAGE_MAP()

bool Logged(const std::string& entry)
{
    for (const std::string& e : SampleLog())
        if (e == entry)
            return true;
    return false;
}

}  // namespace

TEST_F(SampleAppTest, FormViewFromATemplateTakesTheDialogKeys)
{
    Start();
    auto* form = dynamic_cast<CEntryView*>(Frame()->SwapTopView(RUNTIME_CLASS(CEntryView)));
    ASSERT_NE(form, nullptr);
    CWnd* name = form->GetDlgItem(IDC_SAMPLE_NAME);
    CWnd* city = form->GetDlgItem(IDC_SAMPLE_CITY);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(form->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(form->GetDocument(), Doc());
    EXPECT_FALSE(form->GetStyle() & WS_CAPTION);
    // The initial update loaded the members.
    EXPECT_EQ(name->GetWindowText(), "Pat");
    EXPECT_EQ(city->GetWindowText(), "Oakland");

    // The view takes the focus for its first control; Tab moves on.
    Frame()->SetActiveWindow();
    form->SetFocus();
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(::GetFocus(), name->m_hWnd);
    CTestInput::PressKey(VK_TAB);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(::GetFocus(), city->m_hWnd);
    CTestInput::TypeText("X");
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(form->UpdateData(TRUE));
    EXPECT_EQ(form->m_city, "X");   // the edit had its text selected by Tab

    // The frame's accelerators come before the dialog manager's keys.
    CTestInput::PressKey('F', CTestInput::kCtrl);
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(Logged("frame:9603"));
    // A mnemonic clicks the button; its command goes to the form's map.
    CTestInput::PressKey('G', CTestInput::kAlt);
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(Logged("form:go"));

    // Taller than the pane: it scrolls.
    CRect client;
    form->GetClientRect(&client);
    EXPECT_GT(form->GetTotalSize().cy, client.Height());
    form->ScrollToPosition(CPoint(0, 40));
    EXPECT_EQ(form->GetScrollPosition(), CPoint(0, 40));
}
