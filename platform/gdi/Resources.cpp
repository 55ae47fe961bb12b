/*
 * Finds compiled-in bitmaps and cursors and decodes them when first asked for. Registered tables
 * are flattened into one list of entry pointers, which FindEntry scans in order of registration,
 * so the first match wins. Decoded images are cached by entry address and owned by the registry,
 * which is never deleted, so returned pointers stay good for the run.
 */
#include "platform/gdi/Resources.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/gdi/BmpDecode.h"

namespace {

struct Registry {
    std::vector<const ResourceEntry*> entries;
    std::map<const ResourceEntry*, std::unique_ptr<CImageBuffer>> bitmaps;
    std::map<const ResourceEntry*, std::unique_ptr<CCursorResource>> cursors;
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry();  // lives for the whole run
    return *registry;
}

// "#310" names resource 310.
bool NumberedName(const CString& name, UINT* id)
{
    // A lone "#" is not a number.
    if (name.GetLength() < 2 || name[0] != '#')
        return false;
    UINT v = 0;
    for (int i = 1; i < name.GetLength(); ++i) {
        const char c = name[i];
        // Checked before multiplying: v is at most 100000000 here and grows to at most 1000000009,
        // which fits a 32-bit UINT.
        if (c < '0' || c > '9' || v > 100000000u)
            return false;
        v = v * 10 + static_cast<UINT>(c - '0');
    }
    *id = v;
    return true;
}

const ResourceEntry* FindEntry(ResourceEntry::Type type, const CString* name, UINT id)
{
    UINT numbered = 0;
    // From here "#310" is looked up by number alone and is no longer compared with entry names.
    if (name && NumberedName(*name, &numbered)) {
        name = nullptr;
        id = numbered;
    }
    for (const ResourceEntry* e : TheRegistry().entries) {
        if (e->type != type)
            continue;
        // An id of 0 means the entry has only a name, so a search for 0 finds nothing.
        if (name ? (e->name && CompareNoCase(e->name, name->c_str()) == 0) : (id != 0 && e->id == id))
            return e;
    }
    return nullptr;
}

const CImageBuffer* DecodedBitmap(const ResourceEntry* e)
{
    if (!e)
        return nullptr;
    // This makes an empty slot if there is none. A failed decode leaves it empty, and the next
    // call tries again.
    auto& slot = TheRegistry().bitmaps[e];
    if (!slot) {
        auto image = std::make_unique<CImageBuffer>();
        if (!DecodeBmp(e->data, e->size, image.get()))
            return nullptr;
        slot = std::move(image);
    }
    return slot.get();
}

}  // namespace

void RegisterResources(const ResourceEntry* entries, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        TheRegistry().entries.push_back(&entries[i]);
}

const CImageBuffer* FindBitmapResource(const CString& name)
{
    return DecodedBitmap(FindEntry(ResourceEntry::Bitmap, &name, 0));
}

const CImageBuffer* FindBitmapResource(UINT id)
{
    return DecodedBitmap(FindEntry(ResourceEntry::Bitmap, nullptr, id));
}

bool FindBitmapResourceData(const CString& name, const unsigned char** data, size_t* size)
{
    const ResourceEntry* e = FindEntry(ResourceEntry::Bitmap, &name, 0);
    if (!e)
        return false;
    *data = e->data;
    *size = e->size;
    return true;
}

bool FindBitmapResourceData(UINT id, const unsigned char** data, size_t* size)
{
    const ResourceEntry* e = FindEntry(ResourceEntry::Bitmap, nullptr, id);
    if (!e)
        return false;
    *data = e->data;
    *size = e->size;
    return true;
}

const CCursorResource* FindCursorResource(UINT id)
{
    const ResourceEntry* e = FindEntry(ResourceEntry::Cursor, nullptr, id);
    if (!e)
        return nullptr;
    auto& slot = TheRegistry().cursors[e];
    if (!slot) {
        CImageBuffer both;
        // The picture must split into two equal halves, so an odd height is refused.
        if (!DecodeBmp(e->data, e->size, &both) || both.Height() < 2 || both.Height() % 2 != 0)
            return nullptr;
        auto cursor = std::make_unique<CCursorResource>();
        const int h = both.Height() / 2;
        cursor->image.Resize(both.Width(), h);
        cursor->mask.Resize(both.Width(), h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < both.Width(); ++x) {
                // With 64 rows h is 32: rows 0 to 31 become the image and rows 32 to 63 the mask.
                cursor->image.Row(y)[x] = both.Row(y)[x];
                cursor->mask.Row(y)[x] = both.Row(y + h)[x];
            }
        cursor->hotspot = CPoint(e->hotspotX, e->hotspotY);
        slot = std::move(cursor);
    }
    return slot.get();
}
