/*
 * Evaluates an expression while reading it, by recursive descent, with no tree in between. Parse()
 * starts at the loosest operator level, each level asks the next tighter one for its operands, and
 * past the tightest level come the prefix operators, then numbers, parentheses, casts and names.
 * The position belongs to the caller and moves forward as tokens are used, so afterwards it shows
 * where the expression stopped. Input left over is no error here; a caller that needs the whole
 * run consumed compares the position itself.
 */
#include "tools/rc/Expression.h"

#include <cstring>

namespace rc {

namespace {

// Static, so that Cur() can hand out a reference even past the last token.
const Token& EndToken()
{
    static const Token end;
    return end;
}

// Binary operators by precedence level, loosest first.
const char* const kLevels[][5] = {
    {"||", nullptr},
    {"&&", nullptr},
    {"|", nullptr},
    {"^", nullptr},
    {"&", nullptr},
    {"==", "!=", nullptr},
    {"<", "<=", ">", ">=", nullptr},
    {"<<", ">>", nullptr},
    {"+", "-", nullptr},
    {"*", "/", "%", nullptr},
};
constexpr int kLevelCount = static_cast<int>(sizeof(kLevels) / sizeof(kLevels[0]));
// Index of the "|" row in kLevels. Binary and ParseStyle rely on it, so it must follow the row
// when levels are added above it.
constexpr int kOrLevel = 2;

}  // namespace

Expression::Expression(const std::vector<Token>& tokens, size_t* pos, UnknownIdent unknown)
    : m_t(tokens), m_pos(pos), m_unknown(std::move(unknown))
{
}

const Token& Expression::Cur() const
{
    return *m_pos < m_t.size() ? m_t[*m_pos] : EndToken();
}

SourcePos Expression::Where() const
{
    // At the end of the input the last token's position is used, so that the message still names a
    // line.
    if (*m_pos < m_t.size())
        return m_t[*m_pos].Pos();
    return m_t.empty() ? SourcePos{} : m_t.back().Pos();
}

bool Expression::AtOperand() const
{
    const Token& t = Cur();
    return t.kind == Token::Number || t.kind == Token::Ident || t.Is("(") || t.Is("-") || t.Is("+") ||
           t.Is("~") || t.Is("!");
}

int64_t Expression::Parse()
{
    return Binary(0);
}

// Operands come from the next tighter level and the loop folds them from the left: 10 - 4 - 3
// becomes 6 - 3, then 3.
int64_t Expression::Binary(int level)
{
    if (level >= kLevelCount)
        return Unary();
    int64_t left = Binary(level + 1);
    for (;;) {
        const Token& t = Cur();
        const char* op = nullptr;
        if (t.kind == Token::Punct) {
            for (const char* const* o = kLevels[level]; *o; ++o) {
                if (t.text == *o)
                    op = *o;
            }
        }
        if (!op)
            return left;
        // "| NOT x" belongs to style lists, which ParseStyle reads itself.
        if (level == kOrLevel && *m_pos + 1 < m_t.size() && m_t[*m_pos + 1].IsKeyword("NOT"))
            return left;
        // Taken before stepping past the operator, so that a division error points at the
        // operator.
        const SourcePos at = Where();
        ++*m_pos;
        const int64_t right = Binary(level + 1);
        const std::string o = op;
        // Logic and comparisons give 1 or 0. Shift counts keep their low six bits, so 1 << 65 is
        // 2, and the left shift runs unsigned to stay defined for negative values.
        if (o == "||") left = (left || right) ? 1 : 0;
        else if (o == "&&") left = (left && right) ? 1 : 0;
        else if (o == "|") left |= right;
        else if (o == "^") left ^= right;
        else if (o == "&") left &= right;
        else if (o == "==") left = left == right;
        else if (o == "!=") left = left != right;
        else if (o == "<") left = left < right;
        else if (o == "<=") left = left <= right;
        else if (o == ">") left = left > right;
        else if (o == ">=") left = left >= right;
        else if (o == "<<") left = static_cast<int64_t>(static_cast<uint64_t>(left) << (right & 63));
        else if (o == ">>") left >>= (right & 63);
        else if (o == "+") left += right;
        else if (o == "-") left -= right;
        else if (o == "*") left *= right;
        else {
            if (right == 0)
                throw CompileError(at, "division by zero");
            left = o == "/" ? left / right : left % right;
        }
    }
}

int64_t Expression::Unary()
{
    const Token& t = Cur();
    if (t.Is("-")) {
        ++*m_pos;
        return -Unary();
    }
    if (t.Is("+")) {
        ++*m_pos;
        return Unary();
    }
    if (t.Is("~")) {
        ++*m_pos;
        return ~Unary();
    }
    if (t.Is("!")) {
        ++*m_pos;
        return Unary() ? 0 : 1;
    }
    return Primary();
}

int64_t Expression::Primary()
{
    const Token& t = Cur();
    if (t.kind == Token::Number) {
        ++*m_pos;
        return t.value;
    }
    if (t.Is("(")) {
        ++*m_pos;
        const int64_t v = Parse();
        if (!Cur().Is(")"))
            throw CompileError(Where(), "')' expected");
        ++*m_pos;
        return v;
    }
    if (t.kind == Token::Ident && t.text == "static_cast") {
        ++*m_pos;
        if (!Cur().Is("<"))
            throw CompileError(Where(), "'<' expected after static_cast");
        // The type is skipped unread: the cast does not narrow the value, so
        // static_cast<char>(300) stays 300.
        while (*m_pos < m_t.size() && !Cur().Is(">"))
            ++*m_pos;
        ++*m_pos;
        if (!Cur().Is("("))
            throw CompileError(Where(), "'(' expected after static_cast<...>");
        return Primary();
    }
    if (t.kind == Token::Ident) {
        ++*m_pos;
        return m_unknown(t);
    }
    if (t.kind == Token::End)
        throw CompileError(Where(), "expression expected at the end of the input");
    throw CompileError(Where(), "expression expected before '" + t.text + "'");
}

uint32_t Expression::ParseStyle(uint32_t defaults)
{
    // With defaults 0x50000000, the list 4 | NOT 0x10000000 first gives 0x50000004, then
    // 0x40000004.
    uint32_t style = defaults;
    for (;;) {
        bool clear = false;
        if (Cur().IsKeyword("NOT")) {
            clear = true;
            ++*m_pos;
        }
        // One term: everything binding tighter than '|'.
        const int64_t v = Binary(kOrLevel + 1);
        if (clear)
            style &= ~static_cast<uint32_t>(v);
        else
            style |= static_cast<uint32_t>(v);
        if (!Cur().Is("|"))
            return style;
        ++*m_pos;
    }
}

}  // namespace rc
