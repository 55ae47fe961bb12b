// The condition lines of interview pages: TRUE, FALSE, IF(test[, copy])
// GOTO target and a bare GOTO target.
#include "interview/InterviewEngine.h"

#include <cstdlib>

#include "core/EFileStates.h"
#include "core/FormAddress.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/TextHelpers.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"

namespace {

// The match is a case-sensitive substring, so the line must already be in upper case, and a
// keyword is also found inside a longer one: HAVEPREPARER is found in NOTHAVEPREPARER.
BOOL Holds(const CString& upperLine, const char* keyword)
{
    return upperLine.Find(keyword) >= 0;
}

// The n-th argument inside the parentheses that follow the keyword.
CString KeywordArgument(const CString& upperLine, const char* keyword, int n)
{
    CString argument;
    // Cutting the line at the keyword skips the parenthesis of the enclosing IF: in
    // IF(HAVECHILDREN(USA,1,USB)) argument 3 is USB. A missing keyword gives an empty result.
    const int at = upperLine.Find(keyword);
    if (at >= 0)
        GetArgument(argument, upperLine.Mid(at), n);
    return argument;
}

// Null counts as not in the return, so a failed module lookup can be passed straight in.
BOOL InReturn(const CTaxModule* module)
{
    return module && module->IsInReturn();
}

CString FederalText(const char* name)
{
    CString text;
    if (CTaxModule* federal = theModuleList.FindByName("FEDERAL"))
        federal->GetText(text, name);
    return text;
}

int FederalFlag(const char* name)
{
    CTaxModule* federal = theModuleList.FindByName("FEDERAL");
    return federal ? federal->GetFlag(name) : 0;
}

// The states whose returns can go with the federal return electronically.
BOOL IsAttachableEFileState(const CString& id)
{
    static const char* const codes[] = {"AL", "AZ", "CA", "CO", "GA", "IA", "IL", "IN", "KS",
                                        "KY", "LA", "MA", "MI", "OR", "MD", "MN", "MO", "NJ",
                                        "NY", "NC", "OH", "PA", "SC", "VA", "WI"};
    for (const char* code : codes) {
        if (id.CompareNoCase(code) == 0)
            return TRUE;
    }
    return FALSE;
}

// Asking has a side effect: the answer, TRUE or FALSE, is also written to the federal module's
// flag if that module exists. One attachable state in the return ends the walk.
BOOL HaveEFStateAttached()
{
    BOOL found = FALSE;
    for (int i = 1; i <= theModuleList.GetCount() && !found; ++i) {
        const CTaxModule* module = theModuleList.GetModule(static_cast<WORD>(i));
        // InReturn must come first: it rejects a null module before GetId is called on it.
        found = InReturn(module) && IsAttachableEFileState(module->GetId());
    }
    if (CTaxModule* federal = theModuleList.FindByName("FEDERAL"))
        SetFlagByName(federal, "HaveEFStatesAttached", found);
    return found;
}

}  // namespace

// The line is both input and output. TRUE or FALSE leaves it empty, an IF or GOTO line leaves its
// target in it, and another line is false and unchanged. The target is stored even when the test
// fails, so callers must look at the result first and read what they need from the line
// beforehand.
BOOL CInterviewEngine::EvaluateCondition(const InterviewPage* /*page*/, CString& line)
{
    CString trimmed = line;
    trimmed.Trim();
    if (trimmed.CompareNoCase("TRUE") == 0 || trimmed.CompareNoCase("FALSE") == 0) {
        const BOOL result = trimmed.CompareNoCase("TRUE") == 0;
        line.Empty();
        return result;
    }
    CString upper = line;
    upper.MakeUpper();
    // The position is found in the upper-case copy but applied to the line itself, so the target
    // keeps its case. In IF(TRUE) GOTO AB_P1 the word starts at 9, and the text from 13, trimmed,
    // is AB_P1.
    const int go = upper.Find("GOTO");
    CString target;
    if (go >= 0) {
        target = line.Mid(go + 4);
        target.Trim();
    }
    if (trimmed.Left(2).CompareNoCase("IF") == 0) {
        // The test needs the whole line, so it runs before the target overwrites it.
        const BOOL result = TestIfLine(line);
        line = target;
        return result;
    }
    if (go >= 0) {
        line = target;
        return !target.IsEmpty();
    }
    return FALSE;
}

