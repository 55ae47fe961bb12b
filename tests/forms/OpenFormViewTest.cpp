// Which copy the forms view is opened on: the addressed one, a new one, a
// new one under a parent within its limit, and the refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/HistoryItem.h"
#include "app/OpenFormView.h"
#include "app/ScratchCopy.h"
#include "app/TaxApp.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"
#include "platform/base/MessageBox.h"
#include "tests/support/ModuleScene.h"
#include "tests/forms/TestFormViewHost.h"

namespace {

// Drives theApp.OpenFormView on a loaded scene, with a test host standing in for the view. The
// address passed in names module, form and copy; a call that succeeds writes back the copy it
// opened, making one when none exists, and tells the host what to show. The parent mode decides
// which copy a new one goes under, starting from the host's location, so tests set that before the
// call. The scene's copies, the history and the questions asked then show what changed.
class OpenFormViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scene.Load());
    }

    // The copy is left at its default, which asks for a new one.
    FormAddress NewCopyOf(uint8_t module, const char* form) const
    {
        FormAddress a;
        a.module = module;
        a.form = m_scene.FormId(module, form);
        return a;
    }

    CModuleScene m_scene;
    CTestFormViewHost m_host;
    // Declared after m_host so that the host is withdrawn before it is destroyed.
    CServiceScope<IFormViewHost> m_hostScope{&m_host};
};

}  // namespace

TEST_F(OpenFormViewTest, CopyZeroMakesANewCopyAndAddsItsHistoryEntry)
{
    FormAddress a = NewCopyOf(FEDERAL, "USFW2");
    // The field must come through the call unchanged, though the copy number is replaced.
    a.field = 7;
    ASSERT_TRUE(theApp.OpenFormView(&a, TRUE, FORM_PARENT_NONE));
    const std::vector<uint16_t> copies = m_scene.CopyNumbers(FEDERAL, "USFW2");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(a.copy, copies[0]);
    EXPECT_EQ(a.field, 7);
    ASSERT_EQ(m_host.shown.size(), 1u);
    EXPECT_EQ(m_host.shown[0].address.copy, a.copy);
    ASSERT_EQ(theApp.m_arrHistory.size(), 1u);
    const CHistoryItem& entry = *theApp.m_arrHistory[0];
    EXPECT_EQ(entry.GetKind(), CHistoryItem::HK_FORM);
    EXPECT_EQ(entry.GetTitle(), "Federal Form W-2");
    EXPECT_EQ(entry.GetModuleName(), "FEDERAL");
    EXPECT_EQ(m_host.shown[0].historyIndex, 0);
    EXPECT_EQ(theApp.m_nHistoryIndex, 0);

    // The same copy again, without history: no new copy, the current index.
    ASSERT_TRUE(theApp.OpenFormView(&a, FALSE, FORM_PARENT_NONE));
    EXPECT_EQ(m_scene.CopyNumbers(FEDERAL, "USFW2").size(), 1u);
    EXPECT_EQ(theApp.m_arrHistory.size(), 1u);
    ASSERT_EQ(m_host.shown.size(), 2u);
    EXPECT_EQ(m_host.shown[1].historyIndex, theApp.m_nHistoryIndex);

    // A copy that is gone is made again.
    FormAddress gone = a;
    // A number no copy has; the call makes a new copy and writes its number over the 40.
    gone.copy = 40;
    ASSERT_TRUE(theApp.OpenFormView(&gone, TRUE, FORM_PARENT_NONE));
    EXPECT_EQ(m_scene.CopyNumbers(FEDERAL, "USFW2").size(), 2u);
    EXPECT_NE(gone.copy, 40);
    EXPECT_TRUE(m_scene.TakeAsked().empty());
}

