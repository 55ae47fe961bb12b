// The form copy of the page shown, and the field settings of its SETFIELD
// text.
#include <cstdlib>

#include "core/AppServices.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/TextHelpers.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "interview/InterviewHost.h"
#include "interview/TaxView.h"
#include "interview/WindowView.h"
#include "kit/TaxMessages.h"
#include "platform/base/AfxMessageBox.h"

namespace {

// A copy that was changed and has entries; a field entered by the user
// that has a value.
constexpr uint32_t kCopyChanged = 0x140000;
// Set by ApplySetField on each field it changes, so that the value counts as the user's own entry.
constexpr uint32_t kFieldEntered = 0x120000;

// Callers count parts from 1. Blanks around a part are dropped, so "FORMA , NEWCOPY" and
// "FORMA,NEWCOPY" read alike.
CString Token(const char* text, int n, char separator)
{
    CString token;
    GetToken(token, text, n, separator);
    token.Trim();
    return token;
}

CString Upper(CString text)
{
    text.MakeUpper();
    return text;
}

// A word that does not start with a number reads as 0. Only the low 16 bits are kept, so 65537
// reads as 1.
uint16_t Number(const CString& word) { return static_cast<uint16_t>(std::atoi(word.c_str())); }

// 0 stands for no copy, so the result of a failed lookup or add can go straight into an address.
uint16_t NumberOf(CTaxFormCopy* copy) { return copy ? copy->GetCopyNumber() : 0; }

void MaximumCopiesMessage()
{
    AfxMessageBox("You have entered the maximum number of copies for this form.\r\n"
                  "Veltra will display the first copy of this form for you to review.",
                  MB_OK | MB_ICONEXCLAMATION);
}

void CannotOpenForm(CTaxModule* module, uint16_t formId)
{
    CString display, title, text;
    if (module) {
        module->GetDisplayName(display);
        module->GetFormTitle(title, formId);
    }
    text.Format("Unable to create and open form %s", (display + " " + title).c_str());
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// A child copy joins its parent, which then counts as changed.
void Link(CTaxFormCopy* child, CTaxFormCopy* parent)
{
    // Callers pass the result of an add or a parent lookup untested; with either one null nothing
    // is linked or marked.
    if (!child || !parent)
        return;
    child->SetParentCopy(parent);
    parent->SetFlags(kCopyChanged, 1);
}

// The copy choice of one road; copy 0 where none is meant. FALSE when a
// copy had to be made and could not be.
struct CopyChoice {
    // Borrowed from the module and not tested by the methods, so it must not be null; OpenPageForm
    // returns before building a choice without one.
    CFormManager* fm;
    uint16_t form;

    // Goes by position among the form's copies, counted from 1, while GetFormCopy goes by copy
    // number. NumberOf turns the result into the number an address holds.
    CTaxFormCopy* At(uint16_t position) const { return fm->GetFormCopyAt(form, position); }
    CTaxFormCopy* Add() const { return fm->AddFormCopy(form, 1); }

    // NEWCOPY of a form with copies of its own: the only copy of a form
    // allowed one, the first at the maximum (said so), else a new one.
    BOOL NewCopy(uint16_t& copy) const
    {
        const uint16_t maximum = fm->GetMaxCopies(form);
        CTaxFormCopy* first = At(1);
        if (maximum == 1 && first) {
            copy = NumberOf(first);
            return TRUE;
        }
        // With a maximum of 3, a form with three copies gets the message and its first copy, and a
        // form with two gets a third. A maximum of 1 was answered above without a message.
        if (first && maximum == fm->GetCopyCount(form)) {
            MaximumCopiesMessage();
            copy = NumberOf(first);
            return TRUE;
        }
        CTaxFormCopy* made = Add();
        copy = NumberOf(made);
        return made != nullptr;
    }
    // The copy at a position, made when there is none.
    BOOL AtOrNew(uint16_t position, uint16_t& copy) const
    {
        // Add is called once, however far the position lies past the last copy, and the number
        // reported is that of the copy really found or made.
        CTaxFormCopy* found = At(position);
        if (!found)
            found = Add();
        copy = NumberOf(found);
        return found != nullptr;
    }
};

}  // namespace

// Works out the address first and stores it only at the end, so each early return leaves
// m_addrPageForm and m_pCurModule as they were. Copies made on the way are not undone by that. The
// address comes either complete from the page or from its form text, "FORM,COPY".
void CTaxView::OpenPageForm(InterviewPage* page, BOOL noShow, BOOL recordInHistory, BOOL storeInEngine)
{
    if (!page)
        return;
    // The form shown before this call. Its relation to the new form decides how the copy word is
    // read and which copy becomes the parent.
    const FormAddress shown = m_addrPageForm;
    FormAddress fa{};
    CTaxModule* module = nullptr;
    BOOL store = TRUE;

    if (page->m_address.module && page->m_address.form) {
        // Reopened from the stack or the history.
        fa.module = page->m_address.module;
        fa.form = page->m_address.form;
        fa.copy = page->m_address.copy;
        fa.field = page->m_address.field;
        module = theModuleList.GetModule(fa.module);
        CFormManager* fm = module ? module->GetFormManager() : nullptr;
        if (!fm)
            return;
        // A stored copy number of 0, or one the form manager no longer finds, gets a new copy in
        // its place.
        if (!(fa.copy && fm->GetFormCopy(fa.form, fa.copy))) {
            CTaxFormCopy* made = fm->AddFormCopy(fa.form, 1);
            if (!made) {
                CannotOpenForm(module, fa.form);
                return;
            }
            fa.copy = made->GetCopyNumber();
            if (shown.form && shown.module == fa.module && fm->IsParentForm(shown.form, fa.form)) {
                if (CTaxFormCopy* parent = fm->GetFormCopy(shown.form, shown.copy)) {
                    Link(made, parent);
                    // Tested after the link, so the maximum itself is allowed: with a maximum of
                    // 4, a count of 4 passes and 5 fails.
                    if (fm->GetChildCopyCount(parent, fa.form) > fm->GetMaxChildCopies(shown.form, fa.form)) {
                        // The surplus copy goes back to the form manager.
                        fm->UpdateFormCopy(made);
                        CannotOpenForm(module, fa.form);
                        return;
                    }
                }
            }
        }
    } else {
        const CString formName = Upper(Token(page->m_strForm, 1, ','));
        CString word = Upper(Token(page->m_strForm, 2, ','));
        // A page without a form clears the address but leaves m_pCurModule alone. The empty
        // address still goes to the pane, the page window and the engine below.
        if (formName.IsEmpty()) {
            m_addrPageForm = FormAddress{};
            store = FALSE;
        } else {
            module = ModuleOfCode(formName, 0);
            CFormManager* fm = module ? module->GetFormManager() : nullptr;
            if (!fm)
                return;
            if (word.IsEmpty())
                word = "CURRENTCOPY";
            // An address names its module by its place in theModuleList, which is how GetModule
            // finds it again when the page is reopened.
            fa.module = static_cast<uint8_t>(theModuleList.IndexOfName(module->GetId()));
            fa.form = fm->GetFormId(formName);
            fa.field = 0;
            const CopyChoice choice{fm, fa.form};
            const BOOL sameModule = fa.module == shown.module;
            const BOOL otherForm = fa.form != shown.form;
            // Three cases follow: a child form of the one shown, another form of the same module,
            // and the rest, which is the same form again or a form of another module.
            const BOOL child = sameModule && otherForm && shown.form && fm->IsParentForm(shown.form, fa.form);
            BOOL ok = TRUE;
            if (child) {
                // When no copy is shown there is no parent: children is 0, first is null, and a
                // copy made below stays unlinked.
                CTaxFormCopy* parent = shown.copy ? fm->GetFormCopy(shown.form, shown.copy) : nullptr;
                const uint16_t children = parent ? fm->GetChildCopyCount(parent, fa.form) : 0;
                const uint16_t maximum = fm->GetMaxChildCopies(shown.form, fa.form);
                CTaxFormCopy* first = parent && children ? fm->GetChildCopyAt(parent, fa.form, 1) : nullptr;
                // The limit here is the number of children of this parent, not of all copies of
                // the form. With a maximum of 4, a parent with four children gets the message and
                // its first child, one with two gets a new child.
                if (word == "NEWCOPY") {
                    CTaxFormCopy* used = nullptr;
                    if (maximum == 1 && first) {
                        used = first;
                    } else if (first && maximum == children) {
                        MaximumCopiesMessage();
                        used = first;
                    } else {
                        used = choice.Add();
                    }
                    ok = used != nullptr;
                    Link(used, parent);
                    fa.copy = NumberOf(used);
                } else if (word == "FIRSTCOPY") {
                    // The first copy of the form as a whole, whichever parent it has. If there is
                    // none the copy is 0, which does not count as a failure.
                    fa.copy = NumberOf(choice.At(1));
                } else if (word == "CURRENTCOPY") {
                    // One child is taken as it is, and for none a child is made and linked. With
                    // two or more the word does not tell which is meant, so the copy stays 0.
                    if (children == 1) {
                        fa.copy = NumberOf(first);
                    } else if (children == 0) {
                        CTaxFormCopy* made = choice.Add();
                        ok = made != nullptr;
                        Link(made, parent);
                        fa.copy = NumberOf(made);
                    } else {
                        fa.copy = 0;
                    }
                } else {
                    // The number is a position among all copies of the form. A missing one is made
                    // only while the parent has room: with a maximum of 4, three children allow it
                    // and four end in the message below.
                    CTaxFormCopy* found = choice.At(Number(word));
                    if (!found && parent &&
                        children < fm->GetMaxChildCopies(parent->GetFormId(), fa.form)) {
                        found = choice.Add();
                        Link(found, parent);
                    }
                    ok = found != nullptr;
                    fa.copy = NumberOf(found);
                }
            } else if (sameModule && otherForm) {
                if (word == "NEWCOPY") {
                    ok = choice.NewCopy(fa.copy);
                } else if (word == "FIRSTCOPY" || word == "REVIEWCOPY") {
                    fa.copy = NumberOf(choice.At(1));
                } else if (word == "CURRENTCOPY") {
                    // Copy 0, unless the engine fell back and its branch address names a copy.
                    // That number is then used, or a new copy made if it no longer exists.
                    fa.copy = 0;
                    if (m_engine.m_bFellBack && m_engine.m_addrBranch.copy) {
                        fa.copy = m_engine.m_addrBranch.copy;
                        if (!fm->GetFormCopy(fa.form, fa.copy)) {
                            CTaxFormCopy* made = choice.Add();
                            ok = made != nullptr;
                            fa.copy = NumberOf(made);
                        }
                    }
                } else {
                    ok = choice.AtOrNew(Number(word), fa.copy);
                }
            } else {
                // NEWCOPY and CURRENTCOPY count here wherever they stand in the word, while
                // FIRSTCOPY must be the whole word.
                if (word.Find("NEWCOPY") >= 0)
                    ok = choice.NewCopy(fa.copy);
                else if (word == "FIRSTCOPY")
                    fa.copy = NumberOf(choice.At(1));
                else if (word.Find("CURRENTCOPY") >= 0)
                    fa.copy = shown.copy;
                else
                    ok = choice.AtOrNew(Number(word), fa.copy);
            }
            // Only a copy that was needed and could not be had stops the page; a copy of 0 with ok
            // still TRUE goes on.
            if (!ok) {
                CannotOpenForm(module, fa.form);
                return;
            }
        }
    }

    if (store) {
        // The module and the address change together, so that the view's
        // module is always that of its copy.
        m_addrPageForm = fa;
        m_pCurModule = module;
    }
    // With noShow the view's address has changed all the same; only the history, the pane and the
    // page window are left out.
    if (!noShow) {
        if (recordInHistory)
            TheService<IInterviewHost>().SetHistoryPageAddress(m_nHistoryIndex, m_addrPageForm);
        // Sent, not posted, so the pane has dealt with the address before the page window gets it.
        if (CWindowView* pane = PaneView())
            pane->SendMessage(WM_TAX_GOTOFORM, 0, reinterpret_cast<LPARAM>(&m_addrPageForm));
        m_wndPage.SetFormContext(&m_addrPageForm);
    }
    if (storeInEngine)
        m_engine.SetPageFormAddress(page, m_addrPageForm);
}

// Reads "FORM.FIELD(index),COPY,value": "FORMA.BOX(2),ALLCOPIES,1" sets BOX with index 2 to 1 in
// each copy of FORMA. Mode 0 or 1 replaces the value of the text by 0 or 1; other modes keep it.
// No copy is made here, and without a form manager nothing happens.
void CTaxView::ApplySetField(InterviewPage* page, int mode)
{
    if (!page)
        return;
    const CString& text = page->m_strSetField;
    const CString target = Token(text, 1, ',');
    const CString word = Upper(Token(text, 2, ','));
    const CString formName = Upper(Token(Token(target, 1, '('), 1, '.'));
    const CString fieldPart = Token(target, 2, '.');
    const CString fieldName = Upper(Token(fieldPart, 1, '('));
    CString argument;
    GetArgument(argument, fieldPart, 1);
    // An argument that does not start with a number gives index 0.
    const int32_t index = std::atoi(argument.c_str());

    CTaxModule* module = ModuleOfCode(formName, 0);
    CFormManager* fm = module ? module->GetFormManager() : nullptr;
    if (!fm)
        return;
    const uint16_t form = fm->GetFormId(formName);
    int32_t value = std::atoi(Token(text, 3, ',').c_str());
    if (mode == 0)
        value = 0;
    else if (mode == 1)
        value = 1;

    std::vector<CTaxFormCopy*> copies;
    if (word == "ALLCOPIES") {
        const uint16_t count = fm->GetCopyCount(form);
        for (uint16_t position = 1; position <= count; ++position)
            copies.push_back(fm->GetFormCopyAt(form, position));
    } else {
        // CURRENTCOPY is already a copy number, while a number in the text is a position and has
        // to be turned into one. NEWCOPY adds nothing and leaves 0.
        uint16_t number = 0;
        if (word == "CURRENTCOPY")
            number = m_addrPageForm.copy;
        else if (word != "NEWCOPY")
            number = NumberOf(fm->GetFormCopyAt(form, Number(word)));
        copies.push_back(fm->GetFormCopy(form, number));
    }

    const uint16_t fieldId = fm->GetFieldId(form, fieldName, index);
    BOOL changed = FALSE;
    for (CTaxFormCopy* copy : copies) {
        // A missing copy, or one without the field, is passed over and the others are still set.
        CTaxField* field = copy ? copy->GetField(fieldId) : nullptr;
        if (!field)
            continue;
        if (fieldId > 0 && copy->IsInGroup(fieldId) > 0) {
            // Nothing clears a radio group: a 0 ends the settings here.
            if (value == 0)
                break;
            // A field in a group is chosen through its copy, not checked by itself as a plain
            // field is.
            copy->SelectInGroup(fieldId, 1);
        } else {
            field->SetCheck(value);
        }
        field->SetFlags(kFieldEntered, 1);
        field->Changed();
        // Marked, so that the return asks to be saved.
        copy->SetFlags(kCopyChanged, 1);
        changed = TRUE;
    }
    // Marked once after all copies, and not at all when no field was set.
    if (changed)
        MarkReturnModified(TRUE);
}
