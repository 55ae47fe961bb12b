// The page directives as source-to-output tables over the fake federal and
// California modules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormFlags.h"
#include "html/DirectiveTags.h"
#include "html/HTMLPreprocessor.h"
#include "platform/base/Settings.h"
#include "tests/support/FakeModules.h"

namespace {

// One row of a table: the page source and the exact text it must turn into.
struct Case {
    const char* source;
    const char* output;
};

// Module 1 is federal, module 2 is California. Form US1040 has two copies: the first holds the
// values most rows read, the second has just a different Name, so the output tells which copy a
// reference reached. CA540 has one checked field.
class Directives : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        Install("CA");
        ListStates({"CA"});
        m_federal = InitFederal();
        ASSERT_NE(m_federal, nullptr);
        m_state = FakeManagerOf(theModuleList.GetModule(2));
        ASSERT_NE(m_state, nullptr);
        ASSERT_TRUE(theModuleList.NewReturn());
        // Having the module loaded is not enough: its fields resolve only while it is in the
        // return, so the tests switch this on and off.
        StateInReturn(TRUE);
        // Field numbers count from 1 in the order of this list: Field(3) is Wages, Field(7) is
        // Note.
        m_form = m_federal->AddForm({.name = "US1040",
                                     .fields = {{.name = "Yes"},
                                                {.name = "No"},
                                                {.name = "Wages", .type = FT_MONEY},
                                                {.name = "Tax", .type = FT_MONEY, .flags = FF_WHOLEDOLLARS},
                                                {.name = "Name", .type = FT_TEXT},
                                                {.name = "Line", .index = 2, .type = FT_TEXT},
                                                {.name = "Note", .type = FT_TEXT, .flags = FF_CALCULATED}}});
        m_first = m_federal->AddCopy(m_form);
        m_second = m_federal->AddCopy(m_form);
        m_first->Field(1)->check = 1;
        // Money is in cents, so 123456 is $1,234.56.
        m_first->Field(3)->money = 123456;
        m_first->Field(4)->money = 123456;
        // Holds a quote, both angle brackets and an ampersand, the characters that must come out
        // escaped.
        m_first->Field(5)->text = "Pat \"P\" <Lee> & Co";
        m_first->Field(6)->text = "line two";
        // Markup in a calculated field, which ISHTML may let through unescaped.
        m_first->Field(7)->text = "<B>computed</B>";
        m_second->Field(5)->text = "Second";
        m_caForm = m_state->AddForm({.name = "CA540", .fields = {{.name = "Yes"}}});
        m_state->AddCopy(m_caForm)->Field(1)->check = 1;
        m_pre.SetContext(&theModuleList, nullptr, nullptr);
    }
    void TearDown() override
    {
        // The setting is kept in the profile, outside the fixture, and would otherwise put the
        // update mark into later tests.
        theProfile().DeleteValue("DATA", "UPDATEREQ");
        FakeModuleTest::TearDown();
    }
    // Starts each source from a clean condition stack, so an IF left open by one row can't hide
    // the text of the next. The context is set again after Reset from m_boundManager and
    // m_boundCopy, which replaces one a test gave to m_pre directly.
    std::string Run(const char* source)
    {
        CString out;
        m_pre.Reset();
        m_pre.SetContext(&theModuleList, m_boundManager, m_boundCopy);
        m_pre.Process(out, source);
        return out.c_str();
    }
    void ExpectAll(std::initializer_list<Case> cases)
    {
        for (const Case& c : cases)
            EXPECT_EQ(Run(c.source), c.output) << c.source;
    }
    void StateInReturn(BOOL in) { theModuleList.GetModule(2)->SetInReturn(in); }

    FakeFormManager* m_federal = nullptr;
    FakeFormManager* m_state = nullptr;
    uint16_t m_form = 0, m_caForm = 0;
    FakeFormCopy* m_first = nullptr;
    FakeFormCopy* m_second = nullptr;
    CFormManager* m_boundManager = nullptr;
    CTaxFormCopy* m_boundCopy = nullptr;
    CHTMLPreprocessor m_pre;
};

}  // namespace

