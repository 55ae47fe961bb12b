/*
 * Keeps settings files of sections and key=value lines as snapshots in memory, and writes each
 * change through to the disk at once. A read locks the profile, lets Refresh replace the snapshot
 * if the file's stamp has changed, and searches it. A write does the same, then edits a copy and
 * passes it to Store, which patches the file in place or rewrites it whole and adopts the copy
 * only on success. Profiles reached through theProfile or the private-profile functions are cached
 * by path, so users of the same path share one snapshot and one mutex. A CProfileHold limits how
 * often the disk is looked at.
 */
#include "platform/base/Settings.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/AtomicFile.h"
#include "platform/base/ProfileHold.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"

// One snapshot of a settings file: its parsed content, its exact bytes and the stamp it had.
// Sections and values are vectors, so a rewrite keeps the order in which they were read.
struct CProfile::Data {
    struct Value {
        CString name;
        CString value;
    };
    struct Section {
        CString name;
        std::vector<Value> values;
    };
    std::vector<Section> sections;

    // What the file looked like when it was read, to notice other writers.
    bool exists = false;
    bool unreadable = false;  // there, but could not be read: never overwrite it
    // Device and inode reveal a file replaced by a rename; size and modification time reveal one
    // edited where it lies.
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified {};
    std::string text;  // the file's bytes as read or last written
    uint64_t lookedAtInHold = 0;  // the CProfileHold in which the file was last looked at, or 0

    // Names match without regard to case. The pointer leads into the vector, so adding or erasing
    // a section, or a Refresh that replaces the snapshot, makes it invalid.
    Section* FindSection(const char* name)
    {
        for (Section& s : sections) {
            if (CompareNoCase(s.name.str(), name) == 0)
                return &s;
        }
        return nullptr;
    }
    Value* FindValue(const char* section, const char* key)
    {
        Section* s = FindSection(section);
        if (!s)
            return nullptr;
        for (Value& v : s->values) {
            if (CompareNoCase(v.name.str(), key) == 0)
                return &v;
        }
        return nullptr;
    }
};

namespace {

using Data = CProfile::Data;

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    // Dropping a trailing '\r' lets files with CRLF line ends read like those with LF.
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Values that would not read back as written are kept in double quotes
// with backslash escapes; every other value is stored as it stands.
bool NeedsQuotes(std::string_view v)
{
    // An empty value needs no quotes: "key=" reads back as empty.
    if (v.empty())
        return false;
    // Parse would trim outer blanks and could take a leading quote for its own quoting. A quote or
    // backslash further in does no harm, so C:\data is stored unquoted.
    if (IsBlank(v.front()) || IsBlank(v.back()) || v.front() == '"')
        return true;
    return v.find_first_of("\r\n") != std::string_view::npos;
}

std::string Quote(std::string_view v)
{
    std::string out = "\"";
    for (char ch : v) {
        switch (ch) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += ch; break;
        }
    }
    return out + "\"";
}

// The inverse of Quote. The caller has checked that v has at least two characters and a quote at
// each end; the loop runs between those two.
std::string Unquote(std::string_view v)
{
    std::string out;
    for (size_t i = 1; i + 1 < v.size(); ++i) {
        // The bound keeps the closing quote from being taken as an escaped character. An unknown
        // escape keeps its backslash: "a\tb" in the file stays a, backslash, t, b, while "a\nb"
        // becomes two lines.
        if (v[i] == '\\' && i + 2 < v.size()) {
            const char next = v[i + 1];
            if (next == '\\' || next == '"' || next == 'n' || next == 'r') {
                out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
                ++i;
                continue;
            }
        }
        out += v[i];
    }
    return out;
}

