/*
 * Draws one page of a supporting-detail list on a canvas measured in thousandths of an inch.
 * GetPageMapping turns the device's pixels into those units and remembers the page size, and
 * PrintPage lays out everything from that size, so the mapping has to be asked for first when the
 * paper is not letter. A page runs from top to bottom with a single y position: headings, column
 * titles, its slice of the rows, on the last page the total and the note, and finally the page
 * number.
 */
#include "outside/taxprint/DetailsPrinter.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/module/DetailListBody.h"
#include "core/module/FormManager.h"
#include "core/module/PageCanvas.h"
#include "core/module/PrintItem.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "outside/formkit/Saturating.h"
#include "outside/formkit/Text.h"

namespace taxprint {

namespace {

constexpr const char* kFace = "Arial";
// Positions and sizes here are thousandths of an inch, so the margin is three quarters of an inch.
constexpr int32_t kMargin = 750;
constexpr int32_t kTitleHeight = 180;
constexpr int32_t kTextHeight = 130;
constexpr int32_t kLineGap = 60;
constexpr int32_t kDateWidth = 1200;
constexpr int32_t kAmountWidth = 1700;
constexpr uint32_t kBlack = PageRgb(0, 0, 0);
constexpr uint32_t kRule = PageRgb(96, 96, 96);
constexpr uint32_t kShade = PageRgb(232, 232, 232);

int32_t Scale(int32_t pixels, int32_t perInch)
{
    if (perInch <= 0)
        return pixels;
    // Multiplied in 64 bits before dividing, to keep precision without overflow: 5100 pixels at
    // 600 per inch give 8500. The clamp covers results too large for 32 bits.
    const int64_t units = int64_t(pixels) * 1000 / perInch;
    return int32_t(std::clamp<int64_t>(units, INT32_MIN, INT32_MAX));
}

// Takes the getter as a member pointer so that the buffer handling is written once. The last byte
// is forced to zero, so the text ends inside the buffer even if the getter fills it.
std::string FormText(CFormManager* forms, void (CFormManager::*get)(char*, int32_t, uint16_t), uint16_t formId)
{
    char buffer[256] = {};
    (forms->*get)(buffer, sizeof buffer, formId);
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

// The header lines: the form's title, the copy and the field.
struct Heading {
    std::string title;
    std::string copy;
    std::string field;
};

// Any missing link from field to copy to manager yields empty texts; PrintPage then shows its
// default title and leaves the other two lines out.
Heading HeadingOf(CTaxField* field)
{
    Heading h;
    CTaxFormCopy* copy = field ? field->GetFormCopy() : nullptr;
    CFormManager* forms = copy ? copy->GetFormManager() : nullptr;
    if (!forms)
        return h;
    const uint16_t formId = copy->GetFormId();
    h.title = FormText(forms, &CFormManager::GetFormTitle, formId);
    char buffer[256] = {};
    copy->GetCopyName(buffer, sizeof buffer);
    buffer[sizeof buffer - 1] = '\0';
    h.copy = buffer;
    // Cleared so that the copy's name cannot reappear as the field's name if GetFieldName writes
    // nothing.
    std::memset(buffer, 0, sizeof buffer);
    forms->GetFieldName(buffer, sizeof buffer, formId, field->GetFieldId());
    buffer[sizeof buffer - 1] = '\0';
    h.field = buffer;
    return h;
}

}  // namespace

int32_t DetailsPrinter::Initialize()
{
    m_pageWidth = 8500;
    m_pageHeight = 11000;
    return 1;
}

// Only lets go of the host; the object itself is not deleted.
void DetailsPrinter::Release()
{
    m_host = nullptr;
}

void DetailsPrinter::GetPageMapping(int32_t logPixelsX, int32_t logPixelsY, int32_t horzRes, int32_t vertRes,
                                    int32_t* windowOrgX, int32_t* windowOrgY, int32_t* windowExtX,
                                    int32_t* windowExtY)
{
    const int32_t width = Scale(horzRes, logPixelsX);
    const int32_t height = Scale(vertRes, logPixelsY);
    if (windowOrgX)
        *windowOrgX = 0;
    if (windowOrgY)
        *windowOrgY = 0;
    if (windowExtX)
        *windowExtX = width;
    if (windowExtY)
        *windowExtY = height;
    // The caller gets the computed extent as it is, but a size of 0 or less is replaced by letter
    // size for the layout.
    m_pageWidth = width > 0 ? width : 8500;
    m_pageHeight = height > 0 ? height : 11000;
}

void DetailsPrinter::PrintPage(CPageCanvas* canvas, CPrintItem* item, int32_t page)
{
    if (!canvas || !item || item->GetKind() != PIK_DETAILS)
        return;
    const int32_t pages = item->GetPageCount();
    // Page numbers start at 1. The page count comes from the item, while the rows are sliced by
    // DETAIL_ROWS_PER_PAGE, so the item must count its pages with the same 40 rows or some rows
    // are never drawn.
    if (page < 1 || page > pages)
        return;

    const uint8_t* body = nullptr;
    uint32_t length = item->GetDetailRows(&body);
    if (!body)
        length = 0;
    // Only the rows the length holds whole count, whatever byte 0 claims.
    const uint32_t rows = DetailRowCount(length);
    const char* comment = item->GetDetailComment();
    const std::string note = comment ? std::string(comment, strnlen(comment, DETAIL_COMMENT_MAX)) : std::string();
    const Heading heading = HeadingOf(item->GetField());
    const bool last = page == pages;

    // The early returns all come before this, so each Save is matched by the Restore at the end.
    const int32_t saved = canvas->Save();
    const int32_t left = kMargin;
    // On letter paper this is 7750. The lower bound of 4650 keeps 1000 units for the description
    // between the date and amount columns, even if that runs past narrow paper.
    const int32_t right = std::max(m_pageWidth - kMargin, left + kDateWidth + kAmountWidth + 1000);
    const int32_t bottom = std::max(m_pageHeight - kMargin, 6000);
    canvas->SetTextColor(kBlack);

    int32_t y = kMargin;
    canvas->SelectFont(kFace, kTitleHeight, PAGE_FONT_BOLD);
    canvas->TextInRect(left, y, right, y + kTitleHeight + kLineGap,
                       heading.title.empty() ? "Supporting Details" : heading.title.c_str(),
                       PAGE_TEXT_SINGLELINE | PAGE_TEXT_END_ELLIPSIS);
    y += kTitleHeight + kLineGap;
    canvas->SelectFont(kFace, kTextHeight, PAGE_FONT_NORMAL);
    for (const std::string* line : {&heading.copy, &heading.field}) {
        if (line->empty())
            continue;
        canvas->TextInRect(left, y, right, y + kTextHeight + kLineGap, line->c_str(),
                           PAGE_TEXT_SINGLELINE | PAGE_TEXT_END_ELLIPSIS);
        y += kTextHeight + kLineGap;
    }
    y += kLineGap;

    // Forty rows and the total must fit above the page number, on any
    // paper the mapping gave.
    const int32_t footerTop = bottom - kTextHeight;
    // Divides the free height by 43: 40 rows, the column titles, the total and one spare. On
    // letter paper with all three heading lines, (10120 - 390 - 1430) / 43 = 193, capped to 180;
    // at the smallest bottom of 6000 it comes to 94.
    const int32_t pitch = std::clamp((footerTop - kTextHeight * 3 - y) / (DETAIL_ROWS_PER_PAGE + 3), 60, 180);
    const int32_t dateRight = left + kDateWidth;
    const int32_t amountLeft = right - kAmountWidth;

    canvas->FillRect(left, y, right, y + pitch, kShade);
    // The font stays 10 units below the row height, so text shrinks with the rows: 130 at a pitch
    // of 180, 84 at a pitch of 94.
    canvas->SelectFont(kFace, std::min(kTextHeight, pitch - 10), PAGE_FONT_BOLD);
    canvas->TextInRect(left + 40, y, dateRight, y + pitch, "Date", PAGE_TEXT_SINGLELINE | PAGE_TEXT_VCENTER);
    canvas->TextInRect(dateRight, y, amountLeft, y + pitch, "Description", PAGE_TEXT_SINGLELINE | PAGE_TEXT_VCENTER);
    canvas->TextInRect(amountLeft, y, right - 40, y + pitch, "Amount",
                       PAGE_TEXT_SINGLELINE | PAGE_TEXT_VCENTER | PAGE_TEXT_RIGHT);
    y += pitch;
    canvas->Line(left, y, right, y, 0, kRule);

    canvas->SelectFont(kFace, std::min(kTextHeight, pitch - 10), PAGE_FONT_NORMAL);
    // Wide enough that no page number wraps back onto the first rows.
    const uint64_t first = uint64_t(page - 1) * DETAIL_ROWS_PER_PAGE;
    // With 95 rows, page 3 starts at row 80 and ends at 95, drawing 15 rows.
    const uint64_t end = std::min<uint64_t>(rows, first + DETAIL_ROWS_PER_PAGE);
    const uint32_t format = PAGE_TEXT_SINGLELINE | PAGE_TEXT_VCENTER | PAGE_TEXT_END_ELLIPSIS;
    // Starting no later than the row count lets a page beyond the last row draw an empty table,
    // and makes the cast to 32 bits lossless.
    for (uint32_t r = uint32_t(std::min<uint64_t>(first, rows)); r < end; ++r) {
        const DetailRow row = ReadDetailRow(body, length, r);
        canvas->TextInRect(left + 40, y, dateRight, y + pitch, formkit::FormatDate(row.date).c_str(), format);
        canvas->TextInRect(dateRight, y, amountLeft - 80, y + pitch, row.description.c_str(), format);
        canvas->TextInRect(amountLeft, y, right - 40, y + pitch, formkit::FormatMoney(row.amount, false).c_str(),
                           format | PAGE_TEXT_RIGHT);
        y += pitch;
    }

    if (last) {
        // Sums the rows of all pages, not just this one, and stops at the largest amount instead
        // of wrapping.
        int64_t total = 0;
        for (uint32_t r = 0; r < rows; ++r)
            total = formkit::SatAdd(total, ReadDetailRow(body, length, r).amount);
        canvas->Line(left, y, right, y, 0, kRule);
        canvas->SelectFont(kFace, std::min(kTextHeight, pitch - 10), PAGE_FONT_BOLD);
        canvas->TextInRect(dateRight, y, amountLeft, y + pitch, "Total", format);
        canvas->TextInRect(amountLeft, y, right - 40, y + pitch, formkit::FormatMoney(total, false).c_str(),
                           format | PAGE_TEXT_RIGHT);
        y += pitch + kLineGap;
        // The note gets what is left between the total and the page number, and is dropped when no
        // room remains.
        if (!note.empty() && y < footerTop - kLineGap) {
            canvas->SelectFont(kFace, std::min(kTextHeight, pitch - 10), PAGE_FONT_NORMAL);
            canvas->TextInRect(left, y, right, footerTop - kLineGap, note.c_str(), PAGE_TEXT_WORDBREAK);
        }
    }

    // The font is set again because the total or the note may have left another one selected.
    canvas->SelectFont(kFace, kTextHeight, PAGE_FONT_NORMAL);
    const std::string number = "Page " + std::to_string(page) + " of " + std::to_string(pages);
    canvas->TextInRect(left, footerTop, right, bottom, number.c_str(), PAGE_TEXT_SINGLELINE | PAGE_TEXT_CENTER);
    canvas->Restore(saved);
}

}  // namespace taxprint
