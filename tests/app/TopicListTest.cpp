// The interview's topic list: lines of the topic file and of the topic
// record, an entry's display text and data, the check mark's place and
// field, and a target's script and page.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/TopicList.h"
#include "tests/support/FakeFormManager.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The bytes of a literal, its NULs included and its terminator left out.
template <size_t N>
std::string Bytes(const char (&text)[N])
{
    return std::string(text, N - 1);
}

// A list that keeps what it is given and refuses the titles named.
struct Collected {
    Entries entries;
    std::vector<std::string> refused;
    TopicSink Sink()
    {
        return [this](const CString& display, const CString& data) {
            for (const std::string& r : refused)
                if (display.Find(r.c_str()) >= 0)
                    return FALSE;
            entries.emplace_back(display.str(), data.str());
            return TRUE;
        };
    }
};

TEST(TopicList, FileLinesAreTrimmedCommentsSkippedAndFieldsSplitAsTokens)
{
    struct Case {
        const char* text;
        Entries entries;
    };
    const Case cases[] = {
        {"  Wages|Child|IV_USStep3_Wages|USFDone.Wages  \r\n", {{"\t  \t Wages", "Child|IV_USStep3_Wages|USFDone.Wages.1"}}},
        {"/ a comment\n\n   \n\t/ another\nHome|Parent|IV_USInterview_HomePage|\n",
         {{"  \t Home", "Parent|IV_USInterview_HomePage|"}}},
        {"\"Wages | Tips\"|GrandChild|S_P\n", {{"\t\t  \t Wages | Tips", "GrandChild|S_P|"}}},
        {"Only a title\n", {{"  \t Only a title", "||"}}},
        {"Odd|Sibling|S_P|F.G\n", {{"  \t Odd", "Sibling|S_P|F.G.1"}}},
        {"A|Parent|S_A|\nB|Child|S_B|X.Y", {{"  \t A", "Parent|S_A|"}, {"\t  \t B", "Child|S_B|X.Y.1"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        Collected list;
        std::istringstream in(c.text);
        EXPECT_TRUE(AddTopicFileLines(in, list.Sink())) << c.text;
        EXPECT_EQ(list.entries, c.entries) << c.text;
    }
}

TEST(TopicList, RecordLinesRunToAnEmptyLineOrTheEndOfTheBody)
{
    struct Case {
        std::string body;
        BOOL result;
        Entries entries;
    };
    const Case cases[] = {
        {Bytes("A|Parent|S_A|\0B|Child|S_B|F.G\0"), TRUE,
         {{"  \t A", "Parent|S_A|"}, {"\t  \t B", "Child|S_B|F.G.1"}}},
        // The last line without its NUL is still a line; nothing past the end is read.
        {Bytes("A|Parent|S_A|\0 B |Child|S_B"), TRUE,
         {{"  \t A", "Parent|S_A|"}, {"\t  \t  B ", "Child|S_B|"}}},
        {Bytes("A|Parent|S_A|\0\0B|Child|S_B|\0"), TRUE, {{"  \t A", "Parent|S_A|"}}},
        // Lines are taken as they stand: a "/" is a title like any other.
        {Bytes("/x|Parent|S_X\0"), TRUE, {{"  \t /x", "Parent|S_X|"}}},
        {Bytes("\0A|Parent|S_A\0"), TRUE, {}},
        {std::string(), FALSE, {}},
    };
    for (const Case& c : cases) {
        Collected list;
        EXPECT_EQ(AddTopicRecordLines(reinterpret_cast<const BYTE*>(c.body.data()), c.body.size(), list.Sink()),
                  c.result);
        EXPECT_EQ(list.entries, c.entries);
    }
}

// A refused entry makes the reading answer FALSE only after every line,
// so that the record's entries follow the file's (the bar then reads both).
TEST(TopicList, ARefusedEntryReadsOnAndAnswersFalse)
{
    Collected list;
    list.refused = {"Second"};
    std::istringstream in("First|Parent|S_A\nSecond|Child|S_B\nThird|Child|S_C\n");
    EXPECT_FALSE(AddTopicFileLines(in, list.Sink()));
    const std::string record("Fourth|Parent|S_D\0", 18);
    EXPECT_TRUE(AddTopicRecordLines(reinterpret_cast<const BYTE*>(record.data()), record.size(), list.Sink()));
    const Entries expected = {{"  \t First", "Parent|S_A|"}, {"\t  \t Third", "Child|S_C|"}, {"  \t Fourth", "Parent|S_D|"}};
    EXPECT_EQ(list.entries, expected);

    EXPECT_FALSE(LoadTopicsFromFile("/nonexistent/ZarTopics.ivs", list.Sink()));
}

TEST(TopicList, ItemDataSplitsBackAndTargetsSplitAtTheLastUnderscore)
{
    const TopicItem item = SplitTopicItem("Child|IV_USStep3_Wages|USFDone.Wages.1");
    EXPECT_EQ(item.level, "Child");
    EXPECT_EQ(item.target, "IV_USStep3_Wages");
    EXPECT_EQ(item.check, "USFDone.Wages.1");

    const std::pair<const char*, std::pair<const char*, const char*>> targets[] = {
        {"X_Y_Z", {"X_Y", "Z"}},
        {"S_P", {"S", "P"}},
        {"IV_USStep3_Wages2", {"IV_USStep3", "Wages2"}},
        {"Page", {"", "Page"}},
        {"Script_", {"Script", ""}},
    };
    for (const auto& [target, parts] : targets) {
        CString script, page;
        SplitTopicTarget(target, script, page);
        EXPECT_EQ(script, parts.first) << target;
        EXPECT_EQ(page, parts.second) << target;
    }
}

// The mark's place by level, and whether the check box of copy 1 of the
// federal form is set; the copy the data names is not read.
TEST(TopicList, CheckMarkPlaceByLevelAndItsFieldOfCopyOne)
{
    const std::pair<const char*, int> places[] = {
        {"Parent", 2}, {"Child", 22}, {"GrandChild", 42}, {"child", -1}, {"Other", -1}, {"", -1},
    };
    for (const auto& [level, x] : places)
        EXPECT_EQ(TopicMarkOffset(level), x) << level;

    FakeFormManager federal;
    const uint16_t done = federal.AddForm({.name = "USFDone", .fields = {{.name = "Wages"}, {.name = "Tips"}}});
    federal.AddForm({.name = "USFEmpty", .fields = {{.name = "Wages"}}});
    FakeFormCopy* first = federal.AddCopy(done);
    FakeFormCopy* second = federal.AddCopy(done);
    first->Field(1)->check = 1;
    second->Field(2)->check = 1;
    const std::pair<const char*, BOOL> checks[] = {
        {"USFDone.Wages.1", TRUE},  {"USFDone.Wages.2", TRUE}, {"usfdone.wages.1", TRUE},
        {"USFDone.Tips.2", FALSE},  {"USFDone.Missing.1", FALSE}, {"USFNone.Wages.1", FALSE},
        {"USFEmpty.Wages.1", FALSE}, {"", FALSE},
    };
    for (const auto& [check, set] : checks)
        EXPECT_EQ(IsTopicChecked(&federal, check), set) << check;
    EXPECT_FALSE(IsTopicChecked(nullptr, "USFDone.Wages.1"));
}

}  // namespace
