// Reads the supporting-detail lists and notes of a return's fields (the
// "DL_..." and "DN_..." records) through the host services into the print
// lists of the modules (core/ProgramHostServices, the form kit's printer).
#include <cstdint>
#include <string>
#include <vector>

#include "core/DataFile.h"
#include "core/ProgramHostServices.h"
#include "core/module/PrintItem.h"
#include "core/module/PrintManager.h"
#include "tests/fuzz/FuzzModules.h"

namespace {

// Pairs a field with the copy that holds it, because the detail records are looked up by field
// while AddFormCopyDetails takes the whole copy.
struct Detailed {
    CTaxFormCopy* copy = nullptr;
    CTaxField* field = nullptr;
};

// The id is looked up with the copy's own form id, so the name must be one of that form's fields;
// PrepareReturn checks the result for null.
CTaxField* FieldOf(CFormManager* manager, CTaxFormCopy* copy, const char* name)
{
    return copy->GetField(manager->GetFieldId(copy->GetFormId(), name, 0));
}

// A new return with a W-2: its wages and the first name of Form 1040 get
// the details.
std::vector<Detailed> PrepareReturn()
{
    FUZZ_CHECK(theModuleList.NewReturn());
    CFormManager* federal = FuzzFederal()->GetFormManager();
    CTaxFormCopy* w2 = federal->AddFormCopy(federal->GetFormId("USFW2"), TRUE);
    FUZZ_CHECK(w2 != nullptr);
    // The W-2 has to be added, but this copy of Form 1040 is expected to exist in the new return
    // already, and the check stops the run if it does not.
    CTaxFormCopy* f1040 = federal->GetFormCopyAt(federal->GetFormId("USF1040"), 1);
    FUZZ_CHECK(f1040 != nullptr);
    std::vector<Detailed> detailed = {{w2, FieldOf(federal, w2, "Wages")}, {f1040, FieldOf(federal, f1040, "FName")}};
    for (const Detailed& d : detailed)
        FUZZ_CHECK(d.field != nullptr);
    return detailed;
}

// Every item of the print list, as the page printer reads it.
void ReadPrintList(CPrintManager* printer)
{
    for (int32_t i = 0; i < printer->GetItemCount(); ++i) {
        CPrintItem* item = printer->GetItem(i);
        FUZZ_CHECK(item != nullptr);
        if (item->GetKind() != PIK_DETAILS)
            continue;
        const uint8_t* rows = nullptr;
        // A length of 281 passes as 1 + 2 * 140, a length of 1 passes with no rows, and 282 fails.
        // Zero is tested first because length - 1 would wrap around in unsigned arithmetic.
        const uint32_t length = item->GetDetailRows(&rows);
        // A count byte and whole rows of 140 bytes, never more than 250 of them.
        FUZZ_CHECK(length == 0 || ((length - 1) % 140 == 0 && (length - 1) / 140 <= 250));
        FUZZ_CHECK((rows == nullptr) == (length == 0));
        // Adding up the bytes touches every one the item claims to have, so a length past the end
        // of the rows can show up under a memory checker.
        unsigned sum = 0;
        for (uint32_t k = 0; k < length; ++k)
            sum += rows[k];
        (void)sum;
        (void)std::string(item->GetDetailComment());
        FUZZ_CHECK(item->GetPageCount() >= 1);
        FUZZ_CHECK(item->GetField() != nullptr);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzLoadModules();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first input and kept for all later ones, so the same return, copies and fields
    // serve the whole run.
    static const std::vector<Detailed> detailed = PrepareReturn();
    FuzzBytes in(data, size);
    std::vector<std::string> lists, notes;
    // The input is split in order into the wages list, the wages note, the first name list and,
    // from whatever remains, the first name note.
    for (const Detailed& d : detailed) {
        lists.push_back(in.Text());
        notes.push_back(d.field == detailed.back().field ? std::string(in.Rest()) : in.Text());
    }
    for (size_t i = 0; i < detailed.size(); ++i) {
        const CString list = DetailListRecordName(detailed[i].field);
        const CString note = DetailNoteRecordName(detailed[i].field);
        FUZZ_CHECK(!list.IsEmpty() && !note.IsEmpty());
        // The return outlives each input and an empty text writes no record, so a record left from
        // the previous input would break the length checks below.
        theReturnFile.DeleteRecord(list);
        theReturnFile.DeleteRecord(note);
        if (!lists[i].empty())
            theReturnFile.WriteRecord(list, lists[i].data(), static_cast<uint32_t>(lists[i].size()));
        if (!notes[i].empty())
            theReturnFile.WriteRecord(note, notes[i].data(), static_cast<uint32_t>(notes[i].size()));

        // The host services hand out each record whole.
        std::vector<uint8_t> body(theHostServices.GetDetailListLength(detailed[i].field));
        FUZZ_CHECK(body.size() == lists[i].size());
        // The read calls take no buffer size, so the body must already have the length the host
        // services reported.
        if (!body.empty()) {
            FUZZ_CHECK(theHostServices.ReadDetailList(detailed[i].field, body.data()));
            FUZZ_CHECK(std::string(body.begin(), body.end()) == lists[i]);
        }
        body.assign(theHostServices.GetDetailNoteLength(detailed[i].field), 0);
        FUZZ_CHECK(body.size() == notes[i].size());
        if (!body.empty())
            FUZZ_CHECK(theHostServices.ReadDetailNote(detailed[i].field, body.data()));
    }

    // The same details reach the print list by three routes: the whole return, each form copy, and
    // bytes handed over directly. Clearing in between lets each route be checked by itself.
    CPrintManager* printer = FuzzFederal()->GetPrintManager();
    printer->ClearPrintList();
    printer->AddSupportingDetails();
    ReadPrintList(printer);
    printer->ClearPrintList();
    for (const Detailed& d : detailed)
        printer->AddFormCopyDetails(d.copy);
    ReadPrintList(printer);
    printer->ClearPrintList();
    // This route bypasses the records. The note is passed as a C string, so it ends at its first
    // zero byte, while the list keeps its full length.
    for (size_t i = 0; i < detailed.size(); ++i)
        printer->AddFieldDetails(detailed[i].field, reinterpret_cast<const uint8_t*>(lists[i].data()),
                                 static_cast<int32_t>(lists[i].size()), notes[i].c_str());
    ReadPrintList(printer);
    printer->ClearPrintList();
    return 0;
}
