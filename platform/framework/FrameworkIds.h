// The framework's own numbers: standard commands, window ids of bars and
// panes, the strings it looks up, and the private messages between frame,
// bars and views. Programs use these ids in their menus and resources.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/window/Messages.h"

// File menu.
constexpr UINT ID_FILE_NEW = 0xE100;           // 57600
constexpr UINT ID_FILE_OPEN = 0xE101;
constexpr UINT ID_FILE_CLOSE = 0xE102;
constexpr UINT ID_FILE_SAVE = 0xE103;          // 57603
constexpr UINT ID_FILE_SAVE_AS = 0xE104;
constexpr UINT ID_FILE_PAGE_SETUP = 0xE105;
constexpr UINT ID_FILE_PRINT_SETUP = 0xE106;   // 57606
constexpr UINT ID_FILE_PRINT = 0xE107;         // 57607
constexpr UINT ID_FILE_PRINT_DIRECT = 0xE108;
constexpr UINT ID_FILE_PRINT_PREVIEW = 0xE109;
constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;     // 57616
constexpr UINT ID_FILE_MRU_FILE4 = 0xE113;     // 57619
constexpr UINT ID_FILE_MRU_FIRST = ID_FILE_MRU_FILE1;
constexpr UINT ID_FILE_MRU_LAST = 0xE11F;

// Application and help.
constexpr UINT ID_APP_ABOUT = 0xE140;          // 57664
constexpr UINT ID_APP_EXIT = 0xE141;
constexpr UINT ID_HELP_INDEX = 0xE142;
constexpr UINT ID_HELP_FINDER = 0xE143;
constexpr UINT ID_HELP_USING = 0xE144;
constexpr UINT ID_CONTEXT_HELP = 0xE145;
constexpr UINT ID_HELP = 0xE146;               // 57670
constexpr UINT ID_DEFAULT_HELP = 0xE147;

// Panes.
constexpr UINT ID_NEXT_PANE = 0xE150;
constexpr UINT ID_PREV_PANE = 0xE151;

// Status-bar indicators.
constexpr UINT ID_SEPARATOR = 0;
constexpr UINT ID_INDICATOR_EXT = 0xE700;
constexpr UINT ID_INDICATOR_CAPS = 0xE701;
constexpr UINT ID_INDICATOR_NUM = 0xE702;
constexpr UINT ID_INDICATOR_SCRL = 0xE703;
constexpr UINT ID_INDICATOR_OVR = 0xE704;
constexpr UINT ID_INDICATOR_REC = 0xE705;

// View menu: toggling the bars of these ids.
constexpr UINT ID_VIEW_TOOLBAR = 0xE800;       // 59392
constexpr UINT ID_VIEW_STATUS_BAR = 0xE801;    // 59393

// Window ids. Children of a frame with an id in the control-bar range are
// laid out as bars by RecalcLayout.
constexpr UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800;
constexpr UINT AFX_IDW_CONTROLBAR_LAST = 0xE8FF;
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;       // 59392
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;    // 59393
constexpr UINT AFX_IDW_PREVIEW_BAR = 0xE805;
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;    // 59648
constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;
constexpr UINT AFX_IDW_SIZE_BOX = 0xEA20;

// Print preview commands (the preview bar's buttons).
constexpr UINT AFX_ID_PREVIEW_CLOSE = 0xE300;
constexpr UINT AFX_ID_PREVIEW_NUMPAGE = 0xE301;
constexpr UINT AFX_ID_PREVIEW_NEXT = 0xE302;
constexpr UINT AFX_ID_PREVIEW_PREV = 0xE303;
constexpr UINT AFX_ID_PREVIEW_PRINT = 0xE304;
constexpr UINT AFX_ID_PREVIEW_ZOOMIN = 0xE305;
constexpr UINT AFX_ID_PREVIEW_ZOOMOUT = 0xE306;

// Strings the framework looks up in the string table; each has a built-in
// text for programs whose table lacks it (FrameworkString).
constexpr UINT AFX_IDS_APP_TITLE = 0xE000;     // 57344
constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;   // "Ready"
constexpr UINT AFX_IDS_OPENFILE = 0xF000;      // 61440, "Open"
constexpr UINT AFX_IDS_SAVEFILE = 0xF001;      // "Save As"
constexpr UINT AFX_IDS_ALLFILTER = 0xF002;     // "All Files (*.*)"
constexpr UINT AFX_IDS_UNTITLED = 0xF003;      // "Untitled"
constexpr UINT AFX_IDS_SAVEFILECOPY = 0xF004;  // "Save a Copy"
constexpr UINT AFX_IDS_MRU_EMPTY = 0xF010;     // the greyed item of an empty recent-file list
constexpr UINT AFX_IDS_ONEPAGE = 0xF011;
constexpr UINT AFX_IDS_TWOPAGE = 0xF012;
constexpr UINT AFX_IDS_PREVIEWPAGEDESC = 0xF013;   // "Page %d"
constexpr UINT AFX_IDS_PREVIEWPAGESDESC = 0xF014;  // "Pages %d-%d"
constexpr UINT AFX_IDS_PRINTING = 0xF015;          // the printing window's caption
constexpr UINT AFX_IDS_PRINTPAGENUM = 0xF016;      // "Page %d"
constexpr UINT AFX_IDP_FAILED_TO_CREATE_DOC = 0xF100;
constexpr UINT AFX_IDP_COMMAND_FAILURE = 0xF101;
constexpr UINT AFX_IDP_FAILED_TO_OPEN_DOC = 0xF102;
constexpr UINT AFX_IDP_NO_PRINTER = 0xF103;

// Help requests (WinHelp's command).
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_KEY = 0x0101;
constexpr UINT HELP_FINDER = 0x000B;
// Help contexts: a command id or a resource id above these bases.
constexpr DWORD HID_BASE_COMMAND = 0x00010000;
constexpr DWORD HID_BASE_RESOURCE = 0x00020000;

// Private messages of the framework.
constexpr UINT WM_SIZEPARENT = 0x0361;       // lParam: AFX_SIZEPARENTPARAMS*
constexpr UINT WM_SETMESSAGESTRING = 0x0362; // wParam: string id, or lParam: text
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;  // wParam: disable commands nobody handles
constexpr UINT WM_INITIALUPDATE = 0x0364;
constexpr UINT WM_RECALCPARENT = 0x0368;
constexpr UINT WM_POPMESSAGESTRING = 0x0375;

// The text of a framework string: the string table's, else the built-in one.
CString FrameworkString(UINT id);
