// The page canvas over a printer or preview DC: what the tax-form page
// printer draws through. The canvas keeps the fonts it makes for its own
// life and puts the DC's state back when it goes.
#pragma once

#include <memory>
#include <vector>

#include "core/module/PageCanvas.h"
#include "platform/gdi/DC.h"

class CTaxPrinter;

class CDCPageCanvas final : public CPageCanvas {
public:
    explicit CDCPageCanvas(CDC& dc);
    ~CDCPageCanvas();
    CDCPageCanvas(const CDCPageCanvas&) = delete;
    CDCPageCanvas& operator=(const CDCPageCanvas&) = delete;

    void SelectFont(const char* face, int32_t height, int32_t weight) override;
    void SetTextColor(uint32_t rgb) override;
    void TextAt(int32_t x, int32_t y, const char* text) override;
    int32_t TextInRect(int32_t left, int32_t top, int32_t right, int32_t bottom, const char* text,
                       uint32_t format) override;
    void GetTextExtent(const char* text, int32_t* width, int32_t* height) override;
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, uint32_t rgb) override;
    void FrameRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width, uint32_t rgb) override;
    void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t rgb) override;
    int32_t Save() override;
    void Restore(int32_t saved) override;

    CDC& GetDC() const { return m_dc; }

private:
    CDC& m_dc;
    int m_nSavedAtStart;
    std::vector<std::unique_ptr<CFont>> m_fonts;
};

// Puts the DC under the page printer's mapping for a printer of those
// capabilities: anisotropic, the printer's window origin and extent, the
// viewport from (0, 0) over horzRes by vertRes.
void SetTaxPageMapping(CDC& dc, CTaxPrinter& printer, int logPixelsX, int logPixelsY, int horzRes, int vertRes);
