// ivspack: packs the pages of one interview script file (.ivs) into the
// bytes of one packed script record, as the interview engine reads them.
//
//   ivspack SCRIPT.ivs RECORD.bin
//
// Text lines are joined as the script reader joins them, condition lines
// are kept as written, comment lines are left out. What the record's
// layout cannot hold is refused with the file and line, and so is a
// condition line the engine would read otherwise than it reads: a keyword
// standing outside its test, a field test that names no copy. A target
// that names the script's own page in full is packed as the bare page
// name, since the script may be loaded under its variant name.
#include "core/TextHelpers.h"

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

// ---- Condition lines --------------------------------------------------------

// The words the engine looks for anywhere in an IF line, upper-cased, in
// the order it tries them: the first the line holds decides the test.
// HAVENEXTCOPY stands before HAVECOPY because the engine steps copies
// whenever the line holds it.
const char* const kKeywords[] = {
    "HAVEDELUXE",     "HAVEPLUS",          "NOTHAVETPSSN",      "NOTHAVEPREPARER",  "HAVEPREPARER",
    "HAVEPLANNING",   "HAVESTANDARD",      "HAVEONLINE",        "HAVEMODULE",       "HAVEMULTIEFSTATES",
    "HAVEEFSTATEATTACHED", "COULDHAVEEFSTATE", "HAVEEFSTATE",   "HAVESTATES",       "HAVEVALIDCARD",
    "HAVEINVALIDCARD", "HAVEVALIDEMAIL",   "HAVEINVALIDEMAIL",  "NOEFDLLS",         "ISFREE1040EZ",
    "ISFREE1040EZNOTQUALIFY", "ISFREEFILE", "HAVECHILDREN",     "HAVENEXTCOPY",     "HAVECOPY",
};

const char* DecidingKeyword(const std::string& upperLine)
{
    for (const char* keyword : kKeywords)
        if (upperLine.find(keyword) != std::string::npos)
            return keyword;
    return nullptr;
}

bool IsKeyword(const std::string& word)
{
    for (const char* keyword : kKeywords)
        if (word == keyword)
            return true;
    return false;
}

// The n-th (from 1) argument inside the line's first parentheses, split as
// the engine splits it.
std::string Argument(const std::string& line, int n)
{
    CString argument;
    GetArgument(argument, line.c_str(), n);
    return argument.str();
}

// A copy word the engine reads as a copy: a position from 1, or one of
// its two words. Anything else reads as position 0, which has no copy.
bool NamesACopy(const std::string& word)
{
    const std::string upper = Upper(word);
    if (upper == "CURRENTCOPY" || upper == "NEWCOPY")
        return true;
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return word.find_first_not_of('0') != std::string::npos;
}

// The script a target names in full, as the engine's GoTo cuts it, and
// the page after it; false for a bare page name or a name it cuts otherwise.
// The prefixes count in upper case only, as GoTo looks for them.
bool ScriptOfTarget(const std::string& target, std::string& script, std::string& page)
{
    size_t prefix = target.find("IV_");
    if (prefix == std::string::npos)
        prefix = target.find("AD_");
    if (prefix == std::string::npos)
        return false;
    const size_t cut = target.find('_', prefix + 3);
    script = Upper(target.substr(prefix, cut == std::string::npos ? std::string::npos : cut - prefix));
    page = cut == std::string::npos ? std::string() : Trim(target.substr(cut + 1));
    return true;
}

// A script's name with the three letters of its variant taken out, so
// that both names of one script compare equal.
std::string PlainScriptName(const std::string& script)
{
    std::string upper = Upper(script);
    if (upper.size() >= 8 && upper.compare(5, 3, "ZAR") == 0)
        upper.erase(5, 3);
    return upper;
}

// The bare page name of a target that names a page of this very script in
// full; the target unchanged otherwise.
std::string OwnScriptTarget(const std::string& target, const std::string& script, size_t number)
{
    std::string targetScript, page;
    if (!ScriptOfTarget(target, targetScript, page))
        return target;
    // GoTo drops what stands before a script name; a writer means none.
    if (Upper(target).rfind(targetScript, 0) != 0)
        throw Failure{number, "the target " + target + " holds text before its script name"};
    if (PlainScriptName(targetScript) != PlainScriptName(script))
        return target;
    if (page.empty() || page.find('_') != std::string::npos)
        throw Failure{number, "the target " + target + " names no page of this script"};
    return page;
}

