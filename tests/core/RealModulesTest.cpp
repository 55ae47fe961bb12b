// The module list over the program's own federal and California libraries
// and data files, linked into a program folder of the test's own.
#include <gtest/gtest.h>

#include <vector>

#include "core/DataFile.h"
#include "core/EFileStates.h"
#include "core/module/FormManager.h"
#include "core/ProgramHostServices.h"
#include "core/StateMenus.h"
#include "core/module/TaxFormCopy.h"
#include "core/TaxModuleList.h"
#include "platform/base/Library.h"
#include "platform/base/Paths.h"
#include "platform/base/Settings.h"
#include "platform/controls/Menu.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/ProgramModules.h"

namespace {

// Each test lists the states it wants in the profile and then calls Init, since the module list
// reads that section when it loads. Federal needs no entry.
class RealModulesTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = MakeScratchFolder();
        if (!LinkProgramModules(m_folder))
            return;
        // The profile outlives a single test, so the state list is emptied here as well as in
        // TearDown; a leftover entry would change the module counts.
        theProfile().DeleteSection(STATE_MODULES_SECTION);
    }

    void TearDown() override
    {
        // The module list, menu host, program folder, profile and return file are shared by the
        // whole process, so each is put back for the next test.
        theModuleList.RemoveAll();
        SetStateMenuHost(nullptr);
        SetProgramFolderForTests("");
        theProfile().DeleteSection(STATE_MODULES_SECTION);
        theReturnFile.Close(TRUE);
    }

    void ListStates(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            ASSERT_TRUE(theProfile().WriteProfileString(STATE_MODULES_SECTION, name, "1"));
    }

    CString m_folder;
};

TEST_F(RealModulesTest, LoadsFederalAndCalifornia)
{
    // The lower-case entry must still load the module whose id is "CA".
    ListStates({"TX", "ca"});  // TX is not installed: skipped
    ASSERT_TRUE(theModuleList.Init());
    ASSERT_EQ(theModuleList.GetCount(), 2);
    // Positions count from 1 and federal comes first, so the first state is at 2. With TX skipped,
    // no gap is left for it.
    CTaxModule* federal = theModuleList.GetModule(1);
    CTaxModule* ca = theModuleList.GetModule(2);
    EXPECT_EQ(federal->GetId(), "FEDERAL");
    EXPECT_EQ(ca->GetId(), "CA");
    EXPECT_TRUE(federal->IsFederal());
    EXPECT_TRUE(ca->IsState());
    for (CTaxModule* module : {federal, ca}) {
        EXPECT_TRUE(module->GetDataFile().IsOpen()) << module->GetId().c_str();
        // A result of at least 1 means the space is present and has something before it; -1 would
        // mean none was found, and 0 an empty first word.
        EXPECT_GE(module->GetVersion().Find(' '), 1) << "a date and a version";
        ASSERT_NE(module->GetPrintManager(), nullptr);
        CString name;
        module->GetDisplayName(name);
        EXPECT_FALSE(name.IsEmpty());
    }
    EXPECT_EQ(theModuleList.IndexOfName("Ca"), 2);
    EXPECT_EQ(theHostServices.GetFederalFormManager(), federal->GetFormManager());
    EXPECT_EQ(theHostServices.GetModuleFormManager("ca"), ca->GetFormManager());

    // Starting from TRUE proves that the call writes the flag. CA is already loaded, so the second
    // pass succeeds, reports nothing added and leaves the count at 2.
    BOOL added = TRUE;
    EXPECT_TRUE(theModuleList.LoadStateModules(&added));
    EXPECT_FALSE(added);
    EXPECT_EQ(theModuleList.GetCount(), 2);
}

