// The forms explorer's trees, pictures, deletion test, start position and
// opening, over fake federal and California modules, with the shell's
// side recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppServices.h"
#include "core/TaxModuleList.h"
#include "core/module/FormFlags.h"
#include "forms/FormsExpModel.h"
#include "forms/TreePictures.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"
#include "tests/support/FakeModules.h"

namespace {

// The shell as far as opening a form from the explorer reaches it.
class CRecordingShell : public IShellViews, public IReturnSession, public INavigationHistory {
public:
    // Answers TRUE for every address and keeps a copy of it, so an empty `opened` proves that the
    // shell was never asked. The two checks run on each call: an open from the explorer must enter
    // the history and must name no parent form.
    BOOL OpenFormView(FormAddress* address, BOOL addToHistory, int parentMode) override
    {
        opened.push_back(*address);
        EXPECT_TRUE(addToHistory);
        EXPECT_EQ(parentMode, FORM_PARENT_NONE);
        return TRUE;
    }
    // The flag is plain shared state: a test switches it on, and reads it again to see whether the
    // opening code has switched it off.
    void SetNameReminder(BOOL on) override { reminder = on; }
    BOOL GetNameReminder() override { return reminder; }
    // Keeps the last call only. The index stays -1 until a call arrives.
    void SetHistoryFormRef(int index, const FormAddress& address) override
    {
        historyIndex = index;
        historyRef = address;
    }

    std::vector<FormAddress> opened;
    BOOL reminder = FALSE;
    int historyIndex = -1;
    FormAddress historyRef;
};

// Reads the place that opening a form leaves in the settings, in the same order as Parts(), so
// that the two vectors compare directly. A missing value reads as -1, which makes five times -1
// the sign that nothing was remembered.
std::vector<int> Remembered()
{
    std::vector<int> values;
    for (const char* name : {"ExpMod", "ExpCat", "ExpForm", "ExpCopy", "ExpField"})
        values.push_back(theProfile().GetProfileInt("DATA", name, -1));
    return values;
}

// Keep this order in step with Remembered(). Comparing vectors also makes a failed check print all
// five numbers.
std::vector<int> Parts(const FormAddress& a)
{
    return {a.module, a.category, a.form, a.copy, a.field};
}

// Takes one level of the tree only; the children of a node need a call of their own.
std::vector<std::string> Texts(const std::vector<FormTreeNode>& nodes)
{
    std::vector<std::string> texts;
    for (const FormTreeNode& node : nodes)
        texts.push_back(node.text.c_str());
    return texts;
}

// A small return shared by all the tests: the federal module is number 1 in the addresses,
// California number 2. m_shell and m_prompter are declared before the scopes that hold their
// addresses, so they are destroyed after them. Keep that order when adding members.
class FormsExpModelTest : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        FakeSetup("FED").displayName = "Federal";
        FakeSetup("CA").displayName = "California";
        Install("CA");
        ListStates({"CA"});
        m_fed = InitFederal();
        // A failed ASSERT in SetUp keeps the test body from running, so no test meets a null
        // manager.
        ASSERT_NE(m_fed, nullptr);
        m_ca = FakeManagerOf(theModuleList.GetModule(2));
        ASSERT_NE(m_ca, nullptr);
        ASSERT_TRUE(theModuleList.NewReturn());
        // Forms and Schedules has places 1 and 3 only; Documents Received is empty.
        m_f1040 = m_fed->AddForm({.name = "USF1040", .title = "Form 1040", .maxCopies = 1,
                                  .categories = {{FC_FORMS, 1}}});
        m_schc = m_fed->AddForm({.name = "USFSchC", .title = "Schedule C", .maxCopies = 3,
                                 .categories = {{FC_FORMS, 3}}});
        // Worksheets is category 3 in the addresses, so this form is found at At(1, 3, m_depr).
        m_depr = m_fed->AddForm({.name = "USFDepr", .title = "Depreciation", .maxCopies = 5,
                                 .categories = {{FC_WORKSHEETS, 1}}, .parents = {2}});
        m_ca540 = m_ca->AddForm({.name = "CA540", .title = "Form 540", .categories = {{FC_FORMS, 1}}});
        // Form 1040 starts with one copy and Schedule C with none. The tests need both: a form in
        // use beside an unused one, and a copy 1 that the name reminder can lead to.
        m_fed->AddCopy(m_f1040);
        // Cleared here and again in TearDown, so that a place left by one test can't pass for one
        // remembered in the next.
        theProfile().DeleteSection("DATA");
        // A question without a queued answer fails the test. A test that expects one must queue
        // the answer before the call that asks.
        m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << "asked: " << what.c_str(); });
    }
    void TearDown() override
    {
        theProfile().DeleteSection("DATA");
        FakeModuleTest::TearDown();
    }
    // Copy 0 stands for the form itself or for its "New Copy" node. The field keeps its default,
    // so a test that needs one sets it afterwards.
    FormAddress At(uint8_t module, uint8_t category, uint16_t form, uint16_t copy = 0) const
    {
        FormAddress a;
        a.module = module;
        a.category = category;
        a.form = form;
        a.copy = copy;
        return a;
    }

    FakeFormManager* m_fed = nullptr;
    FakeFormManager* m_ca = nullptr;
    uint16_t m_f1040 = 0, m_schc = 0, m_depr = 0, m_ca540 = 0;
    CFormsExpModel m_model;
    CRecordingShell m_shell;
    CServiceScope<IShellViews> m_views{&m_shell};
    CServiceScope<IReturnSession> m_session{&m_shell};
    CServiceScope<INavigationHistory> m_history{&m_shell};
    CScriptedPrompter m_prompter;
    CPrompterScope m_prompterScope{&m_prompter};
};

}  // namespace

