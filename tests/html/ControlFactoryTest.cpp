// The controls of a page's forms: field references, which control each
// tag becomes, radio groups, the set-up of bound edits, the plain
// controls' first content, their sizes and printing, and which controls
// the focus reaches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/module/FieldFlags.h"
#include "html/ControlFactory.h"
#include "html/FieldReference.h"
#include "html/HTMLWnd.h"
#include "html/PlainControls.h"
#include "html/TaxControls.h"
#include "kit/TaxMessages.h"
#include "platform/controls/ListBox.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Keys.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowClass.h"
#include "tests/html/ControlPage.h"
#include "tests/support/FakeFormManager.h"

using testing::ElementsAre;

namespace {

// Names come out in upper case, and a second dot ends the field name. An index that is no number
// is 0. The copy is 0 without a comma, but 1 when the text after the comma is 0 or no number, so
// "no copy given" and "a bad copy given" stay apart. In "F.(2)" no name stands before the bracket,
// so "(2)" is taken as the field name with index 0.
TEST(FieldReference, ParsesFormFieldIndexAndCopy)
{
    struct Case {
        const char* text;
        const char* form;
        const char* field;
        int32_t index;
        int32_t copy;
    };
    const Case cases[] = {
        {"F.X(3),2", "F", "X", 3, 2},
        {"usf1040.line7", "USF1040", "LINE7", 0, 0},
        {"F.X(3),0", "F", "X", 3, 1},
        {"F.X(3),abc", "F", "X", 3, 1},
        {"F.X,10000", "F", "X", 0, 10000},
        {"F.X.Y", "F", "X", 0, 0},
        {"F.X(a)", "F", "X", 0, 0},
        {"F.(2)", "F", "(2)", 0, 0},
        {"F", "F", "", 0, 0},
        {"F,3", "F", "", 0, 3},
    };
    for (const Case& c : cases) {
        const CFieldReference r = CFieldReference::Parse(c.text);
        EXPECT_EQ(r.form, CString(c.form)) << c.text;
        EXPECT_EQ(r.field, CString(c.field)) << c.text;
        EXPECT_EQ(r.index, c.index) << c.text;
        EXPECT_EQ(r.copy, c.copy) << c.text;
    }
}

// Form F with X at indexes 0 to 3 in copies 1, 2 and 3 (copy numbers 1, 2
// and 5), and form P whose copy number 2 a page may show.
class References : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One field name at four indexes: the tests read the index from the bound field to tell
        // which one was found.
        f = manager.AddForm({.name = "F",
                             .fields = {{.name = "X"}, {.name = "X", .index = 1}, {.name = "X", .index = 2},
                                        {.name = "X", .index = 3}}});
        p = manager.AddForm({.name = "P", .fields = {{.name = "Y"}}});
        copies = {manager.AddCopy(f), manager.AddCopy(f)};
        // Makes the third copy carry number 5, so that a copy's place (3) and its number (5)
        // differ and a test can tell which of them was used.
        manager.SetNextCopyNumber(f, 5);
        copies.push_back(manager.AddCopy(f));
        // Takes number 1, so the page copy made next gets number 2 and points to a copy of F that
        // is not the first.
        manager.AddCopy(p);
        pageCopy = manager.AddCopy(p);
    }
    // "copy n, field index i" of what the reference binds, or "none".
    std::string Bound(const char* reference, CTaxFormCopy* page)
    {
        // Both start as null so that a failed lookup that still filled one of them shows up as
        // "half", which no row expects.
        CTaxFormCopy* copy = nullptr;
        CTaxField* field = nullptr;
        if (!ResolveInputField(&manager, page, reference, &copy, &field))
            return copy || field ? "half" : "none";
        return "copy " + std::to_string(copy->GetCopyNumber()) + ", index " + std::to_string(field->GetFieldIndex());
    }

    // The fake manager holds the forms that the ids and copy pointers below refer to, so they are
    // of use only as long as it lives.
    FakeFormManager manager;
    uint16_t f = 0;
    uint16_t p = 0;
    std::vector<FakeFormCopy*> copies;
    FakeFormCopy* pageCopy = nullptr;
};

