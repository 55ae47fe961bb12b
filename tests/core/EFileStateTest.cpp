// Which returns can be filed electronically: the codes, names and the
// federal id in any case, and the count of e-file states in the return.
#include <gtest/gtest.h>

#include "core/DataFile.h"
#include "core/StateMenus.h"
#include "core/TaxModuleList.h"
#include "core/EFileStates.h"
#include "platform/base/Paths.h"
#include "platform/base/Settings.h"

namespace {

TEST(EFileStateTest, CodesNamesAndFederalInAnyCase)
{
    for (const char* text : {"ohio", "OH", "Federal", "new york", "Co", "WISCONSIN"})
        EXPECT_TRUE(IsEFileState(text)) << text;
    for (const char* text : {"TX", "ALASKA", "", "FED", "OHIO "})
        EXPECT_FALSE(IsEFileState(text)) << text;
    EXPECT_FALSE(IsEFileState(nullptr));
}

TEST(EFileStateTest, NoModulesMeansNoStates)
{
    EXPECT_FALSE(HasSeveralEFileStates(nullptr));
    CTaxModuleList empty(nullptr);
    EXPECT_FALSE(HasSeveralEFileStates(&empty));
}

// With the program's own federal and California modules beside the test.
TEST(EFileStateTest, OneStateInTheReturnIsNotSeveral)
{
    for (const char* file : {"FEDCALC.so", "FEDPRINT.so", "CACALC.so", "CAPRINT.so", "FEDERAL.DAT", "CA.DAT"}) {
        if (ResolveProgramFile(file).IsEmpty())
            GTEST_SKIP() << file << " is not built";
    }
    ASSERT_TRUE(theProfile().WriteProfileString(STATE_MODULES_SECTION, "CA", "1"));
    ASSERT_TRUE(theModuleList.Init());
    ASSERT_TRUE(theModuleList.NewReturn());
    ASSERT_EQ(theModuleList.GetCount(), 2);
    // Loaded, but not in the return.
    EXPECT_FALSE(HasSeveralEFileStates(&theModuleList));
    theModuleList.GetModule(2)->SetInReturn(TRUE);
    // The federal module never counts: one state is not several.
    EXPECT_FALSE(HasSeveralEFileStates(&theModuleList));
    theModuleList.RemoveAll();
    SetStateMenuHost(nullptr);
    theProfile().DeleteSection(STATE_MODULES_SECTION);
    theReturnFile.Close(TRUE);
}

}  // namespace
