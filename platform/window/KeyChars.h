// Inside the window layer only: the characters a key types on the US
// keyboard, as WM_CHAR carries them (Windows-1252), shared by the toolkit
// host and the test input.
#pragma once

#include <string>

#include "platform/base/Types.h"

std::string CharsForKey(UINT vk, bool shift, bool ctrl, bool capsLock);
// The key (and whether Shift is needed) that types a character; vk 0 when
// no key types it.
void KeyForChar(unsigned char ch, UINT* vk, bool* shift);
bool IsExtendedKey(UINT vk);
