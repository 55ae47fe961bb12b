/*
 * Copies a page's source character by character and hands each '<' to Directive, which matches it
 * against a table of names and either changes the condition stack or writes a value. Text and
 * values go out only while the top of that stack is true; an entry can be true only if the one
 * below it is, so the top alone speaks for the whole nest. References in tags are resolved through
 * ManagerOf to a form manager, then to a form copy and a field. They are looked up in what
 * SetContext supplied, and the stack carries over between passes unless Reset is called.
 */
#include "html/HTMLPreprocessor.h"

#include <cstdlib>
#include <cstring>

#include "core/ComponentVersions.h"
#include "core/Money.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/TextHelpers.h"
#include "core/UpdateRequired.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "html/DirectiveTags.h"

namespace {

enum class Kind { IfStandard, IfDeluxe, IfPlus, IfPlanning, IfPreparer, IfOnline, IfHaveStates, If, Else, EndIf,
                  FormField, Edition, Version };

struct DirectiveName {
    const char* name;
    Kind kind;
};

// A longer name stands before a shorter one it begins with; any text that
// begins with a name is that directive.
constexpr DirectiveName kDirectives[] = {
    {"<!IFSTANDARD", Kind::IfStandard}, {"<!IFDELUXE", Kind::IfDeluxe},
    {"<!IFPLUS", Kind::IfPlus},         {"<!IFPLANNING", Kind::IfPlanning},
    {"<!IFPREPARER", Kind::IfPreparer}, {"<!IFONLINE", Kind::IfOnline},
    {"<!IFHAVESTATES", Kind::IfHaveStates}, {"<!IF", Kind::If},
    {"<!ELSE", Kind::Else},             {"<!ENDIF", Kind::EndIf},
    {"<!FORMFIELD", Kind::FormField},   {"<!EDITION", Kind::Edition},
    {"<!VERSION", Kind::Version},
};

// The name must be in capitals, since just the text is raised to upper case. Text that ends early
// fails at its terminating zero, so nothing past the end of the page is read.
bool StartsWithNoCase(const char* text, const char* name)
{
    for (; *name; ++text, ++name) {
        const char a = (*text >= 'a' && *text <= 'z') ? static_cast<char>(*text - 'a' + 'A') : *text;
        if (a != *name)
            return false;
    }
    return true;
}

// The place among a form's copies a reference's ",n" names; 0 when absent.
int CopyPlace(const CString& reference, bool* given)
{
    CString n;
    GetToken(n, reference, 2, ',');
    *given = !n.IsEmpty();
    // atoi yields 0 for a missing number and for "0", and both become place 1, as copies are
    // counted from 1. The caller learns from given whether a number was written: "CAW2" gives 1
    // with given false, "CAW2,3" gives 3 with given true.
    const int place = std::atoi(n);
    return place == 0 ? 1 : place;
}

}  // namespace

void CHTMLPreprocessor::Reset()
{
    m_modules = nullptr;
    m_formManager = nullptr;
    m_formCopy = nullptr;
    // The bottom entry stands for text outside every condition. Top reads back() unchecked, so the
    // stack must never become empty.
    m_conditions.clear();
    m_conditions.push_back(1);
}

void CHTMLPreprocessor::Process(CString& output, const char* source)
{
    // Emptied before source is read, so source must not point into output's own text. A null
    // source leaves output empty.
    output.Empty();
    if (!source)
        return;
    CHTMLOutBuffer out;
    out.Attach(&output);
    out.Reserve(static_cast<int>(std::strlen(source)));
    const char* p = source;
    while (*p) {
        // Directives are carried out in dropped text too, so that an inner IF and its ENDIF stay
        // paired while the outer condition is false. A '<' that starts no directive falls through
        // and is treated like other text.
        if (*p == '<' && Directive(p, out)) {
            p = SkipTag(p);
            continue;
        }
        if (Top())
            out.AppendChar(*p);
        ++p;
    }
    out.Release();
}

