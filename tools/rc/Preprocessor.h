// The script's preprocessor: #include, #define (object-like), #undef,
// #if/#ifdef/#ifndef/#elif/#else/#endif, #error and #pragma code_page.
// Included headers (.h, .hpp) give only their definitions: #define lines,
// and "constexpr type NAME = value;" and enum members whose values can be
// computed, so that the script uses the very constants the program's
// headers define. Other included files are read as script.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tools/rc/Tokens.h"

namespace rc {

class Preprocessor {
public:
    explicit Preprocessor(std::vector<std::string> includeDirs);

    // The script's tokens with macros expanded.
    std::vector<Token> Run(const std::string& path);
    // Every file read, for the build's dependency list.
    const std::vector<std::string>& FilesRead() const { return m_filesRead; }

    // Defines NAME as a number (the compiler's own fallbacks use it).
    void DefineNumber(const std::string& name, int64_t value);
    bool IsDefined(const std::string& name) const { return m_macros.count(name) != 0; }
    // The value of a macro that expands to an expression; false otherwise.
    bool ValueOf(const std::string& name, int64_t* value) const;

private:
    struct Macro {
        std::vector<Token> body;
        bool functionLike = false;
    };
    struct Conditional {
        bool active;       // this branch is being read
        bool taken;        // some branch of the chain has been read
        bool parentActive;
        bool sawElse;
    };

    void ReadFile(const std::string& path, const SourcePos& from, std::vector<Token>& out, int depth);
    void Directive(const std::vector<Token>& line, const std::string& path, bool headerOnly,
                   std::vector<Conditional>& conds, std::vector<Token>& out, int depth);
    std::string FindInclude(const std::string& name, const std::string& fromFile, const SourcePos& pos) const;
    // Macro expansion of a run of tokens; names in hide are not expanded again.
    void Expand(const std::vector<Token>& in, std::vector<Token>& out, std::set<std::string>& hide, int depth) const;
    int64_t EvalCondition(const std::vector<Token>& line, size_t start) const;
    // Picks the constants out of a header's C++ text.
    void ScanHeaderConstants(const std::vector<Token>& tokens);
    bool TryDefineConstant(const std::string& name, const std::vector<Token>& exprTokens);

    std::vector<std::string> m_includeDirs;
    std::map<std::string, Macro> m_macros;
    std::vector<std::string> m_filesRead;
    std::set<std::string> m_onceFiles;
    bool m_utf8 = false;
};

}  // namespace rc
