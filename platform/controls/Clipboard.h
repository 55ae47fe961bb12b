// The system clipboard as the program sees it: plain text in
// Windows-1252. Real runs go through the display toolkit's clipboard
// (converted at the edge); headless runs and tests use a clipboard kept in
// memory, so that a copy and a paste inside one test meet.
#pragma once

#include <memory>

#include "platform/base/CString.h"

class IClipboardStore {
public:
    virtual ~IClipboardStore() = default;
    // Text in Windows-1252 with "\r\n" line ends.
    virtual bool SetText(const CString& text) = 0;
    virtual bool GetText(CString& text) = 0;
    virtual bool HasText() = 0;
    virtual void Clear() = 0;
};

// The store in use: the toolkit's unless the window layer runs headless.
IClipboardStore& Clipboard();
// Tests may put a store of their own in place; null restores the default.
void SetClipboardStoreForTests(IClipboardStore* store);

// In platform/qt/: the toolkit's clipboard; never null.
IClipboardStore& QtClipboardStore();

BOOL SetClipboardText(const CString& text);
// FALSE and an empty text when the clipboard holds no text.
BOOL GetClipboardText(CString& text);
BOOL IsClipboardTextAvailable();
void EmptyClipboardText();
