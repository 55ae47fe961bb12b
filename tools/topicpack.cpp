// topicpack: packs the interview's topic list into the record the step
// list reads, one NUL-ended line an entry and an empty line at the end.
//
//   topicpack TOPICS.txt RECORD.bin
//
// The source holds one entry a line, title|level|target|check; blank lines
// and lines beginning with "//" are left out. An entry the step list would
// misread is refused with the file and line: a missing title, a level it
// does not draw, a target that is no script-page reference, a check that
// is not FORM.FIELD, or a NUL, which would end the list early.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == '|')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// Why the step list cannot use the entry, or empty.
std::string Refusal(const std::string& line)
{
    if (line.find('\0') != std::string::npos)
        return "a NUL would end the list";
    if (line.find('"') != std::string::npos)
        return "a quote would change how the line splits";
    const std::vector<std::string> f = Fields(line);
    if (f.size() < 3 || f.size() > 4)
        return "an entry is title|level|target|check";
    if (Trim(f[0]).empty())
        return "the title is empty";
    if (f[1] != "Parent" && f[1] != "Child" && f[1] != "GrandChild")
        return "the level " + f[1] + " is not Parent, Child or GrandChild";
    const std::string& target = f[2];
    const size_t cut = target.rfind('_');
    if ((target.rfind("IV_", 0) != 0 && target.rfind("AD_", 0) != 0) || cut <= 3 || cut + 1 >= target.size())
        return "the target " + target + " is not a script name, an underscore and a page name";
    if (f.size() == 4 && !f[3].empty()) {
        const size_t dot = f[3].find('.');
        if (dot == 0 || dot == std::string::npos || dot + 1 >= f[3].size() || f[3].find('.', dot + 1) != std::string::npos)
            return "the check " + f[3] + " is not FORM.FIELD";
    }
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: topicpack TOPICS.txt RECORD.bin\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    std::string record;
    std::string line;
    for (size_t number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (Trim(line).empty() || Trim(line).rfind("//", 0) == 0)
            continue;
        const std::string why = Refusal(line);
        if (!why.empty()) {
            std::fprintf(stderr, "%s:%zu: %s\n", argv[1], number, why.c_str());
            return 1;
        }
        record += line;
        record += '\0';
    }
    record += '\0';
    // Written new, then renamed over the old: a failed build leaves no half record.
    const std::string temporary = std::string(argv[2]) + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(record.data(), static_cast<std::streamsize>(record.size()));
        if (!out) {
            std::fprintf(stderr, "%s: cannot be written\n", temporary.c_str());
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, argv[2], error);
    if (error) {
        std::fprintf(stderr, "%s: %s\n", argv[2], error.message().c_str());
        std::filesystem::remove(temporary, error);
        return 1;
    }
    return 0;
}