BOOL CHTMLPreprocessor::Directive(const char* tag, CHTMLOutBuffer& output)
{
    for (const DirectiveName& d : kDirectives) {
        if (!StartsWithNoCase(tag, d.name))
            continue;
        switch (d.kind) {
        case Kind::IfStandard:
        case Kind::IfPlus:
        case Kind::IfPreparer:
        case Kind::IfOnline:
            // The text after these is dropped outright, and an ELSE brings in the other part:
            // IFPLUS, a, ELSE, b, ENDIF leaves b if the enclosing text is kept.
            Push(FALSE);
            break;
        case Kind::IfDeluxe:
        case Kind::IfPlanning:
            // Pushing Top() and not TRUE keeps the text dropped when the enclosing block is
            // dropped.
            Push(Top());
            break;
        case Kind::IfHaveStates:
            PushWithTop(m_modules && m_modules->GetModuleInReturn(2) != nullptr);
            break;
        case Kind::If:
            If(tag);
            break;
        case Kind::Else:
            Else();
            break;
        case Kind::EndIf:
            // A stray ENDIF at the bottom level is ignored; popping the last entry would leave Top
            // with nothing to read.
            if (m_conditions.size() > 1)
                m_conditions.pop_back();
            break;
        case Kind::FormField:
            if (Top())
                FormField(tag, output);
            break;
        case Kind::Edition:
            if (Top()) {
                CString word = "Deluxe";
                CString ignored;
                AppendFieldValue(output, word, GetTagAttribute(ignored, tag, "ISHTML"));
            }
            break;
        case Kind::Version:
            if (Top())
                Version(tag, output);
            break;
        }
        return TRUE;
    }
    return FALSE;
}

void CHTMLPreprocessor::Else()
{
    if (m_conditions.size() <= 1)
        return;
    // Turns the top entry over, but only above a true one: 1,0 becomes 1,1, while 1,0,0 stays as
    // it is, so both branches of an IF inside a dropped block stay dropped. A second ELSE turns
    // the entry back.
    const WORD below = m_conditions[m_conditions.size() - 2];
    m_conditions.back() = (below && !m_conditions.back()) ? 1 : 0;
}

// The attributes decide the kind of test: STATUS goes before MODULE, and MODULE before FIELD. Each
// kind pushes exactly one entry for its ENDIF to pop, except a STATUS without FIELD or FORM, which
// pushes none.
void CHTMLPreprocessor::If(const char* tag)
{
    CString status;
    if (GetTagAttribute(status, tag, "STATUS")) {
        BOOL pushIt = FALSE;
        const BOOL holds = StatusCondition(tag, status, &pushIt);
        if (pushIt)
            PushWithTop(holds);
        return;
    }
    CString module;
    if (GetTagAttribute(module, tag, "MODULE")) {
        BOOL holds = FALSE;
        // The lookup is made only when its answer can matter. An unknown module, or one that is
        // not in the return, counts as false.
        if (Top() && m_modules) {
            module.MakeUpper();
            const CTaxModule* found = m_modules->FindByName(module);
            holds = found && found->IsInReturn();
        }
        PushWithTop(holds);
        return;
    }
    CString reference;
    GetTagAttribute(reference, tag, "FIELD");
    CTaxFormCopy* copy = nullptr;
    CTaxField* field = nullptr;
    // The order of the tests matters: field is null until ResolveFieldRef has returned TRUE. A
    // reference that cannot be resolved makes the condition false.
    PushWithTop(Top() && ResolveFieldRef(reference, &copy, &field) && field->GetCheck() != 0);
}

