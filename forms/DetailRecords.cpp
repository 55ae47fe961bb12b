/*
 * Moves a field's supporting details between the return's data file and the rows of the details
 * form. DetailRecordNamesAt turns a field's address into the names of its two records;
 * ReadDetailRecords and LoadDetailRows carry the stored bytes into the form, BuildDetailBody and
 * WriteDetailRecords carry them back. FindDetailsFormLayout supplies the column positions that
 * both directions rely on. No state is kept here between calls, so the caller passes names and
 * layout along itself.
 */
#include "forms/DetailRecords.h"

#include <algorithm>
#include <cstdint>

#include "core/DataFile.h"
#include "core/Money.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/DetailListBody.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"

namespace {

// The field of row r of a column, or null past the form's fields.
CTaxField* RowField(CTaxFormCopy* copy, uint16_t first, uint32_t r)
{
    // The sum is made in 32 bits so that it can't wrap: 65535 plus 1 gives 65536 and answers null,
    // where 16 bits would give field 0. A first id of 0 means no column was found.
    const uint32_t id = uint32_t(first) + r;
    if (first == 0 || id > 0xFFFF)
        return nullptr;
    return copy->GetField(static_cast<uint16_t>(id));
}

bool HoldsValue(CTaxField* field)
{
    return field && !field->TestFlags(FF_SKIP) && field->TestFlags(FF_HASVALUE);
}

}  // namespace

DetailRecordNames FormatDetailRecordNames(const char* moduleId, const char* formName, uint16_t copy,
                                          const char* fieldName, uint16_t index)
{
    DetailRecordNames names;
    names.list.Format("DL_%s_%s_%03d_%s_%03d", moduleId, formName, int(copy), fieldName, int(index));
    names.note.Format("DN_%s_%s_%03d_%s_%03d", moduleId, formName, int(copy), fieldName, int(index));
    return names;
}

BOOL DetailRecordNamesAt(const FormAddress& address, CTaxField* field, DetailRecordNames& names)
{
    // Cleared first, so that a failed lookup leaves no names of an earlier field behind.
    names = DetailRecordNames();
    CTaxModule* module = theModuleList.GetModule(address.module);
    if (!module)
        return FALSE;
    CFormManager* manager = module->GetFormManager();
    CTaxFormCopy* copy = manager ? manager->GetFormCopy(address.form, address.copy) : nullptr;
    CTaxField* addressed = copy ? copy->GetField(address.field) : nullptr;
    if (!addressed)
        addressed = field;
    CString formName, fieldName;
    module->GetFormName(formName, address.form);
    module->GetFieldName(fieldName, address.form, address.field);
    names = FormatDetailRecordNames(module->GetId(), formName, address.copy, fieldName,
                                    addressed ? addressed->GetFieldIndex() : 0);
    return TRUE;
}

DetailsFormLayout FindDetailsFormLayout(CFormManager* manager, uint16_t formId)
{
    DetailsFormLayout form;
    if (!manager || formId == 0)
        return form;
    form.firstDate = manager->GetFieldId(formId, "Date", 0);
    form.firstDescription = manager->GetFieldId(formId, "Description", 0);
    form.firstAmount = manager->GetFieldId(formId, "Amount", 0);
    const uint16_t count = manager->GetFieldCount(formId);
    // A form of 751 fields gives (751 - 1) / 3 = 250 rows.
    form.rows = count > 0 ? static_cast<uint16_t>((count - 1) / 3) : 0;
    return form;
}

