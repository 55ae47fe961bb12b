// Reading packed script records, and packing them with ivspack.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "interview/InterviewEngine.h"

namespace {

// One item: name, then the parts in record order (text first), then lines.
std::string Item(const std::string& name, const std::string& text, const std::vector<std::string>& next,
                 const std::vector<std::string>& conditions, const std::string& input = "")
{
    // The fixed head is 210 bytes: the item's length at 0, the name at 2, the help id at 98, the
    // input's length at 200 and the text's length at 208. The variable parts follow from byte 210.
    std::string item(210, '\0');
    item.replace(2, name.size(), name);
    item.replace(98, 4, "help");
    // Stores a 16-bit number with the low byte first, so 218 becomes DA 00. Anything above 65535
    // would lose its upper bits.
    auto word = [&](size_t at, size_t value) {
        item[at] = static_cast<char>(value & 0xFF);
        item[at + 1] = static_cast<char>(value >> 8);
    };
    word(200, input.size());
    word(208, text.size());
    // The text comes before the input, although the input's length stands earlier in the head.
    item += text + input;
    // Each line ends in a zero byte and one more zero ends the list, so {"TRUE"} takes six bytes
    // and an empty list takes one. An empty line inside a list would look like the list's end.
    for (const auto* list : {&next, &conditions}) {
        for (const std::string& line : *list)
            item += line + '\0';
        item += '\0';
    }
    // The length counts the whole item, head included, so it can be written only once everything
    // is appended. A text "t" with the one condition "TRUE" gives 210 + 1 + 1 + 6 = 218.
    word(0, item.size());
    return item;
}

// The search sets the offset of the matching item, and the reader gets the record from there to
// its end. Null therefore means either that no item matched or that the matching item was refused.
std::unique_ptr<InterviewPage> Find(const std::string& record, const char* name)
{
    size_t offset = 0;
    const auto* bytes = reinterpret_cast<const BYTE*>(record.data());
    if (!CInterviewEngine::FindPageInRecord(bytes, record.size(), name, &offset))
        return nullptr;
    return CInterviewEngine::ReadPageFromRecord(bytes + offset, record.size() - offset);
}

TEST(ScriptRecord, ReadsAPageItem)
{
    // The wanted page comes second, so the search has to step over the first item by its length.
    const std::string record = Item("First", "a", {}, {"TRUE"}) +
                               Item("Second", "x\\ny", {}, {"TRUE", "goto A // no", "If(x) goto B"}, "in");
    auto page = Find(record, "second");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_strName, "Second");
    // In a record the two characters \n turn into two spaces, not into the line break that the
    // script file's reader makes of them.
    EXPECT_EQ(page->m_strText, "x  y");
    EXPECT_EQ(page->m_strInput, "in");
    EXPECT_EQ(page->m_strHelpId, "help");
    EXPECT_TRUE(page->m_pNextQuestions->empty());
    // The line holding // is dropped whole, and the others keep their case, unlike the upper-case
    // lines read from a script file.
    EXPECT_EQ(*page->m_pConditions, (CStringArray{"TRUE", "If(x) goto B"}));
    EXPECT_EQ(page->m_bFromRecord, 1);
    EXPECT_EQ(Find(record, ""), nullptr);
}

TEST(ScriptRecord, BrokenItemsEndTheSearch)
{
    // This item is intact and stands behind each broken one. Finding it would mean that the search
    // had stepped past a length it can't rely on.
    const std::string good = Item("Good", "t", {}, {"TRUE"});
    std::string zero = Item("Zero", "", {}, {});
    zero[0] = zero[1] = 0;
    std::string short209 = Item("Short", "", {}, {});
    // One less than the 210 bytes of the head, so the item could not even hold its own fixed
    // fields.
    short209[0] = static_cast<char>(209);
    short209[1] = 0;
    std::string past = Item("Past", "", {}, {});
    // The item is 212 bytes long, or 00D4. With 7F as its high byte it claims 7FD4, or 32724
    // bytes, far more than the record holds.
    past[1] = static_cast<char>(0x7F);
    struct Case {
        const char* what;
        std::string record;
    } cases[] = {{"length 0", zero + good}, {"length 209", short209 + good}, {"past the record", past + good}};
    for (const Case& c : cases)
        EXPECT_EQ(Find(c.record, "Good"), nullptr) << c.what;
}

TEST(ScriptRecord, PartsAndLinesStayWithinTheItem)
{
    // The item's length, 30212, still fits its 16-bit field and agrees with its parts, so the
    // refusal comes from a limit on size and not from a mismatch.
    std::string huge = Item("Huge", std::string(30000, 'x'), {}, {});
    EXPECT_EQ(Find(huge, "Huge"), nullptr);

    // A part length running past the item, and lines without their end.
    std::string over = Item("Over", "abc", {}, {});
    // The text now claims 255 bytes, while the item has 215 in all, 210 of them the head.
    over[208] = static_cast<char>(0xFF);
    EXPECT_EQ(Find(over, "Over"), nullptr);
    std::string open = Item("Open", "", {}, {"TRUE"});
    // This takes away the zero that ends the list. The length is then set to the shortened 216
    // bytes, which fit in the low byte, so the item agrees with its length and lacks only the
    // list's end.
    open.pop_back();
    open[0] = static_cast<char>(open.size());
    EXPECT_EQ(Find(open, "Open"), nullptr);
}

