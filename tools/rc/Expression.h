// Integer expressions of scripts and headers: C operators on 64-bit values
// (the caller keeps 32 bits), parentheses, static_cast<type>(...), and the
// script's NOT inside style lists.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/rc/Tokens.h"

namespace rc {

class Expression {
public:
    // Identifiers left after macro expansion go to unknown, which answers
    // a value or throws.
    using UnknownIdent = std::function<int64_t(const Token&)>;

    Expression(const std::vector<Token>& tokens, size_t* pos, UnknownIdent unknown);

    // A whole expression; stops at the first token that cannot continue it.
    int64_t Parse();
    // A style list: terms joined by '|', each maybe "NOT term", applied in
    // order to the defaults (NOT clears the term's bits).
    uint32_t ParseStyle(uint32_t defaults);
    // Whether the next token can start an expression.
    bool AtOperand() const;

private:
    int64_t Binary(int level);
    int64_t Unary();
    int64_t Primary();
    const Token& Cur() const;
    SourcePos Where() const;

    const std::vector<Token>& m_t;
    size_t* m_pos;
    UnknownIdent m_unknown;
};

}  // namespace rc