TEST_F(OpenFormViewTest, ANewChildCopyIsMadeUnderTheParentWithinItsLimit)
{
    CTaxFormCopy* business = m_scene.AddCopy(FEDERAL, "USFSchC");
    // FORM_PARENT_LOCATION takes the copy at this location as the parent.
    m_host.location = m_scene.Address(FEDERAL, business);

    FormAddress a = NewCopyOf(FEDERAL, "USF4562");
    ASSERT_TRUE(theApp.OpenFormView(&a, TRUE, FORM_PARENT_LOCATION));
    CTaxFormCopy* depreciation = m_scene.Copy(FEDERAL, "USF4562", a.copy);
    ASSERT_NE(depreciation, nullptr);
    EXPECT_EQ(depreciation->GetParentCopy(), business);
    EXPECT_TRUE(business->TestFlags(CF_HASENTRIES));
    ASSERT_EQ(theApp.m_arrHistory.size(), 1u);
    // A child's entry is of the detail kind and keeps the parent mode with it.
    EXPECT_EQ(theApp.m_arrHistory[0]->GetKind(), CHistoryItem::HK_FORMDETAIL);
    EXPECT_EQ(theApp.m_arrHistory[0]->GetDetail(), FORM_PARENT_LOCATION);

    // One Form 4562 per business: the second is refused and nothing opens.
    FormAddress again = NewCopyOf(FEDERAL, "USF4562");
    // The refusal shows a message box, so its answer must be queued before the call.
    m_scene.Prompter().QueueMessageBox(IDOK);
    EXPECT_FALSE(theApp.OpenFormView(&again, TRUE, FORM_PARENT_LOCATION));
    EXPECT_EQ(m_scene.TakeAsked(), (std::vector<std::string>{"Unable to create and open form Federal Form 4562"}));
    EXPECT_EQ(m_scene.CopyNumbers(FEDERAL, "USF4562").size(), 1u);
    EXPECT_EQ(theApp.m_arrHistory.size(), 1u);
    EXPECT_EQ(m_host.shown.size(), 1u);
    // The refused call leaves the address without a copy number.
    EXPECT_EQ(again.copy, 0);

    // Mode 2: the parent of the copy shown. From an asset worksheet, a new
    // asset goes under the same Form 4562.
    FormAddress firstAsset = NewCopyOf(FEDERAL, "USWDEPR");
    // The Form 4562 just made is now the copy that new ones go under.
    m_host.location = m_scene.Address(FEDERAL, depreciation);
    ASSERT_TRUE(theApp.OpenFormView(&firstAsset, FALSE, FORM_PARENT_LOCATION));
    m_host.location = firstAsset;
    FormAddress secondAsset = NewCopyOf(FEDERAL, "USWDEPR");
    // The location is the first asset and its parent is the Form 4562, so the second asset ends up
    // beside the first and not under it.
    ASSERT_TRUE(theApp.OpenFormView(&secondAsset, FALSE, FORM_PARENT_LOCATION_PARENT));
    EXPECT_EQ(m_scene.Copy(FEDERAL, "USWDEPR", secondAsset.copy)->GetParentCopy(), depreciation);

    // An addressed copy that exists takes its own parent, and is opened.
    FormAddress existing = m_scene.Address(FEDERAL, depreciation);
    // No location at all: the copy exists, so none is needed to find a parent.
    m_host.location = {};
    ASSERT_TRUE(theApp.OpenFormView(&existing, FALSE, FORM_PARENT_LOCATION));
    EXPECT_EQ(existing.copy, depreciation->GetCopyNumber());
    EXPECT_EQ(m_scene.CopyNumbers(FEDERAL, "USF4562").size(), 1u);
}

TEST_F(OpenFormViewTest, NoViewNoCopy)
{
    m_host.canCreate = false;
    FormAddress a = NewCopyOf(FEDERAL, "USFW2");
    EXPECT_FALSE(theApp.OpenFormView(&a, TRUE, FORM_PARENT_NONE));
    // A copy left behind here would be an unused W-2 in the return.
    EXPECT_TRUE(m_scene.CopyNumbers(FEDERAL, "USFW2").empty());
    EXPECT_TRUE(theApp.m_arrHistory.empty());
    EXPECT_TRUE(m_scene.TakeAsked().empty());
}

TEST_F(OpenFormViewTest, ScratchCopiesAreDiscardedButNeverOnesWithTheUsersData)
{
    CFormManager* federal = m_scene.Manager(FEDERAL);
    CTaxFormCopy* scratch = m_scene.AddCopy(FEDERAL, "USFW2");
    // An untouched copy is removed, and the result says so.
    EXPECT_TRUE(ReleaseScratchCopy(federal, scratch));
    EXPECT_TRUE(m_scene.CopyNumbers(FEDERAL, "USFW2").empty());

    CTaxFormCopy* kept = m_scene.AddCopy(FEDERAL, "USFW2");
    // One entered amount is enough to keep the copy: the release returns false and the copy stays.
    m_scene.Enter(FEDERAL, kept, "Wages", "1000");
    EXPECT_TRUE(CopyHoldsUserData(kept));
    EXPECT_FALSE(ReleaseScratchCopy(federal, kept));
    EXPECT_EQ(m_scene.CopyNumbers(FEDERAL, "USFW2").size(), 1u);
    // A null copy is accepted and gives false.
    EXPECT_FALSE(ReleaseScratchCopy(federal, nullptr));
}

TEST_F(OpenFormViewTest, AFormThatCannotBeOpenedLeavesTheTopViewAsItWas)
{
    // Form 4562 under a business that already has its one: the copy cannot
    // be made, so the page the user is on is not replaced.
    CTaxFormCopy* business = m_scene.AddCopy(FEDERAL, "USFSchC");
    m_host.location = m_scene.Address(FEDERAL, business);
    FormAddress first = NewCopyOf(FEDERAL, "USF4562");
    ASSERT_TRUE(theApp.OpenFormView(&first, FALSE, FORM_PARENT_LOCATION));
    // The first opening has already used the host, so the count is taken as a baseline and not
    // compared with 0.
    const int replaced = m_host.created;

    FormAddress again = NewCopyOf(FEDERAL, "USF4562");
    m_scene.Prompter().QueueMessageBox(IDOK);
    EXPECT_FALSE(theApp.OpenFormView(&again, TRUE, FORM_PARENT_LOCATION));
    EXPECT_EQ(m_scene.TakeAsked(), (std::vector<std::string>{"Unable to create and open form Federal Form 4562"}));
    EXPECT_EQ(m_host.created, replaced);
    EXPECT_EQ(m_host.shown.size(), 1u);
}