// Fills data from the text of a file and never rejects it: a line that fits no rule is passed
// over, and reading goes on with the next.
void Parse(std::string_view text, Data* data)
{
    Data::Section* section = nullptr;
    size_t i = 0;
    while (i < text.size()) {
        size_t j = text.find('\n', i);
        if (j == std::string_view::npos)
            j = text.size();
        // Names and values are C texts: what follows a NUL on its line is damage.
        std::string_view whole = text.substr(i, j - i);
        whole = whole.substr(0, whole.find('\0'));
        const std::string_view line = Trim(whole);
        // Advanced before the checks below, so that each continue moves on to the next line. On a
        // last line without '\n', j is the text's size and the loop ends.
        i = j + 1;
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            if (close == std::string_view::npos)
                continue;
            const std::string name(Trim(line.substr(1, close - 1)));
            // A section header that appears again continues the first section of that name, so
            // names stay unique in the snapshot.
            section = data->FindSection(name.c_str());
            if (!section) {
                data->sections.push_back({CString(name), {}});
                // push_back may move the sections, so the pointer is taken afresh from the new
                // element.
                section = &data->sections.back();
            }
            continue;
        }
        const size_t eq = line.find('=');
        // A key ahead of the first section header has nowhere to go and is dropped.
        if (!section || eq == std::string_view::npos)
            continue;
        // The first '=' divides the line: "a=b=c" is the key a with the value b=c.
        const std::string key(Trim(line.substr(0, eq)));
        const std::string_view raw = Trim(line.substr(eq + 1));
        if (key.empty() || data->FindValue(section->name, key.c_str()))
            continue;  // the first of duplicate keys wins
        // The length check keeps a single quote character from counting as both the opening and
        // the closing one.
        const bool quoted = raw.size() >= 2 && raw.front() == '"' && raw.back() == '"';
        section->values.push_back({CString(key), quoted ? CString(Unquote(raw)) : CString(raw)});
    }
}

// The exact form matters, because WriteInPlace compares this text with the file's bytes. A section
// A holding x=1, followed by an empty section B, gives "[A]\nx=1\n\n[B]\n".
std::string Serialize(const Data& data)
{
    std::string out;
    for (const Data::Section& s : data.sections) {
        if (!out.empty())
            out += '\n';
        out += "[" + s.name.str() + "]\n";
        for (const Data::Value& v : s.values) {
            out += v.name.str() + "=";
            out += NeedsQuotes(v.value.str()) ? Quote(v.value.str()) : v.value.str();
            out += '\n';
        }
    }
    return out;
}

bool ValidSectionName(const char* name)
{
    const std::string_view s(name ? name : "");
    // Parse must read the same name back: it trims blanks, ends the name at the first ']' and ends
    // the line at '\n'. A null name becomes empty and is refused.
    return !s.empty() && Trim(s) == s && s.find_first_of("]\r\n") == std::string_view::npos;
}

bool ValidKeyName(const char* name)
{
    const std::string_view s(name ? name : "");
    // A leading ';' would read back as a comment and a leading '[' as a section header, while '='
    // would cut the key short.
    return !s.empty() && Trim(s) == s && s.front() != ';' && s.front() != '[' &&
           s.find_first_of("=\r\n") == std::string_view::npos;
}

// Parses a decimal integer with an optional sign, as the whole value.
bool ParseInt(const CString& text, int* value)
{
    // *value is written only on success, so a caller's default survives a failed parse.
    const std::string_view s = Trim(text.str());
    if (s.empty())
        return false;
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i == s.size())
        return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        v = v * 10 + (s[i] - '0');
        // Checked after each digit, so v stays far below the limit of long long however long the
        // text is.
        if (v > 0xFFFFFFFFLL)
            return false;
    }
    if (s[0] == '-')
        v = -v;
    // The range runs from INT32_MIN to the largest 32-bit unsigned value: "4294967295" is accepted
    // and becomes -1, while "-2147483649" is refused.
    if (v < INT32_MIN || v > 0xFFFFFFFFLL)
        return false;
    // Values above INT_MAX were written as unsigned; keep their bits.
    *value = static_cast<int>(static_cast<uint32_t>(v));
    return true;
}

