// The forms explorer in the top pane of a two-row splitter, over the
// program's own modules: where it opens, its panes and captions, opening
// and deleting from the forms pane, a form made only from other forms, the
// rebuild when the modules change, and its look over the sample return.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TaxApp.h"
#include "core/FormAddress.h"
#include "forms/FormDialogIds.h"
#include "forms/FormsExpIds.h"
#include "forms/FormsExpView.h"
#include "forms/TreePictures.h"
#include "kit/TaxMessages.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/framework/CreateContext.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/SplitterWnd.h"
#include "platform/framework/View.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowTree.h"
#include "tests/forms/DialogSteps.h"
#include "tests/forms/TestFormViewHost.h"
#include "tests/support/Gallery.h"
#include "tests/support/ModuleScene.h"

// What the panes hold before the explorer comes.
class CExpTestPaneView : public CView {
    DECLARE_DYNCREATE(CExpTestPaneView)

public:
    // Paints nothing. The view only fills its place in the splitter until Open() puts the explorer
    // there.
    void OnDraw(CDC*) override {}
};

IMPLEMENT_DYNCREATE(CExpTestPaneView, CView)

namespace {

// Has the two rows that the explorer expects around it: its own pane on top and one for the forms
// below.
class ExpFrame : public CFrameWnd {
public:
    CSplitterWnd m_wndSplitter;

    // Runs while the frame is being created, so both panes exist once Create() has returned. FALSE
    // from any step makes the creation fail, which SetUp reports.
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override
    {
        if (!m_wndSplitter.CreateStatic(this, 2, 1))
            return FALSE;
        // The top row gets 70 percent and the lower one the rest, taken by subtraction so that
        // rounding loses no pixel. A height of 600 gives 420 and 180.
        const int top = cs->cy * 70 / 100;
        return m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CExpTestPaneView), CSize(cs->cx, top), context) &&
               m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(CExpTestPaneView), CSize(cs->cx, cs->cy - top),
                                        context);
    }
};

// Walks the siblings from `first` and does not go down to children. A null item gives an empty
// list.
std::vector<std::string> Texts(const CTreeCtrl& tree, HTREEITEM first)
{
    std::vector<std::string> texts;
    for (HTREEITEM item = first; item; item = tree.GetNextSiblingItem(item))
        texts.push_back(tree.GetItemText(item).c_str());
    return texts;
}

// Counts the nodes at this level and everything below them. A node without children passes null
// down, which counts as 0 and ends the recursion.
size_t CountNodes(const CTreeCtrl& tree, HTREEITEM first)
{
    size_t count = 0;
    for (HTREEITEM item = first; item; item = tree.GetNextSiblingItem(item))
        count += 1 + CountNodes(tree, tree.GetChildItem(item));
    return count;
}