void LoadDetailRows(CTaxFormCopy* copy, const DetailsFormLayout& form, const uint8_t* body, uint32_t length)
{
    if (!copy || !body)
        return;
    // The shorter of body and form decides: 281 bytes, 1 + 2 * 140, hold two rows, and stored rows
    // beyond the form's last are left out.
    const uint32_t rows = std::min<uint32_t>(DetailRowCount(length), form.rows);
    for (uint32_t r = 0; r < rows; ++r) {
        CTaxField* date = RowField(copy, form.firstDate, r);
        CTaxField* amount = RowField(copy, form.firstAmount, r);
        CTaxField* description = RowField(copy, form.firstDescription, r);
        if (!date || !amount || !description)
            continue;
        const DetailRow row = ReadDetailRow(body, length, r);
        date->SetDate(row.date);
        amount->SetMoney(row.amount);
        description->SetText(row.description.c_str());
        // All three values are set before the first recalculation, so that none runs on a
        // half-filled row.
        for (CTaxField* field : {date, amount, description}) {
            field->SetFlags(FF_ENTERED, TRUE);
            field->Changed();
        }
    }
}

// Works in two passes: the first settles whether anything is held and raises hasAmounts, the
// second writes the rows. A result of one byte means there are no rows.
std::string BuildDetailBody(CTaxFormCopy* copy, const DetailsFormLayout& form, BOOL& hasAmounts)
{
    std::string body(1, '\0');
    if (!copy)
        return body;
    // Every column of every row is looked at, whatever order the form
    // numbers its columns in: a row with only a date or a description
    // counts as much as one with an amount.
    bool any = false;
    for (uint32_t r = 0; r < form.rows; ++r) {
        for (uint16_t first : {form.firstDate, form.firstDescription, form.firstAmount}) {
            CTaxField* field = RowField(copy, first, r);
            if (!HoldsValue(field))
                continue;
            any = true;
            if (first == form.firstAmount && field->GetMoney() != 0)
                hasAmounts = TRUE;
        }
    }
    if (!any)
        return body;
    // The limit counts rows written, not rows looked at, so empty rows in between use none of it.
    for (uint32_t r = 0; r < form.rows && DetailRowCount(uint32_t(body.size())) < DETAIL_MAX_ROWS; ++r) {
        CTaxField* date = RowField(copy, form.firstDate, r);
        CTaxField* amount = RowField(copy, form.firstAmount, r);
        CTaxField* description = RowField(copy, form.firstDescription, r);
        if (!date || !amount || !description)
            continue;
        DetailRow row;
        row.date = date->GetDate();
        row.amount = amount->GetMoney();
        char text[DETAIL_TEXT_SIZE] = {};
        description->GetText(text, sizeof text);
        // Makes sure the text ends inside the buffer, whatever GetText wrote.
        text[sizeof text - 1] = '\0';
        row.description = text;
        // An empty row is dropped and those after it move up: entries in the first and third rows
        // come back in the first and second.
        if (row.date > 0 || row.amount != 0 || !row.description.empty())
            AppendDetailRow(body, row);
    }
    return body;
}

DetailRecordBodies ReadDetailRecords(CDataFile& file, const DetailRecordNames& names)
{
    DetailRecordBodies bodies;
    std::vector<BYTE> bytes;
    if (!names.list.IsEmpty() && file.ReadRecord(names.list, bytes))
        bodies.list.assign(bytes.begin(), bytes.end());
    bytes.clear();
    // The record has no terminator, so its length is passed on; the INT32_MAX test keeps the cast
    // to int from overflowing.
    if (!names.note.IsEmpty() && file.ReadRecord(names.note, bytes) && !bytes.empty() && bytes.size() <= INT32_MAX)
        bodies.note = CString(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    return bodies;
}

void WriteDetailRecords(CDataFile& file, const DetailRecordNames& names, const std::string& list,
                        const CString& note)
{
    file.WriteRecord(names.list, list.data(), static_cast<uint32_t>(list.size()));
    file.WriteRecord(names.note, note.c_str(), static_cast<uint32_t>(note.GetLength()));
}

void DeleteDetailRecords(CDataFile& file, const DetailRecordNames& names)
{
    // Both go together, since a field's list and note are written as a pair.
    file.DeleteRecord(names.list);
    file.DeleteRecord(names.note);
}

CString FormatDetailTotal(int64_t cents)
{
    CString text;
    FormatMoney(0, cents, text);
    return text;
}
