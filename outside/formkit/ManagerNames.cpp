// The named values: the module's logic first, then the module-wide fields
// of copy 1 of their forms.
#include <string>

#include "core/module/TaxField.h"
#include "outside/formkit/Manager.h"
#include "outside/formkit/Text.h"

namespace formkit {

// Gives null for a name not in m_named. When the form has no copy yet, only a call with make set
// creates one.
Field* Manager::NamedField(std::string_view name, bool make)
{
    auto it = m_named.find(name);
    if (it == m_named.end())
        return nullptr;
    FormCopy* copy = First(Form(it->second.form).name);
    if (!copy && make)
        copy = Create(it->second.form, true);
    return copy ? copy->At(it->second.field) : nullptr;
}

int32_t Manager::GetNamedFlag(const char* name)
{
    int32_t value = 0;
    // The logic's answer wins, even when it is 0; the field is read only when the logic returns
    // false.
    if (m_logic.NamedFlag(*this, View(name), value))
        return value;
    Field* f = NamedField(View(name), false);
    return f ? f->GetCheck() : 0;
}

int64_t Manager::GetNamedAmount(const char* name)
{
    int64_t value = 0;
    if (m_logic.NamedAmount(*this, View(name), value))
        return value;
    Field* f = NamedField(View(name), false);
    return f ? f->Money() : 0;
}

// Dates have no hook in the logic, so they come straight from the field.
int32_t Manager::GetNamedDate(const char* name)
{
    Field* f = NamedField(View(name), false);
    return f ? f->GetDate() : 0;
}

void Manager::GetNamedText(char* buffer, int32_t size, const char* name)
{
    std::string value;
    if (!m_logic.NamedText(*this, View(name), value)) {
        if (Field* f = NamedField(View(name), false))
            value = f->Text();
    }
    CopyOut(value, buffer, size);
}

// Unlike the readers above, this passes true, so asking for a field can add a copy to the return.
CTaxField* Manager::GetNamedField(const char* name) { return NamedField(View(name), true); }

}  // namespace formkit
