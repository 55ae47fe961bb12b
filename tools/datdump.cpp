// datdump FILE
// Lists a record container: its version and summary, each record's name and
// length in directory order, and whether the checksum matches. Exits 1 when
// the file does not open as a container.
#include <cstdio>
#include <string>
#include <vector>

#include "core/DataFileReader.h"
#include "platform/base/File.h"

namespace {

// Texts are shown in double quotes with \n, \r, \t, \\ and \" escaped.
std::string quoted(const CString& text)
{
    std::string out = "\"";
    for (const char ch : text.str()) {
        switch (ch) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        default: out += ch; break;
        }
    }
    return out + "\"";
}

const char* openError(int result)
{
    switch (result) {
    case DATAFILE_CANNOT_OPEN: return "cannot be opened";
    case DATAFILE_BAD_HEADER: return "has a bad header";
    case DATAFILE_BAD_DIRECTORY: return "has a bad directory";
    default: return "cannot be read";
    }
}

// "ok", or "bad" with both sums; a file too short to hold one is "missing".
std::string checksumState(const char* path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return "unreadable";
    try {
        std::vector<BYTE> data(static_cast<size_t>(file.GetLength()));
        size_t done = 0;
        while (done < data.size()) {
            const UINT got = file.Read(data.data() + done, static_cast<UINT>(std::min<size_t>(data.size() - done, 1u << 30)));
            if (got == 0)
                break;
            done += got;
        }
        data.resize(done);
        if (data.size() < kDataFileFixedHeader + 4)
            return "missing";
        const uint32_t stored = ReadLE32(data.data() + data.size() - 4);
        const uint32_t computed = DataFileChecksum(data.data(), data.size() - 4);
        if (stored == computed)
            return "ok";
        char text[64];
        std::snprintf(text, sizeof text, "bad (stored %08x, computed %08x)", stored, computed);
        return text;
    } catch (const CFileException&) {
        return "unreadable";
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: datdump FILE\n");
        return 2;
    }
    // Destroyed rather than closed: dumping a file is not the program
    // closing a container, so the program's profile is left alone.
    CDataFileReader reader;
    const int result = reader.Open(argv[1]);
    if (result != DATAFILE_OK) {
        std::fprintf(stderr, "datdump: %s %s\n", argv[1], openError(result));
        return 1;
    }
    std::printf("version %u\n", reader.GetVersion());
    std::printf("summary %s\n", quoted(reader.m_strSummary).c_str());
    std::printf("records %d\n", reader.GetRecordCount());
    for (int i = 0; i < reader.GetRecordCount(); ++i) {
        CString name;
        reader.GetRecordName(name, i);
        std::printf("record %s %u\n", quoted(name).c_str(), reader.GetRecordLength(name));
    }
    std::printf("checksum %s\n", checksumState(argv[1]).c_str());
    return 0;
}
