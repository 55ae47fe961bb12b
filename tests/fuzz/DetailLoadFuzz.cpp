// Loads a field's supporting-detail list and note ("DL_..." and "DN_...")
// from the return into the federal details form, as the supporting-details
// dialog does, and builds the list body back out of the form
// (forms/DetailRecords). Input: a byte whose bits say which records exist
// (1 the list, 2 the note) and whether the list is stretched (both 4 and 8:
// a full list costs a recalculation per field, so most inputs stay short),
// a length pair (a stretched list is that many bytes of its own bytes over
// and over, so that lists beyond 250 rows come up), the list (a length pair
// and its bytes), then the note.
#include <cstdint>
#include <cstring>
#include <string>

#include "core/DataFile.h"
#include "core/FormAddress.h"
#include "core/module/DetailListBody.h"
#include "forms/DetailRecords.h"
#include "tests/fuzz/FuzzModules.h"

namespace {

struct Scene {
    FormAddress wages;
    uint16_t detailsForm = 0;
    DetailsFormLayout layout;
};

Scene Prepare()
{
    FUZZ_CHECK(theModuleList.NewReturn());
    CFormManager* federal = FuzzFederal()->GetFormManager();
    CTaxFormCopy* w2 = federal->AddFormCopy(federal->GetFormId("USFW2"), TRUE);
    FUZZ_CHECK(w2 != nullptr);
    Scene scene;
    scene.wages = {1, 0, w2->GetFormId(), w2->GetCopyNumber(), federal->GetFieldId(w2->GetFormId(), "Wages", 0)};
    scene.detailsForm = federal->GetFormId("FDetails");
    scene.layout = FindDetailsFormLayout(federal, scene.detailsForm);
    FUZZ_CHECK(scene.layout.rows == DETAIL_MAX_ROWS);
    return scene;
}

// A fresh details copy filled from the body, and the body it gives back.
std::string LoadAndBuild(const Scene& scene, const uint8_t* body, uint32_t length)
{
    CFormManager* federal = FuzzFederal()->GetFormManager();
    CTaxFormCopy* copy = federal->AddFormCopy(scene.detailsForm, TRUE);
    FUZZ_CHECK(copy != nullptr);
    LoadDetailRows(copy, scene.layout, body, length);
    BOOL amounts = FALSE;
    std::string built = BuildDetailBody(copy, scene.layout, amounts);
    federal->DiscardFormCopy(copy);
    return built;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzLoadModules();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Scene scene = Prepare();
    FuzzBytes in(data, size);
    const uint8_t which = in.Byte();
    const uint16_t stretch = in.U16();
    std::string list = in.Text();
    const std::string note(in.Rest());
    if ((which & 0x0C) == 0x0C && stretch > 0) {
        const std::string pattern = list.empty() ? std::string(1, '\0') : list;
        list.clear();
        while (list.size() < stretch)
            list += pattern;
        list.resize(stretch);
    }

    DetailRecordNames names;
    FUZZ_CHECK(DetailRecordNamesAt(scene.wages, nullptr, names));
    DeleteDetailRecords(theReturnFile, names);
    if (which & 1)
        theReturnFile.WriteRecord(names.list, list.data(), static_cast<uint32_t>(list.size()));
    if (which & 2)
        theReturnFile.WriteRecord(names.note, note.data(), static_cast<uint32_t>(note.size()));

    const DetailRecordBodies bodies = ReadDetailRecords(theReturnFile, names);
    FUZZ_CHECK(bodies.list.size() == ((which & 1) ? list.size() : 0));
    // The comment is text for an edit: it ends at a NUL.
    FUZZ_CHECK(static_cast<size_t>(bodies.note.GetLength()) == ((which & 2) ? strnlen(note.data(), note.size()) : 0));

    const std::string built = LoadAndBuild(scene, bodies.list.data(), static_cast<uint32_t>(bodies.list.size()));
    // The reserved byte and whole rows, no more than the record held.
    const uint32_t rows = DetailRowCount(static_cast<uint32_t>(built.size()));
    FUZZ_CHECK(built.size() == 1 + size_t(DETAIL_ROW_SIZE) * rows);
    FUZZ_CHECK(built[0] == '\0');
    FUZZ_CHECK(rows <= DetailRowCount(static_cast<uint32_t>(bodies.list.size())));
    for (uint32_t r = 0; r < rows; ++r)
        FUZZ_CHECK(!ReadDetailRow(reinterpret_cast<const uint8_t*>(built.data()), uint32_t(built.size()), r).IsEmpty());
    // What the form gives back, it takes again unchanged.
    FUZZ_CHECK(LoadAndBuild(scene, reinterpret_cast<const uint8_t*>(built.data()), uint32_t(built.size())) == built);
    DeleteDetailRecords(theReturnFile, names);
    return 0;
}
