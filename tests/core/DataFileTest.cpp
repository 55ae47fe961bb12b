/*
 * Checks the record container byte by byte and through its two classes, CDataFile and
 * CDataFileReader. The layout is a 108-byte header, in version 20 a summary with a 16-bit length,
 * NUL-ended names closed by an empty name, a table of 32-bit offset and length pairs, the bodies,
 * and a 32-bit sum. Small helpers build such files by hand, either to compare with what Save wrote
 * or to damage and hand to Open. A CDataFile goes through Create or Open, WriteRecord and then
 * Save, which closes the file but keeps the records in memory. Each test has its own folder, while
 * the application settings, the backup folder and the clean-state marker are shared.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/CleanStateMarker.h"
#include "app/TaxApp.h"
#include "core/DataFile.h"
#include "core/FileFolders.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "tests/platform/ScratchFolder.h"

namespace {

using Bytes = std::vector<BYTE>;

// A file that cannot be opened reads as an empty vector, so two missing files would compare equal.
Bytes ReadWholeFile(const CString& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncating matters because tests write many variants to one path: a shorter file must not keep
// the tail of the longer one before it.
void WriteWholeFile(const CString& path, const Bytes& bytes)
{
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The text comes as a std::string so that it can hold NULs. A plain literal stops at its first
// NUL, which is why callers with NULs inside pass an explicit count, as in
// std::string("S\0B\0A\0\0", 7).
void Append(Bytes& out, const std::string& s) { out.insert(out.end(), s.begin(), s.end()); }
// Low byte first, whatever the machine's own order: 0x0c221817 is written as 17 18 22 0c.
void Append32(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(v >> (8 * i)));
}
void Append16(Bytes& out, uint16_t v)
{
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
}

// The fixed 108 bytes, written out field by field.
Bytes Header(uint32_t version, uint32_t count, const char* signature = "Veltra Data File, by Brindle Oaks Software,Inc.")
{
    Bytes out;
    Append(out, signature);
    // Zeros fill the space after the 47 characters of the signature, which puts the version at
    // offset 100 and the count at 104 and ends the header at 108.
    out.resize(100, 0);
    Append32(out, version);
    Append32(out, count);
    return out;
}

// Gives each test a folder named after it and sets the shared application state afresh, since some
// tests switch auto-backup off or leave the marker at FALSE.
class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("VELTRA_TEST_TMP");
        ASSERT_NE(tmp, nullptr);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = JoinPath(tmp, CString("datafile-") + info->name());
        ASSERT_TRUE(CreateFolder(folder, 0700, true));
        ASSERT_TRUE(CreateFolder(GetAutoBackupFolder(), 0700, true));
        theApp.m_bAutoBackup = TRUE;
        theApp.m_bAutoSave = TRUE;
        theApp.InstallServices();
        WriteCleanStateMarker(TRUE);
    }
    // Googletest calls this even when an ASSERT in SetUp has failed, so it can run without the
    // services having been installed.
    void TearDown() override { theApp.InstallServices(FALSE); }

    CString Path(const char* name) const { return JoinPath(folder, name); }

    CString folder;
};

// The smallest file Save writes: 108 header bytes, 2 for the summary length, its NUL, the empty
// name and 4 for the sum make 116. The 112 bytes before the sum are 28 whole words, so none are
// left out of it.
TEST_F(DataFileTest, EmptyContainerGoldenBytes)
{
    const CString path = Path("empty.vl1");
    CDataFile file;
    ASSERT_EQ(file.Create(path), DATAFILE_OK);
    ASSERT_TRUE(file.Save());

    Bytes expected = Header(20, 0);
    Append16(expected, 1);  // the summary is its NUL alone
    expected.push_back(0);
    expected.push_back(0);  // the empty name that ends the list
    Append32(expected, 0x0c221817);
    EXPECT_EQ(ReadWholeFile(path), expected);
    EXPECT_EQ(expected.size(), 116u);
}

// Names are stored in upper case and in the order written, not sorted: "b" and then "A" come out
// as B, A. With the summary and names ending at 117 and two table entries of 8 bytes, the first
// body starts at 133. The empty record still gets an offset, 135, where its body would begin.
TEST_F(DataFileTest, TwoRecordGoldenBytes)
{
    const CString path = Path("two.vl1");
    CDataFile file;
    ASSERT_EQ(file.Create(path), DATAFILE_OK);
    file.m_strSummary = "S";
    ASSERT_TRUE(file.WriteRecord("b", "xy", 2));
    ASSERT_TRUE(file.WriteRecord("A", nullptr, 0));
    ASSERT_TRUE(file.Save());

    Bytes expected = Header(20, 2);
    Append16(expected, 2);
    Append(expected, std::string("S\0B\0A\0\0", 7));
    Append32(expected, 133);  // first body right after the table
    Append32(expected, 2);
    Append32(expected, 135);
    Append32(expected, 0);
    Append(expected, "xy");
    // 135 bytes: the last three (one table byte and "xy") are not summed.
    Append32(expected, 0x0cb7265c);
    EXPECT_EQ(ReadWholeFile(path), expected);
}

TEST_F(DataFileTest, ChecksumLeavesOutTrailingBytes)
{
    const Bytes words = {1, 0, 0, 0, 2, 0, 0, 0};
    EXPECT_EQ(DataFileChecksum(words.data(), words.size()), 3u);
    Bytes tail = words;
    tail.insert(tail.end(), {0xff, 0xff, 0xff});
    EXPECT_EQ(DataFileChecksum(tail.data(), tail.size()), 3u);
    // 0xffffffff + 2 wraps to 1 in 32 bits, with no carry added back in.
    const Bytes wrap = {0xff, 0xff, 0xff, 0xff, 2, 0, 0, 0};
    EXPECT_EQ(DataFileChecksum(wrap.data(), wrap.size()), 1u);
    // Long runs are summed many words at a time: every length and start
    // gives the sum of its words one by one, wrapping as they go.
    Bytes bytes(1100);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<BYTE>(i * 167 + 0xd1);
    // Starts 1 and 3 put the words at unaligned addresses, which a sum taking many words at a time
    // has to read correctly too.
    for (size_t start : {0, 1, 3}) {
        // Each length below 200 is tried, then steps of 61. As 61 is odd, the longer lengths still
        // pass through all remainders modulo four.
        for (size_t length = 0; start + length <= bytes.size(); length += length < 200 ? 1 : 61) {
            uint32_t sum = 0;
            // The bound drops the last one to three bytes when the length is not a multiple of
            // four, the same rule the file's sum follows.
            for (size_t pos = 0; pos + 4 <= length; pos += 4)
                sum += ReadLE32(bytes.data() + start + pos);
            ASSERT_EQ(DataFileChecksum(bytes.data() + start, length), sum) << start << " " << length;
        }
    }
}

// An open sums the file as it reads it: files of every length modulo four,
// small and larger than one piece of the read, pass their sum when whole
// and fail it with a summed byte changed (in the header, in the last word
// the sum covers, or in the sum itself).
TEST_F(DataFileTest, OpenTellsWhetherTheFileMatchesItsSum)
{
    for (const size_t bodyLength : {size_t{1}, size_t{2}, size_t{3}, size_t{4}, size_t{300001}, size_t{300002}}) {
        const CString path = Path("sum.vl1");
        {
            CDataFile file;
            ASSERT_EQ(file.Create(path), DATAFILE_OK);
            std::string body(bodyLength, 'x');
            for (size_t i = 0; i < body.size(); ++i)
                body[i] = static_cast<char>(i * 7 + 1);
            ASSERT_TRUE(file.WriteRecord("R", body.data(), static_cast<uint32_t>(body.size())));
            ASSERT_TRUE(file.Save());
        }
        const Bytes good = ReadWholeFile(path);
        // The last word the sum covers: bytes after it and before the sum are not summed.
        const size_t lastSummed = ((good.size() - 4) / 4 - 1) * 4;
        // SIZE_MAX stands for no change and is the control case. Byte 110 is the NUL of the empty
        // summary, and the last byte of the file is the high byte of the sum.
        for (const size_t changed : {SIZE_MAX, size_t{110}, lastSummed + 3, good.size() - 1}) {
            Bytes bytes = good;
            if (changed != SIZE_MAX)
                bytes[changed] ^= 0x10;
            WriteWholeFile(path, bytes);
            CDataFile file;
            const int opened = file.Open(path);
            // Damage may be caught by either step. With a one-byte body, byte 119 belongs to the
            // record's length in the table, which becomes 4097 and runs past the end, so Open
            // itself refuses. A changed body byte leaves the structure readable and shows up in
            // IsIntact.
            const bool intact = opened == DATAFILE_OK && file.IsIntact();
            EXPECT_EQ(intact, changed == SIZE_MAX) << bodyLength << " bytes, changed at " << changed;
            file.Close(TRUE);
        }
    }
}

TEST_F(DataFileTest, RoundTripThroughBothReaders)
{
    const CString path = Path("round.vl1");
    // 70000 bytes need more than a 16-bit length, and since 7 is odd the pattern goes through all
    // 256 byte values, NUL included.
    Bytes binary(70000);
    for (size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<BYTE>(i * 7);
    {
        CDataFile file;
        ASSERT_EQ(file.Create(path), DATAFILE_OK);
        file.m_strSummary = "Jane Doe, refund 1,234.00";
        ASSERT_TRUE(file.WriteRecord("Binary", binary.data(), static_cast<uint32_t>(binary.size())));
        ASSERT_TRUE(file.WriteRecord("Text", "a\0b", 3));
        ASSERT_TRUE(file.WriteRecord("Empty", nullptr, 0));
        ASSERT_TRUE(file.Save());
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.GetRecordCount(), 3);  // the records stay in memory
    }

    CDataFileReader reader;
    ASSERT_EQ(reader.Open(path), DATAFILE_OK);
    EXPECT_EQ(reader.m_strSummary, "Jane Doe, refund 1,234.00");
    EXPECT_EQ(reader.GetVersion(), 20u);
    EXPECT_EQ(reader.GetPath(), path);
    ASSERT_EQ(reader.GetRecordCount(), 3);
    Bytes body;
    ASSERT_TRUE(reader.ReadRecord("binary", body));
    EXPECT_EQ(body, binary);
    ASSERT_TRUE(reader.ReadRecord("TEXT", body));
    EXPECT_EQ(body, B(std::string("a\0b", 3)));
    EXPECT_TRUE(reader.HasRecord("empty"));
    // Length 0 is the answer both for an empty record and for a missing one, so a caller who must
    // tell them apart has to ask HasRecord.
    EXPECT_EQ(reader.GetRecordLength("empty"), 0u);
    EXPECT_FALSE(reader.HasRecord("missing"));
    EXPECT_EQ(reader.GetRecordLength("missing"), 0u);
    EXPECT_FALSE(reader.ReadRecord("missing", body));
    // Close without an argument also drops the directory, unlike Close(FALSE), which keeps it.
    reader.Close();
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.GetRecordCount(), 0);

    CDataFile again;
    ASSERT_EQ(again.Open(path), DATAFILE_OK);
    EXPECT_TRUE(again.IsOpen());
    EXPECT_EQ(again.m_strSummary, "Jane Doe, refund 1,234.00");
    ASSERT_TRUE(again.ReadRecord("Binary", body));
    EXPECT_EQ(body, binary);
    CString name;
    ASSERT_TRUE(again.GetRecordName(name, 2));
    EXPECT_EQ(name, "EMPTY");
    // An index just past the end or below zero returns false rather than failing, which lets
    // callers loop until GetRecordName says no.
    EXPECT_FALSE(again.GetRecordName(name, 3));
    EXPECT_FALSE(again.GetRecordName(name, -1));

    // Saving what was read gives the same bytes again.
    const Bytes before = ReadWholeFile(path);
    // Save with no argument goes to the path the file was opened from. Equal bytes show that
    // nothing such as a time of saving gets into the file.
    ASSERT_TRUE(again.Save());
    EXPECT_EQ(ReadWholeFile(path), before);
}

// A write under an existing name, in any letter case, removes the old record and adds the new one
// at the end. The count stays at 3 while APPDATA moves from first to last.
TEST_F(DataFileTest, RewrittenRecordMovesLastAndNamesIgnoreCase)
{
    const CString path = Path("order.vl1");
    CDataFile file;
    ASSERT_EQ(file.Create(path), DATAFILE_OK);
    ASSERT_TRUE(file.WriteRecord("APPDATA", "1", 1));
    ASSERT_TRUE(file.WriteRecord("Second", "2", 1));
    ASSERT_TRUE(file.WriteRecord("third", "3", 1));
    ASSERT_TRUE(file.WriteRecord("appData", "44", 2));  // replaces APPDATA
    EXPECT_EQ(file.GetRecordCount(), 3);
    ASSERT_TRUE(file.Save());

    CDataFileReader reader;
    ASSERT_EQ(reader.Open(path), DATAFILE_OK);
    const char* order[] = {"SECOND", "THIRD", "APPDATA"};
    for (int i = 0; i < 3; ++i) {
        CString name;
        ASSERT_TRUE(reader.GetRecordName(name, i));
        EXPECT_EQ(name, order[i]);
    }
    EXPECT_TRUE(reader.HasRecord("AppData"));
    EXPECT_EQ(reader.GetRecordLength("aPPdATA"), 2u);
    // The body written last is also last in the file, before the checksum.
    const Bytes bytes = ReadWholeFile(path);
    // The last four bytes are the sum, so the two before them are the end of the last body.
    EXPECT_EQ(std::string(bytes.end() - 6, bytes.end() - 4), "44");

    // Save has closed the file by now, so the delete works on the records in memory and leaves the
    // disk as it was.
    EXPECT_TRUE(file.DeleteRecord("second"));
    EXPECT_FALSE(file.DeleteRecord("second"));
    EXPECT_EQ(file.GetRecordCount(), 2);
}

TEST_F(DataFileTest, RecordsDeletedTogetherLeaveTheOthersFoundByName)
{
    // No Create or Open comes first: records can be built up in memory without a path, which is
    // needed only once they are saved.
    CDataFile file;
    for (const char* name : {"A1", "B1", "a2", "B2", "A3"})
        ASSERT_TRUE(file.WriteRecord(name, name, 2));
    // The test function is given the stored upper-case name, so "a2" counts as starting with A and
    // three records go: A1, A2 and A3.
    EXPECT_EQ(file.DeleteRecordsIf([](const CString& name) { return name.Left(1) == "A"; }), 3);
    auto names = [&] {
        std::vector<CString> out;
        CString name;
        for (int i = 0; file.GetRecordName(name, i); ++i)
            out.push_back(name);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<CString>{"B1", "B2"}));
    EXPECT_FALSE(file.HasRecord("a2"));
    Bytes body;
    ASSERT_TRUE(file.ReadRecord("b2", body));
    EXPECT_EQ(body, B("B2"));
    EXPECT_EQ(file.DeleteRecordsIf([](const CString&) { return false; }), 0);

    // Deleting and rewriting one record at a time keeps every place right.
    ASSERT_TRUE(file.WriteRecord("A1", "new", 3));
    ASSERT_TRUE(file.DeleteRecord("B1"));
    ASSERT_TRUE(file.WriteRecord("B2", "again", 5));
    // The order goes from B1, B2 to B1, B2, A1 with the write, to B2, A1 with the delete, and to
    // A1, B2 once the rewrite moves B2 to the end.
    EXPECT_EQ(names(), (std::vector<CString>{"A1", "B2"}));
    ASSERT_TRUE(file.ReadRecord("A1", body));
    EXPECT_EQ(body, B("new"));
    EXPECT_EQ(file.GetRecordLength("b2"), 5u);
    EXPECT_FALSE(file.DeleteRecord("B1"));
}

// Many records, with names of every length from 1 to 40 and the characters
// on either side of the letters, are found in any letter case once read back
// in one piece; the bodies left after a delete of most records stay whole.
TEST_F(DataFileTest, ManyRecordsAreFoundInAnyCaseAndKeepTheirBodies)
{
    // These sit next to the letters in ASCII. "@" and "`" differ in the same single bit as "A" and
    // "a", as do "[" and "{", so folding case by flipping that bit without a range check would mix
    // them up.
    const std::string edges = "@[`{_09";
    std::vector<std::string> names;
    for (size_t length = 1; length <= 40; ++length) {
        for (size_t variant = 0; variant < 8; ++variant) {
            std::string name;
            for (size_t i = 0; i < length; ++i)
                name += (i + variant) % 3 == 0 ? edges[(i + variant) % edges.size()] : static_cast<char>('a' + (i * 7 + variant) % 26);
            names.push_back(name);
        }
    }
    // Names equal but for case must go, since writing the second would replace the first and the
    // record count would fall short of names.size(). Sorting with the same comparison puts such
    // names side by side, as std::unique needs.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return CompareNoCase(a, b) < 0;
    });
    names.erase(std::unique(names.begin(), names.end(),
                            [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) == 0; }),
                names.end());
    const CString path = Path("many.vl1");
    {
        CDataFile file;
        ASSERT_EQ(file.Create(path), DATAFILE_OK);
        // The added 8 is the length of "body of ", so the body is stored without its NUL.
        for (const std::string& name : names)
            ASSERT_TRUE(file.WriteRecord(name.c_str(), ("body of " + name).c_str(),
                                         static_cast<uint32_t>(name.size() + 8)));
        ASSERT_TRUE(file.Save());
    }
    CDataFile file;
    ASSERT_EQ(file.Open(path), DATAFILE_OK);
    ASSERT_EQ(file.GetRecordCount(), static_cast<int>(names.size()));
    const auto check = [&](const std::string& name) {
        CString upper(name.c_str()), lower(name.c_str());
        upper.MakeUpper();
        lower.MakeLower();
        Bytes body;
        for (const CString& asked : {upper, lower}) {
            if (!file.ReadRecord(asked, body))
                return false;
            if (body != B("body of " + name))
                return false;
        }
        return true;
    };
    for (const std::string& name : names)
        EXPECT_TRUE(check(name)) << name;
    // A character beside the letters is not a letter of another case.
    EXPECT_FALSE(file.HasRecord(std::string(names.front()).replace(0, 1, "~").c_str()));
    // The one-character names made above are @, {, 9, b, c, e, f and h. "`" was therefore never
    // written, and finding it would mean it had been taken for "@".
    EXPECT_FALSE(file.HasRecord("`"));
    ASSERT_TRUE(file.HasRecord("@"));

    // Keeps the lengths 4, 8 and so on to 40, so most records go and the rest must still be found
    // under their new places.
    const int removed = file.DeleteRecordsIf([](const CString& name) { return name.GetLength() % 4 != 0; });
    EXPECT_GT(removed, 0);
    for (const std::string& name : names) {
        if (name.size() % 4 == 0)
            EXPECT_TRUE(check(name)) << name;
        else
            EXPECT_FALSE(file.HasRecord(name.c_str())) << name;
    }
}

// 255 characters is the longest name accepted and an empty or null one is refused. A null body is
// allowed with length 0, as other tests use it, but not with a length that promises bytes. A
// refused write adds nothing, hence the count of 1.
TEST_F(DataFileTest, WriteRecordRefusesNamesTheFormatCannotHold)
{
    CDataFile file;
    EXPECT_FALSE(file.WriteRecord("", "x", 1));
    EXPECT_FALSE(file.WriteRecord(nullptr, "x", 1));
    EXPECT_FALSE(file.WriteRecord(std::string(256, 'N').c_str(), "x", 1));
    EXPECT_TRUE(file.WriteRecord(std::string(255, 'N').c_str(), "x", 1));
    EXPECT_FALSE(file.WriteRecord("NOBYTES", nullptr, 4));
    EXPECT_EQ(file.GetRecordCount(), 1);
}

// A good two-record file to damage, with its parts' positions.
Bytes GoodFile()
{
    // The summary lies at 110 and 111, the bodies at 137 to 140 and the sum at 141 to 144, which
    // makes 145 bytes. The cases below patch and cut the file by these positions, so a change here
    // moves them all.
    Bytes f = Header(20, 2);
    Append16(f, 2);
    Append(f, std::string("S\0ONE\0TWO\0\0", 11));  // names at 112..120
    Append32(f, 137);                              // table at 121..136
    Append32(f, 3);
    Append32(f, 140);
    Append32(f, 1);
    Append(f, "abcd");
    // Of the 141 bytes before it the sum covers 35 words, or 140 bytes, which leaves out the final
    // "d".
    Append32(f, DataFileChecksum(f.data(), f.size()));
    return f;
}

// Meant for lengths below 145: the file is cut there, while a larger length would pad it with
// zeros.
Bytes GoodFilePrefix(size_t length)
{
    Bytes f = GoodFile();
    f.resize(length);
    return f;
}

// Each case gives the code Open must return. The edited files keep their old sum, and two of them
// still open with DATAFILE_OK, so Open's result speaks for the structure alone and a caller who
// cares about the sum must ask IsIntact.
TEST_F(DataFileTest, DamagedFilesTable)
{
    struct Case {
        const char* what;
        Bytes bytes;
        int result;
    };
    std::vector<Case> cases;
    cases.push_back({"good", GoodFile(), DATAFILE_OK});
    {
        Bytes f = GoodFile();
        f[0] = 'v';  // letter case counts
        cases.push_back({"signature case", f, DATAFILE_BAD_HEADER});
    }
    {
        Bytes f = GoodFile();
        // Offset 46 holds the last of the signature's 47 characters, so this shows that the
        // comparison runs to its very end.
        f[46] = ',';
        cases.push_back({"signature end", f, DATAFILE_BAD_HEADER});
    }
    {
        Bytes f = GoodFile();
        f[47] = 'X';  // bytes after the text are not compared
        cases.push_back({"signature padding", f, DATAFILE_OK});
    }
    {
        Bytes f = GoodFile();
        f[100] = 30;
        cases.push_back({"version 30", f, DATAFILE_BAD_HEADER});
    }
    cases.push_back({"empty file", Bytes(), DATAFILE_BAD_HEADER});
    cases.push_back({"short header", GoodFilePrefix(107), DATAFILE_BAD_HEADER});
    // A whole 108-byte header, but version 20 also needs the two bytes of the summary length.
    // Lacking those counts as a bad header, while a summary that runs past the end counts as a bad
    // directory.
    cases.push_back({"no summary length", Header(20, 0), DATAFILE_BAD_HEADER});
    {
        Bytes f = Header(20, 0);
        Append16(f, 60000);  // summary past the end
        Append(f, std::string("ab\0\0", 4));
        cases.push_back({"summary length", f, DATAFILE_BAD_DIRECTORY});
    }
    {
        Bytes f = GoodFile();
        f[104] = 3;  // three records, two names
        cases.push_back({"count above names", f, DATAFILE_BAD_DIRECTORY});
    }
    {
        Bytes f = GoodFile();
        f[104] = f[105] = f[106] = f[107] = 0xff;
        cases.push_back({"huge count", f, DATAFILE_BAD_DIRECTORY});
    }
    {
        Bytes f = GoodFile();
        // The names are read up to the empty one whatever the count says. Were the table taken to
        // start right after ONE, at 116, the letters of TWO would be read as an offset far past
        // the end and the open would fail.
        f[104] = 1;  // one record: names beyond it are read past
        cases.push_back({"count below names", f, DATAFILE_OK});
    }
    // The table runs to 136, so a cut at 134 takes the end of the second entry.
    cases.push_back({"short table", GoodFilePrefix(134), DATAFILE_BAD_DIRECTORY});
    {
        Bytes f = GoodFile();
        // Each entry is 8 bytes, offset then length, so 121 + 8 is the low byte of TWO's offset,
        // which goes from 140 to 200 in a file of 145 bytes.
        f[121 + 8] = 200;  // TWO's body starts past the end
        cases.push_back({"offset past end", f, DATAFILE_BAD_DIRECTORY});
    }
    {
        Bytes f = GoodFile();
        f[121 + 7] = 0x80;  // ONE's length is 2^31 + 3
        cases.push_back({"length past end", f, DATAFILE_BAD_DIRECTORY});
    }
    {
        Bytes f = GoodFile();
        // 0xffffffff + 3 is 2 in 32 bits, which would look like an end well inside the file. The
        // bounds check has to hold without relying on that sum.
        f[121] = f[122] = f[123] = f[124] = 0xff;  // offset + length wraps 32 bits
        cases.push_back({"offset wraps", f, DATAFILE_BAD_DIRECTORY});
    }
    // ONE's body takes bytes 137 to 139, so a file of 139 bytes lacks its last one.
    cases.push_back({"short body", GoodFilePrefix(139), DATAFILE_BAD_DIRECTORY});
    {
        Bytes f = Header(20, 1);
        Append16(f, 1);
        f.push_back(0);
        Append(f, "ONLYNAME");  // the file ends inside the names
        f.resize(f.size() + 12, 'x');
        cases.push_back({"names run to the end", f, DATAFILE_BAD_DIRECTORY});
    }

    // Both classes must agree on each file, and a CDataFile that was refused must not keep a
    // partly read list of records.
    for (const Case& c : cases) {
        const CString path = Path("damaged.vl1");
        WriteWholeFile(path, c.bytes);
        CDataFileReader reader;
        EXPECT_EQ(reader.Open(path), c.result) << c.what;
        EXPECT_TRUE(reader.IsOpen()) << c.what;  // open until closed, even when bad
        CDataFile file;
        EXPECT_EQ(file.Open(path), c.result) << c.what;
        if (c.result != DATAFILE_OK) {
            EXPECT_EQ(file.GetRecordCount(), 0) << c.what;
        }
    }

    CDataFileReader reader;
    // With no file there is nothing to close, so unlike after a bad header or directory the reader
    // is not left open.
    EXPECT_EQ(reader.Open(Path("no such file")), DATAFILE_CANNOT_OPEN);
    EXPECT_FALSE(reader.IsOpen());
    CDataFile file;
    EXPECT_EQ(file.Open(Path("no such file")), DATAFILE_CANNOT_OPEN);
    EXPECT_FALSE(FileExists(Path("no such file")));  // never created
}

TEST_F(DataFileTest, OlderAndOddHeadersOpen)
{
    // Version 10: no summary block, names right after the fixed header.
    Bytes v10 = Header(10, 1);
    // The names end at 111 and the single table entry at 119, which is the body's offset.
    Append(v10, std::string("R\0\0", 3));
    Append32(v10, 119);
    Append32(v10, 2);
    Append(v10, "hi");
    Append32(v10, DataFileChecksum(v10.data(), v10.size()));
    WriteWholeFile(Path("v10.dat"), v10);
    CDataFileReader reader;
    ASSERT_EQ(reader.Open(Path("v10.dat")), DATAFILE_OK);
    EXPECT_EQ(reader.GetVersion(), 10u);
    EXPECT_EQ(reader.m_strSummary, "");
    Bytes body;
    ASSERT_TRUE(reader.ReadRecord("r", body));
    EXPECT_EQ(body, B("hi"));

    // Version 20 with summary length 0; names read in lower case come back upper.
    Bytes v20 = Header(20, 1);
    Append16(v20, 0);
    Append(v20, std::string("low\0\0", 5));
    // 108 + 2 + 5 + 8 gives 123, the end of the data. An empty body may start right where the sum
    // does.
    Append32(v20, 123);
    Append32(v20, 0);
    Append32(v20, DataFileChecksum(v20.data(), v20.size()));
    WriteWholeFile(Path("v20.dat"), v20);
    CDataFile file;
    ASSERT_EQ(file.Open(Path("v20.dat")), DATAFILE_OK);
    EXPECT_EQ(file.m_strSummary, "");
    CString name;
    ASSERT_TRUE(file.GetRecordName(name, 0));
    EXPECT_EQ(name, "LOW");
    EXPECT_TRUE(file.HasRecord("Low"));

    // Duplicate names: the first wins, and a rewrite never writes two.
    Bytes dup = Header(20, 2);
    Append16(dup, 1);
    dup.push_back(0);
    Append(dup, std::string("D\0D\0\0", 5));
    // Two entries after the names, which end at 116, put the bodies at 132 and 133. CDataFile
    // keeps one of the two records, so the count after opening is 1 and not the 2 in the header.
    Append32(dup, 132);
    Append32(dup, 1);
    Append32(dup, 133);
    Append32(dup, 1);
    Append(dup, "12");
    Append32(dup, DataFileChecksum(dup.data(), dup.size()));
    WriteWholeFile(Path("dup.dat"), dup);
    CDataFileReader dupReader;
    ASSERT_EQ(dupReader.Open(Path("dup.dat")), DATAFILE_OK);
    ASSERT_TRUE(dupReader.ReadRecord("d", body));
    EXPECT_EQ(body, B("1"));
    CDataFile dupFile;
    ASSERT_EQ(dupFile.Open(Path("dup.dat")), DATAFILE_OK);
    ASSERT_TRUE(dupFile.ReadRecord("d", body));
    EXPECT_EQ(body, B("1"));
    EXPECT_EQ(dupFile.GetRecordCount(), 1);
}

TEST_F(DataFileTest, SaveRemovesWhatAKilledSaveLeftBesideTheReturn)
{
    const CString path = Path("kept.vl1");
    const CString stale = Path(".kept.vl1.Zx81aB");
    WriteTextFile(stale, "Veltra Data File");
    // Sets both the access and the modification time back 120 seconds, so the leftover is plainly
    // older than the save that clears it. What becomes of a fresh one is not tested here.
    const timespec old[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, stale.c_str(), old, 0), 0);
    CDataFile file;
    ASSERT_EQ(file.Create(path), DATAFILE_OK);
    ASSERT_TRUE(file.WriteRecord("ALPHA", "a", 1));
    ASSERT_TRUE(file.Save());
    EXPECT_FALSE(FileExists(stale));
    // Asking for files and folders alike shows that the save leaves nothing of its own behind
    // either.
    EXPECT_EQ(ListFolder(folder, "*", false, ListWhat::both), std::vector<CString>{"kept.vl1"});
}

TEST_F(DataFileTest, SaveWritesBackupAndMarkers)
{
    const CString path = Path("Jane.vl1");
    CDataFile file;
    ASSERT_EQ(file.Create(path), DATAFILE_OK);
    ASSERT_TRUE(file.WriteRecord("R", "1", 1));

    // During the save auto-save is off and the marker is 0.
    bool sawAutoSaveOff = false;
    bool sawMarkerZero = false;
    {
        CFileFaultScope watch([&](FileFault op, const CString& target) {
            if (op == FileFault::write && target == path) {
                sawAutoSaveOff = !theApp.m_bAutoSave;
                sawMarkerZero = !ReadCleanStateMarker();
            }
            // Returning false lets the operation go ahead; true would make it fail. Here the scope
            // is used just to look at the state in the middle of the save.
            return false;
        });
        ASSERT_TRUE(file.Save(path));
    }
    EXPECT_TRUE(sawAutoSaveOff);
    EXPECT_TRUE(sawMarkerZero);
    EXPECT_TRUE(theApp.m_bAutoSave);
    EXPECT_TRUE(ReadCleanStateMarker());
    EXPECT_FALSE(file.IsOpen());

    const CString backup = JoinPath(GetAutoBackupFolder(), "Jane.vl1.bak");
    EXPECT_EQ(GetAutoBackupPath(path), backup);
    EXPECT_EQ(ReadWholeFile(backup), ReadWholeFile(path));

    // Without a path, or with auto-backup off, the backup stays as it was.
    const Bytes firstBackup = ReadWholeFile(backup);
    ASSERT_TRUE(file.WriteRecord("R", "2", 1));
    // The records survived the first save, so this writes "2" to the file while the backup still
    // holds "1". It takes a path argument, together with auto-backup being on, to renew the
    // backup.
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(ReadWholeFile(backup), firstBackup);
    theApp.m_bAutoBackup = FALSE;
    ASSERT_TRUE(file.Save(path));
    EXPECT_EQ(ReadWholeFile(backup), firstBackup);
    theApp.m_bAutoBackup = TRUE;
    ASSERT_TRUE(file.Save(path));
    EXPECT_NE(ReadWholeFile(backup), firstBackup);
    EXPECT_EQ(ReadWholeFile(backup), ReadWholeFile(path));

    // A failing backup does not fail the save; the user hears of it.
    {
        // Bound to the backup's path, so the save of the return itself goes through and just the
        // copy fails.
        CFileFaultScope fail([&](FileFault op, const CString& target) {
            return op == FileFault::openWrite && target == backup;
        });
        CScriptedPrompter prompter;
        CPrompterScope scope(&prompter);
        prompter.QueueMessageBox(IDOK);
        ASSERT_TRUE(file.WriteRecord("R", "3", 1));
        EXPECT_TRUE(file.Save(path));
        ASSERT_EQ(prompter.Asked().size(), 1u);
        EXPECT_NE(prompter.Asked()[0].text.Find("backup copy could not be written"), -1);
    }

    // Set to FALSE by hand, as the marker is already TRUE after a good save and the effect of
    // Close would not show.
    WriteCleanStateMarker(FALSE);
    file.Close();
    EXPECT_TRUE(ReadCleanStateMarker());
    EXPECT_EQ(file.GetRecordCount(), 0);
}

TEST_F(DataFileTest, FailedSaveLeavesFileAndBackupAlone)
{
    const CString path = Path("Keep.vl1");
    const CString backup = GetAutoBackupPath(path);
    CDataFile file;
    ASSERT_EQ(file.Create(path), DATAFILE_OK);
    ASSERT_TRUE(file.WriteRecord("R", "old", 3));
    ASSERT_TRUE(file.Save(path));
    const Bytes oldFile = ReadWholeFile(path);
    const Bytes oldBackup = ReadWholeFile(backup);
    ASSERT_EQ(oldFile, oldBackup);

    // One fault for each stage of a save: opening the file, writing it, flushing it and renaming
    // it into place.
    const FileFault faults[] = {FileFault::openWrite, FileFault::write, FileFault::flush, FileFault::rename};
    for (const FileFault fault : faults) {
        // Opening again drops the long record kept from the round before and brings back "old"
        // from the disk, so each fault starts from the same state.
        ASSERT_EQ(file.Open(path), DATAFILE_OK);
        ASSERT_TRUE(file.WriteRecord("R", "a much longer new body", 22));
        {
            // The folder cannot be written: every write beneath it fails.
            CFileFaultScope fail([&](FileFault op, const CString& target) {
                return op == fault && target.Left(folder.GetLength()) == folder;
            });
            EXPECT_FALSE(file.Save(path)) << static_cast<int>(fault);
        }
        EXPECT_EQ(ReadWholeFile(path), oldFile) << static_cast<int>(fault);
        EXPECT_EQ(ReadWholeFile(backup), oldBackup) << static_cast<int>(fault);
        // After a failed save the marker stays at FALSE although auto-save is switched back on, so
        // the two are not restored under the same condition.
        EXPECT_FALSE(ReadCleanStateMarker());
        EXPECT_TRUE(theApp.m_bAutoSave);
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.GetRecordLength("R"), 22u);  // the records are kept
        EXPECT_EQ(ListFolder(folder).size(), 1u);    // no temporary file is left behind
    }

    // Once the disk is good again, the kept records save.
    EXPECT_TRUE(file.Save(path));
    CDataFileReader reader;
    ASSERT_EQ(reader.Open(path), DATAFILE_OK);
    EXPECT_EQ(reader.GetRecordLength("R"), 22u);
}

// Neither Create nor Open has given this object a path, so Save has nowhere to write and reports
// failure.
TEST_F(DataFileTest, SaveWithoutAPathFails)
{
    CDataFile file;
    ASSERT_TRUE(file.WriteRecord("R", "1", 1));
    EXPECT_FALSE(file.Save());
}

TEST_F(DataFileTest, BackupOfAMissingSourceKeepsTheDestination)
{
    const CString path = Path("Gone.vl1");
    const CString destination = Path("copy.bak");
    WriteWholeFile(destination, B("last good copy"));
    CDataFile file;
    ASSERT_EQ(file.Create(path), DATAFILE_OK);
    ASSERT_TRUE(file.Save());
    ASSERT_TRUE(RemoveFile(path));
    // The backup is copied from the file on disk and not from the records in memory, so with the
    // file gone it fails even though the object could still save. The destination must not be
    // emptied before the source is known to be readable.
    EXPECT_FALSE(file.WriteBackup(destination));
    EXPECT_EQ(ReadWholeFile(destination), B("last good copy"));

    // A copy that fails halfway leaves the destination as it was too.
    ASSERT_TRUE(file.Save());
    {
        CFileFaultScope fail([&](FileFault op, const CString& target) {
            return op == FileFault::write && target == destination;
        });
        EXPECT_FALSE(file.WriteBackup(destination));
    }
    EXPECT_EQ(ReadWholeFile(destination), B("last good copy"));
    EXPECT_TRUE(file.WriteBackup(destination));
    EXPECT_EQ(ReadWholeFile(destination), ReadWholeFile(path));
}

TEST_F(DataFileTest, SaveUnderANewName)
{
    const CString first = Path("first.vl1");
    const CString second = Path("second.vl1");
    CDataFile file;
    ASSERT_EQ(file.Create(first), DATAFILE_OK);
    ASSERT_TRUE(file.WriteRecord("R", "1", 1));
    ASSERT_TRUE(file.Save(first));
    ASSERT_EQ(file.Open(first), DATAFILE_OK);
    // FALSE keeps the records, so the Create that follows takes them over under the new path. This
    // is the way to save under another name.
    file.Close(FALSE);
    EXPECT_EQ(file.GetRecordCount(), 1);
    ASSERT_EQ(file.Create(second), DATAFILE_OK);
    // Until the save, the new file holds the header alone.
    {
        CDataFileReader header;
        // Create writes the count of the records it holds, here 1, but no names or table yet, so
        // the file cannot be read until Save has run.
        EXPECT_EQ(header.Open(second), DATAFILE_BAD_DIRECTORY);  // one record promised, none listed
    }
    ASSERT_TRUE(file.Save(second));
    EXPECT_EQ(ReadWholeFile(first), ReadWholeFile(second));
    EXPECT_EQ(file.GetPath(), second);
}

// A missing parent folder is reported and not created. When the file opens but its header cannot
// be written, the result is a bad header and the half-made file is removed.
TEST_F(DataFileTest, CreateFailures)
{
    CDataFile file;
    EXPECT_EQ(file.Create(Path("missing folder/x.vl1")), DATAFILE_CANNOT_OPEN);
    {
        CFileFaultScope fail([](FileFault op, const CString&) { return op == FileFault::write; });
        EXPECT_EQ(file.Create(Path("header.vl1")), DATAFILE_BAD_HEADER);
    }
    EXPECT_FALSE(FileExists(Path("header.vl1")));
}

TEST_F(DataFileTest, DiskModeReaderSeesTheFileAsOpened)
{
    const CString path = Path("disk.dat");
    {
        CDataFile file;
        ASSERT_EQ(file.Create(path), DATAFILE_OK);
        ASSERT_TRUE(file.WriteRecord("A", "alpha", 5));
        ASSERT_TRUE(file.Save());
    }
    CDataFileReader reader;
    ASSERT_EQ(reader.Open(path), DATAFILE_OK);
    char buffer[8] = "-------";
    ASSERT_TRUE(reader.ReadRecord("a", buffer));
    // The body is copied without a NUL and the rest of the buffer is untouched, so the caller must
    // provide the room and learn the length from GetRecordLength.
    EXPECT_EQ(std::string(buffer, 7), "alpha--");
    reader.Close(FALSE);
    EXPECT_EQ(reader.GetRecordCount(), 1);  // the directory was kept
    // The reader fetches bodies from the file on request, so once closed it can still list its
    // records but not read them, unlike CDataFile, which keeps the bodies in memory.
    EXPECT_FALSE(reader.ReadRecord("a", buffer));  // but the body is on disk
}

}  // namespace
