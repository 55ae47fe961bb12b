/*
 * Turns the module map, form maps and form copies into tagged byte blocks and back. An encoder and
 * its decoder must handle the same items in the same order, since a block does not describe its
 * own layout. The decoders go on until the count is reached or the reader fails, and accept a
 * block only if it was used up exactly. After a refusal the output may be partly filled, so the
 * returned flag alone tells whether it can be used.
 */
#include "outside/formkit/Codec.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/module/FieldTypes.h"
#include "outside/formkit/Bytes.h"
#include "outside/formkit/Text.h"

namespace formkit {

namespace {

constexpr std::string_view MODULE_MAP_TAG = "VMM1";
constexpr std::string_view FORM_MAP_TAG = "VFM1";
constexpr std::string_view COPY_TAG = "VCD1";

}  // namespace

// EncodeCopy and DecodeCopy both take a value's layout from here, so moving a type to another
// storage changes how copies already saved are read.
ValueStorage StorageOf(int32_t type)
{
    switch (type) {
    case FT_MONEY:
    case FT_INTEGER:
    case FT_DATE:
    case FT_CHECK:
    case FT_RADIO:
    case FT_LIST: return ValueStorage::Number;
    case FT_DOUBLE: return ValueStorage::Real;
    case FT_TEXT:
    case FT_SSN:
    case FT_EIN:
    case FT_PHONE: return ValueStorage::Text;
    default: return ValueStorage::None;
    }
}

// The caller provides COPY_HEADER_SIZE bytes at out: 4 for the tag, 2 for the number, 4 for the
// flags, 1 for the parent's kind and 2 each for its form, its number and the count make 17.
void WriteCopyHeader(uint8_t* out, const CopyRecord& record, uint16_t valueCount)
{
    const auto put16 = [&](uint16_t v) {
        *out++ = static_cast<uint8_t>(v);
        *out++ = static_cast<uint8_t>(v >> 8);
    };
    for (char c : COPY_TAG)
        *out++ = static_cast<uint8_t>(c);
    put16(record.copyNumber);
    // Low half first, which gives the same four bytes that U32 reads back.
    put16(static_cast<uint16_t>(record.flags));
    put16(static_cast<uint16_t>(record.flags >> 16));
    *out++ = record.parentKind;
    put16(record.parentForm);
    put16(record.parentNumber);
    put16(valueCount);
}

bool ReadCopyHeader(ByteReader& r, CopyRecord& record, uint16_t& valueCount)
{
    record.copyNumber = 0;
    record.flags = 0;
    record.parentKind = PARENT_NONE;
    record.parentForm = 0;
    record.parentNumber = 0;
    valueCount = 0;
    // A load reads ten thousand of these: a whole header is taken field by
    // field where it lies, and only a short block goes through the reader.
    if (const uint8_t* h = r.Peek(COPY_HEADER_SIZE)) {
        const auto u16 = [](const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); };
        // A wrong tag found here leaves the reader itself unfailed, so a caller must go by the
        // result and not by Ok.
        if (std::memcmp(h, COPY_TAG.data(), COPY_TAG.size()) != 0)
            return false;
        record.copyNumber = u16(h + 4);
        record.flags = static_cast<uint32_t>(u16(h + 6)) | static_cast<uint32_t>(u16(h + 8)) << 16;
        record.parentKind = h[10];
        record.parentForm = u16(h + 11);
        record.parentNumber = u16(h + 13);
        valueCount = u16(h + 15);
        r.Skip(COPY_HEADER_SIZE);
        return record.parentKind <= PARENT_FEDERAL;
    }
    // Reached when fewer than 17 bytes are left or the reader has already failed, so some read
    // below fails and the result is FALSE, perhaps with the first fields filled.
    if (!r.Expect(COPY_TAG))
        return false;
    record.copyNumber = r.U16();
    record.flags = r.U32();
    record.parentKind = r.U8();
    record.parentForm = r.U16();
    record.parentNumber = r.U16();
    valueCount = r.U16();
    return r.Ok() && record.parentKind <= PARENT_FEDERAL;
}

std::string ModuleMap::NameOf(uint16_t formId) const
{
    for (const auto& [id, name] : forms) {
        if (id == formId)
            return name;
    }
    return std::string();
}

// The pointer leads into fields and does not outlast a change to that vector.
const MapField* FormMap::Find(uint16_t fieldId) const
{
    for (const MapField& f : fields) {
        if (f.id == fieldId)
            return &f;
    }
    return nullptr;
}

std::vector<uint8_t> EncodeModuleMap(const ModuleDef& module)
{
    ByteWriter w;
    w.Raw(MODULE_MAP_TAG);
    w.Text(module.id);
    w.U16(static_cast<uint16_t>(module.forms.size()));
    for (size_t i = 0; i < module.forms.size(); ++i) {
        // A form's id is its position plus 1, so moving a form within the module changes its id;
        // the name saved beside it still identifies it.
        w.U16(static_cast<uint16_t>(i + 1));
        w.Text(module.forms[i].name);
    }
    return w.Bytes();
}

