/*
 * Keeps one process-wide table of shared libraries, in which a handle stands for an id rather than
 * the loader's own pointer. A path is first located, then made canonical, and that canonical form
 * is compared with the entries so that links and other spellings share one entry. LoadLibrary adds
 * entries or references, and FreeLibrary takes them away. Symbol and file name lookups turn the
 * handle back into an id and find nothing once its entry is gone. One mutex guards the table and
 * the last error text.
 */
#include "platform/base/Library.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <vector>

#include "platform/base/File.h"
#include "platform/base/Paths.h"

namespace {

struct Loaded {
    void* dl = nullptr;
    // Counts successful LoadLibrary calls not yet freed; dl itself holds a single dlopen reference
    // however high this goes.
    int references = 0;
    std::string systemPath;  // canonical
    CString path;
};

struct Table {
    std::mutex mutex;
    std::map<uintptr_t, Loaded> byId;
    // Starts at 1 because ToId answers 0 for a value that is no handle, so 0 must never be a key.
    uintptr_t nextId = 1;
    CString lastError;
};

Table& TheTable()
{
    static Table table;
    return table;
}

// Handles are ids spread out so that none is below 32 and none is reused.
HMODULE ToHandle(uintptr_t id)
{
    return reinterpret_cast<HMODULE>(0x1000 + id * 16);
}

// Undoes ToHandle: 0x1010 gives (0x1010 - 0x1000) / 16 = 1, while 0x1018 is off the 16-byte step
// and gives 0.
uintptr_t ToId(HMODULE h)
{
    const auto v = reinterpret_cast<uintptr_t>(h);
    return (v >= 0x1000 && (v - 0x1000) % 16 == 0) ? (v - 0x1000) / 16 : 0;
}

// The library file a name stands for, or empty with the reason in *why.
CString LocateLibrary(const CString& path, CString* why)
{
    if (path.IsEmpty()) {
        *why = "No library was named.";
        return CString();
    }
    if (path.Find('/') < 0) {
        const CString found = ResolveProgramFile(path);
        if (found.IsEmpty())
            *why = "\"" + path + "\" was not found in the program folder.";
        return found;
    }
    // FileExists is also TRUE for a folder, which cannot be loaded, hence the second test.
    if (FileExists(path) && !FolderExists(path))
        return path;
    const CString found = ResolveFileNoCase(PathFolderPart(path), PathFileName(path));
    if (found.IsEmpty() || FolderExists(found)) {
        *why = "\"" + path + "\" was not found.";
        return CString();
    }
    return found;
}

// Falls back to the unresolved system path when realpath fails.
std::string Canonical(const CString& path)
{
    const std::string sys = ToSystemPath(path);
    std::vector<char> buffer(PATH_MAX + 1);
    return ::realpath(sys.c_str(), buffer.data()) ? std::string(buffer.data()) : sys;
}

// The caller must hold the table's mutex, and the pointer is good only until that entry is erased.
Loaded* FindByPath(Table& t, const std::string& systemPath, uintptr_t* id)
{
    for (auto& [key, entry] : t.byId) {
        if (entry.systemPath == systemPath) {
            *id = key;
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

HMODULE LoadLibrary(const CString& path)
{
    Table& t = TheTable();
    CString why;
    const CString file = LocateLibrary(path, &why);
    // Held from the search through dlopen to the insertion, so two threads loading the same file
    // cannot both miss it and add two entries.
    std::lock_guard<std::mutex> lock(t.mutex);
    if (file.IsEmpty()) {
        t.lastError = why;
        return nullptr;
    }
    const std::string canonical = Canonical(file);
    uintptr_t id = 0;
    if (Loaded* entry = FindByPath(t, canonical, &id)) {
        ++entry->references;
        return ToHandle(id);
    }
    void* dl = ::dlopen(canonical.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!dl) {
        const char* text = ::dlerror();
        t.lastError = text ? FromSystemPath(text) : CString("\"" + file + "\" could not be loaded.");
        return nullptr;
    }
    // Another path to a library that is loaded already (a link): one entry.
    for (auto& [key, entry] : t.byId) {
        // dlopen answers the same pointer for an object already loaded but counts it again; the
        // dlclose gives that extra count back, so FreeLibrary's single dlclose is enough.
        if (entry.dl == dl) {
            ::dlclose(dl);
            ++entry.references;
            return ToHandle(key);
        }
    }
    id = t.nextId++;
    // The path is made absolute now, so a later change of working directory does not alter what
    // GetModuleFileName reports.
    t.byId[id] = Loaded {dl, 1, canonical, AbsolutePath(file)};
    return ToHandle(id);
}

HMODULE GetModuleHandle(const CString& path)
{
    Table& t = TheTable();
    CString why;
    const CString file = LocateLibrary(path, &why);
    if (file.IsEmpty())
        return nullptr;
    const std::string canonical = Canonical(file);
    std::lock_guard<std::mutex> lock(t.mutex);
    uintptr_t id = 0;
    return FindByPath(t, canonical, &id) ? ToHandle(id) : nullptr;
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    const auto it = t.byId.find(ToId(module));
    if (it == t.byId.end()) {
        t.lastError = "The library handle is not valid.";
        return nullptr;
    }
    if (!name || !*name) {
        t.lastError = "No export was named.";
        return nullptr;
    }
    ::dlerror();
    void* symbol = ::dlsym(it->second.dl, name);
    if (!symbol) {
        t.lastError = "\"" + it->second.path + "\" has no export \"" + name + "\".";
        return nullptr;
    }
    return symbol;
}

BOOL FreeLibrary(HMODULE module)
{
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    const auto it = t.byId.find(ToId(module));
    if (it == t.byId.end()) {
        t.lastError = "The library handle is not valid.";
        return FALSE;
    }
    // After three loads, the first two calls stop here and the third goes on to dlclose.
    if (--it->second.references > 0)
        return TRUE;
    const bool ok = ::dlclose(it->second.dl) == 0;
    if (!ok) {
        const char* text = ::dlerror();
        t.lastError = text ? FromSystemPath(text) : CString("The library could not be unloaded.");
    }
    // The entry goes even when dlclose failed, so the handle is stale from here on either way.
    t.byId.erase(it);
    return ok;
}

CString GetModuleFileName(HMODULE module)
{
    if (!module)
        return ProgramFilePath();
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    const auto it = t.byId.find(ToId(module));
    return it == t.byId.end() ? CString() : it->second.path;
}

CString GetLibraryError()
{
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    return t.lastError;
}
