// The stand-in tax-form page printer: it draws the supporting-detail pages
// (PIK_DETAILS items) of a print job, 40 rows a page, and nothing for any
// other kind. It keeps no state of a job beyond the page size of the last
// mapping it gave.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/module/TaxPrinter.h"

namespace taxprint {

// Rows of one page of supporting details.
constexpr int32_t DETAIL_ROWS_PER_PAGE = 40;
// The longest comment drawn, so that a comment without its end is never
// read past this.
constexpr size_t DETAIL_COMMENT_MAX = 4096;

class DetailsPrinter final : public CTaxPrinter {
public:
    int32_t Initialize() override;
    void Release() override;
    void SetHostServices(CHostServicesBase* host) override { m_host = host; }
    // A page of thousandths of an inch: origin (0, 0), extent the printable
    // area in those units (8500 by 11000 for letter); an axis whose
    // resolution is not above 0 maps one to one.
    void GetPageMapping(int32_t logPixelsX, int32_t logPixelsY, int32_t horzRes, int32_t vertRes,
                        int32_t* windowOrgX, int32_t* windowOrgY, int32_t* windowExtX,
                        int32_t* windowExtY) override;
    void PrintPage(CPageCanvas* canvas, CPrintItem* item, int32_t page) override;

private:
    CHostServicesBase* m_host = nullptr;
    int32_t m_pageWidth = 8500;
    int32_t m_pageHeight = 11000;
};

}  // namespace taxprint