std::mutex& CacheMutex()
{
    static std::mutex m;
    return m;
}

// Gives the one profile for this path, made at first request. Entries are not removed and each
// profile has its own allocation, so a reference stays valid as the map grows. The key is the
// path's text as given.
CProfile& ProfileAt(const CString& path)
{
    static std::map<std::string, std::unique_ptr<CProfile>> cache;
    std::lock_guard<std::mutex> lock(CacheMutex());
    std::unique_ptr<CProfile>& slot = cache[path.str()];
    if (!slot)
        slot = std::make_unique<CProfile>(path);
    return *slot;
}

}  // namespace

// Reads nothing yet. The empty snapshot says that no file exists, so the first Refresh loads the
// file if there is one.
CProfile::CProfile(const CString& path, bool readOnly)
    : m_path(path), m_readOnly(readOnly), m_data(std::make_unique<Data>())
{
}

CProfile::~CProfile() = default;

// Gives the caller a profile of its own, outside the cache. It is read-only, so Store refuses each
// change to it.
std::unique_ptr<CProfile> CProfile::OpenProduct(const CString& productName)
{
    return std::make_unique<CProfile>(JoinPath(ConfigFolder(), productName + ".ini"), true);
}

namespace {

// g_holds counts the live holds of the whole process, on any thread. g_holdSerial numbers each
// unbroken stretch of them, starting at 1, so that 0 can stand for no hold.
std::atomic<int> g_holds{0};
std::atomic<uint64_t> g_holdSerial{0};

}  // namespace

CProfileHold::CProfileHold()
{
    // Only the step from no hold to one takes a new number. A hold nested in stretch 5 stays in 5;
    // once both have ended, the next one starts 6 and files are looked at again.
    if (g_holds.fetch_add(1) == 0)
        g_holdSerial.fetch_add(1);
}

CProfileHold::~CProfileHold() { g_holds.fetch_sub(1); }

// Brings the snapshot up to date with the disk. The caller holds m_mutex and must look up its
// pointers afterwards, since m_data may be replaced here.
void CProfile::Refresh()
{
    const uint64_t hold = g_holds.load() > 0 ? g_holdSerial.load() : 0;
    if (hold != 0 && m_data->lookedAtInHold == hold)
        return;
    struct stat st {};
    const bool exists = ::stat(ToSystemPath(m_path).c_str(), &st) == 0;
    // A snapshot marked unreadable is never taken as current, so reading is tried again at the
    // next look even if the stamp is the same.
    if (exists == m_data->exists && !m_data->unreadable &&
        (!exists || (st.st_dev == m_data->device && st.st_ino == m_data->inode && st.st_size == m_data->size &&
                     st.st_mtim.tv_sec == m_data->modified.tv_sec &&
                     st.st_mtim.tv_nsec == m_data->modified.tv_nsec))) {
        m_data->lookedAtInHold = hold;
        return;
    }
    auto fresh = std::make_unique<Data>();
    fresh->exists = exists;
    fresh->lookedAtInHold = hold;
    if (exists) {
        // This stamp was taken before the reading starts. A write that lands during the read
        // therefore normally shows as a changed stamp at the next look, rather than being missed.
        fresh->device = st.st_dev;
        fresh->inode = st.st_ino;
        fresh->size = st.st_size;
        fresh->modified = st.st_mtim;
        // An unreadable file reads as empty and refuses writes, so that a
        // passing read error cannot cost every other setting.
        try {
            CFile file(m_path, CFile::modeRead | CFile::shareDenyNone);
            std::string text;
            char buffer[8192];
            while (const UINT n = file.Read(buffer, sizeof buffer))
                text.append(buffer, n);
            // Parse copies names and values out of the text, so the text can be moved into the
            // snapshot afterwards.
            Parse(text, fresh.get());
            fresh->text = std::move(text);
        } catch (const CFileException& e) {
            fresh->unreadable = true;
            fresh->sections.clear();
            m_lastError = e.GetErrorMessage();
        }
    }
    m_data = std::move(fresh);
}

