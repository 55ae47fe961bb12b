// The module's saved data: the module map (form ids and names), a form map
// (field ids, names, indexes and types) and a copy's data (its number, flags,
// parent and field values by field id). The maps are what let data saved by
// another module version, or last year's, be read by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/module/TaxBlock.h"
#include "outside/formkit/Bytes.h"
#include "outside/formkit/ModuleDef.h"

namespace formkit {

struct ModuleMap {
    std::string moduleId;
    std::vector<std::pair<uint16_t, std::string>> forms;
    // Empty when the id is not in the map.
    std::string NameOf(uint16_t formId) const;
};

struct MapField {
    uint16_t id = 0;
    std::string name;
    uint16_t index = 0;
    int32_t type = 0;
};

struct FormMap {
    std::string formName;
    std::vector<MapField> fields;
    const MapField* Find(uint16_t fieldId) const;
};

// Parent of a saved copy: in this module, or in the federal module.
enum : uint8_t { PARENT_NONE = 0, PARENT_OWN = 1, PARENT_FEDERAL = 2 };

struct CopyRecord {
    struct Value {
        uint16_t id = 0;
        int32_t type = 0;
        uint32_t flags = 0;
        int64_t number = 0;
        double real = 0.0;
        std::string text;
    };
    uint16_t copyNumber = 0;
    uint32_t flags = 0;
    uint8_t parentKind = PARENT_NONE;
    uint16_t parentForm = 0;
    uint16_t parentNumber = 0;
    std::vector<Value> values;
};

// How a value of each field type is kept in a copy's data.
enum class ValueStorage { None, Number, Real, Text };
ValueStorage StorageOf(int32_t type);

// A copy's data begins with its tag, number, flags, parent and the count of
// its values, in this many bytes.
constexpr uint32_t COPY_HEADER_SIZE = 17;
void WriteCopyHeader(uint8_t* out, const CopyRecord& record, uint16_t valueCount);
// The header into the record (its values left alone); FALSE for a wrong tag,
// a short block or an unknown kind of parent.
bool ReadCopyHeader(ByteReader& reader, CopyRecord& record, uint16_t& valueCount);

std::vector<uint8_t> EncodeModuleMap(const ModuleDef& module);
bool DecodeModuleMap(const TaxBlock& block, ModuleMap& map);
std::vector<uint8_t> EncodeFormMap(const FormDef& form);
bool DecodeFormMap(const TaxBlock& block, FormMap& map);
std::vector<uint8_t> EncodeCopy(const CopyRecord& record);
// FALSE for anything damaged: a wrong tag, a short block, trailing bytes.
bool DecodeCopy(const TaxBlock& block, CopyRecord& record);

// The value's text in the way a field of its type shows it; used when a
// field changed its type between versions.
std::string ValueText(const CopyRecord::Value& value);

}  // namespace formkit
