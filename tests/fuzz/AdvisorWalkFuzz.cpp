// Fuzz target: the advisor walk over script files that name each other.
// The input gives the flags the alert filter reads, then two advisor
// scripts and an interview script; the walk starts at the page the input
// names in the first, and Next goes on a few times. Whatever the chain of NEXT AUDIT
// texts and targets, the walk ends, the stack stays small and the current
// page is one of its records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/FormAddress.h"
#include "core/PageStack.h"
#include "interview/InterviewEngine.h"
#include "interview/InterviewHost.h"
#include "platform/base/Paths.h"
#include "tests/fuzz/FuzzModules.h"

namespace {

const char* const kFlags[] = {"AllAlerts", "EFByPass"};
const char* const kScripts[] = {"AD_USFZA.ivs", "AD_USFZB.ivs", "IV_USFZ.ivs"};

void WriteScript(const char* name, const std::string& text)
{
    const std::string path = ToSystemPath(JoinPath(DataFolder(), name));
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        FuzzFail("cannot write a script", __FILE__, __LINE__);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzLoadModules();
    static const bool started = theModuleList.NewReturn() != 0;
    (void)started;
    FuzzBytes in(data, size);
    const uint8_t flags = in.Byte();
    const std::string start = "AD_USFZA_" + in.Text(31);
    for (size_t i = 0; i < std::size(kFlags); ++i)
        SetFlagByName(FuzzFederal(), kFlags[i], (flags >> i) & 1);
    WriteScript(kScripts[0], in.Text(8192));
    WriteScript(kScripts[1], in.Text(8192));
    WriteScript(kScripts[2], std::string(in.Rest()));

    CPageStack& stack = ThePageStack();
    stack.clear();
    CInterviewEngine engine;
    engine.GoTo(start.c_str(), FALSE, 0, FALSE);
    for (int step = 0; step < 6; ++step) {
        // Each walk pushes a page at most once.
        FUZZ_CHECK(stack.size() < 4096);
        const InterviewPage* current = engine.GetCurrentPage();
        bool onStack = current == nullptr;
        for (size_t i = 0; i < stack.size() && !onStack; ++i)
            onStack = stack[i] == current;
        FUZZ_CHECK(onStack);
        if (!engine.Next())
            break;
    }
    stack.clear();
    return 0;
}
