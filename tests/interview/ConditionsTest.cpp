// The condition lines of pages, over the fake federal and California
// modules.
#include <gtest/gtest.h>

#include <string>

#include "core/TaxModuleList.h"
#include "interview/InterviewEngine.h"
#include "tests/support/FakeModules.h"

namespace {

// Evaluates single condition lines against fake modules and checks whether each one holds and, in
// the first test, which target it leaves behind. Eval hands a line to the engine and returns both
// results; True keeps just the truth. The tests steer the outcome by adding form copies, setting
// named flags and texts, putting the state in or out of the return, and writing the engine's
// current copy number directly.
class Conditions : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        Install("CA");
        ListStates({"CA"});
        m_federal = InitFederal();
        ASSERT_NE(m_federal, nullptr);
        // California is the first state, so it sits at index 2 of the module list; StateInReturn
        // relies on the same position.
        m_state = FakeManagerOf(theModuleList.GetModule(2));
        ASSERT_NE(m_state, nullptr);
        // The new return has to come before the copy of USFlags below, because starting a return
        // starts the modules' copies anew.
        ASSERT_TRUE(theModuleList.NewReturn());
        // Field ids count from 1, so Married is GetField(1) and Line is GetField(2). Line also
        // carries the index 2, which a condition has to give as USW2.Line(2).
        m_w2 = m_federal->AddForm({.name = "USW2", .fields = {{.name = "Married"}, {.name = "Line", .index = 2}}});
        m_schc = m_federal->AddForm({.name = "USSchC"});
        m_flags = m_federal->AddForm({.name = "USFlags", .fields = {{.name = "Attached"}}});
        m_federal->AddCopy(m_flags);
        // Binds the name to field 1 of USFlags, the check box Attached, so that a test can fetch
        // it by name and read the calls made on it.
        m_federal->NameField("HaveEFStatesAttached", m_flags, 1);
    }
    // The truth of the line and the target it leaves.
    std::pair<bool, std::string> Eval(const char* text)
    {
        // EvaluateCondition rewrites the string it is given, so the literal goes into a CString
        // first and that same object is read back after the call.
        CString line(text);
        const bool result = m_engine.EvaluateCondition(nullptr, line) != 0;
        return {result, line.c_str()};
    }
    bool True(const char* text) { return Eval(text).first; }
    void StateInReturn(BOOL in) { theModuleList.GetModule(2)->SetInReturn(in); }

    FakeFormManager* m_federal = nullptr;
    FakeFormManager* m_state = nullptr;
    uint16_t m_w2 = 0, m_schc = 0, m_flags = 0;
    CInterviewEngine m_engine;
};

// The target is left behind whether or not the condition holds: IF(FALSE) GOTO IV_USMain_X is
// false and still leaves IV_USMain_X. Outer blanks and letter case do not matter, a bare GOTO is
// false with an empty target, and a line of no known form is false and stays as it was.
TEST_F(Conditions, LineFormsAndTheirTargets)
{
    struct Case {
        const char* line;
        bool result;
        const char* target;
    } cases[] = {
        {"true", true, ""},
        {" FALSE ", false, ""},
        {"GOTO", false, ""},
        {"goto Page2 ", true, "Page2"},
        {"If(TRUE)", true, ""},
        {"IF(FALSE) GOTO IV_USMain_X", false, "IV_USMain_X"},
        {"nothing here", false, "nothing here"},
    };
    for (const Case& c : cases) {
        const auto [result, target] = Eval(c.line);
        EXPECT_EQ(result, c.result) << c.line;
        EXPECT_EQ(target, c.target) << c.line;
    }
}