// Writes the changed settings and makes them the current snapshot. The caller holds m_mutex and
// passes an edited copy, so after a failure m_data still holds the settings from before the
// change.
BOOL CProfile::Store(const Data& changed, bool sync)
{
    if (m_readOnly) {
        m_lastError = "The settings file \"" + m_path + "\" is open for reading only.";
        return FALSE;
    }
    if (m_data->unreadable) {
        m_lastError = "The settings file \"" + m_path + "\" cannot be read, so it is not rewritten.";
        return FALSE;
    }
    const std::string text = Serialize(changed);
    CString error;
    // The stamp of the file written, so that our own write is not read again.
    struct stat st {};
    // 1 means written, 0 means that the file must be rewritten whole, and -1 means that the write
    // failed. A failure is reported and does not fall back to the whole rewrite.
    const int inPlace = WriteInPlace(text, &error, sync, &st);
    if (inPlace == 0) {
        CString folder = PathFolderPart(m_path);
        // The folder part ends in '/', which is cut off except for the root: "/a/b/" becomes
        // "/a/b".
        if (folder.GetLength() > 1)
            folder.TrimRight('/');
        if (!folder.IsEmpty())
            CreateFolder(folder, 0700, true);
    }
    if (inPlace < 0 || (inPlace == 0 && !WriteFileAtomically(m_path, text.data(), text.size(), &error))) {
        m_lastError = error;
        return FALSE;
    }
    m_lastError.Empty();
    *m_data = changed;
    // The copy still carries the bytes from before the change; the next WriteInPlace must compare
    // with those just written.
    m_data->text = text;
    // A link count of 0 means that the stamp could not be taken or that the file has lost its
    // name, so the path is asked instead.
    if ((inPlace > 0 && st.st_nlink != 0) || ::stat(ToSystemPath(m_path).c_str(), &st) == 0) {
        m_data->exists = true;
        m_data->device = st.st_dev;
        m_data->inode = st.st_ino;
        m_data->size = st.st_size;
        m_data->modified = st.st_mtim;
    } else {
        // With no stamp to trust, the snapshot counts as having no file, and the next look at the
        // disk reads one if it finds it.
        m_data->exists = false;
    }
    return TRUE;
}

// Overwrites just the bytes that differ, when old and new text have the same length, as when 5
// becomes 7. Anything that does not suit this returns 0 before a byte is written.
int CProfile::WriteInPlace(const std::string& text, CString* error, bool sync, struct stat* written)
{
    const std::string& old = m_data->text;
    if (!m_data->exists || old.size() != text.size() || old.empty())
        return 0;
    size_t first = 0;
    while (first < text.size() && text[first] == old[first])
        ++first;
    // Without a difference the search from the end below would find no place to stop.
    if (first == text.size())
        return 0;
    size_t last = text.size() - 1;
    while (text[last] == old[last])
        --last;
    // The change must lie within one sector. If kSectorSize were 512, bytes 510 to 513 would fall
    // in sectors 0 and 1 and call for a whole rewrite.
    if (first / kSectorSize != last / kSectorSize)
        return 0;

    const std::string path = ToSystemPath(m_path);
    if (FileFaultInjected(FileFault::openWrite, m_path)) {
        *error = "The settings file \"" + m_path + "\" cannot be written.";
        return -1;
    }
    // There is no O_TRUNC, since the bytes around the change must stay. O_NOFOLLOW makes the open
    // fail on a symbolic link, which leads to the whole rewrite.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return 0;
    // Only the very file that was read is written over; anything else is
    // rewritten whole.
    struct stat st {};
    // The size must still be the one the offsets were worked out for. A second hard link is ruled
    // out because the patch would show under the other name too.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != m_data->device || st.st_ino != m_data->inode ||
        st.st_size != static_cast<off_t>(text.size()) || st.st_nlink != 1) {
        ::close(fd);
        return 0;
    }
    const size_t length = last - first + 1;
    bool ok = !FileFaultInjected(FileFault::write, m_path) &&
              ::pwrite(fd, text.data() + first, length, static_cast<off_t>(first)) == static_cast<ssize_t>(length);
    // fdatasync is enough because the file's length does not change. A failed flush counts as a
    // failed write.
    ok = ok && (!sync || (!FileFaultInjected(FileFault::flush, m_path) && ::fdatasync(fd) == 0));
    // Taken after the write, so it holds the new modification time. If it fails, the zeroed stamp
    // has a link count of 0, which Store checks for.
    if (ok && ::fstat(fd, written) != 0)
        *written = {};
    ::close(fd);
    if (!ok) {
        *error = "The settings file \"" + m_path + "\" could not be written.";
        return -1;
    }
    return 1;
}

