// The main window's resource id (menu, accelerators, document string) and
// the commands of its menu, shared by res/Veltra.rc and the shell. The
// framework's own commands (New, Open, Save, Print, Exit, About, the
// recent files, cut, copy and paste) are in platform/framework/FrameworkIds.h;
// the field commands of the Edit menu in kit/FieldEditMenu.h.
#pragma once

#include "forms/FormDialogIds.h"  // ID_HELP_PROGRAM_HELP
#include "interview/PageCommandIds.h"
#include "interview/SupportKeys.h"
#include "platform/base/Types.h"

constexpr UINT IDR_MAINFRAME = 157;

// File
constexpr UINT ID_FILE_PRINT_RETURN = 32772;
constexpr UINT ID_FILE_PREVIEW_RETURN = 32975;
constexpr UINT ID_FILE_RESTORE_BACKUP = 33037;
constexpr UINT ID_FILE_DELETE_RETURN = 3317;
constexpr UINT ID_FILE_IMPORT = 33018;
constexpr UINT ID_PASSWORD_ADD = 33010;
constexpr UINT ID_PASSWORD_CHANGE = 33008;
constexpr UINT ID_PASSWORD_DELETE = 33009;

// Federal
constexpr UINT ID_FEDERAL_QNA = 32781;
constexpr UINT ID_FEDERAL_LIFE_EVENTS = 33030;
constexpr UINT ID_OPEN_FORMS_EXPLORER = 103;  // Federal > Forms and the tool bar
constexpr UINT ID_FEDERAL_ALERTS = 32783;
constexpr UINT ID_FEDERAL_UPDATE_W4 = 32790;
constexpr UINT ID_FEDERAL_AMENDED_RETURN = 33022;
constexpr UINT ID_FILE_PAPER = 32788;
constexpr UINT ID_FILE_ELECTRONICALLY = 32789;

// State
constexpr UINT ID_STATE_SELECT = 32795;
constexpr UINT ID_STATE_QNA = 32791;
constexpr UINT ID_STATE_REVIEW_FORMS = 32792;
constexpr UINT ID_STATE_ALERTS = 32793;
constexpr UINT ID_STATE_RESET_DATA = 32796;
constexpr UINT ID_ONLINE_EFILE_STATUS = 3309;

// Reports
constexpr UINT ID_REPORTS_FILING_INSTRUCTIONS = 32976;
constexpr UINT ID_REPORTS_NATIONAL_AVERAGES = 3336;
constexpr UINT ID_REPORTS_JOINT_VS_SEPARATE = 32958;
constexpr UINT ID_REPORTS_PRIOR_YEAR = 32977;
constexpr UINT ID_REPORTS_TAX_CALCULATOR = 32980;
constexpr UINT ID_REPORTS_PREVISTA = 32981;
constexpr UINT ID_REPORTS_DEPRECIATION_CURRENT = 33023;
constexpr UINT ID_REPORTS_DEPRECIATION_NEXT = 33024;
constexpr UINT ID_REPORTS_LOAN_CALCULATOR = 33027;
constexpr UINT ID_REPORTS_SAVINGS_CALCULATOR = 33026;

// View
constexpr UINT ID_VIEW_HOME_PAGE = 32881;
constexpr UINT ID_VIEW_HISTORY = 32878;
constexpr UINT ID_VIEW_CALCULATOR = 33011;

// Preferences
constexpr UINT ID_PREFS_AUTOSAVE = 32964;
constexpr UINT ID_PREFS_AUTOBACKUP = 33020;
constexpr UINT ID_PREFS_SELECT_BROWSER = 33033;

// Online
constexpr UINT ID_ONLINE_HOME_PAGE = 32950;
constexpr UINT ID_ONLINE_TAX_TIPS = 32946;
constexpr UINT ID_ONLINE_TAX_LAW_UPDATES = 32947;
constexpr UINT ID_ONLINE_TAX_LINKS = 32949;
constexpr UINT ID_ONLINE_FORMS_AND_PUBS = 32954;
constexpr UINT ID_ONLINE_IRS_FAQ = 32962;
constexpr UINT ID_ONLINE_RELEASE_DATES = 32968;
constexpr UINT ID_ONLINE_EFILE_FAQ = 32970;
constexpr UINT ID_ONLINE_PROGRAM_UPDATES = 32971;
constexpr UINT ID_ONLINE_SUPPORT = 32972;
constexpr UINT ID_ONLINE_TAX_CALENDAR = 32973;
constexpr UINT ID_ONLINE_SUGGESTION = 32974;

// Help
constexpr UINT ID_HELP_TAX_GUIDE = 150;
constexpr UINT ID_HELP_SEARCH_PROGRAM_HELP = 109;
constexpr UINT ID_HELP_SEARCH_INSTRUCTIONS = 32967;
constexpr UINT ID_HELP_SEARCH_TAX_GUIDE = 32969;
constexpr UINT ID_HELP_IRS_PUBLICATIONS = 156;
constexpr UINT ID_HELP_FAQ = 3346;
constexpr UINT ID_HELP_ACCURACY_GUARANTEE = 33029;
constexpr UINT ID_HELP_VERSION_INFO = 33005;
// Items the Help menu carries that start-up always takes away again.
constexpr UINT ID_HELP_UPLOAD_EFILE = 3333;
constexpr UINT ID_HELP_FEDERAL_EFILE = 3314;
constexpr UINT ID_HELP_FEDERAL_STATE_EFILE = 3315;
constexpr UINT ID_HELP_STATE_EFILE = 3316;

// Tool bar and bars only
constexpr UINT ID_RUN_ALERTS = 32854;
constexpr UINT ID_TAX_SUMMARY = 32855;
constexpr UINT ID_EFILE = 32856;
constexpr UINT ID_GO_FORWARD = 32862;
constexpr UINT ID_ONLINE_TAX_CENTER = 32830;

// In no menu: commands of earlier releases, still accepted.
constexpr UINT ID_VIEW_BOOKMARKS = 32879;
constexpr UINT ID_VIEW_SEARCH = 32882;
constexpr UINT ID_STATE_TOUR = 32797;

// Accelerators only: the interview view's support keys are in
// interview/SupportKeys.h.

// The position of the Help menu on the menu bar.
constexpr int HELP_MENU_POSITION = 8;
