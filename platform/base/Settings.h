// Settings in INI files: the program's profile (what Windows keeps in the
// registry) and private profile files. Section and value names compare
// without regard to letter case and keep the case they were first written
// with. Values are Windows-1252 text, stored as they are. Every write is
// atomic, and durable unless the caller asks otherwise, because some values
// are crash markers that must not be lost or torn: the file is rewritten
// new-then-rename, except that a change confined to one disk sector (a
// marker going from 0 to 1) is written over the old bytes and synced, since
// a sector is written whole or not at all and one sync costs far less than
// a new file, its sync, a rename and the folder's sync.
// WriteProfileIntUnsynced leaves out only that one sync.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CProfile {
public:
    // The file need not exist yet. A read-only profile refuses writes.
    explicit CProfile(const CString& path, bool readOnly = false);
    ~CProfile();
    CProfile(const CProfile&) = delete;
    CProfile& operator=(const CProfile&) = delete;

    // Another product's profile beside ours, read-only:
    // OpenProduct("Veltra 2000") reads "<ConfigFolder>/Veltra 2000.ini".
    static std::unique_ptr<CProfile> OpenProduct(const CString& productName);

    // A value that is not a decimal integer (optional sign) answers the default.
    int GetProfileInt(const char* section, const char* key, int defaultValue);
    CString GetProfileString(const char* section, const char* key, const char* defaultValue = "");
    BOOL WriteProfileInt(const char* section, const char* key, int value);
    // The same without the sync when the change is written over the old
    // bytes of one sector: after a crash the sector holds the old value or
    // the new one. For a value whose loss to a crash costs no data; any
    // other change is still written new-then-rename and synced.
    BOOL WriteProfileIntUnsynced(const char* section, const char* key, int value);
    // A null value deletes the key; a null key deletes the section.
    BOOL WriteProfileString(const char* section, const char* key, const char* value);
    // TRUE when the value or section is gone afterwards.
    BOOL DeleteValue(const char* section, const char* key);
    BOOL DeleteSection(const char* section);
    bool HasSection(const char* section);
    bool HasValue(const char* section, const char* key);
    // Names in file order.
    std::vector<CString> GetValueNames(const char* section);
    std::vector<CString> GetSectionNames();

    const CString& GetPath() const { return m_path; }
    bool IsReadOnly() const { return m_readOnly; }
    // The first error of the last failed write; empty after a good one.
    CString GetLastError();

    struct Data;

private:
    void Refresh();
    BOOL WriteValue(const char* section, const char* key, const char* value, bool sync);
    BOOL Store(const Data& changed, bool sync = true);
    // Writes the text over the file's bytes when it differs from them
    // within one sector only: 1 when written, 0 when the file must be
    // rewritten whole, -1 when the write failed (error set). A file written
    // leaves its stamp in *written (all zero when it could not be read).
    int WriteInPlace(const std::string& text, CString* error, bool sync, struct stat* written);

    static constexpr size_t kSectorSize = 512;

    CString m_path;
    bool m_readOnly;
    std::unique_ptr<Data> m_data;
    CString m_lastError;
    std::mutex m_mutex;
};

// The program's profile, "<ConfigFolder>/Veltra 2001.ini". Answers the
// profile of the folder in force at the call, so tests that switch
// VELTRA_CONFIG_DIR get a fresh one. The object lives until exit.
CProfile& theProfile();
// The file name of the program's profile.
constexpr const char* kProfileFileName = "Veltra 2001.ini";

// Private profile files. A bare file name ("Veltra01.ini") lives in the
// config folder; a path is used as it is.
CString PrivateProfilePath(const CString& file);
CString GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                const CString& file);
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const CString& file);
// A null value deletes the key; a null key deletes the section.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const CString& file);