// The first match from top to bottom decides, so the order of the tests is part of their meaning.
// Keywords are sought in the whole upper-case line, while TRUE, FALSE and the ad_ prefix are
// compared with the first argument up to its dot. What none of these claims is read as a form
// field.
BOOL CInterviewEngine::TestIfLine(const CString& line)
{
    CString up = line;
    up.MakeUpper();
    CString test, copyWord;
    GetArgument(test, line, 1);
    GetArgument(copyWord, line, 2);
    const int dot = test.Find('.');
    const CString formPart = dot >= 0 ? test.Left(dot) : test;

    if (formPart.CompareNoCase("TRUE") == 0)
        return TRUE;
    if (formPart.CompareNoCase("FALSE") == 0)
        return FALSE;
    if (Holds(up, "HAVEDELUXE"))
        return TRUE;
    if (Holds(up, "HAVEPLUS") || Holds(up, "NOTHAVETPSSN"))
        return FALSE;
    // Has to precede HAVEPREPARER, which is part of this word and would answer FALSE for it.
    if (Holds(up, "NOTHAVEPREPARER"))
        return TRUE;
    if (Holds(up, "HAVEPREPARER"))
        return FALSE;
    if (Holds(up, "HAVEPLANNING"))
        return TRUE;
    if (Holds(up, "HAVESTANDARD") || Holds(up, "HAVEONLINE"))
        return FALSE;
    if (Holds(up, "HAVEMODULE"))
        return InReturn(ModuleOfCode(KeywordArgument(up, "HAVEMODULE", 1), 0));
    if (Holds(up, "HAVEMULTIEFSTATES"))
        return HasSeveralEFileStates(&theModuleList);
    // This test and COULDHAVEEFSTATE must stay above HAVEEFSTATE, because both words contain it.
    if (Holds(up, "HAVEEFSTATEATTACHED"))
        return HaveEFStateAttached();
    if (Holds(up, "COULDHAVEEFSTATE"))
        return FederalFlag("LivesInPBEFState") != 0;
    if (Holds(up, "HAVEEFSTATE"))
        return FederalFlag("LivesInEFState") != 0 && InReturn(ModuleOfCode(KeywordArgument(up, "HAVEEFSTATE", 1), 0));
    if (Holds(up, "HAVESTATES"))
        return theModuleList.CountInReturn() > 1;
    const BOOL haveFederal = theModuleList.FindByName("FEDERAL") != nullptr;
    if (Holds(up, "HAVEVALIDCARD") || Holds(up, "HAVEINVALIDCARD")) {
        // Without a federal module the card counts as invalid, so HAVEVALIDCARD is false and
        // HAVEINVALIDCARD true. Neither keyword contains the other, so the second lookup tells
        // them apart.
        const BOOL valid =
            haveFederal && IsValidCreditCard(FederalText("CC_Type"), FederalText("CC_Number"));
        return Holds(up, "HAVEVALIDCARD") ? valid : !valid;
    }
    if (Holds(up, "HAVEVALIDEMAIL") || Holds(up, "HAVEINVALIDEMAIL")) {
        const BOOL valid = haveFederal && IsValidEmailAddress(FederalText("ClientEmail"));
        return Holds(up, "HAVEVALIDEMAIL") ? valid : !valid;
    }
    if (Holds(up, "NOEFDLLS") || Holds(up, "ISFREE1040EZ") || Holds(up, "ISFREEFILE"))
        return FALSE;
    if (Holds(up, "HAVECHILDREN"))
        return TestHaveChildren(up);
    if (Holds(up, "HAVECOPY") || Holds(up, "HAVENEXTCOPY"))
        return TestHaveCopy(up);
    if (formPart.Left(3).CompareNoCase("ad_") == 0)
        return RunAdvisorScript(formPart);
    return FieldTest(test, copyWord);
}

// Turns the copy word of a condition into a copy number, which is not a position: if the copy at
// position 2 has number 5, the word 2 gives 5. On FALSE the number is not set. The module must
// have a form manager, which both callers check first.
BOOL CInterviewEngine::CopyNumberOf(CTaxModule* module, uint16_t formId, const CString& word,
                                    uint16_t* number) const
{
    if (word.CompareNoCase("CURRENTCOPY") == 0) {
        *number = m_address.copy;
        return TRUE;
    }
    if (word.CompareNoCase("NEWCOPY") == 0) {
        *number = 0;
        return TRUE;
    }
    // A position among the form's copies, passed on as it stands (0 too).
    const long position = std::strtol(word, nullptr, 10);
    CTaxFormCopy* copy = module->GetFormManager()->GetFormCopyAt(formId, static_cast<uint16_t>(position));
    if (!copy)
        return FALSE;
    *number = copy->GetCopyNumber();
    return TRUE;
}

