// Interview script files as the engine last found and read them, so that a
// move through the interview neither lists folders nor reads scripts again.
// Every use checks what it answers against the file system: a folder whose
// entries changed (its times) is listed again, a file whose times, size or
// inode changed is read again, a file that is gone is not found. A time too
// close to the moment it was seen is not trusted, since a filesystem's clock
// ticks coarser than writes come: what was written just now is seen afresh
// on every use until it has been left alone a while.
#pragma once

#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/base/CString.h"

class CScriptFileCache {
public:
    using Lines = std::vector<CString>;

    static CScriptFileCache& Get();

    // The path of the entry of the folder named `name` ignoring case (the
    // exact spelling first, else the first in byte order); empty when none.
    CString FindNoCase(const CString& folder, const CString& name);
    // The file's lines, line ends dropped; null when it cannot be read.
    std::shared_ptr<const Lines> Read(const CString& path);

    // What a file or folder was when it was seen; equal stamps, one of them
    // trusted, mean unchanged.
    struct Stamp {
        timespec mtime{};
        timespec ctime{};
        int64_t size = -1;
        uint64_t inode = 0;
        uint64_t device = 0;
        bool operator==(const Stamp& other) const;
    };

private:
    struct Folder {
        Stamp stamp;
        bool trusted = false;
        std::set<CString> names;
        // Upper-cased name to the first entry so spelled, in byte order.
        std::map<CString, CString> firstByUpper;
    };
    struct File {
        Stamp stamp;
        bool trusted = false;
        std::shared_ptr<const Lines> lines;
    };
    std::map<CString, Folder> m_folders;
    std::map<CString, File> m_files;
};

// Splits text at LF, a CR before it dropped.
std::shared_ptr<const CScriptFileCache::Lines> SplitScriptLines(const char* data, size_t size);
