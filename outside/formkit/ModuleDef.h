// One tax module as data (its forms and names) and the C++ hooks in which the
// module computes its return.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "outside/formkit/FormDef.h"

namespace formkit {

class FormCopy;
class Manager;

// A module-wide name for a field of copy 1 of a form.
struct FieldRef {
    std::string form;
    std::string field;
    uint16_t index = 0;
};

struct ModuleDef {
    std::string id;       // "FEDERAL" or the state id
    std::string name;     // display name
    std::string version;  // "MM/DD/YYYY version"
    bool federal = false;
    std::vector<FormDef> forms;                 // form ids are places in this list, from 1
    std::map<std::string, FieldRef> aliases;    // module-wide names that differ from the field's own
};

// One field value of a copy saved by another module version, by name.
struct SavedValue {
    std::string name;
    uint16_t index = 0;
    int32_t type = 0;
    uint32_t flags = 0;
    int64_t number = 0;   // money, integer, check, date, list
    double real = 0.0;
    std::string text;
};

// A copy from last year's return, field by field.
struct SavedCopy {
    std::string formName;
    uint16_t copyNumber = 0;
    std::vector<SavedValue> values;
    const SavedValue* Find(std::string_view name, uint16_t index = 0) const;
};

// The calculations and computed names of a module.
class ModuleLogic {
public:
    virtual ~ModuleLogic() = default;
    // Recomputes the whole return of the module.
    virtual void Calculate(Manager& module) = 0;
    // Runs after the module's calculation when the program asks one copy to
    // calculate (the audit checks of a review form).
    virtual void CalculateCopy(Manager& module, FormCopy& copy);
    // Computed named values; FALSE when the logic does not know the name
    // (the engine then tries the module-wide fields).
    virtual bool NamedFlag(Manager& module, std::string_view name, int32_t& value);
    virtual bool NamedAmount(Manager& module, std::string_view name, int64_t& value);
    virtual bool NamedText(Manager& module, std::string_view name, std::string& value);
    // Carries one copy of last year's return over in a way of its own;
    // FALSE leaves it to the engine (the carried fields, by name).
    virtual bool ImportCopy(Manager& module, const SavedCopy& copy);
    // Adjusts a copy the engine has just carried over.
    virtual void Imported(Manager& module, FormCopy& copy, const SavedCopy& old);
};

}  // namespace formkit
