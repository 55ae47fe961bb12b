// Compiles resource scripts (tools/rc): the preprocessor over the script
// and the program headers it includes, the parser of dialogs, menus,
// accelerators and string tables, and the tables written from them. A
// damaged script must end in a compile error with its place, never in a
// crash or another exception.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzSupport.h"
#include "tools/rc/Emitter.h"
#include "tools/rc/Preprocessor.h"
#include "tools/rc/ScriptParser.h"
#include "tools/rc/StandardSymbols.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzScratchSetup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzWriteFile("script.rc", data, size);
    // The program's headers are found as the build finds them.
    rc::Preprocessor pp({VELTRA_SOURCE_DIR});
    rc::DefineStandardSymbols(pp);
    try {
        const std::vector<rc::Token> tokens = pp.Run(path);
        const rc::Script script = rc::ScriptParser(tokens, pp).Parse();
        const std::string table = rc::EmitScript(script, "script.rc");
        FUZZ_CHECK(!table.empty());
    } catch (const rc::CompileError& e) {
        FUZZ_CHECK(!e.Describe().empty());
    }
    return 0;
}
