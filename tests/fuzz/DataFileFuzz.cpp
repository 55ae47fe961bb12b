// Reads record containers: return files, their backup copies, last year's
// returns, module data files and help books (core/DataFileReader, DataFile),
// both the reader that keeps only the directory and the one that holds every
// record in memory and writes the file anew.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DataFile.h"
#include "core/DataFileReader.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Every record the reader lists can be read whole, and every name reaches
// the first record of that name.
void CheckReader(CDataFileReader& reader)
{
    const int count = reader.GetRecordCount();
    CString name;
    FUZZ_CHECK(!reader.GetRecordName(name, -1));
    FUZZ_CHECK(!reader.GetRecordName(name, count));
    std::vector<BYTE> body;
    for (int i = 0; i < count; ++i) {
        FUZZ_CHECK(reader.GetRecordName(name, i));
        FUZZ_CHECK(reader.HasRecord(name));
        FUZZ_CHECK(reader.ReadRecord(name, body));
        FUZZ_CHECK(body.size() == reader.GetRecordLength(name));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzScratchSetup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzWriteFile("input.dat", data, size);

    CDataFileReader reader;
    const int opened = reader.Open(path.c_str());
    FUZZ_CHECK(opened == DATAFILE_OK || opened == DATAFILE_BAD_HEADER || opened == DATAFILE_BAD_DIRECTORY);
    if (opened == DATAFILE_OK)
        CheckReader(reader);
    else
        FUZZ_CHECK(reader.GetRecordCount() == 0);

    CDataFile file;
    const int loaded = file.Open(path.c_str());
    // Both readers take the same files.
    FUZZ_CHECK(loaded == opened);
    if (loaded != DATAFILE_OK) {
        FUZZ_CHECK(file.GetRecordCount() == 0);
        reader.Close();
        file.Close();
        return 0;
    }
    CheckReader(file);
    // The sum taken while the file is read is the sum of its words but the last four bytes.
    FUZZ_CHECK(file.IsIntact() == (file.GetRecordCount() == 0 ||
                                   (size >= 4 && DataFileChecksum(data, size - 4) == ReadLE32(data + size - 4))));
    // The memory reader keeps the first record of each name, as the
    // directory reader finds it.
    CString name;
    std::vector<BYTE> mine, theirs;
    for (int i = 0; i < file.GetRecordCount(); ++i) {
        FUZZ_CHECK(file.GetRecordName(name, i));
        FUZZ_CHECK(file.ReadRecord(name, mine));
        FUZZ_CHECK(reader.ReadRecord(name, theirs));
        FUZZ_CHECK(mine == theirs);
    }
    reader.Close();

    // Written anew, the records read back as they were, with the summary.
    std::vector<BYTE> image;
    if (file.BuildImage(image)) {
        const std::string copyPath = FuzzWriteFile("rewritten.dat", image.data(), image.size());
        CDataFile again;
        FUZZ_CHECK(again.Open(copyPath.c_str()) == DATAFILE_OK);
        FUZZ_CHECK(again.IsIntact());
        FUZZ_CHECK(again.GetRecordCount() == file.GetRecordCount());
        FUZZ_CHECK(again.m_strSummary == file.m_strSummary);
        for (int i = 0; i < file.GetRecordCount(); ++i) {
            CString againName;
            FUZZ_CHECK(file.GetRecordName(name, i) && again.GetRecordName(againName, i));
            FUZZ_CHECK(name == againName);
            FUZZ_CHECK(file.ReadRecord(name, mine) && again.ReadRecord(name, theirs));
            FUZZ_CHECK(mine == theirs);
        }
        again.Close();
    }
    file.Close();
    return 0;
}
