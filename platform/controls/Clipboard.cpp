/*
 * Hands the clipboard functions on to one store, chosen afresh at each call: the test store if
 * set, else the memory store when headless, else the toolkit's. The memory store keeps a flag
 * beside its text, so an empty string that was set still counts as text.
 */
#include "platform/controls/Clipboard.h"

#include "platform/window/Backend.h"

namespace {

class CMemoryClipboard : public IClipboardStore {
public:
    bool SetText(const CString& text) override
    {
        m_text = text;
        m_has = true;
        return true;
    }
    bool GetText(CString& text) override
    {
        text = m_has ? m_text : CString();
        return m_has;
    }
    bool HasText() override { return m_has; }
    void Clear() override
    {
        m_text.Empty();
        m_has = false;
    }

private:
    CString m_text;
    bool m_has = false;
};

IClipboardStore* g_testStore = nullptr;

}  // namespace

IClipboardStore& Clipboard()
{
    static CMemoryClipboard memory;
    if (g_testStore)
        return *g_testStore;
    return IsHeadlessBackend() ? static_cast<IClipboardStore&>(memory) : QtClipboardStore();
}

void SetClipboardStoreForTests(IClipboardStore* store)
{
    // Only the pointer is kept, so the store must stay alive until null is set here.
    g_testStore = store;
}

BOOL SetClipboardText(const CString& text)
{
    return Clipboard().SetText(text) ? TRUE : FALSE;
}

BOOL GetClipboardText(CString& text)
{
    return Clipboard().GetText(text) ? TRUE : FALSE;
}

BOOL IsClipboardTextAvailable()
{
    return Clipboard().HasText() ? TRUE : FALSE;
}

void EmptyClipboardText()
{
    Clipboard().Clear();
}
