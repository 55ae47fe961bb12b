/*
 * Turns form-control tags into page controls and ties those with a FIELD to a value of the tax
 * return. AddFormControl resolves the field, picks the control class from the TYPE and the field's
 * own type, and lets the helpers bind, style and fill it. The form then takes ownership, while the
 * text block and the caller get plain pointers. Copy and field bindings are stored even when a
 * control has no window; texts, limits, list items and check marks are set only when it has one.
 */
#include "html/ControlFactory.h"

#include <cstdio>
#include <memory>

#include "core/Money.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "html/FieldEditText.h"
#include "html/FieldReference.h"
#include "html/HTMLColor.h"
#include "html/HTMLDocument.h"
#include "html/HTMLForm.h"
#include "html/HTMLImage.h"
#include "html/HTMLPageWindow.h"
#include "html/PlainControls.h"
#include "html/Section.h"
#include "html/TaxControls.h"
#include "kit/TaxMessages.h"
#include "platform/window/Styles.h"

namespace {

constexpr int kTextBuffer = 255;
constexpr int32_t kDefaultTextLimit = 25;

// Reads attributes by token. It holds only a reference, so it must not outlive the list. A missing
// attribute reads as empty text or 0, so Has is needed to tell it from one given as 0.
struct Tag {
    const CHTMLAttributeList& attributes;
    BOOL Has(int32_t token) const
    {
        CHTMLAttribute a;
        return attributes.Find(token, &a);
    }
    CString Text(int32_t token) const
    {
        CHTMLAttribute a;
        return attributes.Find(token, &a) ? a.text : CString();
    }
    int32_t Number(int32_t token) const
    {
        CHTMLAttribute a;
        return attributes.Find(token, &a) ? a.number : 0;
    }
};

BOOL IsPinField(CFormManager* manager, CTaxFormCopy* copy, CTaxField* field)
{
    // The PIN fields are looked for only in the federal module and only on this one form; the same
    // field names elsewhere count as ordinary fields.
    if (!manager->IsFederal())
        return FALSE;
    const uint16_t formId = manager->GetFormId("USWEFWKSHT");
    if (formId == 0 || copy->GetFormId() != formId)
        return FALSE;
    for (const char* name : {"TPSSPIN", "SPSSPIN", "EROPIN"})
        if (field->GetFieldId() == manager->GetFieldId(formId, name, 0))
            return TRUE;
    return FALSE;
}

// A text field's limit: MAXLENGTH, else what the host answers, else 25.
int32_t TextLimit(const Tag& tag, CHTMLDocument* document, CTaxField* field)
{
    // A MAXLENGTH that is present wins whatever its number, so the host is not asked.
    if (tag.Has(TOKEN_MAXLENGTH))
        return tag.Number(TOKEN_MAXLENGTH);
    CWnd* page = CFormControl::PageWindowOf(document);
    CWnd* host = page ? page->GetParent() : nullptr;
    // The window above the page window is asked. No host, or an answer of 0 or less, leads to the
    // default.
    const LRESULT answer = host ? host->SendMessage(WM_TAX_GETFIELDMAXLEN, 0, reinterpret_cast<LPARAM>(field)) : 0;
    return answer > 0 ? static_cast<int32_t>(answer) : kDefaultTextLimit;
}

void SetUpEdit(CTaxEditFormControl* control, const Tag& tag, CHTMLDocument* document, CTaxFormCopy* copy,
               CTaxField* field)
{
    CTaxEdit* edit = control->GetEdit();
    // The binding and mask come before the window check, so that a control without a window still
    // knows its field.
    edit->binding.copy = copy;
    edit->binding.field = field;
    edit->SetField(field);
    edit->SetFieldNumber(field->GetFieldId());
    CTaxEditSetup setup;
    // AddFormControl has already made sure that the field type has a setup, but asked without the
    // PIN rule. Here a PIN field of type FT_INTEGER gets 5 places instead of 13.
    TaxEditSetupFor(field->GetType(), IsPinField(document->GetFormManager(), copy, field), &setup);
    // Only text fields take their limit from the tag or the host; for other types a MAXLENGTH has
    // no effect.
    if (field->GetType() == FT_TEXT)
        setup.limit = TextLimit(tag, document, field);
    edit->SetMask(setup.mask);
    edit->SetFieldType(static_cast<WORD>(field->GetType()));
    if (!control->HasWindow())
        return;
    edit->LimitText(setup.limit);
    edit->SetWindowText(FieldEditText(field));
    edit->SetSel(0, -1);
}

void SetUpComboBox(CTaxComboBoxFormControl* control, CTaxFormCopy* copy, CTaxField* field)
{
    CTaxComboBox* combo = control->GetComboBox();
    combo->binding.copy = copy;
    combo->binding.field = field;
    if (!control->HasWindow())
        return;
    for (int32_t i = 0; i < field->GetListCount(); ++i) {
        // The buffer is zeroed and one byte longer than the length passed on, so a text of 255
        // characters still ends in a null.
        char buffer[kTextBuffer + 1] = {};
        field->GetListItemText(i, buffer, kTextBuffer);
        combo->AddString(buffer);
    }
    // A negative selection leaves the combo box without a chosen item.
    if (field->GetListSelection() >= 0)
        combo->SetCurSel(field->GetListSelection());
}

// Caption colours and font from the style of the block's last run.
void StyleButton(CDIBButton* button, CSection& block, const Tag& tag, BOOL readColors)
{
    // Without a run to copy from, or without a window, the button keeps the look it has.
    CHTMLTextRun* run = block.GetRuns().GetLast();
    if (!run || !::IsWindow(button->GetSafeHwnd()))
        return;
    const CHTMLTextStyle& style = run->m_style;
    // The run's colour is the starting value. Only push buttons pass TRUE for readColors; radio
    // buttons and check boxes keep the run's colour.
    COLORREF color = style.m_color;
    if (readColors)
        ParseHTMLColor(tag.Text(TOKEN_COLOR), &color);
    button->SetTextColor(color);
    COLORREF hot = 0;
    // The hot colour has no fallback: it is set only when ROCOLOR is given and can be parsed.
    if (readColors && tag.Has(TOKEN_ROCOLOR) && ParseHTMLColor(tag.Text(TOKEN_ROCOLOR), &hot))
        button->SetHotTextColor(hot);
    button->SetFont(style.m_face, style.m_pointSize, (style.m_flags & HTML_BOLD) != 0,
                    (style.m_flags & HTML_ITALIC) != 0);
}

// A radio button starts a group unless the window just before it is a
// radio button of the same non-empty NAME.
void GroupRadio(CTaxRadioButtonFormControl* control)
{
    CTaxRadioButton* button = control->GetButton();
    if (!control->HasWindow())
        return;
    CWnd* previous = button->GetNextWindow(GW_HWNDPREV);
    // The permanent lookup finds only windows that already have a C++ object, and the cast drops
    // those of another class, so any other neighbour gives null.
    const auto* sibling = previous ? DYNAMIC_DOWNCAST(CTaxRadioButton, CWnd::FromHandlePermanent(previous->GetSafeHwnd()))
                                   : nullptr;
    // Names A, A, B in a row start groups at the first and third button. Radio buttons without a
    // name never join, so each starts its own group. Another window between two buttons of one
    // name also splits them.
    const BOOL joins = sibling && sibling->binding.owner && !control->GetName().IsEmpty() &&
                       sibling->binding.owner->GetName() == control->GetName();
    if (!joins)
        button->ModifyStyle(0, WS_GROUP);
}

template <typename Button>
void BindCheck(Button* button, CTaxFormCopy* copy, CTaxField* field)
{
    // Without a field the button stays unbound and unchecked by this function.
    if (!field)
        return;
    button->binding.copy = copy;
    button->binding.field = field;
    if (::IsWindow(button->GetSafeHwnd()))
        button->SetCheck(field->GetCheck() != 0);
}

// FORM lists the copies of a form (of the page copy's parent when the
// page shows a copy of that form under one); CHILDFORM the copies of a
// child form under the page copy.
void FillCopyList(CTaxCopyListFormControl* control, const Tag& tag, CHTMLDocument* document)
{
    CFormManager* manager = document->GetFormManager();
    CTaxTreeCtrl* tree = control->GetTree();
    if (!manager || !control->HasWindow())
        return;
    CTaxFormCopy* pageCopy = document->GetFormCopy();
    // FORM wins when a tag has both attributes. A FORM name that is unknown leaves the list empty
    // without trying CHILDFORM.
    if (tag.Has(TOKEN_FORM)) {
        CString name = tag.Text(TOKEN_FORM);
        // The name is put in upper case before the lookup, so the page may write it in any case.
        name.MakeUpper();
        const uint16_t formId = manager->GetFormId(name);
        if (formId == 0)
            return;
        // On a page that shows a copy of form 5, FORM naming form 5 lists the copies under that
        // copy's parent. On a page of another form the parent is null.
        CTaxFormCopy* parent = pageCopy && pageCopy->GetFormId() == formId ? pageCopy->GetParentCopy() : nullptr;
        tree->FillCopies(document->GetModule(), formId, parent);
    } else if (tag.Has(TOKEN_CHILDFORM)) {
        CString name = tag.Text(TOKEN_CHILDFORM);
        name.MakeUpper();
        if (const uint16_t formId = manager->GetFormId(name))
            tree->FillCopies(document->GetModule(), formId, pageCopy);
    }
}

}  // namespace

