#include <gtest/gtest.h>

#include "app/CleanStateMarker.h"
#include "app/TaxApp.h"
#include "platform/base/Settings.h"

namespace {

TEST(TaxApp, SettingsDefaultOnAndFollowTheProfile)
{
    theProfile().DeleteValue("DATA", "AUTOSAVE");
    theProfile().DeleteValue("DATA", "AUTOBACKUP");
    CTaxApp app;
    app.m_bAutoSave = app.m_bAutoBackup = FALSE;
    app.LoadSettings();
    EXPECT_TRUE(app.m_bAutoSave);
    EXPECT_TRUE(app.m_bAutoBackup);

    theProfile().WriteProfileInt("DATA", "AUTOSAVE", 0);
    theProfile().WriteProfileInt("DATA", "AUTOBACKUP", 0);
    app.LoadSettings();
    EXPECT_FALSE(app.m_bAutoSave);
    EXPECT_FALSE(app.m_bAutoBackup);
}

TEST(TaxApp, SetAutoSaveAnswersThePreviousValue)
{
    CTaxApp app;
    EXPECT_TRUE(app.SetAutoSave(FALSE));
    EXPECT_FALSE(app.m_bAutoSave);
    EXPECT_FALSE(app.SetAutoSave(TRUE));
    EXPECT_TRUE(app.m_bAutoSave);
}

TEST(CleanStateMarker, DefaultsToNotCleanAndRoundTrips)
{
    theProfile().DeleteValue("DATA", "CLOSED");
    EXPECT_FALSE(ReadCleanStateMarker());
    WriteCleanStateMarker(TRUE);
    EXPECT_TRUE(ReadCleanStateMarker());
    EXPECT_EQ(theProfile().GetProfileInt("DATA", "CLOSED", -1), 1);
    WriteCleanStateMarker(FALSE);
    EXPECT_FALSE(ReadCleanStateMarker());
    EXPECT_EQ(theProfile().GetProfileInt("DATA", "CLOSED", -1), 0);
}

}  // namespace