TEST_F(Conditions, FixedKeywordsAndKeywordsInsideTargets)
{
    struct Case {
        const char* line;
        bool result;
    } cases[] = {
        {"IF(HAVEDELUXE) GOTO A", true},       {"IF(HavePlus) GOTO A", false},
        {"IF(NOTHAVETPSSN) GOTO A", false},    {"IF(NOTHAVEPREPARER) GOTO A", true},
        {"IF(HAVEPREPARER) GOTO A", false},    {"IF(HAVEPLANNING) GOTO A", true},
        {"IF(HAVESTANDARD) GOTO A", false},    {"IF(HAVEONLINE) GOTO A", false},
        {"IF(NOEFDLLS) GOTO A", false},        {"IF(ISFREE1040EZNOTQUALIFY) GOTO A", false},
        {"IF(ISFREEFILE) GOTO A", false},
        // The field is not checked, but the target brings a keyword in.
        {"IF(USW2.Married, 1) GOTO HAVEDELUXEPAGE", true},
    };
    // The copy is there but Married stays unchecked, so the last row cannot come true through its
    // field.
    m_federal->AddCopy(m_w2);
    for (const Case& c : cases)
        EXPECT_EQ(True(c.line), c.result) << c.line;
}

// The federal module counts without any state in the return, while California counts only once it
// is put there. New York is not installed and so stays false throughout.
TEST_F(Conditions, ModulesAndStates)
{
    StateInReturn(FALSE);
    EXPECT_TRUE(True("IF(HAVEMODULE(US)) GOTO A"));
    EXPECT_FALSE(True("IF(HAVEMODULE(CA)) GOTO A"));
    EXPECT_FALSE(True("IF HAVESTATES GOTO A"));
    StateInReturn(TRUE);
    EXPECT_TRUE(True("IF(HAVEMODULE(ca)) GOTO A"));
    EXPECT_FALSE(True("IF(HAVEMODULE(NY)) GOTO A"));
    EXPECT_TRUE(True("IF HAVESTATES GOTO A"));

    // California is already in the return here, so these two lines show that this alone is not
    // enough; the named federal flags set next turn both answers.
    EXPECT_FALSE(True("IF(COULDHAVEEFSTATE) GOTO A"));
    EXPECT_FALSE(True("IF(HAVEEFSTATE(US)) GOTO A"));
    m_federal->namedFlags["LivesInPBEFState"] = 1;
    m_federal->namedFlags["LivesInEFState"] = 1;
    EXPECT_TRUE(True("IF(COULDHAVEEFSTATE) GOTO A"));
    EXPECT_TRUE(True("IF(HAVEEFSTATE(US)) GOTO A"));
    EXPECT_FALSE(True("IF(HAVEEFSTATE(NY)) GOTO A"));
}

// Two evaluations in a row with the same answer must give two writes, so the list holds
// SetCheck(0) twice before SetCheck(1). An engine that wrote the field only on a change would fail
// here.
TEST_F(Conditions, EFileStateAttachedIsWrittenEachTime)
{
    FakeField* flag = static_cast<FakeField*>(m_federal->GetNamedField("HaveEFStatesAttached"));
    ASSERT_NE(flag, nullptr);
    StateInReturn(FALSE);
    EXPECT_FALSE(True("IF(HAVEEFSTATEATTACHED) GOTO A"));
    EXPECT_FALSE(True("IF(HAVEEFSTATEATTACHED) GOTO A"));
    StateInReturn(TRUE);
    EXPECT_TRUE(True("IF(HAVEEFSTATEATTACHED) GOTO A"));
    std::vector<std::string> sets;
    for (const std::string& call : flag->calls)
        if (call.rfind("SetCheck", 0) == 0)
            sets.push_back(call);
    EXPECT_EQ(sets, (std::vector<std::string>{"SetCheck(0)", "SetCheck(0)", "SetCheck(1)"}));
}

TEST_F(Conditions, CardsAndMailAddresses)
{
    EXPECT_TRUE(True("IF(HAVEVALIDEMAIL) GOTO A"));  // an empty address is valid
    EXPECT_FALSE(True("IF(HAVEINVALIDEMAIL) GOTO A"));
    m_federal->namedTexts["ClientEmail"] = "not an address";
    EXPECT_FALSE(True("IF(HAVEVALIDEMAIL) GOTO A"));
    EXPECT_TRUE(True("IF(HAVEINVALIDEMAIL) GOTO A"));

    EXPECT_FALSE(True("IF(HAVEVALIDCARD) GOTO A"));  // an empty number is not a card
    EXPECT_TRUE(True("IF(HAVEINVALIDCARD) GOTO A"));
    // Type and number are both set before the line is asked again, and the blanks between the
    // groups of digits do not spoil the number.
    m_federal->namedTexts["CC_Type"] = "VISA";
    m_federal->namedTexts["CC_Number"] = "4111 1111 1111 1111";
    EXPECT_TRUE(True("IF(HAVEVALIDCARD) GOTO A"));
    EXPECT_FALSE(True("IF(HAVEINVALIDCARD) GOTO A"));
}

