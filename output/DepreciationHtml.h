// The depreciation summaries of the return's assets: this year's (with the
// prior depreciation) and next year's, grouped by business, as the page the
// report view shows. Assets are the federal depreciation worksheet copies,
// each under a parent copy whose own parent is its business.
#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CTaxFormCopy;
class CTaxModuleList;

// The report types of the report view.
enum ReportViewType : int {
    REPORT_VIEW_DEPRECIATION = 1,
    REPORT_VIEW_NEXT_YEAR_DEPRECIATION = 2,
    REPORT_VIEW_EFILE_ERRORS = 3,
    REPORT_VIEW_EFILE_ERRORS_AGAIN = 4,
};

// Negative when a goes first, positive when b does, 0 to keep the order.
// Assets outside a business go last; businesses go by form id and copy
// number; within one, by name ignoring case, or by date placed in service.
int SortAssetsByName(CTaxFormCopy* a, CTaxFormCopy* b);
int SortAssetsByDate(CTaxFormCopy* a, CTaxFormCopy* b);

// The assets in page order: stable, so equal names or dates keep the
// order of the worksheets.
void SortAssets(std::vector<CTaxFormCopy*>& assets, BOOL byName);

CString BuildDepreciationHtml(CTaxModuleList* modules, int type, BOOL byName);
