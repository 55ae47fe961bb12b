// Last year's return read into the open one, from File > Import 2000
// Return and from the offer after a new return: the views fetch their
// copies anew while the importing flag is up, the return is modified and
// the user told; a failed import changes nothing.
#include <functional>

#include "core/ReturnRecords.h"
#include "kit/ImportDlg.h"
#include "platform/framework/Document.h"
#include "tests/app/StatesFixture.h"

namespace {

constexpr const char* kComplete = "Import is complete. Click on Step 1. Basic Information to get started.";

// Shared by the recording handler, which captures nothing, and the test bodies. Each entry pairs
// an update's hint with the importing flag as it stood at that moment. The list outlives a test,
// so it is cleared in SetUp and again before each way.
std::vector<std::pair<LPARAM, BOOL>>& Updates()
{
    static std::vector<std::pair<LPARAM, BOOL>> updates;
    return updates;
}

class ImportTest : public StatesFixture {
protected:
    void SetUp() override
    {
        StatesFixture::SetUp();
        Updates().clear();
        // The flag must be read inside the handler: by the time an import returns it is down
        // again, and a later look could not tell when the views were updated.
        m_previous = SetViewUpdateHandler(
            [](CView*, CView*, LPARAM hint, CObject*) { Updates().emplace_back(hint, theApp.m_bImporting); });
    }
    void TearDown() override
    {
        SetViewUpdateHandler(m_previous);
        StatesFixture::TearDown();
    }
    // Last year's return as last year's program finished it, with the tag
    // given.
    CString LastYear(const char* appData)
    {
        CDataFile lastYear;
        auto text = [&](const char* name, const std::string& value) {
            // The length counts the terminating null, so the 22 characters of "01/15/2001 1.00
            // ACTIVE" go in as 23 bytes.
            lastYear.WriteRecord(name, value.c_str(), static_cast<uint32_t>(value.size() + 1));
        };
        text(APPDATA_RECORD, appData);
        text("MODDATA_FEDERAL", "01/15/2001 1.00 ACTIVE");
        const CString path = JoinPath(m_folder, "last.vl0");
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_EQ(lastYear.Create(path), DATAFILE_OK);
        EXPECT_TRUE(lastYear.Save());
        lastYear.Close(TRUE);
        return path;
    }

    ViewUpdateHandler m_previous = nullptr;
};

struct Way {
    const char* name;
    std::function<void()> run;
};

void ClickImport()
{
    // The cast gives null when another window is on top; the assertion then ends this step only,
    // not the test that runs it.
    auto* offer = dynamic_cast<CImportDlg*>(CWnd::FromHandle(GetTopModalWindow()));
    ASSERT_NE(offer, nullptr);
    CTestInput::Click(offer->ImportButton().m_hWnd, CPoint(20, 12));
}

const Way kWays[] = {
    {"the menu", [] { theApp.OnFileImport(); }},
    {"the offer after a new return",
     [] {
         // The click is lined up before the offer is made, as it has to come while the dialog is
         // open.
         CModalSteps steps({ClickImport});
         theApp.OfferImportAfterNewReturn();
     }},
};

TEST_F(ImportTest, TheViewsFetchTheirCopiesAnewWhileTheImportIsMarked)
{
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        // Without this the second way would pass the IsModified check on the first way's change.
        Document()->SetModifiedFlag(FALSE);
        Updates().clear();
        m_prompter.QueueFileDialog(TRUE, LastYear("VELTRA00 DELUXE FINAL 1.0 1.0 1.0 1.0 1.0"));
        m_prompter.QueueMessageBox(IDOK);
        way.run();
        EXPECT_EQ(Asked(), (std::vector<std::string>{"<file dialog>", kComplete}));
        // The loop below passes on an empty list, so the marked update has to be found first.
        EXPECT_NE(std::find(Updates().begin(), Updates().end(), std::make_pair(HINT_RETURN_REPLACED, TRUE)),
                  Updates().end());
        // Holds in both directions: the replacing hint comes with the flag up, and any other hint
        // with it down.
        for (const auto& [hint, importing] : Updates())
            EXPECT_EQ(importing, hint == HINT_RETURN_REPLACED) << hint;
        EXPECT_FALSE(theApp.m_bImporting);
        EXPECT_TRUE(Document()->IsModified());
    }
}

TEST_F(ImportTest, AFailedImportChangesNothing)
{
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        Document()->SetModifiedFlag(FALSE);
        Updates().clear();
        // Differs from the accepted return only in BETA for FINAL, which the expected message
        // refers to.
        const CString path = LastYear("VELTRA00 DELUXE BETA 1.0 1.0 1.0 1.0 1.0");
        m_prompter.QueueFileDialog(TRUE, path);
        m_prompter.QueueMessageBox(IDOK);
        way.run();
        EXPECT_EQ(Asked(), (std::vector<std::string>{"<file dialog>",
                                                      "Unable to import file " + path.str() +
                                                          ".\n\nFile was not created by the final version of "
                                                          "Veltra 2000."}));
        // Updates with other hints may still come.
        for (const auto& [hint, importing] : Updates())
            EXPECT_NE(hint, HINT_RETURN_REPLACED);
        EXPECT_FALSE(Document()->IsModified());
    }
}

}  // namespace
