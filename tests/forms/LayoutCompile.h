// Runs the layout compiler on a source written into a scratch folder of the
// test, as the build runs it on data/layouts/.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct CompiledLayout {
    int status = -1;
    std::string errors;          // what the compiler told, file:line: message
    std::vector<uint8_t> bytes;  // the stream; empty when it failed
};

inline CompiledLayout CompileLayout(const std::string& source, const std::string& name = "TESTFORM")
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    static int serial = 0;
    // The process's own scratch folder: the shuffled run of the same
    // program may compile at the same time.
    const char* scratch = std::getenv("VELTRA_TEST_TMP");
    const std::filesystem::path folder = std::filesystem::path(scratch ? scratch : VELTRA_TEST_BINARY_DIR) / "layoutc" /
                                         (std::string(info->test_suite_name()) + "." + info->name() + "." +
                                          std::to_string(++serial));
    std::filesystem::create_directories(folder);
    const auto in = folder / (name + ".lay");
    const auto out = folder / (name + ".bin");
    const auto err = folder / "errors.txt";
    std::ofstream(in, std::ios::binary) << source;
    const std::string command =
        std::string("'") + VELTRA_LAYOUTC + "' '" + in.string() + "' '" + out.string() + "' 2>'" + err.string() + "'";
    CompiledLayout result;
    result.status = std::system(command.c_str());
    std::ifstream bytes(out, std::ios::binary);
    result.bytes.assign(std::istreambuf_iterator<char>(bytes), {});
    std::ifstream text(err);
    result.errors.assign(std::istreambuf_iterator<char>(text), {});
    // Name the folder out of the messages so that tests can match them.
    const std::string prefix = in.string();
    for (size_t at; (at = result.errors.find(prefix)) != std::string::npos;)
        result.errors.replace(at, prefix.size(), name + ".lay");
    return result;
}

// The stream of a source that must compile.
inline std::vector<uint8_t> MustCompile(const std::string& source, const std::string& name = "TESTFORM")
{
    CompiledLayout c = CompileLayout(source, name);
    EXPECT_EQ(c.status, 0) << c.errors;
    return c.bytes;
}