// Runs in two rounds, first with the federal module alone and then with California joined to the
// return. A node carries only an index; the address behind it comes from the model's GetRecord().
TEST_F(FormsExpModelTest, ModulesTreeHoldsTheModulesInTheReturnAndTheirFilledCategoriesAndForms)
{
    std::vector<FormTreeNode> roots = m_model.BuildModulesTree();
    // California is not in the return; Documents Received holds nothing;
    // place 2 of Forms and Schedules holds no form.
    ASSERT_EQ(Texts(roots), std::vector<std::string>{"Federal"});
    EXPECT_TRUE(roots[0].bold);
    ASSERT_EQ(Texts(roots[0].children), (std::vector<std::string>{"Forms and Schedules", "Worksheets"}));
    // This refers into `roots`, so it must not be used after `roots` is built anew further down.
    const std::vector<FormTreeNode>& forms = roots[0].children[0].children;
    ASSERT_EQ(Texts(forms), (std::vector<std::string>{"Federal Form 1040", "Federal Schedule C"}));
    EXPECT_FALSE(roots[0].children[0].bold);
    // A form that has a copy shows the dark folder.
    EXPECT_EQ(std::make_pair(forms[0].image, forms[0].selectedImage),
              std::make_pair(int(TREE_IMAGE_USEDFOLDER), int(TREE_IMAGE_USEDOPENFOLDER)));
    EXPECT_EQ(std::make_pair(forms[1].image, forms[1].selectedImage),
              std::make_pair(int(TREE_IMAGE_CLOSEDFOLDER), int(TREE_IMAGE_OPENFOLDER)));
    // Each node's record: module, category, form.
    EXPECT_EQ(Parts(*m_model.GetRecord(roots[0].record)), (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(Parts(*m_model.GetRecord(roots[0].children[1].record)), (std::vector<int>{1, 3, 0, 0, 0}));
    EXPECT_EQ(Parts(*m_model.GetRecord(forms[1].record)), (std::vector<int>{1, 1, m_schc, 0, 0}));
    // Indexes run from 0 to the count less one. The count itself is the first index out of range
    // and gives null.
    EXPECT_EQ(m_model.GetRecord(m_model.GetRecordCount()), nullptr);

    theModuleList.GetModule(2)->SetInReturn(TRUE);
    // The tree is a snapshot and has to be built again after the change. Clearing drops the
    // records of the first tree, so its nodes' indexes must not be looked up from here on.
    m_model.ClearRecords();
    roots = m_model.BuildModulesTree();
    ASSERT_EQ(Texts(roots), (std::vector<std::string>{"Federal", "California"}));
    EXPECT_EQ(Texts(roots[1].children[0].children), std::vector<std::string>{"California Form 540"});
    EXPECT_EQ(m_model.GetRecord(roots[1].children[0].children[0].record)->module, 2);
}

// Schedule C allows three copies. With none, one or two of them the list ends in "New Copy"; with
// three that node is left out.
TEST_F(FormsExpModelTest, CopyNodesNameEachCopyAndOfferANewOneBelowTheMaximum)
{
    struct Case {
        std::vector<std::string> names;  // copies made
        std::vector<std::string> texts;
    } cases[] = {
        {{}, {"New Copy"}},
        {{"", "Acme Tools"}, {"Federal Schedule C - Untitled copy", "Federal Schedule C - Acme Tools", "New Copy"}},
        {{"One", "Two", "Three"},
         {"Federal Schedule C - One", "Federal Schedule C - Two", "Federal Schedule C - Three"}},
    };
    for (const Case& c : cases) {
        // Positions count from 1. The loop deletes whatever stands first and looks at position 1
        // again, because a rising position would skip copies as the later ones move up.
        for (FakeFormCopy* copy = static_cast<FakeFormCopy*>(m_fed->GetFormCopyAt(m_schc, 1)); copy;
             copy = static_cast<FakeFormCopy*>(m_fed->GetFormCopyAt(m_schc, 1)))
            m_fed->DeleteFormCopy(copy);
        // Starting at 4 keeps copy numbers apart from positions. The case with two names makes
        // copies 4 and 5, so a record holding position 1 or 2 in place of the number would fail
        // below.
        m_fed->SetNextCopyNumber(m_schc, 4);
        for (const std::string& name : c.names)
            m_fed->AddCopy(m_schc, nullptr, name);
        const std::vector<FormTreeNode> nodes = m_model.BuildCopyNodes(At(1, 1, m_schc));
        ASSERT_EQ(Texts(nodes), c.texts) << c.names.size() << " copies";
        for (size_t i = 0; i < nodes.size(); ++i) {
            // Nodes past the names can only be "New Copy", whose record has copy 0. With two
            // names, nodes 0 and 1 carry 4 and 5 and node 2 carries 0.
            const bool isCopy = i < c.names.size();
            EXPECT_EQ(nodes[i].image, isCopy ? TREE_IMAGE_COPY : TREE_IMAGE_NEWCOPY);
            EXPECT_EQ(nodes[i].selectedImage, nodes[i].image);
            EXPECT_EQ(Parts(*m_model.GetRecord(nodes[i].record)),
                      (std::vector<int>{1, 1, m_schc, isCopy ? int(4 + i) : 0, 0}));
        }
    }
    // Without a module behind the record nothing is shown.
    EXPECT_TRUE(m_model.BuildCopyNodes(At(7, 1, m_schc)).empty());
}

// Each pair is the normal picture followed by the selected one. Left and CopyDeleted give the same
// pairs. Selected and Clicked differ only for a folder without copies: {1, 1} against {2, 1}.
TEST_F(FormsExpModelTest, NodePicturesFollowTheEventAndWhetherTheFormHasCopies)
{
    struct Case {
        ExpNodeEvent event;
        int inUse[2];
        int unused[2];
    } cases[] = {
        {ExpNodeEvent::Left, {6, 5}, {2, 1}},
        {ExpNodeEvent::Selected, {5, 5}, {1, 1}},
        {ExpNodeEvent::Clicked, {5, 5}, {2, 1}},
        {ExpNodeEvent::CopyDeleted, {6, 5}, {2, 1}},
    };
    for (const Case& c : cases) {
        // No case expects -1, so the first call would be caught if it left either value unwritten.
        int image = -1, selected = -1;
        GetNodeImages(At(1, 1, m_f1040), c.event, &image, &selected);
        EXPECT_EQ((std::vector<int>{image, selected}), (std::vector<int>{c.inUse[0], c.inUse[1]}));
        // A form without copies, and a folder that is no form.
        for (const FormAddress& a : {At(1, 1, m_schc), At(1, 1, 0)}) {
            GetNodeImages(a, c.event, &image, &selected);
            EXPECT_EQ((std::vector<int>{image, selected}), (std::vector<int>{c.unused[0], c.unused[1]}));
        }
    }
}

// A path is the child index at each level, starting at the roots. It counts the nodes that were
// built, not the places in the module: Schedule C sits in place 3 but is child 1, because the
// empty place 2 makes no node. Worksheets is likewise child 1, as Documents Received is left out.
TEST_F(FormsExpModelTest, AnAddressFindsItsNodeElseTheFirstFormOfTheFirstModule)
{
    const std::vector<FormTreeNode> roots = m_model.BuildModulesTree();
    struct Case {
        FormAddress address;
        bool found;
        std::vector<size_t> path;
    } cases[] = {
        {At(1, 0, 0), true, {0}},
        {At(1, 3, 0), true, {0, 1}},
        {At(1, 1, m_schc), true, {0, 0, 1}},
        {At(1, 3, m_depr), true, {0, 1, 0}},
        {At(1, 2, m_schc), false, {}},   // the category counts
        {At(1, 1, m_schc, 2), false, {}},  // and the copy
        {At(2, 1, m_ca540), false, {}},  // California is not in the return
    };
    for (const Case& c : cases) {
        std::vector<size_t> path;
        EXPECT_EQ(m_model.FindAddressPath(roots, c.address, &path) != FALSE, c.found) << Parts(c.address)[2];
        // For an address that isn't found, the path must still be empty.
        EXPECT_EQ(path, c.path);
    }
    // The field is not looked at.
    FormAddress withField = At(1, 1, m_schc);
    withField.field = 9;
    // The path may be null when only the answer is wanted.
    EXPECT_TRUE(m_model.FindAddressPath(roots, withField, nullptr));

    std::vector<size_t> path;
    // The number picks the root to look under. Index 0 is Federal, whose first category and first
    // form give {0, 0, 0}; index 1 has no root while California is out of the return.
    ASSERT_TRUE(FirstFormPath(roots, 0, &path));
    EXPECT_EQ(path, (std::vector<size_t>{0, 0, 0}));
    // A state review without a state in the return finds nothing.
    EXPECT_FALSE(FirstFormPath(roots, 1, &path));
    EXPECT_FALSE(FirstFormPath({}, 0, &path));
}

// The picture and the record must both speak for a copy. Rows two and three keep a good record and
// fail by the picture; rows four and five keep the picture and fail by the record, since 40 is no
// copy's number and 0 means a new one.
TEST_F(FormsExpModelTest, OnlyAnExistingCopyThatIsNotShownMayBeDeleted)
{
    FakeFormCopy* copy = m_fed->AddCopy(m_schc);
    const FormAddress a = At(1, 1, m_schc, copy->GetCopyNumber());
    struct Case {
        int image;
        FormAddress record;
        uint32_t flags;
        // Matters for required copies only: TRUE refuses them, FALSE lets them go. An open copy is
        // refused even with FALSE.
        BOOL refuseRequired;
        bool allowed;
    } cases[] = {
        {TREE_IMAGE_COPY, a, 0, TRUE, true},
        {TREE_IMAGE_NEWCOPY, a, 0, TRUE, false},
        {TREE_IMAGE_CLOSEDFOLDER, a, 0, TRUE, false},
        {TREE_IMAGE_COPY, At(1, 1, m_schc, 40), 0, TRUE, false},
        {TREE_IMAGE_COPY, At(1, 1, m_schc, 0), 0, TRUE, false},
        {TREE_IMAGE_COPY, a, CF_OPEN, FALSE, false},
        {TREE_IMAGE_COPY, a, CF_REQUIRED, TRUE, false},
        {TREE_IMAGE_COPY, a, CF_REQUIRED, FALSE, true},
    };
    for (const Case& c : cases) {
        // Assigned, not added to the old flags, so that each row is tested with its own flags
        // alone.
        copy->flags = c.flags;
        EXPECT_EQ(CanDeleteCopyNode(c.image, c.record, c.refuseRequired) != FALSE, c.allowed)
            << c.image << " copy " << c.record.copy << " flags " << c.flags;
    }
}

// One address must arrive unchanged in four places: the shell, the caller's result, the settings
// and the history entry.
TEST_F(FormsExpModelTest, OpeningACopyRemembersItsPlaceAndHandsItToTheShell)
{
    FakeFormCopy* copy = m_fed->AddCopy(m_schc);
    FormAddress a = At(1, 1, m_schc, copy->GetCopyNumber());
    // A field other than 0 shows that the field travels along too and isn't reset on the way.
    a.field = 3;
    FormAddress opened;
    // The 7 is the history index, which must reach SetHistoryFormRef() as it is.
    EXPECT_EQ(OpenCopyNode(a, 7, &opened), ExpOpenResult::Opened);
    ASSERT_EQ(m_shell.opened.size(), 1u);
    EXPECT_EQ(Parts(m_shell.opened[0]), Parts(a));
    EXPECT_EQ(Parts(opened), Parts(a));
    EXPECT_EQ(Remembered(), Parts(a));
    EXPECT_EQ(m_shell.historyIndex, 7);
    EXPECT_EQ(Parts(m_shell.historyRef), Parts(a));

    // "New Copy" asks the shell for a new copy.
    EXPECT_EQ(OpenCopyNode(At(1, 1, m_schc, 0), 7, &opened), ExpOpenResult::Opened);
    EXPECT_EQ(m_shell.opened.back().copy, 0);
    // Entry 3 is the copy. What is remembered is the 0 that was asked for.
    EXPECT_EQ(Remembered()[3], 0);
    // Nothing behind the record: nothing happens.
    EXPECT_EQ(OpenCopyNode(At(9, 1, m_schc), 7, &opened), ExpOpenResult::Nothing);
    // Still the two earlier openings: module 9 doesn't exist, so the third call stopped before the
    // shell.
    EXPECT_EQ(m_shell.opened.size(), 2u);
}

// The rows build on each other, since copies stay from one row to the next: Schedule C has none in
// the first row, one in the third and two in the fourth. Moving a row changes what it tests.
TEST_F(FormsExpModelTest, AFormNodeOpensOnlyWithoutCopiesOrWithItsOneCopy)
{
    const uint16_t single = m_fed->AddForm({.name = "USFSingle", .maxCopies = 1, .categories = {{FC_FORMS, 4}}});
    // Number 7 for a first copy tells the copy number from its position, which would be 1.
    m_fed->SetNextCopyNumber(single, 7);
    struct Case {
        uint16_t form;
        int copiesToAdd;
        bool opens;
        uint16_t copy;  // the copy handed to the shell
    } cases[] = {
        {m_schc, 0, true, 0},     // no copy yet: a new one
        {single, 1, true, 7},     // the one copy there is, by its number
        {m_schc, 1, false, 0},    // one of several allowed: the forms pane opens it
        {m_schc, 1, false, 0},    // two of them
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.copiesToAdd; ++i)
            m_fed->AddCopy(c.form);
        // Both records are emptied for each row, so that an earlier opening can't satisfy or spoil
        // the checks.
        m_shell.opened.clear();
        theProfile().DeleteSection("DATA");
        FormAddress opened;
        const ExpOpenResult result = OpenFormNode(At(1, 1, c.form), 3, &opened);
        EXPECT_EQ(result, c.opens ? ExpOpenResult::Opened : ExpOpenResult::Nothing) << c.form;
        if (!c.opens) {
            EXPECT_TRUE(m_shell.opened.empty());
            EXPECT_EQ(Remembered(), (std::vector<int>{-1, -1, -1, -1, -1}));
            continue;
        }
        ASSERT_EQ(m_shell.opened.size(), 1u);
        EXPECT_EQ(m_shell.opened[0].copy, c.copy);
        EXPECT_EQ(Remembered(), (std::vector<int>{1, 1, c.form, c.copy, 0}));
    }
}

// The question needs three things at once: the reminder is on, the chosen form isn't Form 1040,
// and Form 1040 holds no entries. The first two openings each miss one of them, and must leave the
// reminder on for later.
TEST_F(FormsExpModelTest, TheNameReminderIsAskedOnceAndYesOpensForm1040Instead)
{
    m_shell.reminder = TRUE;
    // Not for Form 1040 itself.
    FormAddress opened;
    EXPECT_EQ(OpenCopyNode(At(1, 1, m_f1040, 1), 0, &opened), ExpOpenResult::Opened);
    EXPECT_TRUE(m_shell.reminder);
    // Not while Form 1040 holds entries.
    static_cast<FakeFormCopy*>(m_fed->GetFormCopy(m_f1040, 1))->flags = CF_HASENTRIES;
    EXPECT_EQ(OpenCopyNode(At(1, 1, m_schc), 0, &opened), ExpOpenResult::Opened);
    EXPECT_TRUE(m_shell.reminder);
    EXPECT_TRUE(m_prompter.Asked().empty());

    // Form 1040 counts as empty again, so the next opening of another form has to ask.
    static_cast<FakeFormCopy*>(m_fed->GetFormCopy(m_f1040, 1))->flags = 0;
    m_prompter.QueueMessageBox(IDYES);
    EXPECT_EQ(OpenFormNode(At(1, 1, m_schc), 4, &opened), ExpOpenResult::Opened);
    ASSERT_EQ(m_prompter.Asked().size(), 1u);
    EXPECT_EQ(m_prompter.Asked()[0].text,
              "We strongly suggest you complete your name and address\r\n"
              "information on the Federal Form 1040 before completing any other\r\n"
              "form listed in the Forms Explorer.\r\n \r\n Would you like to open the Federal Form 1040 now?");
    // Tests the Yes/No buttons only; other style bits, such as an icon, are left free.
    EXPECT_EQ(m_prompter.Asked()[0].type & MB_YESNO, MB_YESNO);
    EXPECT_FALSE(m_shell.reminder);
    // Form 1040's copy 1 in the category of the chosen node.
    EXPECT_EQ(Parts(m_shell.opened.back()), (std::vector<int>{1, 1, m_f1040, 1, 0}));
    EXPECT_EQ(Remembered(), (std::vector<int>{1, 1, m_f1040, 1, 0}));

    // Asked once: the next form opens as chosen, without a question.
    EXPECT_EQ(OpenCopyNode(At(1, 1, m_schc), 4, &opened), ExpOpenResult::Opened);
    EXPECT_EQ(m_shell.opened.back().form, m_schc);
    EXPECT_EQ(m_prompter.Asked().size(), 1u);

    // No keeps the chosen form; the question is gone all the same.
    m_shell.reminder = TRUE;
    // The reminder was switched on again by hand, as the first answer had cleared it. The
    // prompter's list runs on through the whole test, so this second question brings it to two.
    m_prompter.QueueMessageBox(IDNO);
    EXPECT_EQ(OpenCopyNode(At(1, 1, m_schc), 4, &opened), ExpOpenResult::Opened);
    EXPECT_EQ(m_prompter.Asked().size(), 2u);
    EXPECT_FALSE(m_shell.reminder);
    EXPECT_EQ(Parts(m_shell.opened.back()), (std::vector<int>{1, 1, m_schc, 0, 0}));
}