// Unlike the model's tests, these run over a real window and the program's own modules. Each test
// fills the return through m_scene first and then calls Open(), because the explorer builds its
// trees from what is in the return at that moment.
class FormsExpViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scene.Load());
        CTestInput::Begin();
        theApp.InstallServices();
        // With the reminder off, opening a form asks no question about name and address, which
        // would otherwise get in the way of the opening tests.
        theApp.m_bNameReminder = FALSE;
        // Done before any window exists, so that no remembered place from an earlier run is there
        // to be read.
        ForgetPosition();
        m_frame = new ExpFrame;  // deletes itself with its window
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CExpTestPaneView);
        ASSERT_TRUE(m_frame->Create(nullptr, "Veltra 2001", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600),
                                    nullptr, nullptr, 0, &context));
        SetMainWindow(m_frame->m_hWnd);
        // Works off the messages left by the creation, so that Open() finds panes with their final
        // sizes.
        CTestInput::PumpUntilIdle();
    }
    void TearDown() override
    {
        ForgetPosition();
        theApp.InstallServices(FALSE);
        CTestInput::Reset();
    }
    // Deletes the five values one by one and leaves the other settings under "DATA" alone.
    static void ForgetPosition()
    {
        for (const char* name : {"ExpMod", "ExpCat", "ExpForm", "ExpCopy", "ExpField"})
            theProfile().DeleteValue("DATA", name);
    }
    // Gives module, category, form, copy and field in that order, with -1 for a value that isn't
    // there.
    static std::vector<int> Remembered()
    {
        std::vector<int> values;
        for (const char* name : {"ExpMod", "ExpCat", "ExpForm", "ExpCopy", "ExpField"})
            values.push_back(theProfile().GetProfileInt("DATA", name, -1));
        return values;
    }

    // The explorer in the top pane, as the shell opens it.
    CFormsExpView* Open(const FormAddress& start, int32_t mode = EXP_MODE_ADDRESS)
    {
        CSplitterWnd& splitter = m_frame->m_wndSplitter;
        // The size has to be read before DeleteView(), since the old pane is gone afterwards. The
        // explorer is then created with the same size.
        CRect rect;
        splitter.GetPane(0, 0)->GetClientRect(&rect);
        splitter.DeleteView(0, 0);
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CFormsExpView);
        context.m_pCurrentFrame = m_frame;
        if (!splitter.CreateView(0, 0, RUNTIME_CLASS(CFormsExpView), rect.Size(), &context))
            return nullptr;
        // The pane is fetched from the splitter again and its class checked, because the cast
        // below does no check of its own.
        CWnd* pane = splitter.GetPane(0, 0);
        if (!pane || !pane->IsKindOf(RUNTIME_CLASS(CFormsExpView)))
            return nullptr;
        auto* view = static_cast<CFormsExpView*>(pane);
        // Mode, start address and history index must be set before OnInitialUpdate(), where the
        // explorer picks its first node from them. That is why the update is called by hand here
        // and not left to the creation.
        view->m_nMode = mode;
        view->m_addrStart = start;
        view->m_nHistoryIndex = 0;
        view->OnInitialUpdate();
        // Laying out and pumping once more lets the tests measure the panes and buttons at their
        // final places.
        splitter.RecalcLayout();
        CTestInput::PumpUntilIdle();
        return view;
    }
    // A null name with category 0 is used for the node of the module itself.
    FormAddress FormNode(uint8_t module, uint8_t category, const char* form) const
    {
        FormAddress a;
        a.module = module;
        a.category = category;
        a.form = m_scene.FormId(module, form);
        return a;
    }
    static std::string CurrentText(const CFormsExpView& view)
    {
        // The result string is copied within this statement, while the item's temporary text still
        // exists. With no current node it is empty.
        return view.GetCurrentNode() ? view.m_treeModules.GetItemText(view.GetCurrentNode()).c_str() : "";
    }
    static std::vector<std::string> FormsPane(const CFormsExpView& view)
    {
        return Texts(view.m_treeForms, view.m_treeForms.GetRootItem());
    }
    // Selects the forms-pane node with that text.
    static bool SelectInFormsPane(CFormsExpView& view, const std::string& text)
    {
        // Takes the first node with the text and looks at the top level only. False means that the
        // node is missing or couldn't be selected; callers assert on it, so that the next step
        // doesn't act on an older selection.
        for (HTREEITEM item = view.m_treeForms.GetRootItem(); item; item = view.m_treeForms.GetNextSiblingItem(item))
            if (text == view.m_treeForms.GetItemText(item).c_str())
                return view.m_treeForms.SelectItem(item) != FALSE;
        return false;
    }

    CModuleScene m_scene;
    // Stands in for the forms view and lists what it is asked to show. It is declared before its
    // scope, so it outlives the registration.
    CTestFormViewHost m_host;
    CServiceScope<IFormViewHost> m_hostScope{&m_host};
    ExpFrame* m_frame = nullptr;
};

}  // namespace

