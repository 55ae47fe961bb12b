// What the program asks of a module's forms: their names, titles, limits,
// links, and how they relate (parents, sources, the federal forms).
#include <string>
#include <vector>

#include "outside/formkit/Manager.h"
#include "outside/formkit/Text.h"

namespace formkit {

// An id that fails ValidForm gives 0, and Form is reached only after that check. The other queries
// here keep the same order, because form ids count from 1 and a caller may pass 0 or one too high.
uint16_t Manager::GetMaxCopies(uint16_t formId) { return ValidForm(formId) ? Form(formId).maxCopies : 0; }

uint16_t Manager::GetFieldCount(uint16_t formId)
{
    return ValidForm(formId) ? static_cast<uint16_t>(Form(formId).fields.size()) : 0;
}

// The attribute may combine several bits, and one shared bit is enough: attributes 0x5 asked with
// 0x6 share 0x4, so the answer is 1.
int32_t Manager::HasFormAttribute(uint16_t formId, uint32_t attribute)
{
    return ValidForm(formId) && (Form(formId).attributes & attribute) != 0;
}

void Manager::GetModuleId(char* buffer, int32_t size) { CopyOut(m_def.id, buffer, size); }
void Manager::GetModuleVersion(char* buffer, int32_t size) { CopyOut(m_def.version, buffer, size); }
void Manager::GetModuleName(char* buffer, int32_t size) { CopyOut(m_def.name, buffer, size); }

// An unknown id copies out an empty text. Both arms are string views, so no temporary string is
// built from the definition.
void Manager::GetFormName(char* buffer, int32_t size, uint16_t formId)
{
    CopyOut(ValidForm(formId) ? std::string_view(Form(formId).name) : std::string_view(), buffer, size);
}

void Manager::GetFieldName(char* buffer, int32_t size, uint16_t formId, uint16_t fieldId)
{
    // Field ids count from 1 while the vector counts from 0. Field id 0 must be turned away here,
    // since 0 - 1 would index far outside the list.
    const bool valid = ValidForm(formId) && fieldId >= 1 && fieldId <= Form(formId).fields.size();
    CopyOut(valid ? std::string_view(Form(formId).fields[fieldId - 1].name) : std::string_view(), buffer, size);
}

void Manager::GetFormTitle(char* buffer, int32_t size, uint16_t formId)
{
    CopyOut(ValidForm(formId) ? std::string_view(Form(formId).title) : std::string_view(), buffer, size);
}

void Manager::GetFormDescription(char* buffer, int32_t size, uint16_t formId)
{
    CopyOut(ValidForm(formId) ? std::string_view(Form(formId).description) : std::string_view(), buffer, size);
}

void Manager::GetFormHelpTopic(char* buffer, int32_t size, uint16_t formId)
{
    CopyOut(ValidForm(formId) ? std::string_view(Form(formId).helpTopic) : std::string_view(), buffer, size);
}

// The form's place is given only when its category shares a bit with the mask; 0 means an invalid
// form or one outside the categories asked for.
uint16_t Manager::GetFormCategoryIndex(uint16_t formId, uint32_t categoryMask)
{
    if (!ValidForm(formId) || !(Form(formId).category & categoryMask))
        return 0;
    return Form(formId).place;
}

uint16_t Manager::GetFormLinkCount(uint16_t formId, uint16_t fieldId)
{
    if (!ValidForm(formId) || fieldId < 1 || fieldId > Form(formId).fields.size())
        return 0;
    return static_cast<uint16_t>(Form(formId).fields[fieldId - 1].links.size());
}

void Manager::GetFormLink(FormLinkRecord* record, uint16_t formId, uint16_t fieldId, uint16_t linkNumber)
{
    // The record is cleared before the link number is checked, so a bad number leaves an empty
    // record and not the values of an earlier call.
    if (!record)
        return;
    *record = FormLinkRecord{};
    // GetFormLinkCount gives 0 for a bad form or field, so this one test also covers those ids and
    // makes the indexing below valid.
    if (linkNumber < 1 || linkNumber > GetFormLinkCount(formId, fieldId))
        return;
    const LinkDef& link = Form(formId).fields[fieldId - 1].links[linkNumber - 1];
    record->formId = FormIdOf(link.form);
    record->copyLimit = link.copyLimit;
    record->handBack = link.handBack;
    record->parentOnly = link.parentOnly ? 1 : 0;
}

// Parents are kept by name in the child's definition, so the parent's id is turned into its name
// and compared without regard to case.
int32_t Manager::IsParentForm(uint16_t parentFormId, uint16_t childFormId)
{
    return ValidForm(parentFormId) && ValidForm(childFormId) &&
           ContainsNoCase(Form(childFormId).parents, Form(parentFormId).name);
}

uint16_t Manager::GetMaxChildCopies(uint16_t parentFormId, uint16_t childFormId)
{
    if (!IsParentForm(parentFormId, childFormId))
        return 0;
    // A per-parent limit of 0 means none was set, and the form's overall limit stands in:
    // maxPerParent 0 with maxCopies 5 gives 5, while maxPerParent 2 gives 2.
    const uint16_t limit = Form(childFormId).maxPerParent;
    return limit ? limit : Form(childFormId).maxCopies;
}

// The meaning of parentFormId depends on the form: if it lists federal parents, the id is a
// federal form's and the form's own parents are not looked at; otherwise it is a form of this
// module.
uint16_t Manager::GetMaxCopiesPerParent(uint16_t parentFormId, uint16_t formId)
{
    if (!ValidForm(formId))
        return 0;
    const FormDef& form = Form(formId);
    bool isParent = false;
    if (!form.federalParents.empty())
        isParent = ContainsNoCase(form.federalParents, FederalFormName(parentFormId));
    else
        isParent = IsParentForm(parentFormId, formId);
    if (!isParent)
        return 0;
    return form.maxPerParent ? form.maxPerParent : form.maxCopies;
}

int32_t Manager::IsChildForm(uint16_t formId) { return ValidForm(formId) && !Form(formId).parents.empty(); }

int32_t Manager::HasFederalParent(uint16_t formId)
{
    return ValidForm(formId) && !Form(formId).federalParents.empty();
}

uint16_t Manager::GetParentFormCount(uint16_t formId)
{
    return ValidForm(formId) ? static_cast<uint16_t>(Form(formId).parents.size()) : 0;
}

uint16_t Manager::GetParentFormAt(uint16_t formId, uint16_t index)
{
    // An invalid form has a count of 0, so every index fails here before Form is used. The three
    // list queries below rely on their counts in the same way.
    if (index < 1 || index > GetParentFormCount(formId))
        return 0;
    return FormIdOf(Form(formId).parents[index - 1]);
}

uint16_t Manager::GetFederalParentCount(uint16_t formId)
{
    return ValidForm(formId) ? static_cast<uint16_t>(Form(formId).federalParents.size()) : 0;
}

uint16_t Manager::GetFederalParentAt(uint16_t formId, uint16_t index)
{
    if (index < 1 || index > GetFederalParentCount(formId))
        return 0;
    return FederalFormId(Form(formId).federalParents[index - 1]);
}

uint16_t Manager::GetSourceFormCount(uint16_t formId)
{
    return ValidForm(formId) ? static_cast<uint16_t>(Form(formId).sources.size()) : 0;
}

uint16_t Manager::GetSourceFormAt(uint16_t formId, uint16_t index)
{
    if (index < 1 || index > GetSourceFormCount(formId))
        return 0;
    return FormIdOf(Form(formId).sources[index - 1]);
}

uint16_t Manager::GetFederalSourceCount(uint16_t formId)
{
    return ValidForm(formId) ? static_cast<uint16_t>(Form(formId).federalSources.size()) : 0;
}

uint16_t Manager::GetFederalSourceAt(uint16_t formId, uint16_t index)
{
    if (index < 1 || index > GetFederalSourceCount(formId))
        return 0;
    return FederalFormId(Form(formId).federalSources[index - 1]);
}

// The federal module looks the name up among its own forms; another module asks the federal
// manager, and gets 0 when there is none.
uint16_t Manager::FederalFormId(std::string_view name) const
{
    if (m_def.federal)
        return FormIdOf(name);
    // The view need not end in a null character, so it is copied into a string before c_str.
    return m_federal ? m_federal->GetFormId(std::string(name).c_str()) : 0;
}

// The reverse of FederalFormId. An empty name stands for an unknown id or a missing federal
// manager.
std::string Manager::FederalFormName(uint16_t formId) const
{
    if (m_def.federal)
        return ValidForm(formId) ? Form(formId).name : std::string();
    if (!m_federal || !formId)
        return std::string();
    // Zeroed so that the buffer reads as an empty name even if nothing is written to it.
    char name[MODULE_TEXT_SIZE] = {};
    m_federal->GetFormName(name, sizeof name, formId);
    return name;
}

}  // namespace formkit