// The line as it is packed, or a refusal of a line the engine would
// misread. Only IF lines run the keyword search; every line true with
// HAVENEXTCOPY in it steps the form's copy.
std::string CheckCondition(const std::string& line, const std::string& script, size_t number)
{
    const std::string upper = Upper(line);
    const std::string trimmed = Trim(upper);
    if (trimmed == "TRUE" || trimmed == "FALSE")
        return line;
    const bool isIf = trimmed.compare(0, 2, "IF") == 0;
    std::string head;
    if (isIf) {
        const std::string test = Argument(line, 1);
        const std::string formPart = Upper(test.substr(0, test.find('.')));
        head = Upper(Trim(test.substr(0, test.find('('))));
        const char* deciding = DecidingKeyword(upper);
        if (formPart == "TRUE" || formPart == "FALSE") {
            head.clear();  // decided before any keyword is looked for
        } else if (IsKeyword(head)) {
            // Quotes, which the test drops, can split the keyword in the line.
            if (!deciding)
                throw Failure{number, "the test " + head + " does not stand whole in the line, where the engine looks"
                                      " for it"};
            if (head.find(deciding) == std::string::npos)
                throw Failure{number, std::string("the line holds ") + deciding +
                                          ", which the engine tests in place of " + head +
                                          ": keywords count anywhere in a line"};
            // The parent's copy, read as the field test reads its copy.
            if (head == "HAVECHILDREN" && !NamesACopy(Argument(test, 2)))
                throw Failure{number, "the test " + test +
                                          " names no parent copy (a position from 1, CURRENTCOPY or NEWCOPY):"
                                          " it is always false"};
        } else if (deciding) {
            throw Failure{number, std::string("the line holds ") + deciding +
                                      ", which the engine tests in place of its test:"
                                      " keywords count anywhere in a line"};
        } else if (formPart.compare(0, 3, "AD_") != 0 && !NamesACopy(Argument(line, 2))) {
            throw Failure{number, "the field test " + test +
                                      " names no copy (a position from 1, CURRENTCOPY or NEWCOPY): it is always false"};
        }
    }
    if (upper.find("HAVENEXTCOPY") != std::string::npos && head != "HAVENEXTCOPY")
        throw Failure{number, "the line holds HAVENEXTCOPY, which steps the form's copy when the line is true"};
    const size_t go = upper.find("GOTO");
    if (go == std::string::npos)
        return line;
    const std::string target = Trim(line.substr(go + 4));
    const std::string packed = OwnScriptTarget(target, script, number);
    return packed == target ? line : line.substr(0, go + 4) + " " + packed;
}

class Packer {
public:
    Packer(std::vector<std::string> lines, std::string script) : m_lines(std::move(lines)), m_script(std::move(script))
    {
    }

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
            out.push_back(CheckCondition(line, m_script, number));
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
                if (tag.text == &Page::nextAudit)
                    page.nextAudit = OwnScriptTarget(page.nextAudit, m_script, m_next);
                if (!open)
                    return;
                break;
            }
        }
    }

    std::vector<std::string> m_lines;
    std::string m_script;  // the file's name without its extension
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

// The record of a script's lines; a refusal throws its Failure.
std::string PackScript(const std::vector<std::string>& lines, const std::string& script)
{
    // A zero byte would end a part or a line of the record early.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find('\0') != std::string::npos)
            throw Failure{i + 1, "a zero byte cannot stand in a script"};
    std::string record;
    for (const Page& page : Packer(lines, script).Pages())
        record += Item(page);
    return record;
}

}  // namespace

// The fuzz harness takes the packer without its main.
#ifndef IVSPACK_WITHOUT_MAIN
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
        record = PackScript(lines, std::filesystem::path(argv[1]).stem().string());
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
#endif
