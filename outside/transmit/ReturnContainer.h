// The transmitter's own reading of a return file: the record container's
// bytes taken apart with every offset and length checked against the
// bytes there are, and the e-file text made of its tax records alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ContainerRecord {
    std::string name;       // as stored (upper case)
    std::string_view body;  // inside the bytes given to the reader
};

// false when the bytes are not a whole, sound container (a header, a
// directory and bodies that fit, and the closing sum right).
bool ReadReturnContainer(const uint8_t* data, size_t size, std::vector<ContainerRecord>& records);

// The records that carry the return's tax data: APPDATA and the module,
// form-map and form-data records. Everything else (the password, the
// page stack and history, scenarios) stays out of an e-file.
bool IsTaxRecord(std::string_view name);

constexpr std::string_view EFILE_TEXT_HEADER = "VELTRA 2001 E-FILE\n";
constexpr std::string_view EFILE_SEAL_PREFIX = "SEAL HMAC-SHA256 ";

// The e-file text: the header, then one line per tax record, its name and
// its bytes in hex. false when a tax record's name would break its line.
bool MakeEFileText(const std::vector<ContainerRecord>& records, std::string& text);