int CProfile::GetProfileInt(const char* section, const char* key, int defaultValue)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Refresh();
    const Data::Value* v = (section && key) ? m_data->FindValue(section, key) : nullptr;
    int value = defaultValue;
    // The whole value must be a number: "12" is used, "12 px" gives the default, as does a null
    // section or key.
    if (v && ParseInt(v->value, &value))
        return value;
    return defaultValue;
}

CString CProfile::GetProfileString(const char* section, const char* key, const char* defaultValue)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Refresh();
    const Data::Value* v = (section && key) ? m_data->FindValue(section, key) : nullptr;
    // A key that is present but empty gives an empty string, not the default. The result is a
    // copy, made while the lock is still held.
    return v ? v->value : CString(defaultValue);
}

BOOL CProfile::WriteProfileInt(const char* section, const char* key, int value)
{
    CString text;
    text.Format("%d", value);
    // m_mutex is not taken here: it is not recursive, and the functions further down lock it.
    return WriteProfileString(section, key, text);
}

BOOL CProfile::WriteProfileIntUnsynced(const char* section, const char* key, int value)
{
    CString text;
    text.Format("%d", value);
    // Only a patch in place skips the flush; a whole rewrite goes the same way as for other
    // writes. A null key is refused here, whereas WriteProfileInt would pass it on and delete the
    // section.
    return key ? WriteValue(section, key, text, false) : FALSE;
}

// As in the Windows function of this name, a null key deletes the whole section and a null value
// deletes the key. An empty value is stored.
BOOL CProfile::WriteProfileString(const char* section, const char* key, const char* value)
{
    if (!key)
        return DeleteSection(section);
    if (!value)
        return DeleteValue(section, key);
    return WriteValue(section, key, value, true);
}

BOOL CProfile::WriteValue(const char* section, const char* key, const char* value, bool sync)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!ValidSectionName(section) || !ValidKeyName(key)) {
        m_lastError = "A setting name cannot be stored.";
        return FALSE;
    }
    Refresh();
    // A value written again as it stands (the clean-state marker, the last
    // file opened) costs no copy of the settings.
    if (const Data::Value* old = m_data->FindValue(section, key); old && old->value == value && m_data->exists)
        return TRUE;
    // Edited as a copy, so that a failed Store leaves the snapshot as it was.
    Data changed = *m_data;
    if (Data::Value* v = changed.FindValue(section, key)) {
        v->value = value;
    } else {
        Data::Section* s = changed.FindSection(section);
        if (!s) {
            changed.sections.push_back({CString(section), {}});
            s = &changed.sections.back();
        }
        s->values.push_back({CString(key), CString(value)});
    }
    return Store(changed, sync);
}

