// The window classes of the standard controls. Dialog templates name them
// ("Edit", "Button", ...; any letter case); the control objects' Create
// registers them, and anything that creates controls by class name calls
// RegisterStandardControls first (it may be called any number of times).
#pragma once

#include "platform/base/Types.h"
#include "platform/window/Handle.h"

constexpr const char* kEditClass = "Edit";
constexpr const char* kButtonClass = "Button";
constexpr const char* kStaticClass = "Static";
constexpr const char* kListBoxClass = "ListBox";
constexpr const char* kComboBoxClass = "ComboBox";
// The drop-down list of a combo box, a top-level popup window.
constexpr const char* kComboListClass = "ComboLBox";

void RegisterStandardControls();

// The class procedures, one in each control's source.
LRESULT EditWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