// Each IF opens a level, ELSE switches the innermost one and ENDIF closes it; text is kept only
// when the enclosing levels are true as well. In the row with No outside and Yes inside, the inner
// ELSE must not switch text on, so only "c" remains. ELSEWHERE works as ELSE because it begins
// with that name. In the last row the unclosed quote takes in the '>', so the tag has no end and
// "b" is lost.
TEST_F(Directives, ConditionsKeepAndDropText)
{
    // US1040.Yes is checked, US1040.No is not.
    ExpectAll(
              {
                  {"plain <B>text</B> & <!-- a comment -->", "plain <B>text</B> & <!-- a comment -->"},
                  {"<!IF FIELD=US1040.Yes>a<!ENDIF>b", "ab"},
                  {"<!IF FIELD=US1040.No>a<!ENDIF>b", "b"},
                  {"<!IF FIELD=US1040.Yes>a<!ELSE>b<!ENDIF>", "a"},
                  {"<!IF FIELD=US1040.No>a<!ELSE>b<!ENDIF>", "b"},
                  // Under a false outer condition both branches go.
                  {"<!IF FIELD=US1040.No>[<!IF FIELD=US1040.Yes>a<!ELSE>b<!ENDIF>]<!ENDIF>c", "c"},
                  {"<!IF FIELD=US1040.No>[<!IF FIELD=US1040.No>a<!ELSE>b<!ENDIF>]<!ENDIF>c", "c"},
                  {"<!IF FIELD=US1040.Yes>[<!IF FIELD=US1040.No>a<!ELSE>b<!ENDIF>]<!ENDIF>c", "[b]c"},
                  {"<!IF FIELD=US1040.Nothing>a<!ELSE>b<!ENDIF>", "b"},
                  {"<!IF>a<!ELSE>b<!ENDIF>", "b"},
                  // Names in any case; a word that begins with a name is that directive.
                  {"<!if field=us1040.yes>a<!else>b<!endif>", "a"},
                  {"<!IFSTANDARD>a<!ELSE>b<!ENDIF>", "b"},
                  {"<!IFDELUXE>a<!ELSE>b<!ENDIF>", "a"},
                  {"<!IFPLUS>a<!ELSEWHERE>b<!ENDIF>", "b"},
                  {"<!IFPLANNING>a<!ENDIF><!IFPREPARER>b<!ENDIF><!IFONLINE>c<!ENDIF>", "a"},
                  {"<!IFSTANDARD><!IFDELUXE>a<!ELSE>b<!ENDIF><!ENDIF>c", "c"},
                  // A stray ENDIF or ELSE is ignored at the bottom.
                  {"a<!ENDIF>b<!ELSE>c", "abc"},
                  {"<!EDITION> edition", "Deluxe edition"},
                  // Not a directive: copied as text.
                  {"<!DOCTYPE html><!-- c -->x", "<!DOCTYPE html><!-- c -->x"},
                  // A directive without its '>' ends the pass.
                  {"a<!IF FIELD=\"US1040.Yes>b", "a"},
              });
}

// Status comes from flags, not from the stored values: both money fields hold 123456, but they
// carry different flags and so answer to different STATUS words.
TEST_F(Directives, ModulesStatesAndStatus)
{
    // Entries alone don't make a copy user-modified: the USERMODIFIED row without a place gives
    // nothing.
    m_first->flags = CF_HASENTRIES;
    // Wages has a value and counts as entered. Tax is marked as the user's own entry and counts as
    // modified but not as entered, so "t" is not in the output.
    m_first->Field(3)->flags |= FF_HASVALUE;
    m_first->Field(4)->flags |= FF_USERENTERED;
    // Only copy 2 is imported, so ",2" holds and ",1" does not, while the form without a place is
    // satisfied by either copy.
    m_second->flags = CF_IMPORTED;
    const Case inReturn[] = {
        {"<!IFHAVESTATES>s<!ELSE>n<!ENDIF>", "s"},
        {"<!IF MODULE=ca>ca<!ENDIF><!IF MODULE=NY>ny<!ENDIF>", "ca"},
        {"<!IF FIELD=CA540.Yes>c<!ENDIF>", "c"},
        {"<!IF STATUS=entered FIELD=US1040.Wages>w<!ENDIF><!IF STATUS=ENTERED FIELD=US1040.Tax>t<!ENDIF>", "w"},
        {"<!IF STATUS=USERMODIFIED FIELD=US1040.Tax>u<!ENDIF>", "u"},
        {"<!IF STATUS=IMPORTED FORM=US1040,2>i<!ENDIF><!IF STATUS=IMPORTED FORM=US1040,1>j<!ENDIF>", "i"},
        // Any copy of the form counts when no copy is named.
        {"<!IF STATUS=IMPORTED FORM=US1040>any<!ENDIF>", "any"},
        {"<!IF STATUS=USERMODIFIED FORM=US1040>any<!ENDIF>", ""},
        // STATUS without FIELD or FORM pushes nothing: its ENDIF closes the outer one.
        {"<!IF FIELD=US1040.No><!IF STATUS=X>a<!ENDIF>b", "b"},
    };
    for (const Case& c : inReturn)
        EXPECT_EQ(Run(c.source), c.output) << c.source;

    // California stays loaded but leaves the return. Its checked field then no longer resolves,
    // and a reference that doesn't resolve makes the condition false, so the ELSE text shows.
    StateInReturn(FALSE);
    const Case out[] = {
        {"<!IFHAVESTATES>s<!ELSE>n<!ENDIF>", "n"},
        {"<!IF MODULE=CA>ca<!ENDIF>", ""},
        {"<!IF FIELD=CA540.Yes>c<!ELSE>not in the return<!ENDIF>", "not in the return"},
    };
    for (const Case& c : out)
        EXPECT_EQ(Run(c.source), c.output) << c.source;
}

