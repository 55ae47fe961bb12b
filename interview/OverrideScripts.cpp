/*
 * Writes, for each module in the return, a script with one alert page per overridden or estimated
 * field. WriteOverrideScripts goes through the loaded modules; WriteModuleScript creates a
 * module's script, scans its forms, copies and fields, adds the pages and closes the script. The
 * pages form a chain by number, each naming the next, so the numbers must run on without gaps. A
 * script takes its place only when CloseOverrideScript commits it. Where a module is out of the
 * return or its writing failed, its script is removed so that old fields are not reviewed.
 */
#include "interview/OverrideScripts.h"

#include <string>

#include "core/EFileStates.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"

namespace {

// Shared by the two clearing buttons. It begins with a space because it is joined straight onto
// the button's name.
const char* const kButtonTail = " src=\"IDB_SLTBTN\" text=\"Yes\" color=#E6E4DC rocolor=#FFFFFF >\n";

CString ScriptPath(const CTaxModule* module)
{
    return JoinPath(DataFolder(), OverrideScriptName(module));
}

// The script of the module, under any letter case, is gone afterwards.
void RemoveOverrideScript(const CTaxModule* module)
{
    // Bounded: a name that cannot be removed is found again.
    for (int tries = 0; tries < 4; ++tries) {
        // The name is resolved again on each round, so files that differ only in letter case are
        // removed one after another, up to four. An empty path means that none is left.
        const CString path = ResolveFileNoCase(DataFolder(), OverrideScriptName(module));
        if (path.IsEmpty() || !RemoveFile(path))
            return;
    }
}

void Put(COverrideScript* script, const std::string& text)
{
    script->file.Write(text.data(), text.size());
}

// form.field(index), as the page's hidden input names the field.
std::string FieldReference(const CTaxModule* module, WORD formId, CTaxField* field)
{
    // Form and field names come from the module, while the index comes from the field itself.
    CString form, name;
    module->GetFormName(form, formId);
    module->GetFieldName(name, formId, field->GetFieldId());
    return std::string(form.c_str()) + "." + name.c_str() + "(" + std::to_string(field->GetFieldIndex()) + ")";
}

// Chooses the page's heading, text, picture and clearing button; the rest of the page is the same
// for both kinds.
enum class PageKind { overridden, estimated };

void WritePage(COverrideScript* script, WORD formId, WORD copyPosition, CTaxField* field, int n, PageKind kind)
{
    if (!script || !script->module || !field)
        return;
    const bool estimate = kind == PageKind::estimated;
    // The reference is written without quotes, and HiddenInputField reads such a value up to the
    // first white space or '>'. Names holding either would be cut short there.
    const std::string input = "<input type=hidden size=13 field=" + FieldReference(script->module, formId, field) + ">";
    CString form;
    script->module->GetFormName(form, formId);

    // The number in the name is what the page before refers to. With three marked fields the pages
    // are Override0, Override1 and Override2.
    std::string page = "<Question>\n\n<Name>\nOverride" + std::to_string(n) + "\n\n<Text>\n";
    page += estimate ? "<center><H4><i><img src=IDB_HTMLROUND background text=\"Yellow Alert - Estimated Field\">"
                       "</i></H4></center>\n"
                     : "<center><H4><i><img src=IDB_HTMLROUND background text=\"Red Alert - Overridden Field\">"
                       "</i></H4></center>\n";
    page += "<FONT size=3>\n<DL>\n";
    if (estimate) {
        page += "<DT><FONT SIZE=5 ><b>Y</b></FONT>ou have marked a field as an estimated value. "
                "Instead of waiting for all your tax documents, you can enter estimated values in your return, "
                "and set the estimated flag on each estimated field. However, before filing your actual return, "
                "be sure to update these estimates with the actual numbers, and clear the estimated flag." +
                input + "\n\n";
    } else {
        page += "<DT><FONT SIZE=5 ><b>Y</b></FONT>ou have overridden a calculated value! Directly overriding a "
                "calculated \n";
        page += "value is NOT recommended. ";
        // Said only for modules that IsEFileState accepts, and only on pages for overridden
        // fields.
        if (IsEFileState(script->module->GetId()))
            page += " This return will not be able to be electronically filed with an overridden field. \n";
        page += "Clearing the overridden calculation will allow the field to calculate correctly.\n";
        page += input + "\n\n";
    }
    page += "<p>\n";
    page += estimate ? "Do you wish to clear the estimated flag from this field?\n"
                     : "Do you wish to clear the overridden value?\n";
    page += "</dl>\n<p>\n<CENTER>\n";
    // The button's name is the command it runs: both names are entries of the page command table,
    // so a change here must be made there too.
    page += std::string("<INPUT  rollover disable focus  type=button name=") +
            (estimate ? "ID_CLEAR_ESTIMATE" : "ID_CLEAR_OVERRIDE") + kButtonTail;
    // "No" is the ordinary Continue command, which leaves the mark as it is and goes on to the
    // next page.
    page += "<INPUT rollover disable focus type=button name=IDC_CONTINUE src=\"IDB_SLTBTN\" text=\"No\" "
            "color=#E6E4DC rocolor=#FFFFFF >\n";
    page += "</Center></H4>\n</FONT>\n</Text>\n\n";
    page += "<HelpID>\n\n";
    page += "<rhControls>\n~ID_CONTINUE\n\n";
    page += std::string("<lhImages>\n") + (estimate ? "IDB_YELLOWALERT" : "IDB_OVERRIDE") + "\n\n";
    // The condition is always true, because the field was already found to be marked when the page
    // was written.
    page += "<Conditions>\nTRUE\n</Conditions>\n\n";
    page += "<Windows>\nID_HTMLWND,ID_FORMWND,ID_HELPWND,ID_HISTORYWND\n\n";
    // Written for every page, the last one included: with three pages, Override2 names Override3,
    // which no page carries.
    page += "<Next Audit>\nOverride" + std::to_string(n + 1) + "\n\n";
    // The copy is given by its position among the form's copies, the same count that
    // WriteModuleScript loops over.
    page += std::string("<Form>\n") + form.c_str() + "," + std::to_string(copyPosition) + "\n\n";
    page += "</Question>\n\n";
    Put(script, page);
}

// The marked fields of one module, page after page; FALSE when the script
// could not be written.
BOOL WriteModuleScript(CTaxModule* module, BOOL overrides, BOOL estimates)
{
    std::unique_ptr<COverrideScript> script = CreateOverrideScript(module);
    if (!script)
        return FALSE;
    // One counter serves all forms and both kinds of mark, and it moves on only when a page is
    // written. This keeps the chain of page names unbroken.
    int n = 0;
    CFormManager* manager = module->GetFormManager();
    // A module without a form manager counts as having no forms. Its script is still written, with
    // a head and an end line but no pages, and so replaces an earlier one.
    const WORD forms = manager ? manager->GetFormCount() : 0;
    // The test against 0 ends the loop if the 16-bit counter wraps: after 65535 comes 0, which
    // would still be within the count. The two inner loops are guarded in the same way.
    for (WORD formId = 1; formId <= forms && formId != 0; ++formId) {
        const WORD copies = manager->GetCopyCount(formId);
        const WORD fields = manager->GetFieldCount(formId);
        for (WORD position = 1; position <= copies && position != 0; ++position) {
            CTaxFormCopy* copy = manager->GetFormCopyAt(formId, position);
            if (!copy)
                continue;
            for (WORD number = 1; number <= fields && number != 0; ++number) {
                CTaxField* field = copy->GetField(number);
                if (!field)
                    continue;
                // A field with both marks gets two pages in a row, the overridden one first, when
                // both kinds are asked for.
                if (overrides && field->TestFlags(FF_OVERRIDDEN))
                    WriteOverridePage(script.get(), formId, position, field, n++);
                if (estimates && field->TestFlags(FF_ESTIMATED))
                    WriteEstimatePage(script.get(), formId, position, field, n++);
            }
        }
    }
    // Ownership passes to the closing function, so the script cannot be used after this line.
    return CloseOverrideScript(std::move(script));
}

}  // namespace

