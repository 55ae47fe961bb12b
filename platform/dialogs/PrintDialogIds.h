// The platform's own print templates (res/Platform.rc) and the ids of the
// controls the print dialog drives. A program template used in place of
// the standard one (PD_ENABLEPRINTTEMPLATE) carries these controls too,
// visible or hidden, and adds its own.
#pragma once

#include "platform/base/Types.h"

constexpr UINT IDD_PRINT_DIALOG = 30800;
constexpr UINT IDD_PRINT_PROPERTIES = 30801;

constexpr UINT IDC_PRINT_PROPERTIES = 1025;
constexpr UINT IDC_PRINT_PRINTER_GROUP = 1075;
constexpr UINT IDC_PRINT_PRINTER = 1139;
constexpr UINT IDC_PRINT_STATUS = 1099;
constexpr UINT IDC_PRINT_TYPE = 1098;
constexpr UINT IDC_PRINT_WHERE = 1101;
constexpr UINT IDC_PRINT_COMMENT = 1100;
constexpr UINT IDC_PRINT_RANGE_GROUP = 1072;
constexpr UINT IDC_PRINT_ALL = 1056;
constexpr UINT IDC_PRINT_SELECTION = 1057;
constexpr UINT IDC_PRINT_PAGES = 1058;
constexpr UINT IDC_PRINT_FROM_LABEL = 1089;
constexpr UINT IDC_PRINT_FROM = 1152;
constexpr UINT IDC_PRINT_TO_LABEL = 1090;
constexpr UINT IDC_PRINT_TO = 1153;
constexpr UINT IDC_PRINT_COPIES_GROUP = 1073;
constexpr UINT IDC_PRINT_COPIES_LABEL = 1092;
constexpr UINT IDC_PRINT_COPIES = 1154;
constexpr UINT IDC_PRINT_COLLATE_PICTURE = 1086;
constexpr UINT IDC_PRINT_COLLATE = 1041;
constexpr UINT IDC_PRINT_TO_FILE = 1040;

constexpr UINT IDC_PROPS_PORTRAIT = 1200;
constexpr UINT IDC_PROPS_LANDSCAPE = 1201;
constexpr UINT IDC_PROPS_PAPER = 1202;
