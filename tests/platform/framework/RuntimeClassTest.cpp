// Run-time classes: kind tests by class and by name along the chain of
// bases, the factory of creatable classes, and the classes the framework's
// own windows, dialogs, documents and templates answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/MessageBox.h"
#include "platform/controls/Edit.h"
#include "platform/dialogs/MessageBoxDialog.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Document.h"
#include "platform/framework/FormView.h"
#include "platform/framework/View.h"
#include "tests/platform/window/WindowTestSupport.h"

namespace {

// Live CLedgerView objects, derived ones included, since their constructors and destructors run
// the base's. It shows whether objects made by CreateObject were deleted again.
int g_ledgerViewsAlive = 0;

// Three levels below CView, and a sibling of the lowest two.
class CLedgerView : public CView {
    DECLARE_DYNCREATE(CLedgerView)

public:
    CLedgerView() { ++g_ledgerViewsAlive; }
    ~CLedgerView() override { --g_ledgerViewsAlive; }
    void OnDraw(CDC*) override {}
};

class CIncomeView : public CLedgerView {
    DECLARE_DYNCREATE(CIncomeView)
};

class CWageView : public CIncomeView {
    DECLARE_DYNCREATE(CWageView)
};

class CDeductionView : public CLedgerView {
    DECLARE_DYNCREATE(CDeductionView)
};

// Declares no class of its own.
class CScratchWageView : public CWageView {};

// The second name in each line is the direct base. It becomes the link that m_pBaseClass follows,
// so it has to agree with the class declaration.
IMPLEMENT_DYNCREATE(CLedgerView, CView)
IMPLEMENT_DYNCREATE(CIncomeView, CLedgerView)
IMPLEMENT_DYNCREATE(CWageView, CIncomeView)
IMPLEMENT_DYNCREATE(CDeductionView, CLedgerView)

// The class names from the object's class to the root.
std::vector<std::string> ChainOf(const CObject& object)
{
    std::vector<std::string> names;
    // Follows the links up to the root, whose base is null.
    for (const CRuntimeClass* c = object.GetRuntimeClass(); c; c = c->m_pBaseClass)
        names.emplace_back(c->m_lpszClassName);
    return names;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(RuntimeClassTest, KindTestsFollowTheChainByClassAndByName)
{
    CWageView wageView;
    CDeductionView deductionView;
    // Asked through the root, as code that knows nothing of views asks.
    const CObject& wage = wageView;
    // CDeductionView branches off at CLedgerView, so the two objects share that class and those
    // above it, but not CIncomeView.
    const CObject& deduction = deductionView;

    // A class to ask for, with the answers expected from the two objects.
    struct Case {
        const CRuntimeClass* rc;
        bool wage;
        bool deduction;
    };
    const Case cases[] = {
        {RUNTIME_CLASS(CWageView), true, false},
        {RUNTIME_CLASS(CIncomeView), true, false},
        {RUNTIME_CLASS(CDeductionView), false, true},
        {RUNTIME_CLASS(CLedgerView), true, true},
        {RUNTIME_CLASS(CView), true, true},
        {RUNTIME_CLASS(CWnd), true, true},
        {RUNTIME_CLASS(CCmdTarget), true, true},
        {RUNTIME_CLASS(CObject), true, true},
        {RUNTIME_CLASS(CScrollView), false, false},   // a sibling of CLedgerView
        {RUNTIME_CLASS(CFormView), false, false},
        {RUNTIME_CLASS(CDialog), false, false},
        {RUNTIME_CLASS(CDocument), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rc->m_lpszClassName);
        // The answer is a BOOL; comparing it with FALSE gives a bool to set against the table.
        // Every class is asked for twice, as a pointer and by name, and both ways have to agree.
        EXPECT_EQ(wage.IsKindOf(c.rc) != FALSE, c.wage);
        EXPECT_EQ(wage.IsKindOf(c.rc->m_lpszClassName) != FALSE, c.wage);
        EXPECT_EQ(deduction.IsKindOf(c.rc) != FALSE, c.deduction);
        EXPECT_EQ(deduction.IsKindOf(c.rc->m_lpszClassName) != FALSE, c.deduction);
    }
    EXPECT_EQ(ChainOf(wage), (Names{"CWageView", "CIncomeView", "CLedgerView", "CView", "CWnd", "CCmdTarget", "CObject"}));
}

TEST(RuntimeClassTest, NamesMatchWholeAndByLetterCase)
{
    CWageView wage;
    // Wrong case, a beginning only, a letter too many, nothing at all and a leading blank:
    // anything but the exact name is refused.
    for (const char* name : {"cwageview", "CWage", "CWageViews", "", " CWageView"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(wage.IsKindOf(name));
    }
    // The casts choose the overload, because a bare nullptr would fit both. A null of either type
    // answers FALSE.
    EXPECT_FALSE(wage.IsKindOf(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(wage.IsKindOf(static_cast<const CRuntimeClass*>(nullptr)));
}

TEST(RuntimeClassTest, AClassWithoutItsOwnDeclarationAnswersItsNearestBase)
{
    CScratchWageView scratch;
    // GetRuntimeClass is virtual and CScratchWageView does not override it, so the version of
    // CWageView answers. By its run-time class, the object cannot be told from a CWageView.
    EXPECT_EQ(scratch.GetRuntimeClass(), RUNTIME_CLASS(CWageView));
    EXPECT_TRUE(scratch.IsKindOf("CIncomeView"));
}

TEST(RuntimeClassTest, CreateObjectMakesAnObjectOfTheClassAsked)
{
    for (const CRuntimeClass* rc :
         {RUNTIME_CLASS(CLedgerView), RUNTIME_CLASS(CIncomeView), RUNTIME_CLASS(CWageView), RUNTIME_CLASS(CDeductionView)}) {
        SCOPED_TRACE(rc->m_lpszClassName);
        // The registry has to give back the very same CRuntimeClass object, since classes are
        // compared by address.
        EXPECT_EQ(CRuntimeClass::FromName(rc->m_lpszClassName), rc);
        // The caller owns what CreateObject returns. It is deleted here through CObject, which
        // needs the virtual destructor.
        std::unique_ptr<CObject> object(rc->CreateObject());
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetRuntimeClass(), rc);
        EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CView)));
    }
    // All four objects of the loop are gone. If one had stayed, the count of 1 expected further
    // down would be wrong too.
    EXPECT_EQ(g_ledgerViewsAlive, 0);

    // Typed: a class below the one asked for is taken, another is deleted.
    std::unique_ptr<CIncomeView> income(CreateObjectOf<CIncomeView>(RUNTIME_CLASS(CWageView)));
    ASSERT_NE(income, nullptr);
    EXPECT_EQ(income->GetRuntimeClass(), RUNTIME_CLASS(CWageView));
    // The CWageView made here is no CDeductionView, so it has to be deleted before null is
    // returned. The count below would be 2 and not 1 if it were left over.
    EXPECT_EQ(CreateObjectOf<CDeductionView>(RUNTIME_CLASS(CWageView)), nullptr);
    EXPECT_EQ(g_ledgerViewsAlive, 1);

    // Classes that cannot be made make nothing and are not registered.
    EXPECT_EQ(RUNTIME_CLASS(CView)->CreateObject(), nullptr);
    EXPECT_EQ(CreateObjectOf<CView>(RUNTIME_CLASS(CView)), nullptr);
    EXPECT_EQ(CreateObjectOf<CView>(nullptr), nullptr);
    // CView does have a run-time class, as the kind tests show; what it lacks is the entry in the
    // registry that finds classes by name.
    EXPECT_EQ(CRuntimeClass::FromName("CView"), nullptr);
}

TEST(RuntimeClassTest, FrameworkObjectsAnswerTheirOwnClass)
{
    // None of the windows is created. The run-time class belongs to the C++ object, so no handle
    // is needed to ask for it.
    CWnd wnd;
    CEdit edit;
    CMessageBoxDialog box("Delete the form?", "Forms", MB_YESNO);
    CDocument document;
    CSingleDocTemplate docTemplate("Return\nReturn", [] { return std::make_unique<CDocument>(); });

    // Points at the locals above and does not own them; chain lists the names from the object's
    // own class to the root.
    struct Case {
        const CObject* object;
        Names chain;
    };
    // The template's chain goes from CDocTemplate straight to CObject, without the CCmdTarget that
    // windows and documents have.
    const Case cases[] = {
        {&wnd, {"CWnd", "CCmdTarget", "CObject"}},
        {&edit, {"CEdit", "CWnd", "CCmdTarget", "CObject"}},
        {&box, {"CMessageBoxDialog", "CDialog", "CWnd", "CCmdTarget", "CObject"}},
        {&document, {"CDocument", "CCmdTarget", "CObject"}},
        {&docTemplate, {"CSingleDocTemplate", "CDocTemplate", "CObject"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain.front());
        EXPECT_EQ(ChainOf(*c.object), c.chain);
    }
    // Asked through a reference to a base, the object still answers with its own class and not
    // with CWnd.
    const CWnd& boxAsWnd = box;
    EXPECT_EQ(boxAsWnd.GetRuntimeClass(), RUNTIME_CLASS(CMessageBoxDialog));
    EXPECT_TRUE(boxAsWnd.IsKindOf(RUNTIME_CLASS(CDialog)));
    EXPECT_FALSE(wnd.IsKindOf(RUNTIME_CLASS(CDialog)));
}

// A fixture apart from the tests above, because this case needs real windows.
class RuntimeClassWindowTest : public WindowTest {};

// The case the by-name test is for: a window reached only by its handle.
TEST_F(RuntimeClassWindowTest, AWindowFoundByItsHandleIsAskedByName)
{
    CWnd top;
    CreateTop(top);
    // Declared after top and therefore destroyed before it, the child ahead of its parent.
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &top, 100));

    CWnd* found = CWnd::FromHandlePermanent(::GetDlgItem(top.m_hWnd, 100));
    // The lookup gives the C++ object attached to the handle and makes no new wrapper, so the
    // addresses are equal and the class is still CEdit.
    ASSERT_EQ(found, &edit);
    EXPECT_TRUE(found->IsKindOf("CEdit"));
    EXPECT_TRUE(found->IsKindOf("CWnd"));
    EXPECT_FALSE(found->IsKindOf("CDialog"));
    EXPECT_FALSE(CWnd::FromHandlePermanent(top.m_hWnd)->IsKindOf("CEdit"));
}