bool DecodeModuleMap(const TaxBlock& block, ModuleMap& map)
{
    ByteReader r(block.data, block.size);
    map = ModuleMap();
    if (!r.Expect(MODULE_MAP_TAG))
        return false;
    map.moduleId = r.Text();
    const uint16_t count = r.U16();
    // Testing Ok stops a damaged count, say 60000 in a short block, at the first entry that cannot
    // be read.
    for (uint16_t i = 0; i < count && r.Ok(); ++i) {
        const uint16_t id = r.U16();
        std::string name = r.Text();
        map.forms.emplace_back(id, std::move(name));
    }
    return r.Ok() && r.AtEnd();
}

std::vector<uint8_t> EncodeFormMap(const FormDef& form)
{
    ByteWriter w;
    w.Raw(FORM_MAP_TAG);
    w.Text(form.name);
    w.U16(static_cast<uint16_t>(form.fields.size()));
    for (size_t i = 0; i < form.fields.size(); ++i) {
        const FieldDef& f = form.fields[i];
        // Numbered from 1 like the forms; Field finds its definition again at id - 1.
        w.U16(static_cast<uint16_t>(i + 1));
        w.Text(f.name);
        w.U16(f.index);
        w.U8(static_cast<uint8_t>(f.type));
    }
    return w.Bytes();
}

bool DecodeFormMap(const TaxBlock& block, FormMap& map)
{
    ByteReader r(block.data, block.size);
    map = FormMap();
    if (!r.Expect(FORM_MAP_TAG))
        return false;
    map.formName = r.Text();
    const uint16_t count = r.U16();
    for (uint16_t i = 0; i < count && r.Ok(); ++i) {
        MapField f;
        f.id = r.U16();
        f.name = r.Text();
        f.index = r.U16();
        f.type = r.U8();
        map.fields.push_back(std::move(f));
    }
    return r.Ok() && r.AtEnd();
}

std::vector<uint8_t> EncodeCopy(const CopyRecord& record)
{
    ByteWriter w;
    // The header, then at most a number's 15 bytes a value, texts apart.
    w.Reserve(COPY_HEADER_SIZE + 15 * record.values.size());
    uint8_t header[COPY_HEADER_SIZE];
    WriteCopyHeader(header, record, static_cast<uint16_t>(record.values.size()));
    w.Raw(std::string_view(reinterpret_cast<const char*>(header), sizeof header));
    for (const CopyRecord::Value& v : record.values) {
        w.U16(v.id);
        w.U8(static_cast<uint8_t>(v.type));
        w.U32(v.flags);
        // A value without storage ends after the 7 bytes of its id, type and flags.
        switch (StorageOf(v.type)) {
        case ValueStorage::Number: w.U64(static_cast<uint64_t>(v.number)); break;
        case ValueStorage::Real: w.F64(v.real); break;
        case ValueStorage::Text: w.Text(v.text); break;
        case ValueStorage::None: break;
        }
    }
    return w.Bytes();
}

bool DecodeCopy(const TaxBlock& block, CopyRecord& record)
{
    ByteReader r(block.data, block.size);
    // Cleared rather than made anew, so that a record read again and again
    // keeps its room, its texts' too.
    size_t used = 0;
    // Drops values left over from an earlier, longer read: a record that held 10 and now reads 3
    // ends with 3, and one whose header is refused ends with none.
    const auto finish = [&](bool ok) {
        record.values.resize(used);
        return ok;
    };
    uint16_t count = 0;
    if (!ReadCopyHeader(r, record, count))
        return finish(false);
    // Each value takes at least its id, type and flags.
    record.values.reserve(std::min<size_t>(count, block.size / 7));
    for (uint16_t i = 0; i < count && r.Ok(); ++i) {
        if (used == record.values.size())
            record.values.emplace_back();
        CopyRecord::Value& v = record.values[used++];
        v.id = r.U16();
        v.type = r.U8();
        v.flags = r.U32();
        // The slot may hold a value of the previous read, so the members that this type does not
        // fill are emptied too.
        v.number = 0;
        v.real = 0.0;
        v.text.clear();
        switch (StorageOf(v.type)) {
        case ValueStorage::Number: v.number = static_cast<int64_t>(r.U64()); break;
        case ValueStorage::Real: v.real = r.F64(); break;
        case ValueStorage::Text: r.TextInto(v.text); break;
        case ValueStorage::None:
            // The length of an unknown type's value is not known, so the start of the next one
            // cannot be found and the whole copy is refused.
            if (v.type != FT_NONE)
                return finish(false);
            break;
        }
    }
    return finish(r.Ok() && r.AtEnd());
}

std::string ValueText(const CopyRecord::Value& value)
{
    switch (value.type) {
    // Field::Text passes the field's whole-dollar flag here; a saved value is always formatted
    // without it.
    case FT_MONEY: return FormatMoney(value.number, false);
    case FT_INTEGER: return std::to_string(value.number);
    case FT_DATE: return FormatDate(static_cast<int32_t>(value.number));
    case FT_CHECK:
    case FT_RADIO: return value.number ? "X" : "";
    case FT_DOUBLE: {
        char text[64];
        std::snprintf(text, sizeof text, "%g", value.real);
        return text;
    }
    case FT_LIST: return std::string();  // the old entry texts are not known
    default: return value.text;
    }
}

}  // namespace formkit