TEST_F(Conditions, FieldTests)
{
    FakeFormCopy* first = m_federal->AddCopy(m_w2);
    FakeFormCopy* second = m_federal->AddCopy(m_w2);
    // The checks are crossed, Married in the second copy and Line in the first, so that an answer
    // read from the wrong copy shows up as a wrong truth.
    static_cast<FakeField*>(second->GetField(1))->check = 1;
    static_cast<FakeField*>(first->GetField(2))->check = 1;
    // CURRENTCOPY follows the copy number in the engine's address, whereas the 1, 2 and 3 in the
    // lines below are positions among the form's copies.
    m_engine.m_address.copy = second->GetCopyNumber();
    struct Case {
        const char* line;
        bool result;
    } cases[] = {
        {"IF(USW2.Married, 2) GOTO A", true},
        {"IF(usw2.married, 1) GOTO A", false},
        {"IF(USW2.Married, CURRENTCOPY) GOTO A", true},
        {"IF(USW2.Married) GOTO A", false},  // no copy word: position 0, no copy
        {"IF(USW2.Married, 3) GOTO A", false},
        {"IF(USW2.Line(2), 1) GOTO A", true},
        {"IF(USW2.Line, 1) GOTO A", false},
        {"IF(USW2.Nothing, 1) GOTO A", false},
        {"IF(NYW2.Married, 2) GOTO A", false},  // a state that is not installed
    };
    for (const Case& c : cases)
        EXPECT_EQ(True(c.line), c.result) << c.line;
    // Evaluating a condition also calls Changed on the field it tests. The truths above would not
    // show it if that call were dropped.
    EXPECT_GT(static_cast<FakeField*>(second->GetField(1))->changedCalls, 0);
}

TEST_F(Conditions, CopiesAndChildren)
{
    EXPECT_FALSE(True("IF(HAVECOPY(USW2)) GOTO A"));
    FakeFormCopy* first = m_federal->AddCopy(m_w2);
    FakeFormCopy* second = m_federal->AddCopy(m_w2);
    EXPECT_TRUE(True("IF(HAVECOPY(USW2)) GOTO A"));
    EXPECT_FALSE(True("IF(HAVECOPY(USNone)) GOTO A"));

    // HAVENEXTCOPY looks on from the copy in the engine's address: the second copy follows the
    // first, nothing follows the second, and copy 0 gives no place to start from.
    m_engine.m_address.copy = first->GetCopyNumber();
    EXPECT_TRUE(True("IF(HAVENEXTCOPY(USW2)) GOTO A"));
    m_engine.m_address.copy = second->GetCopyNumber();
    EXPECT_FALSE(True("IF(HAVENEXTCOPY(USW2)) GOTO A"));  // the last copy
    m_engine.m_address.copy = 0;
    EXPECT_FALSE(True("IF(HAVENEXTCOPY(USW2)) GOTO A"));

    EXPECT_FALSE(True("IF(HAVECHILDREN(USW2, 1, USSchC)) GOTO A"));
    // The child hangs on the first copy only, so position 1 becomes true while position 2 stays
    // false. Position 5 has no copy and USNone is no form, and both are simply false.
    m_federal->AddCopy(m_schc, first);
    EXPECT_TRUE(True("IF(HAVECHILDREN(USW2, 1, USSchC)) GOTO A"));
    EXPECT_FALSE(True("IF(HAVECHILDREN(USW2, 2, USSchC)) GOTO A"));
    EXPECT_FALSE(True("IF(HAVECHILDREN(USW2, 5, USSchC)) GOTO A"));
    EXPECT_FALSE(True("IF(HAVECHILDREN(USW2, 1, USNone)) GOTO A"));
}

}  // namespace
