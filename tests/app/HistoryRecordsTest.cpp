/*
 * Checks how the page stack and the history are turned into bytes and read back, and how the
 * application loads and numbers them. The first tests compare built records with bytes written out
 * by hand, then parse them again, whole and cut short. The later ones put such records into a data
 * file and load them through theApp, whose two lists are shared by all tests and cleared around
 * each. Pages refer to history entries by index, so dropping or cutting entries has to renumber
 * both lists together.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/CleanStateMarker.h"
#include "core/HistoryItem.h"
#include "core/HistoryRecords.h"
#include "core/InterviewPage.h"
#include "app/TaxApp.h"
#include "core/DataFile.h"
#include "platform/base/Settings.h"

namespace {

using Bytes = std::vector<BYTE>;

// Texts are stored with a closing zero and no length, so an empty text is a single zero byte.
Bytes Text(const std::string& s)
{
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

// Low byte first: 0x01020304 becomes 04 03 02 01.
Bytes Word(uint32_t v) { return {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}; }

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

const FormAddress kAddress{1, 2, 0x0304, 0x0506, 0x0708};
// Eight bytes: two single ones, then three 16-bit values with the low byte first, so 0x0304 is
// stored as 04 03.
const Bytes kAddressBytes{0x01, 0x02, 0x04, 0x03, 0x06, 0x05, 0x08, 0x07};

// Every word different, so that the stored order shows.
std::unique_ptr<InterviewPage> SamplePage()
{
    // The two texts marked as not kept are filled on purpose, to show that neither reaches a
    // record. The empty line among the questions is there for the same reason.
    auto page = std::make_unique<InterviewPage>();
    page->m_bReshow = 0x11;
    page->m_bFromRecord = 0x22;
    page->m_bCameBack = 0x33;
    page->m_bClosed = 0x44;
    page->m_bBranchPoint = 0x55;
    page->m_nPageId = 0x01020304;
    page->m_bReopened = 0x66;
    page->m_address = kAddress;
    page->m_strParentRef = "IV_USINTERVIEW_STEP1";
    page->m_strScript = "IV_USInterview";
    page->m_strName = "Wages";
    page->m_strNextAudit = "not kept";
    page->m_strAdvisorScript = "AD_USAdvice";
    page->m_strText = "not kept either";
    page->m_strForm = "USFW2";
    *page->m_pNextQuestions = {"GOTO(A)", "", "GOTO(B)"};
    return page;
}

// The stored order is not the order in which SamplePage sets the fields: m_bFromRecord (0x22)
// comes before m_bReshow (0x11). Seven words make 28 bytes.
const Bytes kWords = Cat({Word(0x22), Word(0x11), Word(0x33), Word(0x44), Word(0x55), Word(0x01020304), Word(0x66)});

TEST(HistoryRecords, PageStackGoldenBytes)
{
    CPageArray pages;
    pages.push_back(SamplePage());
    pages.push_back(std::make_unique<InterviewPage>());
    // Each page is a mark, the words, the address, five texts and two lists, each list closed by
    // an empty text. The empty page therefore has seven empty texts, five fields and two list
    // ends. Mind the brackets: Bytes(28, 0) is 28 zeros, while Bytes{1, 0} is the two bytes 1 and
    // 0.
    const Bytes expected = Cat({
        Text("PA"), kWords, kAddressBytes, Text("IV_USINTERVIEW_STEP1"), Text("IV_USInterview"), Text("Wages"),
        Text("AD_USAdvice"), Text("USFW2"),
        // The empty line is left out: it would end the list.
        Text("GOTO(A)"), Text("GOTO(B)"), Text(""), Text(""),
        // An empty page.
        Text("PA"), Bytes(28, 0), Bytes(8, 0), Text(""), Text(""), Text(""), Text(""), Text(""), Text(""), Text(""),
        Text(""),  // the end of the record
    });
    EXPECT_EQ(BuildPageStackRecord(pages), expected);
    // Without pages the closing zero is all that is left.
    EXPECT_EQ(BuildPageStackRecord(CPageArray()), Bytes{0});
}

TEST(HistoryRecords, HistoryGoldenBytes)
{
    CHistoryArray history;
    history.push_back(std::make_unique<CHistoryItem>(CHistoryItem::HK_FORM, 0, kAddress));
    history.back()->m_strTitle = "Federal Form W-2";
    history.back()->m_strModule = "FEDERAL";
    history.push_back(std::make_unique<CHistoryItem>(0, SamplePage()));
    history.back()->m_strTitle = "Wages";
    history.back()->m_strModule = "FEDERAL";
    history.push_back(std::make_unique<CHistoryItem>(CHistoryItem::HK_FORMDETAIL, 0, kAddress, 2));
    history.push_back(std::make_unique<CHistoryItem>(CHistoryItem::HK_REPORT, 1));
    history.back()->m_strTitle = "Depreciation Summary";
    history.push_back(std::make_unique<CHistoryItem>(CHistoryItem::HK_EXPLORER, 0, FormAddress{1, 1, 7, 0, 0}));
    // Each entry starts with its kind and its m_nModule, one byte each, then title and module
    // name. What follows depends on the kind: an address for forms and explorer positions, address
    // and detail word for a form with a detail, nothing for a report. A zero where the next kind
    // would stand ends the record, so no kind may be 0.
    const Bytes expected = Cat({
        Bytes{1, 0}, Text("Federal Form W-2"), Text("FEDERAL"), kAddressBytes,
        // An interview page: words, address and four texts; no mark, advisor script or lists.
        Bytes{2, 0}, Text("Wages"), Text("FEDERAL"), kWords, kAddressBytes, Text("IV_USINTERVIEW_STEP1"),
        Text("IV_USInterview"), Text("Wages"), Text("USFW2"),
        Bytes{64, 0}, Text(""), Text(""), kAddressBytes, Word(2),
        Bytes{32, 1}, Text("Depreciation Summary"), Text(""),
        Bytes{4, 0}, Text(""), Text(""), Bytes{1, 1, 7, 0, 0, 0, 0, 0},
        Bytes{0},
    });
    EXPECT_EQ(BuildHistoryRecord(history), expected);
}

TEST(HistoryRecords, RoundTripKeepsEveryStoredField)
{
    CPageArray pages;
    pages.push_back(SamplePage());
    CPageArray pagesBack;
    ASSERT_TRUE(ParsePageStackRecord(BuildPageStackRecord(pages), pagesBack));
    // Asserted rather than expected, because the next line reads element 0.
    ASSERT_EQ(pagesBack.size(), 1u);
    const InterviewPage& page = *pagesBack[0];
    EXPECT_EQ(page.m_bReshow, 0x11);
    EXPECT_EQ(page.m_bFromRecord, 0x22);
    EXPECT_EQ(page.m_bCameBack, 0x33);
    EXPECT_EQ(page.m_bClosed, 0x44);
    EXPECT_EQ(page.m_bBranchPoint, 0x55);
    EXPECT_EQ(page.m_nPageId, 0x01020304);
    EXPECT_EQ(page.m_bReopened, 0x66);
    EXPECT_EQ(std::memcmp(&page.m_address, &kAddress, sizeof kAddress), 0);
    EXPECT_EQ(page.m_strParentRef, "IV_USINTERVIEW_STEP1");
    EXPECT_EQ(page.m_strAdvisorScript, "AD_USAdvice");
    EXPECT_EQ(page.m_strForm, "USFW2");
    // The two texts left out of the record come back empty, not with their old contents.
    EXPECT_TRUE(page.m_strNextAudit.IsEmpty());
    EXPECT_TRUE(page.m_strText.IsEmpty());
    // Three lines went in and two come back: the empty one was dropped when the record was built.
    EXPECT_EQ(*page.m_pNextQuestions, (CStringArray{"GOTO(A)", "GOTO(B)"}));
    EXPECT_TRUE(page.m_pConditions->empty());

    CHistoryArray history;
    // Module 3 makes the second byte of the entry visible; with 0 a lost value would go unnoticed.
    history.push_back(std::make_unique<CHistoryItem>(3, SamplePage()));
    history.back()->m_strTitle = "Wages";
    history.push_back(std::make_unique<CHistoryItem>(CHistoryItem::HK_FORMDETAIL, 0, kAddress, 2));
    CHistoryArray back;
    ASSERT_TRUE(ParseHistoryRecord(BuildHistoryRecord(history), back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->GetKind(), CHistoryItem::HK_PAGE);
    EXPECT_EQ(back[0]->m_nModule, 3);
    EXPECT_EQ(back[0]->GetTitle(), "Wages");
    ASSERT_NE(back[0]->GetPage(), nullptr);
    EXPECT_EQ(back[0]->GetPage()->m_bFromRecord, 0x22);
    EXPECT_EQ(back[0]->GetPage()->m_strForm, "USFW2");
    // The page stack keeps the advisor script, the history does not, so the same sample page comes
    // back with less here.
    EXPECT_TRUE(back[0]->GetPage()->m_strAdvisorScript.IsEmpty());
    // A page entry has its address inside the page and none of its own.
    EXPECT_EQ(back[0]->GetAddress(), nullptr);
    EXPECT_EQ(back[1]->GetDetail(), 2);
    ASSERT_NE(back[1]->GetAddress(), nullptr);
    EXPECT_EQ(back[1]->GetAddress()->copy, 0x0506);
}

// Tries each length from one byte up to one short of the whole. Even a record lacking just its
// closing zero is refused, and the output list must stay empty rather than hold the entries read
// so far.
TEST(HistoryRecords, EveryCutShortRecordIsRefused)
{
    CPageArray pages;
    pages.push_back(SamplePage());
    CHistoryArray history;
    history.push_back(std::make_unique<CHistoryItem>(0, SamplePage()));
    history.push_back(std::make_unique<CHistoryItem>(CHistoryItem::HK_FORMDETAIL, 0, kAddress, 1));
    const Bytes pageBytes = BuildPageStackRecord(pages);
    const Bytes historyBytes = BuildHistoryRecord(history);
    for (size_t length = 1; length < pageBytes.size(); ++length) {
        CPageArray out;
        EXPECT_FALSE(ParsePageStackRecord(Bytes(pageBytes.begin(), pageBytes.begin() + length), out)) << length;
        EXPECT_TRUE(out.empty());
    }
    for (size_t length = 1; length < historyBytes.size(); ++length) {
        CHistoryArray out;
        EXPECT_FALSE(ParseHistoryRecord(Bytes(historyBytes.begin(), historyBytes.begin() + length), out)) << length;
        EXPECT_TRUE(out.empty());
    }
}

TEST(HistoryRecords, KindsWithoutPayloadAndReportTitles)
{
    // An unknown kind gives no entry and skips no payload; a report is titled by its type.
    const Bytes body = Cat({Bytes{8, 0}, Text("odd"), Text(""), Bytes{32, 2}, Text("stored"), Text("FEDERAL"),
                            Bytes{32, 1}, Text(""), Text(""), Bytes{0}});
    CHistoryArray history;
    ASSERT_TRUE(ParseHistoryRecord(body, history));
    // Three entries are in the body and two come out. The entry of kind 8 ends after its two
    // texts, so the report is read from the very next byte.
    ASSERT_EQ(history.size(), 2u);
    // Type 2 decides the title; the stored text "stored" is ignored, and so is the module name
    // "FEDERAL".
    EXPECT_EQ(history[0]->GetTitle(), "Next Year's Depreciation Summary");
    EXPECT_TRUE(history[0]->GetModuleName().IsEmpty());
    EXPECT_EQ(history[1]->GetTitle(), "Depreciation Summary");
}

// Each test starts with a data file holding two valid records, an empty history in theApp and the
// settings that allow loading.
class AppHistoryTest : public testing::Test {
protected:
    void SetUp() override
    {
        theApp.ClearHistory();
        // The marker and the setting are kept outside the fixture, so a test that changed them
        // would otherwise affect the next one. With LOADHISTORY absent the history is loaded.
        WriteCleanStateMarker(TRUE);
        theProfile().DeleteValue("DATA", "LOADHISTORY");
        ASSERT_TRUE(m_file.WriteRecord(PAGE_STACK_RECORD, m_pageBytes.data(), uint32_t(m_pageBytes.size())));
        ASSERT_TRUE(m_file.WriteRecord(HISTORY_RECORD, m_historyBytes.data(), uint32_t(m_historyBytes.size())));
    }
    void TearDown() override { theApp.ClearHistory(); }

    static Bytes PageBytes()
    {
        // Two pages here and three entries below: the load test expects exactly these counts.
        CPageArray pages;
        pages.push_back(SamplePage());
        pages.push_back(SamplePage());
        return BuildPageStackRecord(pages);
    }
    static Bytes HistoryBytes()
    {
        CHistoryArray history;
        for (int i = 0; i < 3; ++i)
            history.push_back(std::make_unique<CHistoryItem>(CHistoryItem::HK_FORM, 0, kAddress));
        return BuildHistoryRecord(history);
    }

    // Built before SetUp runs, which writes them into the file.
    Bytes m_pageBytes = PageBytes();
    Bytes m_historyBytes = HistoryBytes();
    CDataFile m_file;
};

TEST_F(AppHistoryTest, LoadsBothListsAndDropsOlderRecords)
{
    const BYTE old[] = {0};
    m_file.WriteRecord("AppFinal00History", old, 1);
    m_file.WriteRecord("AppP00PtrArray", old, 1);
    ASSERT_TRUE(theApp.LoadHistory(m_file));
    EXPECT_EQ(theApp.m_arrPageHistory.size(), 2u);
    EXPECT_EQ(theApp.m_arrHistory.size(), 3u);
    // Loading makes the last of the three entries current, 3 - 1 = 2, and writes that index to the
    // profile as well. The default -1 lets a missing value fail the check.
    EXPECT_EQ(theApp.m_nHistoryIndex, 2);
    EXPECT_EQ(theProfile().GetProfileInt("DATA", "HISTORY INDEX", -1), 2);
    // Records under the two older names are removed by the load.
    EXPECT_FALSE(m_file.HasRecord("AppFinal00History"));
    EXPECT_FALSE(m_file.HasRecord("AppP00PtrArray"));
}

// Each row breaks a single condition for loading. Skipping the load is not an error: the answer is
// TRUE, and the one page added beforehand shows that the lists were not touched.
TEST_F(AppHistoryTest, NotLoadedAfterAnUnfinishedSaveOrWhenSwitchedOffOrWithoutPages)
{
    const struct {
        const char* what;
        bool clean;
        int loadHistory;
        bool pageStack;
    } cases[] = {{"unfinished save", false, 1, true}, {"switched off", true, 0, true}, {"no page stack", true, 1, false}};
    for (const auto& c : cases) {
        theApp.ClearHistory();
        theApp.m_arrPageHistory.push_back(std::make_unique<InterviewPage>());
        WriteCleanStateMarker(c.clean);
        theProfile().WriteProfileInt("DATA", "LOADHISTORY", c.loadHistory);
        // The record stays deleted for the rest of the loop, so this row has to come last.
        if (!c.pageStack)
            m_file.DeleteRecord(PAGE_STACK_RECORD);
        EXPECT_TRUE(theApp.LoadHistory(m_file)) << c.what;
        EXPECT_TRUE(theApp.m_arrHistory.empty()) << c.what;
        EXPECT_EQ(theApp.m_arrPageHistory.size(), 1u) << c.what;
    }
}

// One record is damaged at a time while the other is valid. Neither list may change in either
// case, so both records must have been read successfully before a list is replaced. Unlike a
// skipped load, this one answers FALSE.
TEST_F(AppHistoryTest, ADamagedRecordLeavesBothListsAsTheyWere)
{
    theApp.m_arrHistory.push_back(std::make_unique<CHistoryItem>(CHistoryItem::HK_REPORT, 1));
    for (const char* record : {HISTORY_RECORD, PAGE_STACK_RECORD}) {
        // A new file for each round, so the damage of the first does not carry over into the
        // second.
        CDataFile file;
        file.WriteRecord(PAGE_STACK_RECORD, m_pageBytes.data(), uint32_t(m_pageBytes.size()));
        file.WriteRecord(HISTORY_RECORD, m_historyBytes.data(), uint32_t(m_historyBytes.size()));
        const Bytes& whole = record == HISTORY_RECORD ? m_historyBytes : m_pageBytes;
        // Overwrites the valid record of that name with one lacking its last three bytes.
        file.WriteRecord(record, whole.data(), uint32_t(whole.size() - 3));
        EXPECT_FALSE(theApp.LoadHistory(file)) << record;
        EXPECT_EQ(theApp.m_arrHistory.size(), 1u) << record;
        EXPECT_TRUE(theApp.m_arrPageHistory.empty()) << record;
    }
}

TEST_F(AppHistoryTest, TheHundredAndFirstEntryDropsTheOldestAndRenumbersPages)
{
    for (int i = 0; i < 100; ++i) {
        auto page = std::make_unique<InterviewPage>();
        page->m_nPageId = i;
        const int index = theApp.AddHistory(std::make_unique<CHistoryItem>(0, std::move(page)));
        ASSERT_EQ(index, i);
        // The test moves the index itself, since AddHistory does not; entries after the current
        // one would be cut by the next call.
        theApp.m_nHistoryIndex = index;
    }
    // The interview's pages name their entries too, and follow them.
    for (int32_t id : {0, 5, 99, -1}) {
        auto page = std::make_unique<InterviewPage>();
        page->m_nPageId = id;
        theApp.m_arrPageHistory.push_back(std::move(page));
    }
    auto stackIds = [] {
        std::vector<int32_t> ids;
        for (const auto& page : theApp.m_arrPageHistory.Pages())
            ids.push_back(page->m_nPageId);
        return ids;
    };
    EXPECT_EQ(theApp.AddHistory(std::make_unique<CHistoryItem>(CHistoryItem::HK_REPORT, 1)), 99);
    // Each number drops by one with the oldest entry gone: 5 becomes 4 and 99 becomes 98. The page
    // of the dropped entry gets -1, and -1 itself is not counted down.
    EXPECT_EQ(stackIds(), (std::vector<int32_t>{-1, 4, 98, -1}));
    ASSERT_EQ(theApp.m_arrHistory.size(), 100u);
    // The current index follows its entry from 99 to 98; the new entry at 99 is not made current
    // by the call.
    EXPECT_EQ(theApp.m_nHistoryIndex, 98);
    // The pages inside the entries are renumbered too, so each still names its own position.
    EXPECT_EQ(theApp.m_arrHistory[0]->GetPage()->m_nPageId, 0);
    EXPECT_EQ(theApp.m_arrHistory[98]->GetPage()->m_nPageId, 98);

    // Going somewhere new after going back removes the entries ahead (and,
    // the history being full, the oldest).
    theApp.m_nHistoryIndex = 96;
    // Entries 97 to 99 are cut, which leaves 97. The oldest goes as well, which leaves 96, and the
    // new report lands at 96, making 97 in all.
    EXPECT_EQ(theApp.AddHistory(std::make_unique<CHistoryItem>(CHistoryItem::HK_REPORT, 2)), 96);
    EXPECT_EQ(theApp.m_arrHistory.size(), 97u);
    EXPECT_EQ(theApp.m_arrHistory[96]->m_nModule, 2);
    // 4 moves down to 3, while 98 was among the entries cut and becomes -1.
    EXPECT_EQ(stackIds(), (std::vector<int32_t>{-1, 3, -1, -1}));
}


// The interview records the form copy of the page it shows into the page's
// entry; other entries and indexes past the end are left alone.
TEST_F(AppHistoryTest, PageAddressGoesIntoItsInterviewEntry)
{
    theApp.AddHistory(std::make_unique<CHistoryItem>(CHistoryItem::HK_FORM, 1, kAddress));
    auto page = std::make_unique<InterviewPage>();
    // Deliberately not the position the entry will get: adding it replaces the 7 by 1, as checked
    // below.
    page->m_nPageId = 7;
    theApp.AddHistory(std::make_unique<CHistoryItem>(1, std::move(page)));
    ASSERT_EQ(theApp.m_arrHistory.size(), 2u);
    const FormAddress copy{1, 0, 12, 3, 0};
    // Index 0 is a form entry, 2 is one past the end and -1 lies before the start, so 1 is the
    // only call that may write.
    for (int32_t index : {0, 1, 2, -1})
        theApp.SetHistoryPageAddress(index, copy);
    const InterviewPage* kept = theApp.m_arrHistory[1]->GetPage();
    EXPECT_EQ(kept->m_address.form, 12);
    EXPECT_EQ(kept->m_address.copy, 3);
    EXPECT_EQ(kept->m_nPageId, 1);
    // The form entry keeps its own address although it has one that could have been overwritten.
    EXPECT_EQ(theApp.m_arrHistory[0]->GetAddress()->form, kAddress.form);
}

}  // namespace