TEST(ScriptRecord, NamesFillingTheirFieldNeedNoEnd)
{
    // The name fills bytes 2 to 33 and the next audit starts at 34, with no zero between them. A
    // reader that ran on to the first zero would return 64 characters for the name.
    const std::string name(32, 'N');
    std::string record = Item("", "", {}, {});
    record.replace(2, 32, name);
    record.replace(34, 32, std::string(32, 'A'));
    auto page = Find(record, name.c_str());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_strName.GetLength(), 32);
    EXPECT_EQ(page->m_strNextAudit.GetLength(), 32);
}

#ifdef VELTRA_IVSPACK
// Runs the ivspack program on a script written to disk and reads back the record it makes.
class IvsPack : public testing::Test {
protected:
    void SetUp() override
    {
        // The process's own scratch folder: the shuffled run of the same
        // program may run this test at the same time.
        const char* scratch = std::getenv("VELTRA_TEST_TMP");
        // The test's name is part of the path, so the tests of this fixture don't share files
        // either.
        m_folder = std::filesystem::path(scratch ? scratch : VELTRA_TEST_BINARY_DIR) / "ivspack" /
                   testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(m_folder);
    }
    // The tool's exit status; the record in *record.
    int Pack(const std::string& script, std::string* record, std::string* errors = nullptr)
    {
        const auto in = m_folder / "IV_USTEST.ivs";
        const auto out = m_folder / "IV_USTEST.bin";
        const auto err = m_folder / "errors.txt";
        // The stream is a temporary, closed at the end of this statement, so the whole script is
        // on disk before the tool starts.
        std::ofstream(in, std::ios::binary) << script;
        // Without this, a failed run would leave the record of an earlier one to be read as its
        // own.
        std::filesystem::remove(out);
        const std::string command = std::string("'") + VELTRA_IVSPACK + "' '" + in.string() + "' '" +
                                    out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        // When the tool wrote nothing, the stream fails to open and the record comes out empty.
        std::ifstream bytes(out, std::ios::binary);
        *record = std::string(std::istreambuf_iterator<char>(bytes), {});
        if (errors) {
            std::ifstream text(err);
            *errors = std::string(std::istreambuf_iterator<char>(text), {});
        }
        return status;
    }
    std::filesystem::path m_folder;
};

TEST_F(IvsPack, RoundTripsAPageAsTheTextReaderReadsIt)
{
    const std::string script =
        "<Script>\n<Name>\nStep1\n\n<Text>\none\ntwo\n</Text>\n<Input>\nyes\n<HelpID>\nh1\n"
        "<NEXT QUESTION>\nIf(HAVEMODULE(US)) goto Step2\n// comment\n</NEXT QUESTION>\n"
        "<Conditions>\ngoto IV_USOther_Start\n</Conditions>\n<Form>\nUSW2,1\n</Question>\n"
        "<Name>\nStep2\n\n</Question>\n</SCRIPT>\n";
    std::string record;
    ASSERT_EQ(Pack(script, &record), 0);
    auto packed = Find(record, "step1");
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(packed->m_strText, "onetwo");
    EXPECT_EQ(packed->m_strInput, "yes");
    EXPECT_EQ(packed->m_strHelpId, "h1");
    EXPECT_EQ(packed->m_strForm, "USW2,1");
    EXPECT_EQ(*packed->m_pNextQuestions, CStringArray{"If(HAVEMODULE(US)) goto Step2"});
    EXPECT_EQ(*packed->m_pConditions, CStringArray{"goto IV_USOther_Start"});
    EXPECT_NE(Find(record, "Step2"), nullptr);
}

TEST_F(IvsPack, RefusesWhatTheLayoutCannotHold)
{
    struct Case {
        const char* what;
        std::string script;
        const char* message;
    } cases[] = {
        {"long name", "<Name>\n" + std::string(32, 'N') + "\n\n</Question>\n", ":2: the page name"},
        {"long help id", "<Name>\nP\n\n<HelpID>\n" + std::string(96, 'h') + "\n</Question>\n", ":2: <HELPID>"},
        {"huge part", "<Name>\nP\n\n<Text>\n" + std::string(30000, 't') + "\n</Text>\n</Question>\n",
         ":2: a part"},
        {"huge item", "<Name>\nP\n\n<Text>\n" + std::string(29000, 't') + "\n</Text>\n<Windows>\n" +
                          std::string(29000, 'w') + "\n<Form>\n" + std::string(29000, 'f') + "\n</Question>\n",
         ":2: the page is longer"},
        {"empty list line", "<Name>\nP\n\n<Conditions>\nTRUE\n\n</Conditions>\n</Question>\n", ":6: an empty line"},
    };
    for (const Case& c : cases) {
        std::string record, errors;
        EXPECT_NE(Pack(c.script, &record, &errors), 0) << c.what;
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.what << ": " << errors;
    }
}
#endif

}  // namespace