// Reads a test such as USA.BOX(2).X as form USA, field BOX and index 2, and drops the text from
// the second dot on. A module, copy or field that can't be found makes the test false.
BOOL CInterviewEngine::FieldTest(const CString& test, const CString& copyWord)
{
    const int dot = test.Find('.');
    const CString form = dot >= 0 ? test.Left(dot) : test;
    CString fieldPart = dot >= 0 ? test.Mid(dot + 1) : CString();
    const int second = fieldPart.Find('.');
    if (second >= 0)
        fieldPart = fieldPart.Left(second);
    const int paren = fieldPart.Find('(');
    const CString fieldName = paren >= 0 ? fieldPart.Left(paren) : fieldPart;
    CString indexText;
    GetArgument(indexText, fieldPart, 1);

    CTaxModule* module = ModuleOfCode(form, 0);
    CFormManager* manager = module ? module->GetFormManager() : nullptr;
    if (!manager)
        return FALSE;
    const uint16_t formId = manager->GetFormId(form);
    uint16_t number = 0;
    if (!CopyNumberOf(module, formId, copyWord, &number))
        return FALSE;
    CTaxFormCopy* copy = manager->GetFormCopy(formId, number);
    if (!copy)
        return FALSE;
    const uint16_t fieldId =
        manager->GetFieldId(formId, fieldName, static_cast<int32_t>(std::strtol(indexText, nullptr, 10)));
    CTaxField* field = fieldId ? copy->GetField(fieldId) : nullptr;
    if (!field)
        return FALSE;
    field->Changed();
    return field->GetCheck() != 0;
}

// HAVECOPY only asks for a copy at position 1. HAVENEXTCOPY starts from m_address.copy, which has
// to be set beforehand; as that is a number, it is first turned into a position: number 7 at
// position 2 asks for position 3.
BOOL CInterviewEngine::TestHaveCopy(const CString& upperLine)
{
    const BOOL next = Holds(upperLine, "HAVENEXTCOPY");
    const CString form = KeywordArgument(upperLine, next ? "HAVENEXTCOPY" : "HAVECOPY", 1);
    CTaxModule* module = ModuleOfCode(form, 0);
    if (!InReturn(module) || !module->GetFormManager())
        return FALSE;
    CFormManager* manager = module->GetFormManager();
    const uint16_t formId = manager->GetFormId(form);
    if (!formId)
        return FALSE;
    if (!next)
        return manager->GetFormCopyAt(formId, 1) != nullptr;
    if (!m_address.copy)
        return FALSE;
    CTaxFormCopy* copy = manager->GetFormCopy(formId, m_address.copy);
    // A copy that is not found gives position 0, which must be rejected below, or 0 + 1 would ask
    // for the first copy.
    const uint16_t position = copy ? copy->GetCopyIndex() : 0;
    return position && manager->GetFormCopyAt(formId, static_cast<uint16_t>(position + 1)) != nullptr;
}

// Takes a parent form, a copy word and a child form, and needs at least one child copy. Parent and
// child go through separate module lookups, so they need not share a module.
BOOL CInterviewEngine::TestHaveChildren(const CString& upperLine)
{
    const CString parentForm = KeywordArgument(upperLine, "HAVECHILDREN", 1);
    const CString copyWord = KeywordArgument(upperLine, "HAVECHILDREN", 2);
    const CString childForm = KeywordArgument(upperLine, "HAVECHILDREN", 3);

    // Without the parent's module or form the count is asked for no parent.
    CTaxFormCopy* parent = nullptr;
    CTaxModule* parentModule = ModuleOfCode(parentForm, 0);
    CFormManager* parentManager = parentModule ? parentModule->GetFormManager() : nullptr;
    const uint16_t parentId = parentManager ? parentManager->GetFormId(parentForm) : 0;
    if (parentId) {
        uint16_t number = 0;
        // Unlike an unknown parent form, a known form whose copy is missing makes the test false.
        if (!CopyNumberOf(parentModule, parentId, copyWord, &number))
            return FALSE;
        parent = parentManager->GetFormCopy(parentId, number);
        if (!parent)
            return FALSE;
    }
    CTaxModule* childModule = ModuleOfCode(childForm, 0);
    CFormManager* childManager = childModule ? childModule->GetFormManager() : nullptr;
    const uint16_t childId = childManager ? childManager->GetFormId(childForm) : 0;
    if (!childId)
        return FALSE;
    return childManager->GetChildCopyCount(parent, childId) >= 1;
}
