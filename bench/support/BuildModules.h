// The program's federal and California modules from the build, loaded the
// way the program loads them, for the benchmarks that run real returns.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/TaxApp.h"
#include "core/TaxModuleList.h"
#include "platform/base/Paths.h"
#include "platform/base/Settings.h"

// The settings and data folders go under root, and the program folder is a
// folder of links to the build's modules there; a module that does not load
// ends the run.
inline void LoadBuildModules(const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    for (const char* folder : {"program", "config", "data"})
        fs::create_directories(root / folder);
    ::setenv("VELTRA_CONFIG_DIR", (root / "config").c_str(), 1);
    ::setenv("VELTRA_DATA_DIR", (root / "data").c_str(), 1);
    const fs::path bin(VELTRA_MODULE_DIR);
    for (const char* name : {"FEDCALC.so", "FEDPRINT.so", "CACALC.so", "CAPRINT.so", "FEDERAL.DAT", "CA.DAT", "TAXPRINT.so",
                             "TRANSMIT.so"})
        fs::create_symlink(bin / name, root / "program" / name);
    SetProgramFolderForTests(CString((root / "program").c_str()));
    theProfile().WriteProfileString(STATE_MODULES_SECTION, "CA", "1");
    theApp.StartServices();
    if (!theModuleList.Init() || theModuleList.GetCount() != 2) {
        std::fprintf(stderr, "The modules did not load from %s\n", bin.c_str());
        std::exit(1);
    }
}
