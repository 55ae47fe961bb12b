// The container tools, run as the build runs them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/DataFile.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/ToolRun.h"

namespace {

std::string Fixture(const char* name) { return std::string(VELTRA_TEST_SOURCE_DIR) + "/core/fixtures/" + name; }

// A path in a folder of the running test's own, so that no run finds
// what another left.
std::string Scratch(const char* name)
{
    return JoinPath(MakeScratchFolder(), name).str();
}

// Binary mode keeps the bytes unchanged for the comparisons. A file that cannot be opened gives an
// empty vector, not a failure.
std::vector<BYTE> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Tools, MkdatWritesWhatTheContainerReads)
{
    // The names are passed in mixed case and one holds a blank, to show that the first part up to
    // the equals sign is taken whole and stored in upper case.
    const std::string out = Scratch("module.dat");
    const ToolRun made = RunTool({VELTRA_MKDAT, out, "--summary", "Test \"module\"", "Zeta=" + Fixture("alpha.txt"),
                              "empty=" + Fixture("empty.txt"), "FILE_Help Page=" + Fixture("page.htm")});
    ASSERT_EQ(made.status, 0);

    CDataFileReader reader;
    ASSERT_EQ(reader.Open(out.c_str()), DATAFILE_OK);
    EXPECT_EQ(reader.m_strSummary, "Test \"module\"");
    // Records keep the order of the command line; they are not sorted, or EMPTY would come first.
    const char* order[] = {"ZETA", "EMPTY", "FILE_HELP PAGE"};
    ASSERT_EQ(reader.GetRecordCount(), 3);
    for (int i = 0; i < 3; ++i) {
        CString name;
        reader.GetRecordName(name, i);
        EXPECT_EQ(name, order[i]);
    }
    std::vector<BYTE> body;
    // Lookup ignores case: the record is listed as ZETA and found as zeta.
    ASSERT_TRUE(reader.ReadRecord("zeta", body));
    EXPECT_EQ(body, ReadWholeFile(Fixture("alpha.txt")));
    EXPECT_TRUE(reader.HasRecord("Empty"));
    EXPECT_EQ(reader.GetRecordLength("empty"), 0u);

    // The same records through the program's own save give the same bytes.
    CDataFile file;
    const CString saved = Scratch("saved.dat").c_str();
    ASSERT_EQ(file.Create(saved), DATAFILE_OK);
    file.m_strSummary = "Test \"module\"";
    const std::vector<BYTE> alpha = ReadWholeFile(Fixture("alpha.txt"));
    const std::vector<BYTE> page = ReadWholeFile(Fixture("page.htm"));
    // The byte comparison below needs the same summary and the same order of records as the
    // command line. A record of length 0 may come with a null pointer.
    file.WriteRecord("Zeta", alpha.data(), static_cast<uint32_t>(alpha.size()));
    file.WriteRecord("empty", nullptr, 0);
    file.WriteRecord("FILE_Help Page", page.data(), static_cast<uint32_t>(page.size()));
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(ReadWholeFile(saved.str()), ReadWholeFile(out));

    const ToolRun dump = RunTool({VELTRA_DATDUMP, out});
    EXPECT_EQ(dump.status, 0);
    EXPECT_EQ(dump.out,
              "version 20\n"
              "summary \"Test \\\"module\\\"\"\n"
              "records 3\n"
              "record \"ZETA\" 13\n"
              "record \"EMPTY\" 0\n"
              "record \"FILE_HELP PAGE\" 22\n"
              "checksum ok\n");
}

TEST(Tools, MkdatRefusesBadInput)
{
    const std::string out = Scratch("refused.dat");
    // The clash of "A" and "a" follows from names being stored in upper case. In that row the
    // first record is good, so it also shows that a late error leaves no output behind.
    const std::vector<std::vector<std::string>> cases = {
        {VELTRA_MKDAT},
        {VELTRA_MKDAT, out, "noequals"},
        {VELTRA_MKDAT, out, "=" + Fixture("alpha.txt")},
        {VELTRA_MKDAT, out, "A=" + Fixture("missing.txt")},
        {VELTRA_MKDAT, out, "A=" + Fixture("alpha.txt"), "a=" + Fixture("empty.txt")},
        {VELTRA_MKDAT, out, "--summary"},
        {VELTRA_MKDAT, out, std::string(256, 'N') + "=" + Fixture("alpha.txt")},
    };
    for (const auto& args : cases) {
        EXPECT_NE(RunTool(args).status, 0) << (args.size() > 2 ? args[2] : "");
        // The rows share one output path, so a file left by one row would fail the later rows too.
        EXPECT_FALSE(FileExists(out.c_str()));
    }
    EXPECT_EQ(RunTool({VELTRA_MKDAT, out}).status, 0);  // no records is an empty container
}

TEST(Tools, DatdumpReportsDamage)
{
    const std::string out = Scratch("damaged.dat");
    ASSERT_EQ(RunTool({VELTRA_MKDAT, out, "A=" + Fixture("alpha.txt")}).status, 0);
    std::vector<BYTE> bytes = ReadWholeFile(out);
    // The offsets used below depend on this exact size, hence the assertion: 135 bytes and then 4
    // of checksum make 139.
    ASSERT_EQ(bytes.size(), 139u);  // 135 before the checksum: 3 bytes are not summed
    // Writes the whole vector back, so changes add up: byte 133 is still altered when byte 129 is
    // changed.
    const auto store = [&] {
        std::ofstream f(out, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    bytes[133] ^= 0x01;  // one of the three
    store();
    ToolRun dump = RunTool({VELTRA_DATDUMP, out});
    EXPECT_EQ(dump.status, 0);
    EXPECT_NE(dump.out.find("checksum ok"), std::string::npos) << dump.out;
    bytes[129] ^= 0x01;  // a summed byte of the body
    store();
    dump = RunTool({VELTRA_DATDUMP, out});
    // A wrong checksum is reported in the text while the exit status stays 0. A nonzero status is
    // kept for a file that cannot be read as a container, as with the altered first byte or the
    // missing file below.
    EXPECT_EQ(dump.status, 0);
    EXPECT_NE(dump.out.find("checksum bad"), std::string::npos) << dump.out;

    bytes[0] = 'v';
    store();
    EXPECT_NE(RunTool({VELTRA_DATDUMP, out}).status, 0);
    EXPECT_NE(RunTool({VELTRA_DATDUMP, Scratch("missing.dat")}).status, 0);
}

TEST(Tools, ContainerBuiltByTheBuild)
{
    // tests/CMakeLists.txt builds this with veltra_dat.
    CDataFileReader reader;
    // PAGE comes first and alpha second, which again pins the order given to the tool.
    ASSERT_EQ(reader.Open(VELTRA_SAMPLE_DAT), DATAFILE_OK);
    EXPECT_EQ(reader.m_strSummary, "Sample container");
    ASSERT_EQ(reader.GetRecordCount(), 2);
    CString name;
    reader.GetRecordName(name, 0);
    EXPECT_EQ(name, "PAGE");
    std::vector<BYTE> body;
    ASSERT_TRUE(reader.ReadRecord("alpha", body));
    EXPECT_EQ(body, ReadWholeFile(Fixture("alpha.txt")));
}

}  // namespace