// Category 2 is Documents Received. The sample return holds two W-2 copies, so the forms pane
// shows both and the node for a new one.
TEST_F(FormsExpViewTest, ItOpensAtTheRememberedFormWithItsCopies)
{
    m_scene.FillSampleReturn();
    CFormsExpView* view = Open(FormNode(FEDERAL, 2, "USFW2"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_nMode, EXP_MODE_ADDRESS);
    EXPECT_EQ(CurrentText(*view), "Federal Form W-2");
    // The explorer's own idea of the current node and the tree's selection must agree, as the
    // forms pane follows the former and the user sees the latter.
    EXPECT_EQ(view->m_treeModules.GetSelectedItem(), view->GetCurrentNode());
    // Both modules are in the return; the form's folders are open.
    EXPECT_EQ(Texts(view->m_treeModules, view->m_treeModules.GetRootItem()),
              (std::vector<std::string>{"Federal", "California"}));
    EXPECT_EQ(view->m_treeModules.GetItemState(view->m_treeModules.GetRootItem(), TVIS_BOLD), TVIS_BOLD);
    EXPECT_TRUE(view->m_treeModules.GetItemState(view->m_treeModules.GetParentItem(view->GetCurrentNode()),
                                                 TVIS_EXPANDED));
    EXPECT_EQ(FormsPane(*view), (std::vector<std::string>{"Federal Form W-2 - Acme", "Federal Form W-2 - Globex",
                                                          "New Copy"}));
    EXPECT_EQ(view->m_captionForms.GetWindowText(), "Contents of : Federal\\Documents Received\\Federal Form W-2");
    EXPECT_EQ(view->m_captionModules.GetWindowText(), "All Forms");
    // The first copy is selected: it may be deleted; opening waits for the pane's focus.
    EXPECT_EQ(view->m_treeForms.GetItemText(view->m_treeForms.GetSelectedItem()), "Federal Form W-2 - Acme");
    EXPECT_TRUE(view->m_btnDelete.IsWindowEnabled());
    EXPECT_FALSE(view->m_btnOpen.IsWindowEnabled());
    int image = 0, selected = 0;
    view->m_treeModules.GetItemImage(view->GetCurrentNode(), image, selected);
    // Two facts meet in this picture: the form has copies, and its node is the current one, so the
    // folder is dark and open.
    EXPECT_EQ(image, TREE_IMAGE_USEDOPENFOLDER);

    // The buttons sit under the panes, Open, Delete and Back side by side.
    CRect forms, open, del, back, client;
    view->GetClientRect(&client);
    view->m_treeForms.GetWindowRect(&forms);
    view->m_btnOpen.GetWindowRect(&open);
    view->m_btnDelete.GetWindowRect(&del);
    view->m_btnBack.GetWindowRect(&back);
    // Window rectangles come in screen coordinates. They are turned into the view's own, so that
    // they can be compared with the client area.
    for (CRect* r : {&forms, &open, &del, &back})
        view->ScreenToClient(r);
    EXPECT_EQ(client.right - forms.right, 10);
    // A right edge lies just past the last pixel, so these differences are the true gaps: 5
    // between Open and Delete, 10 between Delete and Back.
    EXPECT_EQ(del.left - open.right, 5);
    EXPECT_EQ(back.left - del.right, 10);
    EXPECT_EQ(client.bottom - open.bottom, 10);
    EXPECT_LT(forms.bottom, open.top);

    // Forces a full repaint, so that the saved picture shows the finished layout and not a state
    // from in between.
    m_frame->Invalidate();
    CTestInput::PumpUntilIdle();
    const CImageBuffer* window = GetWindowImage(m_frame->m_hWnd);
    ASSERT_TRUE(window);
    EXPECT_TRUE(SaveToGallery(*window, "forms-explorer-w2.png"));
}

// The rows share one frame, and each Open() replaces the explorer of the row before. California
// stays in the return once it has joined, so the row that needs it must come last.
TEST_F(FormsExpViewTest, AStartThatMatchesNothingFallsBackAndStateReviewTakesTheFirstState)
{
    struct Case {
        FormAddress start;
        int32_t mode;
        bool withState;
        uint8_t module;  // of the current node; 0 for none
    } cases[] = {
        {FormNode(FEDERAL, 2, "USF1040"), EXP_MODE_ADDRESS, false, FEDERAL},  // Form 1040 is no document
        {FormNode(FEDERAL, 0, nullptr), EXP_MODE_STATE_REVIEW, false, 0},
        {FormNode(FEDERAL, 0, nullptr), EXP_MODE_STATE_REVIEW, true, CALIFORNIA},
    };
    for (const Case& c : cases) {
        if (c.withState)
            m_scene.JoinCalifornia();
        CFormsExpView* view = Open(c.start, c.mode);
        ASSERT_NE(view, nullptr);
        const FormAddress* current = view->GetNodeRecord(view->m_treeModules, view->GetCurrentNode());
        // A state review without a state doesn't fall back to the federal module: there is no
        // current node and no selection.
        if (!c.module) {
            EXPECT_EQ(current, nullptr);
            EXPECT_EQ(view->m_treeModules.GetSelectedItem(), nullptr);
            continue;
        }
        ASSERT_NE(current, nullptr);
        // The first form of the module's first category.
        EXPECT_EQ(current->module, c.module);
        EXPECT_EQ(current->category, 1);
        HTREEITEM category = view->m_treeModules.GetParentItem(view->GetCurrentNode());
        // Being the first child twice over, form in category and category in module, is checked
        // through the tree itself, so the test needs no form's name.
        EXPECT_EQ(view->m_treeModules.GetChildItem(category), view->GetCurrentNode());
        EXPECT_EQ(view->m_treeModules.GetChildItem(view->m_treeModules.GetParentItem(category)), category);
        // Only the beginning of the caption is compared; the name of the form that follows depends
        // on the module.
        const CString prefix =
            "Contents of : " + view->m_treeModules.GetItemText(view->m_treeModules.GetParentItem(category)) +
            "\\Forms and Schedules\\";
        EXPECT_EQ(view->m_captionForms.GetWindowText().Left(prefix.GetLength()), prefix);
    }
}

// Open acts on the node selected in the forms pane. A category or form becomes the current node of
// the modules tree and its contents fill the pane; only a copy or "New Copy" goes on to the forms
// view.
TEST_F(FormsExpViewTest, OpeningFromTheFormsPaneWalksDownOrOpensTheCopy)
{
    m_scene.FillSampleReturn();
    CFormsExpView* view = Open(FormNode(FEDERAL, 0, nullptr));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(CurrentText(*view), "Federal");
    ASSERT_EQ(FormsPane(*view), (std::vector<std::string>{"Forms and Schedules", "Documents Received", "Worksheets"}));
    // A folder walks one level down.
    ASSERT_TRUE(SelectInFormsPane(*view, "Documents Received"));
    view->OnOpen();
    EXPECT_EQ(CurrentText(*view), "Documents Received");
    ASSERT_TRUE(SelectInFormsPane(*view, "Federal Form W-2"));
    view->OnOpen();
    EXPECT_EQ(CurrentText(*view), "Federal Form W-2");
    // Two steps down have only moved the selection, so nothing may have been shown yet.
    EXPECT_TRUE(m_host.shown.empty());

    // A copy opens in the forms view, its place remembered.
    const std::vector<uint16_t> before = m_scene.CopyNumbers(FEDERAL, "USFW2");
    ASSERT_EQ(before.size(), 2u);
    ASSERT_TRUE(SelectInFormsPane(*view, "Federal Form W-2 - Globex"));
    view->OnOpen();
    ASSERT_EQ(m_host.shown.size(), 1u);
    // The copy numbers come in the order of the pane: Acme is at index 0 and Globex at index 1.
    EXPECT_EQ(m_host.shown[0].address.copy, before[1]);
    const uint16_t w2 = m_scene.FormId(FEDERAL, "USFW2");
    EXPECT_EQ(Remembered(), (std::vector<int>{FEDERAL, 2, w2, before[1], 0}));
    EXPECT_EQ(view->GetOpenedAddress().copy, before[1]);

    // "New Copy" makes one.
    ASSERT_TRUE(SelectInFormsPane(*view, "New Copy"));
    // Sent as a message this time, which must lead to the same opening as the direct call of
    // OnOpen() above.
    view->SendMessage(WM_TAX_OPENSELECTED, 0, 0);
    ASSERT_EQ(m_host.shown.size(), 2u);
    EXPECT_EQ(m_scene.CopyNumbers(FEDERAL, "USFW2").size(), 3u);
    // The place keeps copy 0, as chosen, although a third copy with a number of its own now
    // exists.
    EXPECT_EQ(Remembered()[3], 0);
    EXPECT_TRUE(m_scene.TakeAsked().empty());
}

// Refusing must leave no trace: no form shown, no place remembered and no copy made.
TEST_F(FormsExpViewTest, AFormMadeOnlyFromOtherFormsIsExplainedAndNotOpened)
{
    CFormsExpView* view = Open(FormNode(FEDERAL, 1, "USF4562"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(CurrentText(*view), "Federal Form 4562");
    ASSERT_EQ(FormsPane(*view), std::vector<std::string>{"New Copy"});
    ASSERT_TRUE(SelectInFormsPane(*view, "New Copy"));
    std::string message;
    {
        // The dialog is modal and OnOpen() doesn't return until it closes, so the step has to be
        // in place before the call. It reads the text while the dialog is up and then posts OK to
        // end it.
        CDialogSteps steps({[&message] {
            CWnd* text = Control(IDC_PARENT_MESSAGE);
            message = text ? text->GetWindowText().c_str() : "";
            ::PostMessage(GetTopModalWindow(), WM_COMMAND, IDC_PARENT_OK, 0);
        }});
        view->OnOpen();
    }
    // A search from the end limited to position 0 succeeds only if the message starts with these
    // words. The form's title between the two checked parts is left open.
    EXPECT_EQ(message.rfind("You can not open Federal ", 0), 0u) << message;
    EXPECT_NE(message.find(" directly. You must create it by completing one of the forms listed below."),
              std::string::npos);
    EXPECT_TRUE(m_host.shown.empty());
    EXPECT_EQ(Remembered(), (std::vector<int>{-1, -1, -1, -1, -1}));
    EXPECT_TRUE(m_scene.CopyNumbers(FEDERAL, "USF4562").empty());
}

// Goes through the whole chain: the question, the copy's removal, the refilled pane and the
// picture of the form's folder in the other tree.
TEST_F(FormsExpViewTest, DeletingTheLastCopyRefillsThePaneAndClosesTheFormsFolder)
{
    CTaxFormCopy* w2 = m_scene.AddCopy(FEDERAL, "USFW2");
    // The employer's name is what the copy's node shows after the form's title, and what the
    // question must repeat.
    m_scene.Enter(FEDERAL, w2, "EmployerName", "Initech");
    CFormsExpView* view = Open(FormNode(FEDERAL, 2, "USFW2"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(FormsPane(*view), (std::vector<std::string>{"Federal Form W-2 - Initech", "New Copy"}));
    ASSERT_TRUE(view->m_btnDelete.IsWindowEnabled());
    // The answer is queued first, because the question is asked inside the message sent below.
    m_scene.Prompter().QueueMessageBox(IDYES);
    view->SendMessage(WM_COMMAND, IDC_EXP_DELETE, 0);
    EXPECT_EQ(m_scene.TakeAsked(), std::vector<std::string>{"Do you wish to delete Federal Form W-2 - Initech?"});
    EXPECT_TRUE(m_scene.CopyNumbers(FEDERAL, "USFW2").empty());
    EXPECT_EQ(FormsPane(*view), std::vector<std::string>{"New Copy"});
    int image = 0, selected = 0;
    // Without its last copy the form gets back the plain folder pair, although its node is still
    // the current one.
    view->m_treeModules.GetItemImage(view->GetCurrentNode(), image, selected);
    EXPECT_EQ(std::make_pair(image, selected),
              std::make_pair(int(TREE_IMAGE_CLOSEDFOLDER), int(TREE_IMAGE_OPENFOLDER)));
    // With no copy selected, Delete does nothing.
    view->OnDelete();
    // TakeAsked() above has already emptied the list, so an empty list here means that no further
    // question came.
    EXPECT_TRUE(m_scene.TakeAsked().empty());
}

// The explorer opens deep in the federal tree, at a form. Joining a module then has to rebuild
// everything, and the old place is given up for the first module.
TEST_F(FormsExpViewTest, ANewSetOfModulesRebuildsBothPanes)
{
    CFormsExpView* view = Open(FormNode(FEDERAL, 2, "USFW2"));
    ASSERT_NE(view, nullptr);
    m_scene.JoinCalifornia();
    // Hint 4 is the one that makes the explorer build its trees again.
    view->OnUpdate(nullptr, 4, nullptr);
    EXPECT_EQ(Texts(view->m_treeModules, view->m_treeModules.GetRootItem()),
              (std::vector<std::string>{"Federal", "California"}));
    // The first module is chosen and its categories shown.
    EXPECT_EQ(CurrentText(*view), "Federal");
    // Only the first entry is checked: it shows that the pane now lists categories and no longer
    // the copies of the W-2.
    EXPECT_EQ(FormsPane(*view).front(), "Forms and Schedules");
    // The records of the old nodes are gone: one is left for each node.
    EXPECT_EQ(view->GetModel().GetRecordCount(), CountNodes(view->m_treeModules, view->m_treeModules.GetRootItem()));
    // Other hints change nothing.
    view->OnUpdate(nullptr, 3, nullptr);
    EXPECT_EQ(CurrentText(*view), "Federal");
}
