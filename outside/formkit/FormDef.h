// A tax form as data: its names, fields, limits, lists, radio groups, links
// and relations to other forms. A module is a table of these; the engine
// (Manager, FormCopy, Field) gives them life.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormLinkRecord.h"

namespace formkit {

struct ListEntry {
    std::string value;  // shown in the form
    std::string item;   // offered in the drop-down list
};

// A supporting-form link of a field (FormLinkRecord words 1 to 4).
struct LinkDef {
    std::string form;
    uint16_t copyLimit = FLR_LIMIT_MAXCOPIES;
    uint16_t handBack = 0;
    bool parentOnly = false;
};

struct FieldDef {
    std::string name;     // code name
    uint16_t index = 0;   // place among the form's fields of the same name (set by the builder)
    int32_t type = FT_TEXT;
    uint32_t flags = 0;   // the FF_ flags every new copy starts with
    int32_t intMin = 0;
    int32_t intMax = 999999999;
    int64_t moneyMin = 0;
    int64_t moneyMax = 99999999999;  // 999,999,999.99
    double doubleMin = 0.0;
    double doubleMax = 999999999.0;
    std::vector<ListEntry> list;
    uint16_t group = 0;       // radio group within the form, 0 = none
    std::vector<LinkDef> links;
    bool carry = false;       // carried over from last year's return
    bool moduleWide = false;  // reachable by its name through the named values (copy 1)
    int32_t initial = 0;      // starting number of a check, radio, integer or list field
};

struct FormDef {
    std::string name;         // code name, used in record names
    std::string title;        // display title
    std::string description;  // long description
    std::string helpTopic;
    uint16_t maxCopies = 1;
    uint32_t attributes = 0;  // FA_ values
    uint32_t category = 0;    // FC_ value, 0 = in no category
    uint16_t place = 0;       // 1-based place within the category (set when the module is built)
    std::vector<FieldDef> fields;
    std::vector<std::string> parents;          // forms of this module that copies are made under
    std::vector<std::string> federalParents;   // federal forms that copies are made under
    std::vector<std::string> sources;          // forms of this module transferring information here
    std::vector<std::string> federalSources;   // federal forms transferring information here
    uint16_t maxPerParent = 0;                 // copies under one parent copy, 0 = no limit
    std::string copyNameField;                 // field whose text names a copy
    std::string copyNamePrefix;                // text put before it
};

}  // namespace formkit
