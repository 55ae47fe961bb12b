// A fresh empty folder for one test under the test program's scratch root.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/base/CString.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"

// Needs a running test, since the folder is named after it, as in
// SettingsTest.DeletesAndEnumerates.5; the serial number keeps two folders of one test apart.
inline CString MakeScratchFolder()
{
    const char* root = std::getenv("VELTRA_TEST_TMP");
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    CString name = CString(info->test_suite_name()) + "." + info->name();
    // Parameterised tests have a slash in their names, which would otherwise ask for a nested
    // folder.
    name.Replace('/', '_');
    static int serial = 0;
    name.AppendFormat(".%d", ++serial);
    const CString folder = JoinPath(root ? root : "/tmp", name);
    EXPECT_TRUE(CreateFolder(folder, 0700, true)) << folder.c_str();
    return folder;
}

inline void WriteTextFile(const CString& path, const std::string& text)
{
    std::ofstream out(ToSystemPath(path), std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string ReadTextFile(const CString& path)
{
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(ToSystemPath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
