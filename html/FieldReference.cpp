/*
 * Splits a reference into its parts and looks them up in the form manager. Both resolvers parse
 * first and then turn the form name into an id, where 0 means unknown. ResolveInputField goes on
 * to a field and writes its two results only once both copy and field are found.
 */
#include "html/FieldReference.h"

#include <cstdlib>

#include "core/TextHelpers.h"
#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"

CFieldReference CFieldReference::Parse(const CString& reference)
{
    CFieldReference out;
    CString upper = reference;
    upper.MakeUpper();
    CString place;
    CString copyPart;
    GetToken(place, upper, 1, ',');
    GetToken(copyPart, upper, 2, ',');
    const int dot = place.Find('.');
    if (dot < 0) {
        out.form = place;
    } else {
        out.form = place.Left(dot);
        CString fieldPart = place.Mid(dot + 1);
        const int next = fieldPart.Find('.');
        // A second dot ends the field name, so A.B.C gives form A and field B.
        if (next >= 0)
            fieldPart = fieldPart.Left(next);
        out.field = fieldPart;
        const int paren = fieldPart.Find('(');
        // A parenthesis in first place would leave no name, so it does not start an index.
        // US1040.Name(2),3 gives form US1040, field NAME, index 2 and copy 3.
        if (paren > 0) {
            CString argument;
            GetArgument(argument, fieldPart, 1);
            out.index = std::atoi(argument);
            out.field = fieldPart.Left(paren);
        }
    }
    if (!copyPart.IsEmpty()) {
        out.copy = std::atoi(copyPart);
        // atoi gives 0 for text without digits. Making that 1 keeps it apart from the 0 that means
        // no copy part.
        if (out.copy == 0)
            out.copy = 1;
    }
    return out;
}

namespace {

uint16_t Place(int32_t copy)
{
    return static_cast<uint16_t>(copy);
}

}  // namespace

BOOL ResolveInputField(CFormManager* manager, CTaxFormCopy* pageCopy, const CString& reference,
                       CTaxFormCopy** copy, CTaxField** field)
{
    *copy = nullptr;
    *field = nullptr;
    if (!manager)
        return FALSE;
    const CFieldReference ref = CFieldReference::Parse(reference);
    const uint16_t formId = manager->GetFormId(ref.form);
    if (formId == 0 || ref.field.IsEmpty())
        return FALSE;
    const uint16_t fieldId = manager->GetFieldId(formId, ref.field, ref.index);
    if (fieldId == 0)
        return FALSE;
    CTaxFormCopy* found = nullptr;
    // A copy part of 3 asks for the form's copy at place 3. Without a copy part, or with
    // kPageCopy, the lookup goes by the page's copy number instead, which is a different call, or
    // by place 1 when there is no page.
    if (ref.copy != 0 && ref.copy != CFieldReference::kPageCopy)
        found = manager->GetFormCopyAt(formId, Place(ref.copy));
    else if (pageCopy)
        found = manager->GetFormCopy(formId, pageCopy->GetCopyNumber());
    else
        found = manager->GetFormCopyAt(formId, 1);
    CTaxField* f = found ? found->GetField(fieldId) : nullptr;
    if (!f)
        return FALSE;
    *copy = found;
    *field = f;
    return TRUE;
}

CTaxFormCopy* ResolveButtonForm(CFormManager* manager, const CString& reference)
{
    if (!manager)
        return nullptr;
    const CFieldReference ref = CFieldReference::Parse(reference);
    const uint16_t formId = manager->GetFormId(ref.form);
    if (formId == 0)
        return nullptr;
    return manager->GetFormCopyAt(formId, Place(ref.copy == 0 ? 1 : ref.copy));
}