// Wages and Tax hold the same 123456 cents; the whole-dollar flag cuts Tax to $1,234 instead of
// rounding it up to $1,235. Line exists with index 2 alone, so Line without an index gives
// nothing. Place 0 acts like no place and reads the first copy, and place 3 of two copies gives an
// empty text, not an error. ISHTML has an effect on the calculated Note but not on Name, which the
// user types.
TEST_F(Directives, FieldValuesShowAsText)
{
    ExpectAll(
              {
                  {"<!FORMFIELD FIELD=US1040.Wages>", "$1,234.56"},
                  {"<!FORMFIELD FIELD=US1040.Tax>", "$1,234"},
                  {"<!FORMFIELD FIELD=US1040.Name>", "Pat &quot;P&quot; &lt;Lee&gt; &amp; Co"},
                  // The user's text never goes in as markup.
                  {"<!FORMFIELD FIELD=US1040.Name ISHTML>", "Pat &quot;P&quot; &lt;Lee&gt; &amp; Co"},
                  {"<!FORMFIELD FIELD=US1040.Note>", "&lt;B&gt;computed&lt;/B&gt;"},
                  {"<!FORMFIELD FIELD=US1040.Note ISHTML>", "<B>computed</B>"},
                  // References: an index in parentheses, a place among the copies.
                  {"<!FORMFIELD FIELD=US1040.Line(2)>", "line two"},
                  {"<!FORMFIELD FIELD=US1040.Line>", ""},
                  {"<!FORMFIELD FIELD=US1040.Name,2>", "Second"},
                  {"<!FORMFIELD FIELD=US1040.Name,0>", "Pat &quot;P&quot; &lt;Lee&gt; &amp; Co"},
                  {"<!FORMFIELD FIELD=US1040.Name,3>", ""},
                  {"<!FORMFIELD FIELD=\"US1040.Name,2\">", "Second"},
                  {"<INPUT VALUE=\"<!FORMFIELD FIELD=US1040.Name>\">",
                   "<INPUT VALUE=\"Pat &quot;P&quot; &lt;Lee&gt; &amp; Co\">"},
                  {"<!IF FIELD=US1040.No><!FORMFIELD FIELD=US1040.Tax><!ENDIF>", ""},
              });
    // An overridden field may hold what the user typed, so it loses the ISHTML exception and is
    // escaped like other text.
    m_first->Field(7)->flags |= FF_OVERRIDDEN;
    EXPECT_EQ(Run("<!FORMFIELD FIELD=US1040.Note ISHTML>"), "&lt;B&gt;computed&lt;/B&gt;");
}

