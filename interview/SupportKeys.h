// The support keys of the interview view: Ctrl+Shift+Alt with B, D, C, T
// or W. Only accelerators carry them; no menu shows them.
#pragma once

#include "platform/base/Types.h"

// B lets the federal return's e-file past its alerts and moves on; D
// clears the alert mark and notes the key in the settings; C, T and W are
// left to the main window's handling of every command.
constexpr UINT ID_EFILE_BYPASS = 32996;
constexpr UINT ID_SUPPORT_KEY_D = 3311;
constexpr UINT ID_SUPPORT_KEY_C = 32995;
constexpr UINT ID_SUPPORT_KEY_T = 3350;
constexpr UINT ID_SUPPORT_KEY_W = 32993;

// The federal flags the keys set, and the setting D writes.
constexpr const char* kEFileBypassFlag = "EFByPass";
constexpr const char* kEFileAlertedFlag = "EFAlerted";
constexpr const char* kSupportKeySection = "DATA";
constexpr const char* kSupportKeyDSetting = "BPDC";