BOOL TaxEditSetupFor(int32_t fieldType, BOOL pin, CTaxEditSetup* setup)
{
    // The PIN flag matters only for FT_INTEGER. A type not listed answers FALSE and leaves the
    // setup untouched, which sends AddFormControl on to its FT_LIST test.
    switch (fieldType) {
    case FT_MONEY: *setup = {"###########", 11}; return TRUE;
    case FT_INTEGER: *setup = pin ? CTaxEditSetup{"#####", 5} : CTaxEditSetup{"#############", 13}; return TRUE;
    case FT_DATE: *setup = {"##/##/####", 10}; return TRUE;
    case FT_DOUBLE: *setup = {"#######", 8}; return TRUE;
    case FT_TEXT: *setup = {"", kDefaultTextLimit}; return TRUE;
    case FT_SSN: *setup = {"###-##-####", 11}; return TRUE;
    case FT_EIN: *setup = {"##-#######", 10}; return TRUE;
    // The limit counts the punctuation of the mask too: ten digits and three signs make 13.
    case FT_PHONE: *setup = {"(###)###-####", 13}; return TRUE;
    default: return FALSE;
    }
}

CFormControl* CHTMLControlFactory::AddFormControl(CSection& block, int32_t token, CHTMLDocument* document,
                                                  const CHTMLAttributeList& attributes, const CHTMLLinkInfo&,
                                                  CHTMLForm* form)
{
    const Tag tag{attributes};
    // The position is the length of the text so far, so it has to be read before the control is
    // appended to the block.
    const int position = block.GetTextLength();
    // TYPE is read only for INPUT. It stays empty for the other tags, so the tests on it further
    // down do not apply to them.
    CString type;
    std::unique_ptr<CFormControl> made;
    BOOL unboundField = FALSE;
    if (token == TAG_SELECT) {
        // SIZE=1 without MULTIPLE still makes a combo box; SIZE=4 makes a list box.
        if (tag.Has(TOKEN_MULTIPLE) || (tag.Has(TOKEN_SIZE) && tag.Number(TOKEN_SIZE) > 1))
            made = std::make_unique<CListBoxFormControl>(document, position, attributes, form);
        else
            made = std::make_unique<CComboFormControl>(document, position, attributes, form);
    } else if (token != TAG_INPUT) {
        made = std::make_unique<CTextAreaFormControl>(document, position, attributes, form);
    } else {
        CTaxFormCopy* copy = nullptr;
        CTaxField* field = nullptr;
        if (tag.Has(TOKEN_FIELD)) {
            ResolveInputField(document->GetFormManager(), document->GetFormCopy(), tag.Text(TOKEN_FIELD), &copy,
                              &field);
            // Remembers a FIELD that was given but not found, which is different from a tag
            // without FIELD; only the plain edit at the end of the chain uses it.
            unboundField = field == nullptr;
        }
        type = tag.Text(TOKEN_TYPE);
        type.MakeLower();
        const int32_t fieldType = field ? field->GetType() : 0;
        // A radio field that belongs to a group becomes a radio button whatever the TYPE, except
        // "button". One outside a group becomes a check box unless the TYPE says radio.
        const BOOL grouped = field && fieldType == FT_RADIO && copy->IsInGroup(field->GetFieldId()) > 0;
        // The order of these tests is the rule of precedence: button, radio and check types come
        // first, then the type of a resolved field, and only then the remaining TYPE words.
        if (type == "button") {
            auto button = std::make_unique<CTaxButtonFormControl>(document, position, attributes, form);
            CTaxPushButton* window = button->GetButton();
            // Both pointers are null for a button without a FIELD that resolves.
            window->binding.copy = copy;
            window->binding.field = field;
            window->script = tag.Text(TOKEN_SCRIPT);
            if (document->GetFormManager() && tag.Has(TOKEN_FORM)) {
                // The FORM copy is the one the button's page request opens;
                // a FIELD keeps storing through the field's own copy.
                if (CTaxFormCopy* formCopy = ResolveButtonForm(document->GetFormManager(), tag.Text(TOKEN_FORM))) {
                    window->module = document->GetModule();
                    window->requestCopy = formCopy;
                }
            }
            StyleButton(window, block, tag, TRUE);
            made = std::move(button);
        } else if (type == "radio" || grouped) {
            auto radio = std::make_unique<CTaxRadioButtonFormControl>(document, position, attributes, form);
            // The control is given the starting check apart from the window, so it has it even
            // when BindCheck finds no window to set.
            if (field)
                radio->SetInitialCheck(field->GetCheck() != 0);
            GroupRadio(radio.get());
            StyleButton(radio->GetButton(), block, tag, FALSE);
            BindCheck(radio->GetButton(), copy, field);
            made = std::move(radio);
        } else if (type == "check" || type == "checkbox" || fieldType == FT_CHECK || fieldType == FT_RADIO) {
            auto check = std::make_unique<CTaxCheckBoxFormControl>(document, position, attributes, form);
            if (field)
                check->SetInitialCheck(field->GetCheck() != 0);
            StyleButton(check->GetButton(), block, tag, FALSE);
            BindCheck(check->GetButton(), copy, field);
            made = std::move(check);
        } else if (field) {
            CTaxEditSetup setup;
            // From here the field's own type decides, so a money field gets a masked edit even
            // under TYPE=submit. A type that is neither in the setup table nor FT_LIST makes no
            // control, and the function returns null.
            if (TaxEditSetupFor(fieldType, FALSE, &setup)) {
                auto edit = std::make_unique<CTaxEditFormControl>(document, position, attributes, form);
                SetUpEdit(edit.get(), tag, document, copy, field);
                made = std::move(edit);
            } else if (fieldType == FT_LIST) {
                auto combo = std::make_unique<CTaxComboBoxFormControl>(document, position, attributes, form);
                SetUpComboBox(combo.get(), copy, field);
                made = std::move(combo);
            }
        } else if (type == "copylist") {
            auto list = std::make_unique<CTaxCopyListFormControl>(document, position, attributes, form);
            FillCopyList(list.get(), tag, document);
            made = std::move(list);
        } else if (type == "submit" || type == "reset") {
            made = std::make_unique<CButtonFormControl>(document, position, attributes, form, type);
        } else if (type == "hidden") {
            made = std::make_unique<CHiddenFormControl>(document, position, attributes, form);
        } else if (type == "image") {
            made = std::make_unique<CImageFormControl>(document, position, attributes, form);
        } else {
            made = std::make_unique<CEditFormControl>(document, position, attributes, form, type);
            // A FIELD that names nothing of the return would take typing
            // that goes nowhere.
            if (unboundField && made->HasWindow())
                made->GetWindow()->EnableWindow(FALSE);
        }
    }
    // Ownership passes to the form here, so the raw pointer is good only while the form keeps the
    // control.
    CFormControl* control = made ? form->AddControl(std::move(made)) : nullptr;
    // A copy button starts enabled as the copy lists of its form allow.
    if (control && type == "button") {
        CString name = control->GetName();
        name.MakeUpper();
        // This comes after AddControl, so that the form already holds the new button when its copy
        // buttons are updated.
        if (IsCopyListCommand(name))
            UpdateCopyListButtons(form);
    }
    const BOOL hidden = type == "hidden";
    if (token == TAG_INPUT && control && control->HasWindow()) {
        // A control outside the text never shows, so it cannot have the
        // first focus.
        if (tag.Has(TOKEN_SETFOCUS) && !hidden)
            if (IHTMLPageWindow* page = document->GetPageWindow())
                page->SetInitialFocus(control->GetWindow());
        // This runs after the update of the copy buttons, so a DISABLED tag has the last word
        // here.
        if (tag.Has(TOKEN_DISABLED))
            control->GetWindow()->EnableWindow(FALSE);
    }
    if (type == "image") {
        // An image control is reached through its picture and is not appended itself. If no
        // picture can be added, the control belongs to the form but has no place in the text.
        if (CHTMLImage* image = block.AddImage(attributes))
            image->SetControl(control);
    } else if (!hidden && control) {
        // Hidden controls skip this step: they stay in the form without taking a place in the
        // text.
        block.AppendControl(control);
        control->SetInText(TRUE);
    }
    return control;
}