// A bound copy stands for its own form when a reference names no place; a place in the reference
// wins over it.
TEST_F(Directives, ReferencesWithoutAPlaceUseTheBoundCopyOfTheSameForm)
{
    m_boundManager = m_federal;
    m_boundCopy = m_second;
    EXPECT_EQ(Run("<!FORMFIELD FIELD=US1040.Name>"), "Second");
    CTaxFormCopy* copy = nullptr;
    CTaxField* field = nullptr;
    // Set directly because the calls below go to the resolver without passing through Run.
    m_pre.SetContext(&theModuleList, m_federal, m_second);
    EXPECT_TRUE(m_pre.ResolveFormRef("us1040", &copy));
    EXPECT_EQ(copy, m_second);
    EXPECT_TRUE(m_pre.ResolveFieldRef("US1040.Name,1", &copy, &field));
    EXPECT_EQ(copy, m_first);
    // A bound copy of another module's form is not used.
    m_pre.SetContext(&theModuleList, m_state, m_state->GetFormCopyAt(m_caForm, 1));
    // Without a place and without a bound copy of this form, a form reference fails, while the
    // field reference below falls back to the first copy. On failure copy is set to null and
    // doesn't keep m_first from the call before.
    EXPECT_FALSE(m_pre.ResolveFormRef("US1040", &copy));
    EXPECT_EQ(copy, nullptr);
    EXPECT_TRUE(m_pre.ResolveFieldRef("US1040.Name", &copy, &field));
    EXPECT_EQ(copy, m_first);
    // An empty reference fails too and clears the field found by the previous call.
    EXPECT_FALSE(m_pre.ResolveFieldRef("", &copy, &field));
    EXPECT_EQ(field, nullptr);
}

TEST_F(Directives, VersionsWithTheUpdateMark)
{
    EXPECT_EQ(Run("<!VERSION TYPE=EFILE>"), "Not Installed");
    // Checks the shape of the number, not its value, so a new version doesn't break the test.
    EXPECT_THAT(Run("<!VERSION>"), testing::MatchesRegex("[0-9]+\\.[0-9]+"));
    EXPECT_EQ(Run("<!VERSION TYPE=math>"), Run("<!VERSION TYPE=MATH>"));
    // Takes effect on the next run without a new preprocessor. The mark is an "S" added straight
    // after the text, even after "Not Installed".
    theProfile().WriteProfileInt("DATA", "UPDATEREQ", 1);
    EXPECT_EQ(Run("<!VERSION TYPE=EFILE>"), "Not InstalledS");
    EXPECT_THAT(Run("<!VERSION TYPE=PRINT>"), testing::MatchesRegex("[0-9]+\\.[0-9]+S"));
}

// Conditions outlast a single Process call: text that comes in later pieces still falls under an
// IF opened in an earlier one.
TEST_F(Directives, ExtraConditionsStayUntilTheNextReset)
{
    CString out;
    m_pre.Process(out, "<!IF FIELD=US1040.No>a");
    // Two levels: the bottom one, which is there from the start, and the open IF.
    EXPECT_EQ(m_pre.GetDepth(), 2);
    // Dropped, because the false IF from the first call is still open.
    m_pre.Process(out, "b");
    EXPECT_EQ(out, "");
    m_pre.Reset();
    m_pre.SetContext(&theModuleList, nullptr, nullptr);
    m_pre.Process(out, "b");
    EXPECT_EQ(out, "b");
}

// Names match whole and in any case, so FIELDS is passed over for FIELD. The '=' must follow the
// name directly: "field = x" counts as found but has an empty value. The search stops at the tag's
// '>', so the FIELD after "<!IF>" is not seen.
TEST(DirectiveTags, AttributesOfATag)
{
    struct {
        const char* tag;
        const char* name;
        BOOL found;
        const char* value;
    } cases[] = {
        {"<!IF FIELD=US1040.A>", "FIELD", TRUE, "US1040.A"},
        {"<!IF field = x>", "FIELD", TRUE, ""},
        {"<!IF FIELDS=x FIELD=y>", "field", TRUE, "y"},
        {"<!FORMFIELD ISHTML FIELD=a>", "ISHTML", TRUE, ""},
        {"<!IF FIELD=\"a b\">", "FIELD", TRUE, "a b"},
        {"<!IF TYPE=x>", "FIELD", FALSE, ""},
        {"<!IF>FIELD=x", "FIELD", FALSE, ""},
        // An unclosed quote ends at the end of the text.
        {"<!IF FIELD=\"abc", "FIELD", TRUE, "abc"},
        {"<!IF FIELD=", "FIELD", TRUE, ""},
    };
    for (const auto& c : cases) {
        // A value set beforehand shows that the call empties it when the attribute is not found.
        CString value = "old";
        EXPECT_EQ(GetTagAttribute(value, c.tag, c.name), c.found) << c.tag;
        EXPECT_EQ(value, c.value) << c.tag;
    }
    // A '>' inside quotes doesn't end the tag. With an unclosed quote the skip runs to the end and
    // gives an empty string, not null.
    EXPECT_STREQ(SkipTag("<!IF A=\">\">rest"), "rest");
    EXPECT_STREQ(SkipTag("<!IF A=\">"), "");
}
