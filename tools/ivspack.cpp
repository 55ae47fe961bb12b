// ivspack: packs the pages of one interview script file (.ivs) into the
// bytes of one packed script record, as the interview engine reads them.
//
//   ivspack SCRIPT.ivs RECORD.bin
//
// Text lines are joined as the script reader joins them, condition lines
// are kept as written, comment lines are left out. What the record's
// layout cannot hold is refused with the file and line.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Page {
    size_t line = 0;
    std::string name, nextAudit, advisor, helpId;
    std::string text, lh, hp, windows, input, form, setField, rh;
    std::vector<std::string> next, conditions;
};

std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

struct Failure {
    size_t line;
    std::string what;
};

class Packer {
public:
    explicit Packer(std::vector<std::string> lines) : m_lines(std::move(lines)) {}

    std::vector<Page> Pages()
    {
        std::vector<Page> pages;
        while (m_next < m_lines.size()) {
            const std::string line = m_lines[m_next++];
            if (line == "</SCRIPT>")
                break;
            if (Upper(Trim(line)).find("<NAME>") == std::string::npos)
                continue;
            Page page;
            page.line = m_next + 1;  // the name line
            page.name = Trim(Line());
            Line();  // the line writers leave blank
            Body(page);
            pages.push_back(std::move(page));
        }
        return pages;
    }

private:
    std::string Line() { return m_next < m_lines.size() ? m_lines[m_next++] : std::string(); }
    bool AtEnd() const { return m_next >= m_lines.size(); }

    // Each answers false when the page's end line ended the block, and with
    // it the page, as the script reader has it.
    bool Lines(const char* end, std::vector<std::string>& out)
    {
        while (!AtEnd()) {
            const size_t number = m_next + 1;
            const std::string line = Line();
            const std::string upper = Upper(Trim(line));
            if (upper == end)
                return true;
            if (upper == "</QUESTION>")
                return false;
            if (line.find("//") != std::string::npos)
                continue;
            if (Trim(line).empty())
                throw Failure{number, "an empty line cannot stand in a list of lines"};
            out.push_back(line);
        }
        return true;
    }

    bool Text(std::string& text)
    {
        while (!AtEnd()) {
            const std::string line = Line();
            const std::string upper = Upper(line);
            if (upper == "</TEXT>")
                return true;
            if (upper == "</QUESTION>")
                return false;
            text += line;
        }
        return true;
    }

    // The tags in the order the script reader tries them, the first found
    // in a line deciding. <Input> is read here: packed pages carry it.
    void Body(Page& page)
    {
        enum Kind { ONE_LINE, LINES, TEXT };
        struct Tag {
            const char* tag;
            Kind kind;
            std::string Page::*text;
            std::vector<std::string> Page::*lines;
            const char* end;
        };
        static const Tag tags[] = {
            {"<NEXT QUESTION>", LINES, nullptr, &Page::next, "</NEXT QUESTION>"},
            {"<NEXT AUDIT>", ONE_LINE, &Page::nextAudit, nullptr, nullptr},
            {"<ADVISOR SCRIPT>", ONE_LINE, &Page::advisor, nullptr, nullptr},
            {"<TEXT>", TEXT, &Page::text, nullptr, nullptr},
            {"<HELPID>", ONE_LINE, &Page::helpId, nullptr, nullptr},
            {"<LHIMAGES>", ONE_LINE, &Page::lh, nullptr, nullptr},
            {"<SETFIELD>", ONE_LINE, &Page::setField, nullptr, nullptr},
            {"<HPIMAGES>", ONE_LINE, &Page::hp, nullptr, nullptr},
            {"<WINDOWS>", ONE_LINE, &Page::windows, nullptr, nullptr},
            {"<RHCONTROLS>", ONE_LINE, &Page::rh, nullptr, nullptr},
            {"<CONDITIONS>", LINES, nullptr, &Page::conditions, "</CONDITIONS>"},
            {"<INPUT>", ONE_LINE, &Page::input, nullptr, nullptr},
            {"<FORM>", ONE_LINE, &Page::form, nullptr, nullptr},
        };
        while (!AtEnd()) {
            const std::string upper = Upper(Trim(Line()));
            if (upper.find("</QUESTION>") != std::string::npos)
                return;
            for (const Tag& tag : tags) {
                if (upper.find(tag.tag) == std::string::npos)
                    continue;
                bool open = true;
                if (tag.kind == LINES)
                    open = Lines(tag.end, page.*tag.lines);
                else if (tag.kind == TEXT)
                    open = Text(page.*tag.text);
                else
                    page.*tag.text = Trim(Line());
                if (!open)
                    return;
                break;
            }
        }
    }

    std::vector<std::string> m_lines;
    size_t m_next = 0;
};

void Word(std::string& out, size_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Fixed(std::string& out, const std::string& text, size_t width, size_t line, const char* what)
{
    if (text.size() >= width)
        throw Failure{line, std::string(what) + " is longer than " + std::to_string(width - 1) + " bytes"};
    out += text;
    out.append(width - text.size(), '\0');
}

std::string Item(const Page& page)
{
    std::string item(2, '\0');
    Fixed(item, page.name, 32, page.line, "the page name");
    Fixed(item, page.nextAudit, 32, page.line, "<NEXT AUDIT>");
    Fixed(item, page.advisor, 32, page.line, "<ADVISOR SCRIPT>");
    Fixed(item, page.helpId, 96, page.line, "<HELPID>");
    const std::string* parts[] = {&page.lh, &page.hp, &page.windows, &page.input,
                                  &page.form, &page.setField, &page.rh, &page.text};
    for (const std::string* part : parts) {
        if (part->size() >= 30000)
            throw Failure{page.line, "a part of the page is 30,000 bytes or more"};
        Word(item, part->size());
    }
    for (const std::string* part : {&page.text, &page.lh, &page.hp, &page.windows, &page.input, &page.form,
                                    &page.setField, &page.rh})
        item += *part;
    for (const auto* list : {&page.next, &page.conditions}) {
        for (const std::string& line : *list) {
            item += line;
            item += '\0';
        }
        item += '\0';
    }
    if (item.size() > 65535)
        throw Failure{page.line, "the page is longer than 65,535 bytes"};
    item[0] = static_cast<char>(item.size() & 0xFF);
    item[1] = static_cast<char>(item.size() >> 8);
    return item;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: ivspack SCRIPT.ivs RECORD.bin\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    std::string record;
    try {
        for (const Page& page : Packer(lines).Pages())
            record += Item(page);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s:%zu: %s\n", argv[1], failure.line, failure.what.c_str());
        return 1;
    }
    // Written new, then renamed over the old.
    const std::string temporary = std::string(argv[2]) + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(record.data(), static_cast<std::streamsize>(record.size()));
        if (!out) {
            std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, argv[2], error);
    if (error) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
