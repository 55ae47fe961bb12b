// Reads the preprocessed tokens of a script into resources.
#pragma once

#include <vector>

#include "tools/rc/Preprocessor.h"
#include "tools/rc/ResourceModel.h"
#include "tools/rc/Tokens.h"

namespace rc {

// A parser is good for one pass: Parse leaves the cursor at the end, so a second call would return
// an empty Script.
class ScriptParser {
public:
    ScriptParser(const std::vector<Token>& tokens, const Preprocessor& symbols);
    Script Parse();

private:
    const Token& Cur() const;
    const Token& Next();
    bool AtEnd() const;
    bool AcceptPunct(const char* p);
    void ExpectComma();
    bool AtBegin() const;
    bool AtEndBlock() const;
    void ExpectBegin(const char* what);
    [[noreturn]] void Fail(const std::string& message) const;

    int64_t Number();
    uint32_t Style(uint32_t defaults);
    std::string Text(const char* what);
    ResourceName Name();
    uint32_t Symbol(const char* name, uint32_t fallback) const;
    void SkipMemoryOptions();

    void ParseDialog(const ResourceName& name, bool extended, const SourcePos& pos, Script& out);
    void ParseControl(Dialog& dialog);
    void ParseMenu(const ResourceName& name, const SourcePos& pos, Script& out);
    void ParseMenuItems(Menu& menu, int depth);
    void ParseAccelerators(const ResourceName& name, const SourcePos& pos, Script& out);
    void ParseStringTable(Script& out);
    void ParseToolBar(const ResourceName& name, const SourcePos& pos, Script& out);

    // Held by reference, as the symbols are: both must outlive the parser, and the vector must not
    // change while token references are in use.
    const std::vector<Token>& m_t;
    const Preprocessor& m_symbols;
    // Index of the next unread token; m_t.size() means the end. Expression moves it too, through a
    // pointer.
    size_t m_pos = 0;
};

}  // namespace rc