// Runs even inside dropped text; the caller combines the answer with the top of the stack. pushIt
// is only ever set to TRUE here, so the caller must clear it first.
BOOL CHTMLPreprocessor::StatusCondition(const char* tag, const CString& statusText, BOOL* pushIt) const
{
    CString status = statusText;
    status.MakeUpper();
    CString reference;
    if (GetTagAttribute(reference, tag, "FIELD")) {
        *pushIt = TRUE;
        // A STATUS other than the two named words asks whether the field has a value.
        const uint32_t flag = status == "IMPORTED" ? FF_IMPORTED : status == "USERMODIFIED" ? FF_USERENTERED
                                                                                            : FF_HASVALUE;
        CTaxFormCopy* copy = nullptr;
        CTaxField* field = nullptr;
        return ResolveFieldRef(reference, &copy, &field) && field->TestFlags(flag) != 0;
    }
    if (!GetTagAttribute(reference, tag, "FORM"))
        return FALSE;  // neither FIELD nor FORM: no condition
    *pushIt = TRUE;
    const uint32_t flag = status == "IMPORTED" ? CF_IMPORTED : status == "USERMODIFIED" ? CF_CHANGED : CF_HASENTRIES;
    CTaxFormCopy* copy = nullptr;
    // A copy found by its number, or the bound copy when it is of this form, answers alone. If
    // there is neither, the search below asks whether at least one copy of the form has the flag.
    if (ResolveFormRef(reference, &copy))
        return copy->TestFlags(flag) != 0;
    CFormManager* manager = m_formManager;
    if (!manager && m_modules && m_modules->GetFederalModule())
        manager = m_modules->GetFederalModule()->GetFormManager();
    if (!manager)
        return FALSE;
    CString name;
    CString upper = reference;
    upper.MakeUpper();
    GetToken(name, upper, 1, ',');
    const uint16_t formId = manager->GetFormId(name);
    if (formId == 0)
        return FALSE;
    // The first null ends the copies, which are numbered from 1. The 16-bit counter wraps to 0
    // after 65535, and the loop test stops it there from starting over.
    for (uint16_t i = 1; i != 0; ++i) {
        CTaxFormCopy* candidate = manager->GetFormCopyAt(formId, i);
        if (!candidate)
            return FALSE;
        if (candidate->TestFlags(flag))
            return TRUE;
    }
    return FALSE;
}

void CHTMLPreprocessor::FormField(const char* tag, CHTMLOutBuffer& output)
{
    CString reference;
    GetTagAttribute(reference, tag, "FIELD");
    CTaxFormCopy* copy = nullptr;
    CTaxField* field = nullptr;
    // An unresolved reference writes nothing; the tag itself is still removed from the page.
    if (!ResolveFieldRef(reference, &copy, &field))
        return;
    CString value;
    if (field->GetType() == FT_MONEY) {
        CString amount;
        FormatMoney(field->TestFlags(FF_WHOLEDOLLARS) ? MONEY_WHOLE_DOLLARS : 0, field->GetMoney(), amount);
        value = "$" + amount;
    } else {
        // At most 255 characters are shown. The last byte is set to zero so that the text ends
        // inside the buffer however GetText filled it.
        char buffer[256] = {};
        field->GetText(buffer, sizeof buffer);
        buffer[sizeof buffer - 1] = '\0';
        value = buffer;
    }
    // A value goes in as markup only when the form manager computed it:
    // what the user typed or a file brought shows as text whatever the
    // page asks.
    CString ignored;
    const BOOL programWritten =
        field->TestFlags(FF_CALCULATED) &&
        !field->TestFlags(FF_USERENTERED | FF_OVERRIDDEN | FF_IMPORTED | FF_HASVALUE);
    AppendFieldValue(output, value, programWritten && GetTagAttribute(ignored, tag, "ISHTML"));
}

void CHTMLPreprocessor::Version(const char* tag, CHTMLOutBuffer& output)
{
    // Without a module list the slots stay zero, which shows as 0.0, or as Not Installed for
    // EFILE.
    uint32_t versions[COMPONENT_VERSION_COUNT] = {};
    if (m_modules)
        GetComponentVersions(versions, *m_modules);
    CString kind;
    GetTagAttribute(kind, tag, "TYPE");
    kind.MakeUpper();
    CString value;
    const auto format = [&value](uint32_t v) {
        // The high 16 bits go before the point and the low 16 bits after it: 0x000A0003 shows as
        // 10.3.
        value.Format("%hu.%hu", static_cast<unsigned short>(v >> 16), static_cast<unsigned short>(v & 0xFFFF));
    };
    if (kind == "MATH") {
        format(versions[1]);
    } else if (kind == "PRINT") {
        format(versions[2]);
    } else if (kind == "EFILE") {
        if (versions[4] == 0)
            value = "Not Installed";
        else
            format(versions[4]);
    } else {
        // A missing or unknown TYPE ends up here.
        format(versions[0]);
    }
    if (!value.IsEmpty() && GetUpdateRequired())
        value += "S";
    CString ignored;
    AppendFieldValue(output, value, GetTagAttribute(ignored, tag, "ISHTML"));
}

