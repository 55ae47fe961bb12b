/*
 * Turns a script and what it includes into one run of tokens with macros replaced. ReadFile splits
 * a file into tokens, hands "#" lines to Directive, and either expands the rest into the output
 * or, for a header, gathers it for ScanHeaderConstants. Directive calls ReadFile again for an
 * include, so the two recurse together. The macro table, the set of read-once files and the
 * current code page are shared between files, while the stack of conditionals belongs to one file.
 * Conditions and constants are computed by Expression over expanded tokens.
 */
#include "tools/rc/Preprocessor.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/rc/Expression.h"

namespace rc {

namespace fs = std::filesystem;

namespace {

bool IsHeaderName(const std::string& path)
{
    std::string ext = fs::path(path).extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".h" || ext == ".hpp" || ext == ".hh";
}

// Rebuilds source text from tokens for the #error message: a gap between tokens becomes one space,
// and strings get their quotes back.
std::string LineText(const std::vector<Token>& line, size_t from)
{
    std::string s;
    for (size_t i = from; i < line.size(); ++i) {
        if (i > from && line[i].spaceBefore)
            s += ' ';
        s += line[i].kind == Token::String ? "\"" + line[i].text + "\"" : line[i].text;
    }
    return s;
}

}  // namespace

Preprocessor::Preprocessor(std::vector<std::string> includeDirs) : m_includeDirs(std::move(includeDirs))
{
    // Resource compilers define this by convention, and shared headers test it to hide C++ from
    // them.
    DefineNumber("RC_INVOKED", 1);
}

void Preprocessor::DefineNumber(const std::string& name, int64_t value)
{
    Token t;
    t.kind = Token::Number;
    t.value = value;
    t.text = std::to_string(value);
    m_macros[name] = Macro{{t}, false};
}

bool Preprocessor::ValueOf(const std::string& name, int64_t* value) const
{
    auto it = m_macros.find(name);
    if (it == m_macros.end() || it->second.functionLike)
        return false;
    std::vector<Token> expanded;
    // The name itself is hidden, so a body that mentions it leaves an identifier, which ends in
    // false through the handler below.
    std::set<std::string> hide{name};
    try {
        Expand(it->second.body, expanded, hide, 0);
        size_t pos = 0;
        Expression e(expanded, &pos, [](const Token& t) -> int64_t {
            throw CompileError(t.Pos(), "undefined");
        });
        const int64_t v = e.Parse();
        // The body must be used up: 1 + 2 gives 3, while 1, 2 stops at the comma and counts as no
        // value.
        if (pos != expanded.size())
            return false;
        *value = v;
        return true;
    } catch (const CompileError&) {
        return false;
    }
}

std::vector<Token> Preprocessor::Run(const std::string& path)
{
    std::vector<Token> out;
    ReadFile(path, SourcePos{path, 0}, out, 0);
    return out;
}

std::string Preprocessor::FindInclude(const std::string& name, const std::string& fromFile, const SourcePos& pos) const
{
    std::vector<fs::path> candidates;
    if (fs::path(name).is_absolute())
        candidates.emplace_back(name);
    else {
        // The including file's own directory goes first, then the -I directories in their given
        // order; the first regular file wins.
        candidates.push_back(fs::path(fromFile).parent_path() / name);
        for (const std::string& dir : m_includeDirs)
            candidates.push_back(fs::path(dir) / name);
    }
    for (const fs::path& c : candidates) {
        std::error_code ec;
        if (fs::is_regular_file(c, ec))
            return c.lexically_normal().string();
    }
    throw CompileError(pos, "cannot find the included file \"" + name + "\"");
}

void Preprocessor::ReadFile(const std::string& path, const SourcePos& from, std::vector<Token>& out, int depth)
{
    if (depth > 32)
        throw CompileError(from, "files included too deeply");
    std::error_code ec;
    const std::string canonical = fs::weakly_canonical(path, ec).string();
    if (m_onceFiles.count(canonical))
        return;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CompileError(from, "cannot read \"" + path + "\"");
    std::stringstream buffer;
    buffer << in.rdbuf();
    m_filesRead.push_back(path);

    const bool headerOnly = IsHeaderName(path);
    auto file = std::make_shared<const std::string>(path);
    const std::vector<Token> tokens = Tokenize(buffer.str(), file);
    // A code page set inside this file ends with it, while the file starts with the one its
    // includer had.
    const bool savedUtf8 = m_utf8;

    std::vector<Conditional> conds;
    std::vector<Token> headerText;
    auto active = [&] { return conds.empty() || conds.back().active; };

    for (size_t i = 0; i < tokens.size();) {
        const Token& t = tokens[i];
        if (t.startsLine && t.Is("#")) {
            std::vector<Token> line;
            size_t j = i + 1;
            while (j < tokens.size() && tokens[j].logicalLine == t.logicalLine)
                line.push_back(tokens[j++]);
            if (line.empty()) {
                i = j;
                continue;
            }
            // The "#" goes back in front: Directive and EvalCondition count on the directive's
            // name at index 1 and its arguments from index 2.
            line.insert(line.begin(), t);
            Directive(line, path, headerOnly, conds, out, depth);
            i = j;
            continue;
        }
        if (!active()) {
            ++i;
            continue;
        }
        if (headerOnly) {
            headerText.push_back(t);
            ++i;
            continue;
        }
        Token token = t;
        if (token.kind == Token::String && m_utf8) {
            std::string converted;
            if (!Utf8ToCp1252(token.text, &converted))
                throw CompileError(token.Pos(), "text with characters that Windows-1252 cannot hold");
            token.text = std::move(converted);
        }
        // One token at a time is enough, as no macro can take arguments from the tokens after it.
        std::set<std::string> hide;
        Expand({token}, out, hide, 0);
        ++i;
    }
    if (!conds.empty())
        throw CompileError({path, tokens.empty() ? 1 : tokens.back().line}, "#if without #endif");
    // Only now are the constants defined, so the header's own #if lines cannot see them, though
    // those of a header that includes this one can.
    if (headerOnly)
        ScanHeaderConstants(headerText);
    m_utf8 = savedUtf8;
}

void Preprocessor::Directive(const std::vector<Token>& line, const std::string& path, bool headerOnly,
                             std::vector<Conditional>& conds, std::vector<Token>& out, int depth)
{
    const Token& hash = line[0];
    const Token& d = line[1];
    const std::string name = d.kind == Token::Ident ? d.text : "";
    const bool active = conds.empty() || conds.back().active;

    if (name == "if" || name == "ifdef" || name == "ifndef") {
        bool value = false;
        // In skipped text the condition is not evaluated, but an entry is pushed all the same, so
        // that its #endif finds its match. With parentActive false, a later #else cannot switch
        // the text on.
        if (active) {
            if (name == "if") {
                value = EvalCondition(line, 2) != 0;
            } else {
                if (line.size() < 3 || line[2].kind != Token::Ident)
                    throw CompileError(d.Pos(), "#" + name + " without a name");
                value = m_macros.count(line[2].text) != 0;
                if (name == "ifndef")
                    value = !value;
            }
        }
        conds.push_back({active && value, active && value, active, false});
        return;
    }
    if (name == "elif") {
        if (conds.empty() || conds.back().sawElse)
            throw CompileError(d.Pos(), "#elif without #if");
        Conditional& c = conds.back();
        // The condition is evaluated only while no branch has been taken, so after #if 1 an #elif
        // 1/0 raises no division error.
        if (c.parentActive && !c.taken && EvalCondition(line, 2) != 0) {
            c.active = true;
            c.taken = true;
        } else {
            c.active = false;
        }
        return;
    }
    if (name == "else") {
        if (conds.empty() || conds.back().sawElse)
            throw CompileError(d.Pos(), "#else without #if");
        Conditional& c = conds.back();
        c.sawElse = true;
        c.active = c.parentActive && !c.taken;
        c.taken = true;
        return;
    }
    if (name == "endif") {
        if (conds.empty())
            throw CompileError(d.Pos(), "#endif without #if");
        conds.pop_back();
        return;
    }
    // The conditionals above must be followed in skipped text too, to keep the nesting right;
    // anything else there is ignored, even an unknown directive.
    if (!active)
        return;

    if (name == "define") {
        if (line.size() < 3 || line[2].kind != Token::Ident)
            throw CompileError(d.Pos(), "#define without a name");
        Macro m;
        size_t bodyStart = 3;
        // Only a "(" touching the name starts a parameter list: #define A(x) is function-like,
        // #define A (1) is not. A function-like macro still counts for #ifdef, but Expand throws
        // when it meets one.
        if (line.size() > 3 && line[3].Is("(") && !line[3].spaceBefore) {
            m.functionLike = true;
            while (bodyStart < line.size() && !line[bodyStart].Is(")"))
                ++bodyStart;
            ++bodyStart;
        }
        // The body is stored unexpanded, so its names take the values they have at the place of
        // use, not here.
        for (size_t i = bodyStart; i < line.size(); ++i)
            m.body.push_back(line[i]);
        m_macros[line[2].text] = std::move(m);
        return;
    }
    if (name == "undef") {
        if (line.size() < 3 || line[2].kind != Token::Ident)
            throw CompileError(d.Pos(), "#undef without a name");
        m_macros.erase(line[2].text);
        return;
    }
    if (name == "include") {
        std::string file;
        if (line.size() >= 3 && line[2].kind == Token::String) {
            file = line[2].text;
        } else if (line.size() >= 3 && line[2].Is("<")) {
            size_t i = 3;
            for (; i < line.size() && !line[i].Is(">"); ++i)
                file += line[i].text;
            if (i >= line.size())
                throw CompileError(d.Pos(), "#include <...> not closed");
        } else {
            throw CompileError(d.Pos(), "#include needs a file name");
        }
        // Headers include the system's headers too, which hold nothing a
        // script uses.
        const bool system = line[2].Is("<");
        if (headerOnly && system) {
            try {
                FindInclude(file, path, d.Pos());
            } catch (const CompileError&) {
                return;
            }
        }
        const std::string found = FindInclude(file, path, d.Pos());
        std::vector<Token> included;
        ReadFile(found, d.Pos(), included, depth + 1);
        // A header's own tokens never reach this list, so anything in it means that script text
        // was included.
        if (headerOnly && !included.empty())
            throw CompileError(d.Pos(), "a header cannot include script text");
        out.insert(out.end(), included.begin(), included.end());
        return;
    }
    if (name == "error")
        throw CompileError(d.Pos(), "#error " + LineText(line, 2));
    if (name == "pragma") {
        if (line.size() >= 3 && line[2].IsIdent() && line[2].text == "once") {
            std::error_code ec;
            m_onceFiles.insert(std::filesystem::weakly_canonical(path, ec).string());
            return;
        }
        if (line.size() >= 6 && line[2].IsIdent() && line[2].text == "code_page" && line[3].Is("(") &&
            line[4].kind == Token::Number) {
            if (line[4].value == 65001)
                m_utf8 = true;
            else if (line[4].value == 1252)
                m_utf8 = false;
            else
                throw CompileError(d.Pos(), "only code pages 1252 and 65001 are known");
        }
        return;
    }
    if (name == "line" || name == "warning")
        return;
    throw CompileError(hash.Pos(), "unknown directive #" + (name.empty() ? d.text : name));
}

// Replaces macros recursively. The hide set holds the names now being expanded: with A defined as
// B and B as A, expanding A yields A instead of looping.
void Preprocessor::Expand(const std::vector<Token>& in, std::vector<Token>& out, std::set<std::string>& hide,
                          int depth) const
{
    if (depth > 64)
        throw CompileError(in.empty() ? SourcePos{} : in[0].Pos(), "macros expand too deeply");
    for (const Token& t : in) {
        if (t.kind != Token::Ident || hide.count(t.text)) {
            out.push_back(t);
            continue;
        }
        auto it = m_macros.find(t.text);
        if (it == m_macros.end()) {
            out.push_back(t);
            continue;
        }
        if (it->second.functionLike)
            throw CompileError(t.Pos(), "the macro " + t.text + " takes arguments, which scripts cannot give");
        std::vector<Token> body = it->second.body;
        // The body takes the position of the place of use, so that errors point there and not at
        // the #define, and its tokens count as part of the same logical line.
        for (Token& b : body) {
            b.file = t.file;
            b.line = t.line;
            b.logicalLine = t.logicalLine;
            b.startsLine = false;
        }
        if (!body.empty())
            body[0].spaceBefore = t.spaceBefore;
        hide.insert(t.text);
        Expand(body, out, hide, depth + 1);
        // Removed again so that the name's next appearance beside this one is expanded too.
        hide.erase(t.text);
    }
}

int64_t Preprocessor::EvalCondition(const std::vector<Token>& line, size_t start) const
{
    // "defined NAME" and "defined(NAME)" first, then the macros.
    std::vector<Token> pre;
    for (size_t i = start; i < line.size(); ++i) {
        // This must precede expansion, which would replace the name being asked about by its
        // value.
        if (line[i].IsIdent() && line[i].text == "defined") {
            bool paren = i + 1 < line.size() && line[i + 1].Is("(");
            size_t n = i + (paren ? 2 : 1);
            if (n >= line.size() || !line[n].IsIdent())
                throw CompileError(line[i].Pos(), "defined needs a name");
            Token v = line[i];
            v.kind = Token::Number;
            v.value = m_macros.count(line[n].text) ? 1 : 0;
            pre.push_back(v);
            i = n + (paren ? 1 : 0);
            continue;
        }
        pre.push_back(line[i]);
    }
    if (pre.empty())
        throw CompileError(line[1].Pos(), "#" + line[1].text + " without a condition");
    std::vector<Token> expanded;
    std::set<std::string> hide;
    Expand(pre, expanded, hide, 0);
    size_t pos = 0;
    // Names that are no macros count as 0, as in C: with B undefined, B > 2 becomes 0 > 2 and
    // gives 0.
    Expression e(expanded, &pos, [](const Token&) -> int64_t { return 0; });
    const int64_t v = e.Parse();
    if (pos != expanded.size())
        throw CompileError(expanded[pos].Pos(), "unexpected '" + expanded[pos].text + "' in the condition");
    return v;
}

// Defines the name only if the whole expression can be computed now; an unknown name or a leftover
// token gives false and leaves the table as it was. The result is stored as a number, so later
// changes to the macros it used do not alter it.
bool Preprocessor::TryDefineConstant(const std::string& name, const std::vector<Token>& exprTokens)
{
    if (exprTokens.empty())
        return false;
    std::vector<Token> expanded;
    std::set<std::string> hide;
    try {
        Expand(exprTokens, expanded, hide, 0);
        size_t pos = 0;
        Expression e(expanded, &pos, [](const Token& t) -> int64_t {
            throw CompileError(t.Pos(), "undefined");
        });
        const int64_t v = e.Parse();
        if (pos != expanded.size())
            return false;
        DefineNumber(name, v);
        return true;
    } catch (const CompileError&) {
        return false;
    }
}

// Works on bare tokens without following scopes: a constant inside a namespace or class gets its
// plain name, and a later one of the same name replaces it.
void Preprocessor::ScanHeaderConstants(const std::vector<Token>& t)
{
    const size_t n = t.size();
    for (size_t i = 0; i < n; ++i) {
        if (t[i].IsIdent() && t[i].text == "constexpr") {
            // The declaration runs to '=' (a constant) unless '(' or '{'
            // comes first (a function or a braced value).
            size_t j = i + 1;
            while (j < n && !t[j].Is("=") && !t[j].Is("(") && !t[j].Is("{") && !t[j].Is(";"))
                ++j;
            // The name is the identifier right before '='. An array such as kA[] = has ']' there
            // and is passed over.
            if (j >= n || !t[j].Is("=") || j == i + 1 || !t[j - 1].IsIdent())
                continue;
            const std::string name = t[j - 1].text;
            std::vector<Token> expr;
            int depth = 0;
            size_t k = j + 1;
            for (; k < n; ++k) {
                // Commas inside brackets belong to the value; only one outside them, or a ';',
                // ends it.
                if (t[k].Is("(") || t[k].Is("{") || t[k].Is("["))
                    ++depth;
                else if (t[k].Is(")") || t[k].Is("}") || t[k].Is("]"))
                    --depth;
                else if (depth == 0 && (t[k].Is(";") || t[k].Is(",")))
                    break;
                expr.push_back(t[k]);
            }
            TryDefineConstant(name, expr);
            i = k;
            continue;
        }
        if (t[i].IsIdent() && t[i].text == "enum") {
            size_t j = i + 1;
            if (j < n && t[j].IsIdent() && (t[j].text == "class" || t[j].text == "struct"))
                continue;  // scoped names are not the script's
            while (j < n && !t[j].Is("{") && !t[j].Is(";"))
                ++j;
            if (j >= n || !t[j].Is("{"))
                continue;
            int64_t next = 0;
            // False after a member whose value could not be computed: members that follow it
            // without a value are left out until one can be computed again. In A = 5, B, C = f(),
            // D, E = 9, F this gives A 5, B 6, E 9 and F 10, without C and D.
            bool known = true;
            size_t k = j + 1;
            while (k < n && !t[k].Is("}")) {
                if (!t[k].IsIdent())
                    break;
                const std::string member = t[k].text;
                ++k;
                if (k < n && t[k].Is("=")) {
                    std::vector<Token> expr;
                    int depth = 0;
                    for (++k; k < n; ++k) {
                        if (t[k].Is("("))
                            ++depth;
                        else if (t[k].Is(")"))
                            --depth;
                        else if (depth == 0 && (t[k].Is(",") || t[k].Is("}")))
                            break;
                        expr.push_back(t[k]);
                    }
                    known = TryDefineConstant(member, expr);
                    int64_t v = 0;
                    // Read back because TryDefineConstant returns only success, and the next
                    // member counts on from this value.
                    if (known && ValueOf(member, &v))
                        next = v + 1;
                } else if (known) {
                    DefineNumber(member, next);
                    ++next;
                }
                if (k < n && t[k].Is(","))
                    ++k;
            }
            i = k;
        }
    }
}

}  // namespace rc
