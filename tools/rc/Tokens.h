// Tokens of resource scripts and of the headers they include, and the
// error every stage of the compiler reports with a file and a line.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/rc/ResourceModel.h"

namespace rc {

struct Token {
    enum Kind { Ident, Number, String, Punct, End };
    Kind kind = End;
    std::string text;       // identifier, punctuation, or the string's bytes (Windows-1252)
    int64_t value = 0;      // numbers
    int line = 0;
    int logicalLine = 0;    // the same for lines joined by a backslash
    bool startsLine = false;
    bool spaceBefore = false;
    std::shared_ptr<const std::string> file;

    bool Is(const char* punct) const { return kind == Punct && text == punct; }
    bool IsIdent() const { return kind == Ident; }
    // Keywords of the script compare without regard to letter case.
    bool IsKeyword(const char* word) const;
    SourcePos Pos() const { return {file ? *file : std::string(), line}; }
};

class CompileError : public std::runtime_error {
public:
    CompileError(const SourcePos& pos, const std::string& message)
        : std::runtime_error(message), m_pos(pos) {}
    const SourcePos& Pos() const { return m_pos; }
    // "file:line: error: message"
    std::string Describe() const;

private:
    SourcePos m_pos;
};

// Splits one file into tokens. utf8: string literals are UTF-8 and become
// Windows-1252 (characters outside it are an error).
std::vector<Token> Tokenize(const std::string& text, const std::shared_ptr<const std::string>& file);

// UTF-8 to Windows-1252; false when a character has no Windows-1252 form
// or the bytes are not UTF-8.
bool Utf8ToCp1252(const std::string& in, std::string* out);

}  // namespace rc
