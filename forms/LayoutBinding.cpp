/*
 * Walks a layout stream once and files each field record's id and field pointer under the record's
 * offset, so later lookups by offset need no name search.
 */
#include "forms/LayoutBinding.h"

#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"

LayoutBinding::LayoutBinding(const LayoutStream& stream, CFormManager* manager, uint16_t formId,
                             CTaxFormCopy* copy)
{
    if (!manager)
        return;
    stream.Walk([&](const LayoutRecord& record) {
        const std::optional<LayoutFieldRef> ref = record.Field();
        if (!ref || record.IsExit())
            return;
        // A list names the first field of its run; its offset picks one.
        uint16_t id = manager->GetFieldId(formId, ref->name.c_str(), ref->isList ? 0 : ref->index);
        // Tested before a list's offset is added, since an unknown list would otherwise pass as a
        // small nonzero id. The walk goes on, so later records still bind.
        if (id == 0) {
            m_failed = true;
            return;
        }
        // A run starting at id 40 with offset 2 gives 42.
        if (ref->isList)
            id = static_cast<uint16_t>(id + ref->index);
        m_bound[record.Offset()] = Bound{id, copy ? copy->GetField(id) : nullptr};
    });
}

CTaxField* LayoutBinding::FieldAt(size_t offset) const
{
    auto it = m_bound.find(offset);
    return it == m_bound.end() ? nullptr : it->second.field;
}

uint16_t LayoutBinding::FieldIdAt(size_t offset) const
{
    auto it = m_bound.find(offset);
    return it == m_bound.end() ? 0 : it->second.fieldId;
}
