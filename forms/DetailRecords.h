// A field's supporting details in the return: the names of its list record
// ("DL_...") and note record ("DN_..."), and the rows of the federal details
// form ("FDetails") as they go into a list body and come back out of one.
// The body's layout and its one bounded reader are core/module/DetailListBody.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/FormAddress.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CDataFile;
class CFormManager;
class CTaxField;
class CTaxFormCopy;

struct DetailRecordNames {
    CString list;
    CString note;
};

// "DL_M_F_CCC_N_III" and "DN_..." of the parts; the copy number and the
// index are written with at least three digits (7 gives 007, 1234 stays).
DetailRecordNames FormatDetailRecordNames(const char* moduleId, const char* formName, uint16_t copy,
                                          const char* fieldName, uint16_t index);

// The names for the field at the address: the module by its number, the
// form and field code names, the address's copy number and the index of the
// field the copy holds at the address (of `field` when the copy is gone).
// FALSE, and the names empty, when there is no such module.
BOOL DetailRecordNamesAt(const FormAddress& address, CTaxField* field, DetailRecordNames& names);

// Where the rows of the details form lie: the first field of each column;
// the field of row r is that id plus r.
struct DetailsFormLayout {
    uint16_t firstDate = 0;
    uint16_t firstDescription = 0;
    uint16_t firstAmount = 0;
    uint16_t rows = 0;  // (field count - 1) / 3, the last field being the total
};

DetailsFormLayout FindDetailsFormLayout(CFormManager* manager, uint16_t formId);

// Fills the rows of the details copy from a list body: the rows the body
// holds whole, never more than 250 nor more than the form has. Each row's
// three fields are marked entered and recalculated.
void LoadDetailRows(CTaxFormCopy* copy, const DetailsFormLayout& form, const uint8_t* body, uint32_t length);

// The list body of the details copy: the reserved byte, then every row that
// holds a date, a description or an amount, in order and without gaps (at
// most 250). No rows when no row field holds a value. hasAmounts is set (and
// never cleared) when a row field holds a nonzero amount.
std::string BuildDetailBody(CTaxFormCopy* copy, const DetailsFormLayout& form, BOOL& hasAmounts);

// The records of one field, each read whole and sized by the record; an
// absent record reads as empty.
struct DetailRecordBodies {
    std::vector<uint8_t> list;
    CString note;
};

DetailRecordBodies ReadDetailRecords(CDataFile& file, const DetailRecordNames& names);
// Both records, replacing any earlier ones; the note is the comment's bytes
// without a terminator and may be empty.
void WriteDetailRecords(CDataFile& file, const DetailRecordNames& names, const std::string& list,
                        const CString& note);
void DeleteDetailRecords(CDataFile& file, const DetailRecordNames& names);

// The total as the dialog shows it: "0.05", "-0.05", "1,234,567.89".
CString FormatDetailTotal(int64_t cents);
