/*
 * Builds a working interview window for tests and records what it does. SetUp installs the fake
 * modules, starts a return and creates a frame whose splitter holds the interview view above the
 * pane. Tests write scripts with Page and Script, drive the view with Command and Send, and read
 * the outcome from Current, the frame's lists, the history host and the prompts. References are
 * stored in upper case throughout, so expected values must be too.
 */
#include "tests/interview/InterviewStepsScene.h"

#include <fstream>

#include "core/TaxModuleList.h"
#include "interview/InterviewEngine.h"
#include "interview/TaxView.h"
#include "interview/WindowView.h"
#include "kit/TaxMessages.h"
#include "platform/base/Paths.h"
#include "platform/framework/CreateContext.h"
#include "platform/window/Cursor.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/TestInput.h"

namespace {

std::string UpperReference(const InterviewPage& page)
{
    CString reference = PageReference(page);
    reference.MakeUpper();
    return reference.c_str();
}

}  // namespace

int32_t CNumberingHost::AddInterviewHistory(InterviewPage* page)
{
    // Only the reference is kept, as text; the page is neither stored nor taken over. The first
    // page added gets number 1, the size of the list after it.
    added.push_back(UpperReference(*page));
    return static_cast<int32_t>(added.size());
}

BEGIN_MESSAGE_MAP(CInterviewFrame, CFrameWnd)
    ON_MESSAGE(WM_TAX_QUESTIONSHOWN, OnQuestionShown)
    ON_MESSAGE(WM_TAX_FIELDSTATUS, OnFieldStatus)
END_MESSAGE_MAP()

BOOL CInterviewFrame::OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context)
{
    if (!m_wndSplitter.CreateStatic(this, 2, 1))
        return FALSE;
    // The view gets 45 percent of the height and the pane the rest: a height of 600 gives 270 and
    // 330.
    const int top = cs->cy * 45 / 100;
    const CRuntimeClass* view = context && context->m_pNewViewClass ? context->m_pNewViewClass : RUNTIME_CLASS(CTaxView);
    // The pane is created only if the view was, and a failure of either makes the creation of the
    // frame fail.
    return m_wndSplitter.CreateView(0, 0, view, CSize(cs->cx, top), context) &&
           m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(CWindowView), CSize(cs->cx, cs->cy - top), context);
}

LRESULT CInterviewFrame::OnQuestionShown(WPARAM, LPARAM page)
{
    // The reference is copied out at once, so the record stays valid after the page is gone. A
    // message without a page is answered but not recorded.
    if (page)
        shown.push_back(UpperReference(*reinterpret_cast<const InterviewPage*>(page)));
    return 1;
}

LRESULT CInterviewFrame::OnFieldStatus(WPARAM, LPARAM field)
{
    statuses.push_back(field);
    return 1;
}

void InterviewScene::SetUp()
{
    FakeModuleTest::SetUp();
    CTestInput::Begin();
    // These flags outlive a single view, so they are reset here and again in TearDown to keep one
    // test from affecting the next.
    CTaxView::ResetProgramFlagsForTests();
    Install("FED");
    for (const std::string& state : States())
        Install(state);
    // The states are installed and listed before Init, so that the module list finds them when it
    // starts.
    ListStates(States());
    ASSERT_TRUE(theModuleList.Init());
    ASSERT_TRUE(theModuleList.NewReturn());
    m_fed = FakeManagerOf(theModuleList.GetModule(1));
    ASSERT_NE(m_fed, nullptr);
    m_frame = new CInterviewFrame;  // deletes itself with its window
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CTaxView);
    ASSERT_TRUE(m_frame->Create(nullptr, "Veltra 2001", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600),
                                nullptr, nullptr, 0, &context));
    // The casts rely on OnCreateClient, which puts the class named in the context in the upper
    // pane and a CWindowView in the lower one.
    m_view = static_cast<CTaxView*>(m_frame->m_wndSplitter.GetPane(0, 0));
    m_pane = static_cast<CWindowView*>(m_frame->m_wndSplitter.GetPane(1, 0));
    CTestInput::PumpUntilIdle();
    // Drops whatever was asked during start-up, so a test sees only its own prompts.
    m_prompter.Clear();
}

void InterviewScene::TearDown()
{
    EXPECT_FALSE(m_prompter.HadUnexpected());
    // Every wait cursor begun during the test must have been ended.
    EXPECT_EQ(WaitCursorCount(), 0);
    if (m_frame && ::IsWindow(m_frame->GetSafeHwnd()))
        m_frame->DestroyWindow();
    CTestInput::PumpUntilIdle();
    m_host.GetPageStack().clear();
    CTestInput::Reset();
    CTaxView::ResetProgramFlagsForTests();
    FakeModuleTest::TearDown();
}

std::string InterviewScene::Page(const ScriptPage& p)
{
    // An empty text becomes "Page " and the name. The optional sections below are left out
    // entirely when their field is empty, not written as empty sections.
    std::string text = std::string("<Name>\n") + p.name + "\n\n<Text>\n" +
                       (*p.text ? std::string(p.text) : std::string("Page ") + p.name) + "\n</Text>\n";
    text += std::string("<Windows>\n") + p.windows + "\n<RHControls>\n" + p.controls + "\n";
    if (*p.setField)
        text += std::string("<SETFIELD>\n") + p.setField + "\n";
    if (*p.form)
        text += std::string("<FORM>\n") + p.form + "\n";
    if (*p.advisor)
        text += std::string("<ADVISOR SCRIPT>\n") + p.advisor + "\n";
    // No line break is added before the closing tag, so the value must end its own lines; the same
    // goes for the conditions.
    if (*p.next)
        text += std::string("<NEXT QUESTION>\n") + p.next + "</NEXT QUESTION>\n";
    return text + "<Conditions>\n" + p.conditions + "</Conditions>\n</Question>\n";
}

void InterviewScene::Script(const std::string& file, const std::string& pages)
{
    // The stream is a temporary, so the file is written and closed when the statement ends and can
    // be read right away. Binary mode keeps the line ends as given.
    std::ofstream(ToSystemPath(JoinPath(m_folder, file.c_str())), std::ios::binary)
        << "<Script>\n" << pages << "</SCRIPT>\n";
}

// SendMessage returns only after the view has handled the command, so results can be checked
// straight away, apart from anything the view posts.
void InterviewScene::Command(UINT id) { m_view->SendMessage(WM_COMMAND, id, 0); }

LRESULT InterviewScene::Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_view->SendMessage(message, wParam, lParam);
}

std::string InterviewScene::Current() const
{
    const InterviewPage* page = m_view->m_engine.GetCurrentPage();
    return page ? UpperReference(*page) : "<none>";
}

std::vector<std::string> InterviewScene::TakeAsked()
{
    std::vector<std::string> texts;
    for (const PromptRecord& r : m_prompter.Asked())
        texts.push_back(r.text.c_str());
    // Taking the prompts also clears them, so each call returns only those asked since the last
    // one.
    m_prompter.Clear();
    return texts;
}
