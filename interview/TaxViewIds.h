// Ids of the interview view, shared by the resource script and the view.
#pragma once

// The view's template is an empty child: every control is made when the
// view starts.
#define IDD_TAXVIEW 227
#define IDC_TAXVIEW_PAGE 1000