// A copy in the reference is a place: 3 finds the third copy, which has number 5. Without one, or
// with 10000, the page copy's number decides, so with a page copy of number 2 "F.X" binds the copy
// of F numbered 2; without a page it is the first copy. A place, index, field or form that does
// not exist binds nothing, and there is no fallback to the first copy.
TEST_F(References, InputFieldsBindByPlaceOrByThePageCopysNumber)
{
    struct Case {
        const char* reference;
        bool onPage;
        const char* bound;
    };
    const Case cases[] = {
        {"F.X(3),2", false, "copy 2, index 3"},
        {"F.X(3),3", false, "copy 5, index 3"},
        {"F.X(3),0", false, "copy 1, index 3"},
        {"F.X(3),abc", false, "copy 1, index 3"},
        {"f.x", false, "copy 1, index 0"},
        {"F.X", true, "copy 2, index 0"},
        {"F.X,10000", true, "copy 2, index 0"},
        {"F.X,10000", false, "copy 1, index 0"},
        {"F.X,4", false, "none"},
        {"F.X(4)", false, "none"},
        {"F", false, "none"},
        {"G.X", false, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bound(c.reference, c.onPage ? pageCopy : nullptr), c.bound) << c.reference;
    EXPECT_EQ(Bound("F.X", nullptr), "copy 1, index 0");
    // A page copy whose number the form lacks binds nothing.
    manager.AddCopy(p);
    // The two copies of P added here get numbers 3 and 4, while F has 1, 2 and 5, so the page's
    // copy finds no partner.
    EXPECT_EQ(Bound("F.X", manager.AddCopy(p)), "none");
    EXPECT_EQ(Bound("F.X", nullptr), "copy 1, index 0");
}

// Unlike an input field, a button's form takes no page copy into account: without a place it is
// the first copy, and 0 means the same. An unknown form, a place past the last copy or a missing
// manager gives null.
TEST_F(References, ButtonFormsNameAPlaceOrTheFirstCopy)
{
    EXPECT_EQ(ResolveButtonForm(&manager, "f"), copies[0]);
    EXPECT_EQ(ResolveButtonForm(&manager, "F,3"), copies[2]);
    EXPECT_EQ(ResolveButtonForm(&manager, "F,0"), copies[0]);
    EXPECT_EQ(ResolveButtonForm(&manager, "F,4"), nullptr);
    EXPECT_EQ(ResolveButtonForm(&manager, "G"), nullptr);
    EXPECT_EQ(ResolveButtonForm(nullptr, "F"), nullptr);
}

// For the masked types the limit is the length of the mask, signs included: "###-##-####" is 11.
// FT_DOUBLE differs, with a mask of 7 and a limit of 8, and text has no mask but a limit of 25.
// The PIN flag cuts an integer down to five digits.
TEST(TaxEditSetup, MasksAndLimitsByFieldType)
{
    struct Case {
        int32_t type;
        BOOL pin;
        const char* mask;
        int32_t limit;
    };
    const Case cases[] = {
        {FT_MONEY, FALSE, "###########", 11}, {FT_INTEGER, FALSE, "#############", 13},
        {FT_INTEGER, TRUE, "#####", 5},       {FT_DATE, FALSE, "##/##/####", 10},
        {FT_DOUBLE, FALSE, "#######", 8},     {FT_TEXT, FALSE, "", 25},
        {FT_SSN, FALSE, "###-##-####", 11},   {FT_EIN, FALSE, "##-#######", 10},
        {FT_PHONE, FALSE, "(###)###-####", 13},
    };
    for (const Case& c : cases) {
        CTaxEditSetup setup;
        ASSERT_TRUE(TaxEditSetupFor(c.type, c.pin, &setup)) << c.type;
        EXPECT_EQ(setup.mask, CString(c.mask)) << c.type;
        EXPECT_EQ(setup.limit, c.limit) << c.type;
    }
    // These types get no edit set-up, and the false result tells the caller so.
    CTaxEditSetup setup;
    for (int32_t type : {int32_t{FT_CHECK}, int32_t{FT_RADIO}, int32_t{FT_NONE}, int32_t{FT_LIST}, int32_t{13}})
        EXPECT_FALSE(TaxEditSetupFor(type, FALSE, &setup)) << type;
}

// The first cast that fits decides. A class derived from another one in this list has to be asked
// for before its base, or it would be reported as the base. A null control is "none", which is how
// a tag that yields no control appears in the tables.
std::string KindOf(const CFormControl* c)
{
    if (!c)
        return "none";
    if (dynamic_cast<const CComboFormControl*>(c))
        return "combo";
    if (dynamic_cast<const CListBoxFormControl*>(c))
        return "list";
    if (dynamic_cast<const CTextAreaFormControl*>(c))
        return "textarea";
    if (dynamic_cast<const CEditFormControl*>(c))
        return "edit";
    if (dynamic_cast<const CButtonFormControl*>(c))
        return "button";
    if (dynamic_cast<const CHiddenFormControl*>(c))
        return "hidden";
    if (dynamic_cast<const CImageFormControl*>(c))
        return "image";
    if (dynamic_cast<const CTaxEditFormControl*>(c))
        return "tax edit";
    if (dynamic_cast<const CTaxComboBoxFormControl*>(c))
        return "tax combo";
    if (dynamic_cast<const CTaxRadioButtonFormControl*>(c))
        return "tax radio";
    if (dynamic_cast<const CTaxCheckBoxFormControl*>(c))
        return "tax check";
    if (dynamic_cast<const CTaxButtonFormControl*>(c))
        return "tax button";
    if (dynamic_cast<const CTaxCopyListFormControl*>(c))
        return "tax copylist";
    return "other";
}

// A select becomes a list when SIZE is above 1 or MULTIPLE is given, and an unknown TYPE falls
// back to an edit. A reference that finds no field leaves TYPE to decide, so G.M with type=hidden
// stays hidden, whereas F.Z does find its field but yields no control at all.
TEST_F(PageControls, EachTagBecomesItsControl)
{
    struct Case {
        const char* html;
        const char* kind;
    };
    const Case cases[] = {
        {"<select><option>a</select>", "combo"},
        {"<select size=1><option>a</select>", "combo"},
        {"<select size=2><option>a</select>", "list"},
        {"<select multiple><option>a</select>", "list"},
        {"<textarea>a</textarea>", "textarea"},
        {"<input>", "edit"},
        {"<input type=TEXT>", "edit"},
        {"<input type=password>", "edit"},
        {"<input type=other>", "edit"},
        {"<input type=submit>", "button"},
        {"<input type=reset>", "button"},
        {"<input type=hidden>", "hidden"},
        {"<input type=image src=x>", "image"},
        {"<input type=button>", "tax button"},
        {"<input type=RADIO>", "tax radio"},
        {"<input type=check>", "tax check"},
        {"<input type=checkbox>", "tax check"},
        {"<input type=copylist form=F>", "tax copylist"},
        // A bound field decides by its type, whatever TYPE says beyond
        // button, radio and the check boxes.
        {"<input field=F.M>", "tax edit"},
        {"<input field=F.M type=submit>", "tax edit"},
        {"<input field=F.M type=hidden>", "tax edit"},
        {"<input field=F.T>", "tax edit"},
        {"<input field=F.P type=image>", "tax edit"},
        {"<input field=F.M type=button>", "tax button"},
        {"<input field=F.M type=radio>", "tax radio"},
        {"<input field=F.M type=check>", "tax check"},
        {"<input field=F.C>", "tax check"},
        {"<input field=F.C type=radio>", "tax radio"},
        {"<input field=F.G>", "tax radio"},
        {"<input field=F.S>", "tax check"},
        {"<input field=F.L>", "tax combo"},
        {"<input field=F.Z>", "none"},
        {"<input field=F.Z type=text>", "none"},
        {"<input field=F.NOPE>", "edit"},
        {"<input field=G.M type=hidden>", "hidden"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KindOf(Only(c.html)), c.kind) << c.html;
}

TEST_F(PageControls, APageWithoutFormContextBindsNothing)
{
    // With no context, no reference can be resolved, so even F.C, a check box elsewhere, becomes a
    // plain edit.
    page.GetDocument().SetFormContext(nullptr, nullptr, nullptr);
    EXPECT_EQ(KindOf(Only("<input field=F.M>")), "edit");
    EXPECT_EQ(KindOf(Only("<input field=F.C>")), "edit");
}

// A tag that names a field which can't be found still gets its edit, but the user can't type into
// it. An edit with no FIELD at all stays enabled, so the two cases must be kept apart when the
// control is made.
TEST_F(PageControls, AnEditWhoseFieldNamesNothingIsDisabled)
{
    for (const char* html : {"<input field=F.NOPE>", "<input field=NOFORM.M type=text>"}) {
        CFormControl* c = Only(html);
        // Stops here if there is no window, since the next check goes through the pointer.
        ASSERT_TRUE(c && c->HasWindow()) << html;
        EXPECT_FALSE(c->GetWindow()->IsWindowEnabled()) << html;
    }
    EXPECT_TRUE(Only("<input>")->GetWindow()->IsWindowEnabled());
    EXPECT_FALSE(Only("<input disabled>")->GetWindow()->IsWindowEnabled());
}

TEST_F(PageControls, BoundWindowsCarryTheirCopyAndField)
{
    // The order of the tags matters: the casts and both tables below go by position.
    const auto& controls = Load("<input field=F.M><input field=F.M,2><input field=F.C><input field=F.G>"
                                "<input field=F.L><input type=button field=F.C form=F,2 script=ABC_DEF>");
    ASSERT_EQ(controls.size(), 6u);
    // The copy at place 2, which "F.M,2" and FORM=F,2 both mean.
    CTaxFormCopy* second = manager.GetFormCopyAt(f, 2);
    // The casts are not checked, so a tag moved or added in the page above needs the same change
    // here.
    const CTaxBinding bindings[] = {
        static_cast<CTaxEditFormControl*>(controls[0])->GetEdit()->binding,
        static_cast<CTaxEditFormControl*>(controls[1])->GetEdit()->binding,
        static_cast<CTaxCheckBoxFormControl*>(controls[2])->GetButton()->binding,
        static_cast<CTaxRadioButtonFormControl*>(controls[3])->GetButton()->binding,
        static_cast<CTaxComboBoxFormControl*>(controls[4])->GetComboBox()->binding,
        static_cast<CTaxButtonFormControl*>(controls[5])->GetButton()->binding,
    };
    // The copies and field ids expected for the six controls in page order. The button is bound to
    // the first copy through FIELD, although its FORM names the second.
    const CTaxFormCopy* copies[] = {copy, second, copy, copy, copy, copy};
    const uint16_t fields[] = {1, 1, 5, 6, 13, 5};
    for (size_t i = 0; i < 6; ++i) {
        // A binding points back to the control that made it.
        EXPECT_EQ(bindings[i].owner, controls[i]) << i;
        EXPECT_EQ(bindings[i].copy, copies[i]) << i;
        ASSERT_NE(bindings[i].field, nullptr) << i;
        EXPECT_EQ(bindings[i].field->GetFieldId(), fields[i]) << i;
        EXPECT_EQ(bindings[i].field->GetFormCopy(), copies[i]) << i;
    }
    // The button stores through its field's copy; FORM is its request's.
    const CTaxPushButton* button = static_cast<CTaxButtonFormControl*>(controls[5])->GetButton();
    EXPECT_EQ(button->requestCopy, second);
    EXPECT_EQ(button->script, CString("ABC_DEF"));
}

TEST_F(PageControls, BoundChecksStartAsTheirFields)
{
    // Set before the page is loaded, because a bound control takes its state from the field while
    // it is being made.
    Field(5)->check = 1;
    const auto& controls = Load("<input field=F.C><input field=F.G checked><input type=check checked>");
    ASSERT_EQ(controls.size(), 3u);
    EXPECT_TRUE(static_cast<CTaxCheckBoxFormControl*>(controls[0])->GetButton()->GetCheck());
    // The tag says CHECKED but the field is not set, and for a bound control the field wins. The
    // check box without a field has nothing but the tag to go by, so there CHECKED counts.
    EXPECT_FALSE(static_cast<CTaxRadioButtonFormControl*>(controls[1])->GetButton()->GetCheck());
    EXPECT_TRUE(static_cast<CTaxCheckBoxFormControl*>(controls[2])->GetButton()->GetCheck());
    EXPECT_EQ(controls[2]->GetValue(), CString("On"));
}

// A radio button goes on with a group only when it has a name and the radio button before it has
// the same one. The two unnamed buttons therefore start a group each, and the last B starts a new
// one although B was used earlier.
TEST_F(PageControls, RadioButtonsGroupByANonEmptyName)
{
    const auto& controls = Load("<input type=radio name=A><input type=radio name=A><input type=radio name=B>"
                                "<input type=radio><input type=radio><input type=check name=B>"
                                "<input type=radio name=B>");
    std::vector<bool> starts;
    // The check box is passed over, so seven controls give six results.
    for (CFormControl* c : controls)
        if (auto* radio = dynamic_cast<CTaxRadioButtonFormControl*>(c))
            starts.push_back((radio->GetWindow()->GetStyle() & WS_GROUP) != 0);
    EXPECT_THAT(starts, ElementsAre(true, false, true, true, true, true));
}

// A page's control windows are shown by its first paint, after the page
// has drawn and while it clips them: each still paints itself.
TEST_F(PageControls, ControlsShownByThePagesPaintAreDrawn)
{
    page.SetHTML("<p>Your PIN <input field=F.T> and <input field=F.N></p>");
    // The page is painted while the queue is emptied; before that the window image does not yet
    // show the controls.
    CTestInput::PumpUntilIdle();
    const CImageBuffer* image = GetWindowImage(host.m_hWnd);
    ASSERT_NE(image, nullptr);
    const auto& controls = page.GetDocument().GetControls();
    ASSERT_EQ(controls.size(), 2u);
    for (CFormControl* control : controls) {
        CWnd* edit = static_cast<CTaxEditFormControl*>(control)->GetEdit();
        ASSERT_TRUE(edit->IsWindowVisible());
        CRect r;
        edit->GetWindowRect(&r);
        // GetWindowRect gives screen coordinates, while the image is indexed by the host's own
        // client area.
        host.ScreenToClient(&r);
        // The sunken edge is darker than anything the white page draws there.
        int dark = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                dark += GetRValue(image->Pixel(x, y)) < 200 ? 1 : 0;
        // More dark pixels than the edit is wide, which a few stray ones could not reach.
        EXPECT_GT(dark, r.Width()) << "the edit at " << r.left << "," << r.top;
    }
}

// Money is kept in hundredths: 123456 shows as 1,234.56, and in F.W as 1,234, with the cents cut
// off and not rounded. A zero amount, integer or double shows as empty. Doubles get six decimals,
// trailing spaces of a text are dropped, and MAXLENGTH replaces the text limit of 25.
TEST_F(PageControls, BoundEditsShowTheirFieldsInTheFieldsOwnShape)
{
    struct Case {
        const char* html;
        uint16_t field;
        int64_t money;
        const char* value;
        const char* mask;
        UINT limit;
        const char* shown;
    };
    const Case cases[] = {
        {"<input field=F.M>", 1, 0, "", "###########", 11, ""},
        {"<input field=F.M>", 1, 123456, "", "###########", 11, "1,234.56"},
        {"<input field=F.W>", 14, 123456, "", "###########", 11, "1,234"},
        {"<input field=F.I>", 2, 0, "0", "#############", 13, ""},
        {"<input field=F.I>", 2, 0, "-42", "#############", 13, "-42"},
        {"<input field=F.D>", 3, 0, "12/31/2001", "##/##/####", 10, "12/31/2001"},
        {"<input field=F.R>", 4, 0, "1.5", "#######", 8, "1.500000"},
        {"<input field=F.R>", 4, 0, "0", "#######", 8, ""},
        {"<input field=F.T>", 8, 0, "Pat Lee   ", "", 25, "Pat Lee"},
        {"<input field=F.T maxlength=7>", 8, 0, "", "", 7, ""},
        {"<input field=F.N>", 9, 0, "123-45-6789", "###-##-####", 11, "123-45-6789"},
        {"<input field=F.E>", 10, 0, "", "##-#######", 10, ""},
        {"<input field=F.P>", 11, 0, "(555)123-4567", "(###)###-####", 13, "(555)123-4567"},
    };
    for (const Case& c : cases) {
        // Both values are written for every row and before the page is loaded, so that no value
        // from the row before reaches the new edit.
        Field(c.field)->money = c.money;
        Field(c.field)->text = c.value;
        auto* control = dynamic_cast<CTaxEditFormControl*>(Only(c.html));
        ASSERT_NE(control, nullptr) << c.html;
        CTaxEdit* edit = control->GetEdit();
        EXPECT_EQ(edit->GetMask(), CString(c.mask)) << c.html;
        // Field ids count from 1, the form's field list from 0.
        EXPECT_EQ(edit->GetFieldType(), manager.Form(f).fields[c.field - 1].type) << c.html;
        EXPECT_EQ(edit->GetLimitText(), c.limit) << c.html;
        EXPECT_EQ(edit->GetWindowText(), CString(c.shown)) << c.html;
        int start = 0;
        int end = 0;
        edit->GetSel(start, end);
        // The whole text starts out selected, so the first key typed replaces it.
        EXPECT_EQ(end - start, static_cast<int>(std::string(c.shown).size())) << c.html;
    }
}

// Three sources in order: MAXLENGTH in the tag, then the host's answer when it is usable, then 25.
// A negative answer such as -3 counts as none.
TEST_F(PageControls, TextFieldsAskTheHostForTheirLimit)
{
    host.maxLength = 40;
    EXPECT_EQ(static_cast<CTaxEditFormControl*>(Only("<input field=F.T>"))->GetEdit()->GetLimitText(), 40u);
    EXPECT_EQ(static_cast<CTaxEditFormControl*>(Only("<input field=F.T maxlength=9>"))->GetEdit()->GetLimitText(),
              9u);
    host.maxLength = -3;
    EXPECT_EQ(static_cast<CTaxEditFormControl*>(Only("<input field=F.T>"))->GetEdit()->GetLimitText(), 25u);
}

// Both PIN fields are integers, as OTHER is, so the type alone can't decide: the names make the
// difference between five digits and the usual 13.
TEST_F(PageControls, EFilePinsTakeFiveDigitsOnTheirWorksheetOnly)
{
    const uint16_t worksheet =
        manager.AddForm({.name = "USWEFWKSHT",
                         .fields = {{.name = "TPSSPIN", .type = FT_INTEGER}, {.name = "EROPIN", .type = FT_INTEGER},
                                    {.name = "OTHER", .type = FT_INTEGER}}});
    // Gives the worksheet a copy for the references below to bind to.
    manager.AddCopy(worksheet);
    page.GetDocument().SetFormContext(nullptr, &manager, nullptr);
    const auto limit = [&](const char* html) {
        return static_cast<CTaxEditFormControl*>(Only(html))->GetEdit()->GetLimitText();
    };
    EXPECT_EQ(limit("<input field=USWEFWKSHT.TPSSPIN>"), 5u);
    EXPECT_EQ(limit("<input field=USWEFWKSHT.EROPIN>"), 5u);
    EXPECT_EQ(limit("<input field=USWEFWKSHT.OTHER>"), 13u);
    EXPECT_EQ(limit("<input field=F.I>"), 13u);
}

// A single-choice list with two selected options keeps the last one, index 2 here, and one with
// none selected takes the first. With MULTIPLE the options keep their own marks. Buttons without
// VALUE get a standard caption.
TEST_F(PageControls, PlainControlsTakeTheirFirstContent)
{
    const auto& controls = Load(
        "<select><option>a<option selected>b<option selected>c</select>"
        "<select><option>a<option>b</select>"
        "<select size=3><option>a<option selected>b<option>c</select>"
        "<select size=3><option>a<option>b</select>"
        "<select multiple><option selected>a<option>b<option selected>c</select>"
        "<textarea>a\r\nb</textarea>"
        "<input type=reset><input type=submit><input type=submit value=Go>"
        "<input value=hello><select></select>");
    // The checks below go by position, and a missing control would shift the casts onto the wrong
    // windows.
    ASSERT_EQ(controls.size(), 11u);
    EXPECT_EQ(static_cast<CComboBox*>(controls[0]->GetWindow())->GetCurSel(), 2);
    EXPECT_EQ(static_cast<CComboBox*>(controls[1]->GetWindow())->GetCurSel(), 0);
    EXPECT_EQ(static_cast<CListBox*>(controls[2]->GetWindow())->GetCurSel(), 1);
    EXPECT_EQ(static_cast<CListBox*>(controls[3]->GetWindow())->GetCurSel(), 0);
    const auto* multiple = static_cast<CListBox*>(controls[4]->GetWindow());
    EXPECT_EQ(multiple->GetSel(0) > 0, true);
    EXPECT_EQ(multiple->GetSel(1) > 0, false);
    EXPECT_EQ(multiple->GetSel(2) > 0, true);
    auto* area = static_cast<CEdit*>(controls[5]->GetWindow());
    EXPECT_EQ(area->GetWindowText(), CString("a\r\nb"));
    // Start and end of the selection are both 0: the caret stands before the text and nothing is
    // selected, unlike in a bound edit.
    EXPECT_EQ(area->GetSel(), 0u);
    EXPECT_EQ(controls[6]->GetWindow()->GetWindowText(), CString("Reset"));
    EXPECT_EQ(controls[7]->GetWindow()->GetWindowText(), CString("Submit"));
    EXPECT_EQ(controls[8]->GetWindow()->GetWindowText(), CString("Go"));
    EXPECT_EQ(controls[9]->GetWindow()->GetWindowText(), CString("hello"));
    // A select without options must not fail when its first option would be chosen.
    EXPECT_EQ(static_cast<CComboBox*>(controls[10]->GetWindow())->GetCount(), 0);
}

// SIZE gives the rows when it is there. Without it the number of options counts, held between 1
// and 8, so nine options give 8 rows and an empty list still gets one.
TEST_F(PageControls, ListRowsComeFromSizeOrTheOptions)
{
    struct Case {
        const char* html;
        int rows;
    };
    const Case cases[] = {
        {"<select size=4><option>a</select>", 4},
        {"<select multiple><option>a<option>b</select>", 2},
        {"<select multiple><option>1<option>2<option>3<option>4<option>5<option>6<option>7<option>8<option>9"
         "</select>",
         8},
        {"<select multiple></select>", 1},
    };
    for (const Case& c : cases) {
        auto* list = dynamic_cast<CListBoxFormControl*>(Only(c.html));
        ASSERT_NE(list, nullptr) << c.html;
        EXPECT_EQ(list->GetRows(), c.rows) << c.html;
    }
}

TEST_F(PageControls, ControlsAreSizedByTheirFonts)
{
    const auto& controls = Load("<input size=10><input><textarea></textarea><input type=reset>"
                                "<select size=2><option>abcde<option>ab</select>"
                                "<select><option>ab</select><input field=F.M size=10>");
    ASSERT_EQ(controls.size(), 7u);
    CDC* dc = page.GetDC();
    // Selects the font just for the measurement and puts the old one back, so that one measurement
    // does not change the next and the page's DC is returned as it was.
    const auto measure = [&](CFont* font, const char* text) {
        CFont* old = font ? dc->SelectObject(font) : nullptr;
        const CSize size = dc->GetTextExtent(text);
        if (font)
            dc->SelectObject(old);
        return size;
    };
    CFont* system = static_cast<CFont*>(GetStockObject(SYSTEM_FONT));
    const int a = measure(system, "A").cx;
    const int h = measure(system, "X").cy;
    // Windows without a font of their own are measured in the layout's,
    // the system font.
    const CSize reset = measure(system, "Reset");
    CFont* controlFont = page.GetDocument().GetControlFont();
    const int taxA = measure(controlFont, "A").cx;
    const int taxH = measure(controlFont, "X").cy;
    // Given back once all measurements are taken; the rest of the test works with the numbers
    // alone.
    page.ReleaseDC(dc);
    const int border = 2 * GetSystemMetrics(SM_CXEDGE);
    // An edit is SIZE times the width of "A" plus the border, with 20 as the default: SIZE=10
    // gives 10 * a + border. A text area defaults to 30 by 5, a button adds 20 to its caption, and
    // the list counts the five letters of its longest option and adds 15. The bound edit is
    // measured in the control font instead of the system font.
    const CSize expected[] = {
        {10 * a + border, h + border},      {20 * a + border, h + border}, {30 * a + border, 5 * h + border},
        {reset.cx + 20, 0}, {5 * a + 15, 0},
        {3 * a + 30, 0},                  {10 * taxA + border, taxH + border},
    };
    for (size_t i = 0; i < 7; ++i) {
        CSize size;
        ASSERT_TRUE(controls[i]->GetWindowSize(&size)) << i;
        EXPECT_EQ(size.cx, expected[i].cx) << i;
        // A height of 0 in the table means that the height is not compared.
        if (expected[i].cy) {
            EXPECT_EQ(size.cy, expected[i].cy) << i;
        }
    }
}

// A password prints one star for each character, so "abc" gives three. The list with SIZE=2 prints
// two of its three options, the one without SIZE has three rows and prints all three, and a combo
// box prints just the selected option.
TEST_F(PageControls, PrintedControlsShowWhatTheirWindowsShow)
{
    const auto& controls =
        Load("<input type=password value=abc><select size=2><option>a<option>b<option>c</select>"
             "<select multiple><option>a<option>b<option>c</select><select><option>x<option selected>y</select>");
    ASSERT_EQ(controls.size(), 4u);
    std::vector<CString> texts;
    for (CFormControl* c : controls) {
        // A new recording DC for each control, so the texts of one are not collected again with
        // the next.
        std::unique_ptr<CDC> dc = CDC::Recording();
        c->Draw(dc.get(), 10, 20);
        for (const CDrawCall& call : dc->RecordedCalls())
            if (call.name == "DrawText")
                texts.push_back(call.text);
    }
    // A list prints as many options as it shows.
    EXPECT_THAT(texts, ElementsAre(CString("***"), CString("a\nb\n"), CString("a\nb\nc\n"), CString("y")));
}

// A hidden field that is bound still becomes an edit, but one outside the text. Its SETFOCUS is
// ignored, and the focus starts at the first control in the text.
TEST_F(PageControls, ControlsOutsideTheTextTakeNoFocus)
{
    const auto& controls = Load("<input field=F.M type=hidden setfocus><input value=one><input disabled>"
                                "<input value=two>");
    ASSERT_EQ(controls.size(), 4u);
    EXPECT_FALSE(controls[0]->IsInText());
    EXPECT_TRUE(controls[1]->IsInText());
    page.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), controls[1]->GetWindow());
    // With 0 the focus moves forward: the control after the first edit is disabled, so it is
    // passed over.
    page.SendMessage(WM_TAX_MOVEFOCUS, 0, reinterpret_cast<LPARAM>(controls[1]->GetWindow()->GetSafeHwnd()));
    EXPECT_EQ(CWnd::GetFocus(), controls[3]->GetWindow());
    // With 1 the focus moves back: the hidden edit before this one can't take it, so the search
    // wraps round to the last control.
    page.SendMessage(WM_TAX_MOVEFOCUS, 1, reinterpret_cast<LPARAM>(controls[1]->GetWindow()->GetSafeHwnd()));
    EXPECT_EQ(CWnd::GetFocus(), controls[3]->GetWindow());
}

