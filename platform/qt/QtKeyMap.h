// Inside platform/ only: Qt keys as virtual-key codes, and Qt text as the
// Windows-1252 characters WM_CHAR carries.
#pragma once

#include <string>

#include <QKeyEvent>

#include "platform/base/Types.h"

// 0 for keys that have no virtual-key code.
UINT VirtualKeyOf(const QKeyEvent& event);
// The characters the key types, as WM_CHAR will carry them.
std::string TypedCharacters(const QKeyEvent& event, UINT vk);
