// resembed <list> <source folder> <generated folder> <output .cpp>: compiles
// the bitmap and cursor list into a source file of byte arrays and a table
// that registers itself when the program starts.
//
// List lines: kind id name file [hotspot-x hotspot-y]
//   kind   bitmap or cursor
//   id     number (0 = named only); name an identifier or "-" (numbered only)
//   file   relative to the source folder, or "@file" for one bmpgen drew
// Blank lines and lines starting with '#' are skipped.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/gdi/BmpDecode.h"

namespace {

struct Entry {
    bool cursor = false;
    unsigned long id = 0;
    std::string name;
    std::string path;
    int hotX = 0;
    int hotY = 0;
    std::vector<unsigned char> bytes;
};

bool ValidName(const std::string& s)
{
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0])))
        return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

bool Fail(const std::string& where, const std::string& what)
{
    std::fprintf(stderr, "resembed: %s: %s\n", where.c_str(), what.c_str());
    return false;
}

bool ReadList(const std::string& list, const std::filesystem::path& src, const std::filesystem::path& gen,
              std::vector<Entry>& out)
{
    std::ifstream in(list);
    if (!in)
        return Fail(list, "cannot read");
    std::string line;
    int number = 0;
    std::set<unsigned long> bitmapIds, cursorIds;
    std::set<std::string> names;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = list + ":" + std::to_string(number);
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind) || kind[0] == '#')
            continue;
        Entry e;
        std::string id, file;
        if (!(words >> id >> e.name >> file))
            return Fail(where, "expected: kind id name file");
        if (kind != "bitmap" && kind != "cursor")
            return Fail(where, "kind must be bitmap or cursor");
        e.cursor = kind == "cursor";
        if (id.empty() || id.size() > 5 || id.find_first_not_of("0123456789") != std::string::npos)
            return Fail(where, "id must be a number up to 65535");
        e.id = std::stoul(id);
        if (e.id > 65535)
            return Fail(where, "id must be a number up to 65535");
        if (e.name == "-")
            e.name.clear();
        else if (!ValidName(e.name))
            return Fail(where, "name must be an identifier");
        if (e.id == 0 && e.name.empty())
            return Fail(where, "a resource needs an id or a name");
        if (e.cursor && !(words >> e.hotX >> e.hotY))
            return Fail(where, "a cursor needs its hotspot");
        std::string extra;
        if (words >> extra)
            return Fail(where, "unexpected text after the entry");
        if (e.id && !(e.cursor ? cursorIds : bitmapIds).insert(e.id).second)
            return Fail(where, "id used twice");
        if (!e.name.empty() && !names.insert(kind + ":" + e.name).second)
            return Fail(where, "name used twice");
        e.path = (file[0] == '@' ? gen / file.substr(1) : src / file).string();
        std::ifstream data(e.path, std::ios::binary);
        if (!data)
            return Fail(where, "cannot read " + e.path);
        e.bytes.assign(std::istreambuf_iterator<char>(data), std::istreambuf_iterator<char>());
        CImageBuffer img;
        if (!DecodeBmp(e.bytes.data(), e.bytes.size(), &img))
            return Fail(where, e.path + " is not a BMP file this program reads");
        if (e.cursor && (img.Height() % 2 != 0 || e.hotX < 0 || e.hotY < 0 || e.hotX >= img.Width() ||
                         e.hotY >= img.Height() / 2))
            return Fail(where, "a cursor is its picture over its mask, with the hotspot inside");
        out.push_back(std::move(e));
    }
    return true;
}

// Names are identifiers, so quoting needs no escapes.
std::string Quoted(const std::string& s)
{
    return "\"" + s + "\"";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: resembed <list> <source folder> <generated folder> <output .cpp>\n");
        return 2;
    }
    std::vector<Entry> entries;
    if (!ReadList(argv[1], argv[2], argv[3], entries))
        return 1;

    std::ostringstream o;
    o << "// Made by resembed from Resources.txt; do not edit.\n"
      << "#include <iterator>\n\n#include \"platform/gdi/Resources.h\"\n\nnamespace {\n\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        o << "// " << entries[i].path << "\nconst unsigned char kData" << i << "[] = {";
        const auto& b = entries[i].bytes;
        for (size_t k = 0; k < b.size(); ++k) {
            if (k % 20 == 0)
                o << "\n   ";
            o << ' ' << static_cast<unsigned>(b[k]) << ',';
        }
        o << "\n};\n\n";
    }
    o << "const ResourceEntry kEntries[] = {\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        o << "    {ResourceEntry::" << (e.cursor ? "Cursor" : "Bitmap") << ", " << e.id << ", "
          << (e.name.empty() ? std::string("nullptr") : Quoted(e.name)) << ", kData" << i << ", sizeof kData" << i
          << ", " << e.hotX << ", " << e.hotY << "},\n";
    }
    if (entries.empty())
        o << "    {ResourceEntry::Bitmap, 0, nullptr, nullptr, 0, 0, 0},\n";
    o << "};\n\nstruct Registrar {\n    Registrar() { RegisterResources(kEntries, "
      << (entries.empty() ? "0" : "std::size(kEntries)") << "); }\n} registrar;\n\n}  // namespace\n";

    const std::filesystem::path out = argv[4];
    const std::filesystem::path tmp = out.string() + ".new";
    {
        std::ofstream f(tmp, std::ios::trunc);
        f << o.str();
        if (!f)
            return Fail(tmp.string(), "cannot write"), 1;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, out, ec);
    if (ec)
        return Fail(out.string(), "cannot write"), 1;
    return 0;
}
