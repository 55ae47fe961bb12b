// mkdat OUTPUT [--summary TEXT] [NAME=FILE]...
// Builds a record container from files, one record per NAME=FILE in the
// order given, with the same writer the program saves returns with. The
// output is written new-then-rename, so a failed build leaves no half file.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/DataFile.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/File.h"

namespace {

// Returns the exit status 2 so that main can end with it directly; failures found after the
// command line has parsed return 1 instead.
int usage()
{
    std::fprintf(stderr, "usage: mkdat OUTPUT [--summary TEXT] [NAME=FILE]...\n");
    return 2;
}

// On false, error holds the text main prints. On true, out holds the bytes actually read, which
// may be none for an empty file.
bool readWholeFile(const char* path, std::vector<BYTE>& out, CString& error)
{
    CFile file;
    CFileException ex;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary, &ex)) {
        error = ex.GetErrorMessage();
        return false;
    }
    try {
        const uint64_t length = file.GetLength();
        // main passes the body length to WriteRecord as a uint32_t, and the read below casts the
        // remaining size to UINT, so a longer file would be silently cut by those casts.
        if (length > UINT32_MAX) {
            error.Format("%s is too large for a record", path);
            return false;
        }
        out.assign(static_cast<size_t>(length), 0);
        size_t done = 0;
        while (done < out.size()) {
            const UINT got = file.Read(out.data() + done, static_cast<UINT>(out.size() - done));
            // A file that shrank after GetLength ends early here; the resize below then drops the
            // zero-filled tail.
            if (got == 0)
                break;
            done += got;
        }
        out.resize(done);
        return true;
    } catch (const CFileException& e) {
        error = e.GetErrorMessage();
        return false;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argv[1][0] == '\0')
        return usage();
    const char* output = argv[1];
    CDataFile container;
    std::set<CString> names;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--summary") == 0) {
            // Steps onto the text so the loop does not take it for a NAME=FILE pair. A repeated
            // --summary replaces the earlier one.
            if (++i >= argc)
                return usage();
            container.m_strSummary = argv[i];
            if (static_cast<size_t>(container.m_strSummary.GetLength()) > kDataFileMaxSummaryLength) {
                std::fprintf(stderr, "mkdat: the summary is longer than %zu characters\n", kDataFileMaxSummaryLength);
                return 1;
            }
            continue;
        }
        const char* eq = std::strchr(argv[i], '=');
        // The first '=' splits the argument, so A=b=c means record A from file b=c. An empty name
        // is refused here.
        if (!eq || eq == argv[i])
            return usage();
        CString name(argv[i], static_cast<int>(eq - argv[i]));
        const char* path = eq + 1;
        CString upper(name);
        upper.MakeUpper();
        // The set holds upper-case names, so Rates and RATES clash, while the container is given
        // the name as typed.
        if (!names.insert(upper).second) {
            std::fprintf(stderr, "mkdat: record %s is named twice\n", name.c_str());
            return 1;
        }
        std::vector<BYTE> body;
        CString error;
        if (!readWholeFile(path, body, error)) {
            std::fprintf(stderr, "mkdat: %s\n", error.c_str());
            return 1;
        }
        if (!container.WriteRecord(name, body.data(), static_cast<uint32_t>(body.size()))) {
            std::fprintf(stderr, "mkdat: %s is not a record name (1 to %zu characters)\n", name.c_str(),
                         kDataFileMaxNameLength);
            return 1;
        }
    }
    std::vector<BYTE> image;
    // The whole image is built in memory first, so no failure up to this point has touched the
    // output.
    if (!container.BuildImage(image)) {
        std::fprintf(stderr, "mkdat: the records do not fit in one container\n");
        return 1;
    }
    // Built files are installed with the program and read by every user.
    CString error;
    if (!WriteFileAtomically(output, image.data(), image.size(), &error, 0644)) {
        std::fprintf(stderr, "mkdat: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
