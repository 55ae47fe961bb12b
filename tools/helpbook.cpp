// helpbook MANIFEST OUTPUT
// Builds one help book, a record container, from its manifest: a text file
// of one entry a line, beside the book's pages.
//
//   # The program's own help.            a comment (first non-blank is #)
//   TITLE Program Help                   the book's title (record TITLE)
//   TOPIC default = intro.htm            a topic title and its page
//   TOPIC Printer problems = printproblems.htm#Driver
//   FILE intro.htm                       a page of the book
//   FILE printproblems.htm
//
// TITLE comes once and is not empty. The TOPIC lines, in their order, make
// the TOPICS record: the title (which holds no "=") and the page reference,
// each ended by a NUL. A page reference is a page name, optionally an
// extension after "." and an anchor after "#". Titles are found without
// regard to case, so no title may come twice; "default" names the book's
// start page and must be there. Each FILE line names a page file in the
// manifest's folder (letters, digits, "_", "-" and "."), stored whole as
// the record FILE_ and its name up to the first ".", upper-cased; every
// topic's page must be one of them. A fault stops the build with the
// manifest's file and line. The container's summary is the title, and it is
// written new-then-rename.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/DataFile.h"
#include "platform/base/AtomicFile.h"
#include "tools/HelpManifest.h"

namespace {

bool ReadWhole(const std::string& path, std::string* bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool AddRecord(CDataFile& container, const std::string& name, const std::vector<uint8_t>& body)
{
    return container.WriteRecord(CString(name.c_str()), body.data(), static_cast<uint32_t>(body.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || argv[1][0] == '\0' || argv[2][0] == '\0') {
        std::fprintf(stderr, "usage: helpbook MANIFEST OUTPUT\n");
        return 2;
    }
    const std::string manifestPath = argv[1];
    std::string text;
    if (!ReadWhole(manifestPath, &text)) {
        std::fprintf(stderr, "%s: cannot be read\n", manifestPath.c_str());
        return 1;
    }
    HelpManifest manifest;
    HelpManifestError error;
    if (!ParseHelpManifest(text, &manifest, &error)) {
        if (error.line > 0)
            std::fprintf(stderr, "%s:%d: %s\n", manifestPath.c_str(), error.line, error.message.c_str());
        else
            std::fprintf(stderr, "%s: %s\n", manifestPath.c_str(), error.message.c_str());
        return 1;
    }
    CDataFile container;
    container.m_strSummary = manifest.title.c_str();
    AddRecord(container, "TITLE", HelpTitleRecord(manifest));
    AddRecord(container, "TOPICS", HelpTopicsRecord(manifest));
    const std::string folder = FolderOf(manifestPath);
    for (const HelpManifestPage& page : manifest.pages) {
        std::string body;
        if (!ReadWhole(folder + page.file, &body)) {
            std::fprintf(stderr, "%s:%d: the page %s%s cannot be read\n", manifestPath.c_str(), page.line,
                         folder.c_str(), page.file.c_str());
            return 1;
        }
        AddRecord(container, HelpPageRecordName(page.file), std::vector<uint8_t>(body.begin(), body.end()));
    }
    std::vector<BYTE> image;
    if (!container.BuildImage(image)) {
        std::fprintf(stderr, "%s: the pages do not fit in one container\n", manifestPath.c_str());
        return 1;
    }
    // Books are installed with the program and read by every user.
    CString writeError;
    if (!WriteFileAtomically(argv[2], image.data(), image.size(), &writeError, 0644)) {
        std::fprintf(stderr, "helpbook: %s\n", writeError.c_str());
        return 1;
    }
    return 0;
}