// Deleting what is not there succeeds without a write, even in a read-only profile. A section that
// loses its last value keeps its header.
BOOL CProfile::DeleteValue(const char* section, const char* key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Refresh();
    if (!section || !key || !m_data->FindValue(section, key))
        return TRUE;
    Data changed = *m_data;
    Data::Section* s = changed.FindSection(section);
    for (auto it = s->values.begin(); it != s->values.end(); ++it) {
        if (CompareNoCase(it->name.str(), key) == 0) {
            // erase invalidates the iterator, so the loop must stop here. One match is enough,
            // since Parse and WriteValue keep names unique within a section.
            s->values.erase(it);
            break;
        }
    }
    return Store(changed);
}

BOOL CProfile::DeleteSection(const char* section)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Refresh();
    if (!section || !m_data->FindSection(section))
        return TRUE;
    Data changed = *m_data;
    for (auto it = changed.sections.begin(); it != changed.sections.end(); ++it) {
        if (CompareNoCase(it->name.str(), section) == 0) {
            changed.sections.erase(it);
            break;
        }
    }
    return Store(changed);
}

bool CProfile::HasSection(const char* section)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Refresh();
    // Also true for a section that holds no values.
    return section && m_data->FindSection(section);
}

bool CProfile::HasValue(const char* section, const char* key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Refresh();
    return section && key && m_data->FindValue(section, key);
}

// The names come in file order and are copies, so the caller may delete values while going through
// them.
std::vector<CString> CProfile::GetValueNames(const char* section)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Refresh();
    std::vector<CString> names;
    if (const Data::Section* s = section ? m_data->FindSection(section) : nullptr) {
        for (const Data::Value& v : s->values)
            names.push_back(v.name);
    }
    return names;
}

std::vector<CString> CProfile::GetSectionNames()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Refresh();
    std::vector<CString> names;
    for (const Data::Section& s : m_data->sections)
        names.push_back(s.name);
    return names;
}

CString CProfile::GetLastError()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Gives the latest message without looking at the disk. A successful Store empties it; a write
    // that finds nothing to change leaves it as it is.
    return m_lastError;
}

CProfile& theProfile()
{
    // Asked for many times a second while a return opens and saves: the
    // profile last answered is answered again while its folder stays.
    // Within a hold the folder is not looked for again either.
    struct Last {
        std::mutex mutex;
        CString folder;
        CProfile* profile = nullptr;
        uint64_t hold = 0;  // the hold it was answered in, 0 for none
    };
    static auto* last = new Last;  // asked for until the very end of the run
    const uint64_t hold = g_holds.load() > 0 ? g_holdSerial.load() : 0;
    // The quick way within a hold: once a call has answered in this hold, later ones skip the
    // folder altogether.
    if (hold != 0) {
        std::lock_guard<std::mutex> lock(last->mutex);
        if (last->profile && last->hold == hold)
            return *last->profile;
    }
    const CString folder = ConfigFolderAsFound();
    std::lock_guard<std::mutex> lock(last->mutex);
    // When the folder changes, another profile is answered from then on. The earlier one stays in
    // the cache, so references to it remain valid.
    if (!last->profile || folder != last->folder) {
        last->profile = &ProfileAt(JoinPath(folder, kProfileFileName));
        last->folder = folder;
    }
    // Recorded even when the profile is the same, so that the next call in this hold can take the
    // quick way.
    last->hold = hold;
    return *last->profile;
}

// A bare name such as "a.ini" lies in the settings folder; a name with a '/' in it, such as
// "./a.ini", is used as given.
CString PrivateProfilePath(const CString& file)
{
    if (file.Find('/') >= 0)
        return file;
    return JoinPath(ConfigFolder(), file);
}

CString GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, const CString& file)
{
    // Goes through the same cache as theProfile, so naming the main settings file by the same path
    // reaches the same object.
    return ProfileAt(PrivateProfilePath(file)).GetProfileString(section, key, defaultValue);
}

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const CString& file)
{
    return ProfileAt(PrivateProfilePath(file)).GetProfileInt(section, key, defaultValue);
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const CString& file)
{
    // Null keys and values delete here too, by the rules of WriteProfileString.
    return ProfileAt(PrivateProfilePath(file)).WriteProfileString(section, key, value);
}