// SETFOCUS in a tag goes before the page order, which would have picked the first edit.
TEST_F(PageControls, TheInitialFocusGoesToTheSetFocusControl)
{
    const auto& controls = Load("<input value=one><input value=two setfocus>");
    ASSERT_EQ(controls.size(), 2u);
    page.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), controls[1]->GetWindow());
}

// Tab and Enter both move to the next control, also from the text area, where Enter does not start
// a new line. Shift with Tab moves back. The steps build on one another, as each key goes to the
// control that the one before it reached.
TEST_F(PageControls, EnterAndTabMoveOnFromPlainWindows)
{
    const auto& controls = Load("<input value=one><textarea></textarea><select><option>a</select>");
    ASSERT_EQ(controls.size(), 3u);
    controls[0]->GetWindow()->SetFocus();
    CTestInput::PressKey(VK_RETURN);
    // The key waits in the queue, so the focus has not moved until the messages are handled.
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(CWnd::GetFocus(), controls[1]->GetWindow());
    CTestInput::PressKey(VK_TAB);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(CWnd::GetFocus(), controls[2]->GetWindow());
    CTestInput::PressKey(VK_TAB, CTestInput::kShift);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(CWnd::GetFocus(), controls[1]->GetWindow());
    CTestInput::PressKey(VK_RETURN);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(CWnd::GetFocus(), controls[2]->GetWindow());
}

}  // namespace
