#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fstream>
#include <link.h>

#include "platform/base/Library.h"
#include "ScratchFolder.h"

namespace {

// A small system library copied into a program folder of the test's own,
// under a module library's name.
class LibraryTest : public testing::Test {
protected:
    void SetUp() override
    {
        void* z = dlopen("libz.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!z)
            GTEST_SKIP() << "libz.so.1 is not installed";
        link_map* map = nullptr;
        ASSERT_EQ(dlinfo(z, RTLD_DI_LINKMAP, &map), 0);
        const std::string source = map->l_name;
        dlclose(z);
        m_lib = JoinPath(m_dir, "FedCalc.so");
        std::ifstream in(source, std::ios::binary);
        std::ofstream out(m_lib.c_str(), std::ios::binary);
        out << in.rdbuf();
        ASSERT_TRUE(out.good());
    }
    void TearDown() override { SetProgramFolderForTests(""); }

    CString m_dir = MakeScratchFolder();
    CString m_lib;
};

using VersionFn = const char* (*)();

TEST_F(LibraryTest, LoadsFindsExportsAndCountsReferences)
{
    const HMODULE first = LoadLibrary(m_lib);
    ASSERT_NE(first, nullptr) << GetLibraryError().c_str();
    EXPECT_GE(reinterpret_cast<uintptr_t>(first), 32u);
    EXPECT_EQ(GetModuleFileName(first), m_lib);
    auto version = reinterpret_cast<VersionFn>(GetProcAddress(first, "zlibVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version()[0], '1');
    EXPECT_EQ(GetProcAddress(first, "CreateFormManager"), nullptr);
    EXPECT_NE(GetLibraryError().Find("CreateFormManager"), -1) << GetLibraryError().c_str();

    // Other spellings of the same file, and a bare name looked up in the
    // program folder, are the same library.
    const HMODULE upper = LoadLibrary(JoinPath(m_dir, "FEDCALC.so"));
    EXPECT_EQ(upper, first);
    SetProgramFolderForTests(m_dir);
    const HMODULE bare = LoadLibrary("fedcalc.SO");
    EXPECT_EQ(bare, first);

    // Three references: the library stays until the third is dropped.
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(GetModuleHandle(m_lib), first);
    EXPECT_NE(GetProcAddress(first, "zlibVersion"), nullptr);
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(GetModuleHandle(m_lib), nullptr);

    // The old handle is stale now, and a new load never reuses it.
    EXPECT_FALSE(FreeLibrary(first));
    EXPECT_EQ(GetProcAddress(first, "zlibVersion"), nullptr);
    EXPECT_EQ(GetModuleFileName(first), "");
    const HMODULE again = LoadLibrary(m_lib);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    EXPECT_TRUE(FreeLibrary(again));
}

TEST_F(LibraryTest, GetModuleHandleTakesNoReference)
{
    EXPECT_EQ(GetModuleHandle(m_lib), nullptr);
    const HMODULE loaded = LoadLibrary(m_lib);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(GetModuleHandle(m_lib), loaded);
    EXPECT_EQ(GetModuleHandle(m_lib), loaded);
    // One FreeLibrary balances the one LoadLibrary.
    EXPECT_TRUE(FreeLibrary(loaded));
    EXPECT_EQ(GetModuleHandle(m_lib), nullptr);
}

TEST_F(LibraryTest, FailuresAreExplained)
{
    WriteTextFile(JoinPath(m_dir, "CACALC.so"), "not a library");
    SetProgramFolderForTests(m_dir);
    const struct {
        CString path;
        const char* mentions;
    } cases[] = {
        {JoinPath(m_dir, "TRANSMIT.so"), "TRANSMIT.so"},
        {JoinPath(m_dir, "CACALC.so"), "CACALC.so"},
        {"libz.so.1", "libz.so.1"},  // never from the system's search path
        {m_dir, ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoadLibrary(c.path), nullptr) << c.path.c_str();
        EXPECT_FALSE(GetLibraryError().IsEmpty());
        EXPECT_NE(GetLibraryError().Find(c.mentions), -1) << GetLibraryError().c_str();
    }
    EXPECT_FALSE(FreeLibrary(nullptr));
    EXPECT_EQ(GetProcAddress(nullptr, "zlibVersion"), nullptr);
    EXPECT_EQ(GetModuleFileName(nullptr), ProgramFilePath());
}

}  // namespace