// The first two letters choose the module, so upper must already be in capitals. US goes straight
// to the federal module; another prefix must name a module that is in the return, so CAW2 looks
// for CA.
CFormManager* CHTMLPreprocessor::ManagerOf(const CString& upper) const
{
    if (!m_modules || upper.GetLength() < 2)
        return nullptr;
    if (upper.Left(2) == "US") {
        const CTaxModule* federal = m_modules->GetFederalModule();
        return federal ? federal->GetFormManager() : nullptr;
    }
    const CTaxModule* module = m_modules->FindByName(upper.Left(2));
    return module && module->IsInReturn() ? module->GetFormManager() : nullptr;
}

// Without a number this resolves only to the bound copy, and only when that has the same manager
// and form; copy 1 is not assumed, unlike in ResolveFieldRef. StatusCondition relies on this
// failure to go on and search all copies.
BOOL CHTMLPreprocessor::ResolveFormRef(const CString& reference, CTaxFormCopy** copy) const
{
    *copy = nullptr;
    CString upper = reference;
    upper.MakeUpper();
    CFormManager* manager = ManagerOf(upper);
    if (!manager)
        return FALSE;
    CString name;
    // The module prefix stays in the form name: US1040,2 asks for form US1040, copy 2.
    GetToken(name, upper, 1, ',');
    const uint16_t formId = manager->GetFormId(name);
    if (formId == 0)
        return FALSE;
    bool placeGiven = false;
    const int place = CopyPlace(upper, &placeGiven);
    if (placeGiven)
        *copy = manager->GetFormCopyAt(formId, static_cast<uint16_t>(place));
    else if (m_formCopy && m_formCopy->GetFormManager() == manager && m_formCopy->GetFormId() == formId)
        *copy = m_formCopy;
    return *copy != nullptr;
}

// US1040.Line(2),3 is cut at the comma and then at the dot, giving form US1040, field LINE with
// index 2, and copy 3. Without parentheses the index is 0. The out pointers are filled only after
// every step has succeeded.
BOOL CHTMLPreprocessor::ResolveFieldRef(const CString& reference, CTaxFormCopy** copy, CTaxField** field) const
{
    *copy = nullptr;
    *field = nullptr;
    CString upper = reference;
    upper.MakeUpper();
    CFormManager* manager = ManagerOf(upper);
    if (!manager)
        return FALSE;
    CString place;
    GetToken(place, upper, 1, ',');
    CString formName;
    CString fieldPart;
    GetToken(formName, place, 1, '.');
    GetToken(fieldPart, place, 2, '.');
    const uint16_t formId = manager->GetFormId(formName);
    if (formId == 0)
        return FALSE;
    int index = 0;
    CString fieldName = fieldPart;
    const int paren = fieldPart.Find('(');
    if (paren > 0) {
        CString argument;
        GetArgument(argument, fieldPart, 1);
        index = std::atoi(argument);
        fieldName = fieldPart.Left(paren);
    }
    const uint16_t fieldId = manager->GetFieldId(formId, fieldName, index);
    if (fieldId == 0)
        return FALSE;
    bool placeGiven = false;
    const int n = CopyPlace(upper, &placeGiven);
    CTaxFormCopy* found = nullptr;
    // A written number goes first, then the bound copy if it is of this form, then copy 1. On a
    // page bound to copy 2 of a form, that form's fields without a number thus come from copy 2.
    if (placeGiven)
        found = manager->GetFormCopyAt(formId, static_cast<uint16_t>(n));
    else if (m_formCopy && m_formCopy->GetFormManager() == manager && m_formCopy->GetFormId() == formId)
        found = m_formCopy;
    else
        found = manager->GetFormCopyAt(formId, 1);
    if (!found)
        return FALSE;
    CTaxField* f = found->GetField(fieldId);
    if (!f)
        return FALSE;
    *copy = found;
    *field = f;
    return TRUE;
}