CString OverrideScriptName(const CTaxModule* module)
{
    const CString& id = module->GetId();
    return CString("AD_") + (id == FEDERAL_MODULE_ID ? CString("US") : id) + "Overrides.ivs";
}

// The caller owns the result and must hand it to CloseOverrideScript, or the script is not
// committed.
std::unique_ptr<COverrideScript> CreateOverrideScript(CTaxModule* module)
{
    if (!module)
        return nullptr;
    auto script = std::make_unique<COverrideScript>();
    script->module = module;
    if (!script->file.Open(ScriptPath(module)))
        return nullptr;
    // The head is the same for every module, whatever the name of the file.
    Put(script.get(), "<Script>// IV_USOverrides.ivs\n\n\n");
    return script;
}

void WriteOverridePage(COverrideScript* script, WORD formId, WORD copyPosition, CTaxField* field, int pageNumber)
{
    WritePage(script, formId, copyPosition, field, pageNumber, PageKind::overridden);
}

void WriteEstimatePage(COverrideScript* script, WORD formId, WORD copyPosition, CTaxField* field, int pageNumber)
{
    WritePage(script, formId, copyPosition, field, pageNumber, PageKind::estimated);
}

BOOL CloseOverrideScript(std::unique_ptr<COverrideScript> script)
{
    if (!script)
        return FALSE;
    // The end line has to be written before Commit, which puts the file in place as it then
    // stands.
    Put(script.get(), "</Script>\n");
    return script->file.Commit();
}

void WriteOverrideScripts(BOOL overrides, BOOL estimates)
{
    // Positions count from 1. The loop variable is wider than WORD, so it needs no guard against
    // wrapping.
    for (int position = 1; position <= theModuleList.GetCount(); ++position) {
        CTaxModule* module = theModuleList.GetModule(static_cast<WORD>(position));
        // The script's name is built from the id, so a module without one has no name of its own
        // to write or remove.
        if (!module || module->GetId().IsEmpty())
            continue;
        if (!module->IsInReturn()) {
            // An earlier review of a module that has left the return would
            // show its fields for this one.
            RemoveOverrideScript(module);
            continue;
        }
        // Success goes straight to the next module. What follows handles failure only, and the
        // loop then carries on with the remaining modules.
        if (WriteModuleScript(module, overrides, estimates))
            continue;
        // No review at all rather than the earlier one's fields.
        RemoveOverrideScript(module);
        CString name, text;
        module->GetDisplayName(name);
        text.Format("Unable to write the review of %s.", name.c_str());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
}
