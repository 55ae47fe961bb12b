// What every fuzz harness shares: a scratch home of its own (data and
// settings folders that nothing else uses), inputs written to files for the
// readers that take a path, the splitting of one input into several values,
// and the stop that turns a broken promise of a reader into a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Once per process, before anything reads its folders: a fresh scratch
// folder, removed at exit, holding the data folder (VELTRA_DATA_DIR) and the
// settings folder (VELTRA_CONFIG_DIR); headless drawing (QT_QPA_PLATFORM).
// Answers the scratch folder.
const std::string& FuzzScratchSetup();

// Writes the bytes as the file of that name in the scratch folder (replacing
// it) and answers its path.
std::string FuzzWriteFile(const std::string& name, const uint8_t* data, size_t size);

// A broken promise: says what and where on standard error and aborts, so
// that libFuzzer (or the replay) records the input as a finding.
[[noreturn]] void FuzzFail(const char* what, const char* file, int line);
#define FUZZ_CHECK(condition)                                  \
    do {                                                        \
        if (!(condition))                                       \
            FuzzFail("check failed: " #condition, __FILE__, __LINE__); \
    } while (0)

// Takes values off the front of an input; past its end every value is 0 or
// empty.
class FuzzBytes {
public:
    FuzzBytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    uint8_t Byte();
    uint16_t U16();
    uint32_t U32();
    int32_t I32() { return static_cast<int32_t>(U32()); }
    int64_t I64();
    bool Bool() { return (Byte() & 1) != 0; }
    // A value from lo to hi (inclusive).
    int32_t Range(int32_t lo, int32_t hi);
    // Up to max bytes: a length byte pair, then that many bytes (or what is left).
    std::string Text(size_t max = 65535);
    // Everything not taken yet.
    std::string_view Rest();
    size_t Left() const { return m_size - m_pos; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};