TEST_F(RealModulesTest, StateMenusListCalifornia)
{
    ListStates({"CA"});
    ASSERT_TRUE(theModuleList.Init());
    ASSERT_TRUE(theModuleList.NewReturn());
    CMenu bar;
    // Builds a bare menu tree deep enough for the positions used below. Positions count from 0, so
    // reaching top menu 4 takes five entries and reaching middle menu 6 takes seven; each middle
    // menu holds two popups.
    for (int i = 0; i < 5; ++i) {
        auto top = std::make_unique<CMenu>();
        for (int j = 0; j < 7; ++j) {
            auto middle = std::make_unique<CMenu>();
            middle->AppendMenu(MF_POPUP, std::make_unique<CMenu>(), "a");
            middle->AppendMenu(MF_POPUP, std::make_unique<CMenu>(), "b");
            top->AppendMenu(MF_POPUP, std::move(middle), "m");
        }
        bar.AppendMenu(MF_POPUP, std::move(top), "t");
    }
    // The menus are handed over before the state joins the return, so that they are in place for
    // the change.
    SetStateMenuHost(&bar);
    CTaxModule* ca = theModuleList.GetModule(2);
    ca->SetInReturn(TRUE);
    CString name;
    ca->GetDisplayName(name);
    CString text;
    // In this middle menu, popup 1 lists states for paper filing and popup 0 those for electronic
    // filing. The item is read by position to show that the state's display name is its text.
    bar.GetSubMenu(3)->GetSubMenu(6)->GetSubMenu(1)->GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, name);
    // MF_STRING is zero, so equality means that the item exists and is neither greyed nor checked.
    EXPECT_EQ(bar.GetMenuState(ID_STATE_FILE_PAPER_FIRST, MF_BYCOMMAND), MF_STRING);
    // California returns can be filed electronically.
    ASSERT_TRUE(IsEFileState(name)) << name.c_str();
    EXPECT_EQ(bar.GetSubMenu(4)->GetSubMenu(1)->GetSubMenu(1)->GetMenuItemID(0), ID_STATE_EFILE_CHECKLIST_FIRST);
    EXPECT_EQ(bar.GetSubMenu(3)->GetSubMenu(6)->GetSubMenu(0)->GetMenuItemID(0), ID_STATE_FILE_ELECTRONIC_FIRST);
}

TEST_F(RealModulesTest, HostServicesReadTheDetailsOfARealField)
{
    ASSERT_TRUE(theModuleList.Init());
    ASSERT_TRUE(theModuleList.NewReturn());
    CFormManager* manager = theModuleList.GetModule(1)->GetFormManager();
    CTaxFormCopy* copy = nullptr;
    // Takes the first form that has fields, whatever the data file puts first. A form may have no
    // copy yet, so one is added when position 1 is empty. The loop ends as soon as a copy is
    // found.
    for (uint16_t form = 1; !copy && form <= manager->GetFormCount(); ++form) {
        if (manager->GetFieldCount(form) > 0)
            copy = manager->GetFormCopyAt(form, 1) ? manager->GetFormCopyAt(form, 1)
                                                   : manager->AddFormCopy(form, TRUE);
    }
    ASSERT_NE(copy, nullptr);
    CTaxField* field = copy->GetField(1);
    ASSERT_NE(field, nullptr);
    const CString name = DetailListRecordName(field);
    // The rest of the name depends on the form that was picked, so the check stops after the 11
    // characters of the prefix.
    EXPECT_EQ(name.Left(11), "DL_FEDERAL_");
    const BYTE body[] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(theReturnFile.WriteRecord(name, body, sizeof body));
    EXPECT_EQ(theHostServices.GetDetailListLength(field), sizeof body);
    BYTE back[sizeof body] = {};
    EXPECT_TRUE(theHostServices.ReadDetailList(field, back));
    EXPECT_EQ(back[4], 5);
    // The list record just written must not be taken for a note: the two kinds are looked up under
    // separate names.
    EXPECT_EQ(theHostServices.GetDetailNoteLength(field), 0u);
}

TEST_F(RealModulesTest, RemoveAllFreesEveryLibrary)
{
    ListStates({"CA"});
    ASSERT_TRUE(theModuleList.Init());
    ASSERT_EQ(theModuleList.GetCount(), 2);
    // The state is put in the return first, so that unloading is tried with a module in use.
    theModuleList.GetModule(2)->SetInReturn(TRUE);
    theModuleList.RemoveAll();
    // GetModuleHandle finds a library that is already loaded without loading it, so null means
    // that the last reference is gone.
    for (const char* file : {"FEDCALC.so", "FEDPRINT.so", "CACALC.so", "CAPRINT.so"})
        EXPECT_EQ(GetModuleHandle(JoinPath(m_folder, file)), nullptr) << file;
}

}  // namespace
