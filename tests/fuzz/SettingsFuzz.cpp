// Reads the settings files: the program's profile and the private profile
// files beside it, which other programs and the user may have edited
// (platform/base/Settings).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Settings.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using Values = std::vector<std::pair<std::string, std::string>>;
using Sections = std::vector<std::pair<std::string, Values>>;

// Everything a profile holds, in file order.
Sections ReadAll(CProfile& profile)
{
    Sections all;
    for (const CString& section : profile.GetSectionNames()) {
        FUZZ_CHECK(profile.HasSection(section));
        Values values;
        for (const CString& key : profile.GetValueNames(section)) {
            FUZZ_CHECK(profile.HasValue(section, key));
            (void)profile.GetProfileInt(section, key, -7);
            values.emplace_back(key.str(), profile.GetProfileString(section, key, "").str());
        }
        all.emplace_back(section.str(), std::move(values));
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzScratchSetup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBytes in(data, size);
    const std::string value = in.Text(300);
    const std::string_view text = in.Rest();
    const std::string path =
        FuzzWriteFile("settings.ini", reinterpret_cast<const uint8_t*>(text.data()), text.size());

    CProfile profile{CString(path)};
    Sections before = ReadAll(profile);

    // A value written joins what was read; everything else reads back as
    // it was, whatever the file looked like.
    const std::string written = value.substr(0, value.find('\0'));
    const char* section = before.empty() || before.front().first.empty() ? "Fuzz" : before.front().first.c_str();
    const std::string sectionName = section;
    if (!profile.WriteProfileString(sectionName.c_str(), "FuzzKey", written.c_str()))
        return 0;
    Values* values = nullptr;
    for (auto& [name, list] : before) {
        if (CompareNoCase(name.c_str(), sectionName.c_str()) == 0 && !values)
            values = &list;
    }
    if (!values) {
        before.emplace_back(sectionName, Values());
        values = &before.back().second;
    }
    bool replaced = false;
    for (auto& [key, v] : *values) {
        if (CompareNoCase(key.c_str(), "FuzzKey") == 0 && !replaced) {
            v = written;
            replaced = true;
        }
    }
    if (!replaced)
        values->emplace_back("FuzzKey", written);

    CProfile reread{CString(path)};
    FUZZ_CHECK(ReadAll(reread) == before);
    FUZZ_CHECK(reread.GetProfileString(sectionName.c_str(), "FuzzKey", "").str() == written);
    return 0;
}
