/*
 * Checks the application's saved settings, the mark for a clean close, and the services that
 * start-up installs. The settings and the mark go through the shared profile's DATA section, so
 * these tests delete the stored values before looking at defaults. The start-up test works on the
 * global application: it withdraws the services, shows that an edit goes unnoticed, starts them,
 * and shows that the next edit marks the return.
 */
#include <gtest/gtest.h>

#include "core/CleanStateMarker.h"
#include "app/TaxApp.h"
#include "platform/base/Settings.h"

namespace {

TEST(TaxApp, SettingsDefaultOnAndFollowTheProfile)
{
    theProfile().DeleteValue("DATA", "AUTOSAVE");
    theProfile().DeleteValue("DATA", "AUTOBACKUP");
    CTaxApp app;
    // Both start as FALSE, so a TRUE afterwards can have come from LoadSettings alone and not from
    // the constructor.
    app.m_bAutoSave = app.m_bAutoBackup = FALSE;
    app.LoadSettings();
    EXPECT_TRUE(app.m_bAutoSave);
    EXPECT_TRUE(app.m_bAutoBackup);

    theProfile().WriteProfileInt("DATA", "AUTOSAVE", 0);
    theProfile().WriteProfileInt("DATA", "AUTOBACKUP", 0);
    app.LoadSettings();
    EXPECT_FALSE(app.m_bAutoSave);
    EXPECT_FALSE(app.m_bAutoBackup);
    // The defaults come back for the tests after this one in the program.
    theProfile().DeleteValue("DATA", "AUTOSAVE");
    theProfile().DeleteValue("DATA", "AUTOBACKUP");
}

TEST(TaxApp, SetAutoSaveAnswersThePreviousValue)
{
    CTaxApp app;
    // The answer is the value before the call, so it is TRUE here while the member already holds
    // FALSE.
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
    // The default of -1 tells a value that is missing from a stored 0 or 1.
    EXPECT_EQ(theProfile().GetProfileInt("DATA", "CLOSED", -1), 1);
    WriteCleanStateMarker(FALSE);
    EXPECT_FALSE(ReadCleanStateMarker());
    EXPECT_EQ(theProfile().GetProfileInt("DATA", "CLOSED", -1), 0);
}

}  // namespace

// ---- start-up -------------------------------------------------------------------

#include <filesystem>

#include "core/FileFolders.h"
#include "core/FormAddress.h"
#include "app/ProgramHelpService.h"
#include "forms/Override.h"
#include "interview/HelpBooks.h"
#include "kit/FieldEditServices.h"
#include "tests/support/ReturnFixture.h"

namespace {

class TaxAppStartUp : public ReturnFixture {};

TEST_F(TaxAppStartUp, InstallsWhatTheLayersBelowCallAndMakesTheBackupFolder)
{
    theApp.InstallServices(FALSE);
    // The folder is removed first, so the one examined at the end, with its permissions, was made
    // by StartServices.
    std::filesystem::remove_all(GetAutoBackupFolder().c_str());

    // Before start-up a change reaches nobody: the return is not marked.
    m_doc->SetModifiedFlag(FALSE);
    SetFieldTextByName(Federal(), "ClientEmail", "jane@example.com");
    EXPECT_FALSE(m_doc->IsModified());

    ASSERT_TRUE(theApp.StartServices());
    // The cast matters: an interface base may lie at another address than the whole object, and
    // the service is held as the interface.
    EXPECT_EQ(&TheService<IReturnModified>(), static_cast<IReturnModified*>(&theApp));
    EXPECT_EQ(&TheService<INavigationHistory>(), static_cast<INavigationHistory*>(&theApp));
    EXPECT_EQ(&TheService<IFieldEditServices>(), static_cast<IFieldEditServices*>(&theOverrideServices));
    // The print dialogs' Help reaches the help books.
    const CString topic = theProgramHelpTopic;
    TheService<IProgramHelp>().SetProgramHelpTopic("Print form");
    EXPECT_EQ(theProgramHelpTopic, "Print form");
    // The topic is global, so the former one is put back for later tests.
    theProgramHelpTopic = topic;
    SetFieldTextByName(Federal(), "ClientEmail", "john@example.com");
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(Field(Federal(), Copy(Federal(), "USF1040"), "Modified")->GetCheck(), 1);

    const auto perms = std::filesystem::status(GetAutoBackupFolder().c_str()).permissions();
    // The mask leaves just the permission bits; they must equal owner_all, which gives group and
    // others no access.
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
}

}  // namespace
