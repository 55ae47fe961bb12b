/*
 * Draws the records of a form's layout, page by page on paper or in one pass on screen. For paper
 * the layout is read from the module's data file, the device context gets its mapping, the records
 * are bound to the copy's fields and the copy is recalculated before drawing. Both ways share
 * DrawRecords, which hands each record to the painter of its kind. Coordinates grow upward, so a
 * form runs from 0 down into negative y. The painters share a field font and a record font, which
 * SelectFormFont remakes as needed.
 */
#include "forms/FormPagePrint.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/Money.h"
#include "core/TaxDate.h"
#include "core/TaxModule.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/FieldValueText.h"
#include "forms/LayoutFont.h"
#include "forms/ValueFonts.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"

namespace {

using namespace layout;

constexpr UINT kTextFlags = DT_WORDBREAK | DT_NOPREFIX;
constexpr UINT kEditFlags = DT_SINGLELINE | DT_NOPREFIX;
constexpr UINT kCaptionFlags = DT_WORDBREAK | DT_VCENTER;
constexpr UINT kMarkFlags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr UINT kListFlags = DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX;

// Stream values are any 32-bit numbers; sums of them are taken wide and
// held to a range the drawing can take without overflow.
constexpr int64_t kCoordLimit = int64_t(1) << 29;

int Clamp(int64_t v)
{
    // Two held values differ by at most 2^30, so the width or height of a rectangle made from them
    // still fits an int.
    return static_cast<int>(std::clamp(v, -kCoordLimit, kCoordLimit));
}

// The record's rectangle on the page, y upward (top above bottom): an
// empty width grows 1 to the right, an empty height 1 up (shapes: down).
CRect PageRect(const LayoutRect& r, const LayoutDrawing& d, bool growDown = false)
{
    // Heights are normally negative, as y grows upward: left 100, top -500, width 300 and height
    // -200 give right 400 and bottom -700 when nothing is shifted. The vertical shift is added and
    // the horizontal one subtracted.
    const int64_t top = int64_t(r.top) + d.dy;
    int64_t bottom = top + r.height;
    int64_t t = top;
    const int64_t left = int64_t(r.left) - d.dx;
    int64_t right = left + r.width;
    if (r.width == 0)
        right += 1;
    if (r.height == 0) {
        if (growDown)
            bottom -= 1;
        else
            t += 1;
    }
    return CRect(Clamp(left), Clamp(t), Clamp(right), Clamp(bottom));
}

CRect Normalized(const CRect& r)
{
    // Page rectangles have top above bottom in value, so the edges must be put in ascending order
    // before an overlap test.
    return CRect(std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                 std::max(r.top, r.bottom));
}

bool OnClip(CDC* dc, const CRect& rect)
{
    CRect clip;
    dc->GetClipBox(&clip);
    const CRect a = Normalized(rect), b = Normalized(clip);
    // The comparisons are strict: rectangles that only touch along an edge do not overlap. This is
    // why PageRect gives empty sizes one unit, as a box without extent could be lost here.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The font a field value is drawn in: on screen sized by its box.
CFont* ValueFont(const LayoutRect& box, const LayoutDrawing& d, CFont& fieldFont)
{
    CFont* sized = d.screen && d.valueFonts ? d.valueFonts->For(box.height) : nullptr;
    return sized ? sized : &fieldFont;
}

// The rectangle widened by half a character of the font in use.
CRect Widened(CDC* dc, CRect rect)
{
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    rect.right = Clamp(int64_t(rect.right) + tm.tmAveCharWidth / 2);
    return rect;
}

void PrepareText(CDC* dc)
{
    // 0 is left, top and no use of the current position, which is what DrawText expects.
    // Transparent mode keeps the text from painting a background over its box.
    dc->SetTextAlign(0);
    dc->SetBkMode(TRANSPARENT);
}

// Whether a record with this rectangle and visible byte is drawn at all.
bool Shown(CDC* dc, const LayoutRecord& record, const CRect& rect)
{
    return record.Visible() && OnClip(dc, rect);
}

void CreateFieldFont(CFont& font)
{
    LOGFONT lf;
    // A negative height asks for the character height without the internal leading. Under the
    // print mapping of 10100 units to 8 inches, 200 units are about 0.16 inch, or some 11 points;
    // weight 700 is bold.
    lf.lfHeight = -200;
    lf.lfWeight = 700;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(lf.lfFaceName, "Courier New", LF_FACESIZE - 1);
    font.CreateFontIndirect(&lf);
}

// The radius of a check or radio mark: half what the box is taller than
// its caption's font.
int64_t MarkInset(CDC* dc, int32_t height)
{
    LOGFONT lf{};
    if (CFont* font = dc->GetCurrentFont())
        font->GetLogFont(&lf);
    // Reads the font selected now, so the caption's font must be in the device context before the
    // call. A box height of -300 with a font height of -200 gives 50.
    return std::llabs((int64_t(height) - lf.lfHeight) / 2);
}

void DrawCaption(CDC* dc, const LayoutRecord& record, const CRect& rect, size_t captionAt, int64_t side)
{
    const std::string caption = record.Chars(captionAt, kCaptionWidth);
    if (caption.empty())
        return;
    // The caption starts one mark's side to the right of the record's left edge, leaving the
    // square for the mark.
    CRect box(Clamp(int64_t(rect.left) + side), rect.top, rect.right, rect.bottom);
    box = Widened(dc, box);
    dc->DrawText(CString(caption.c_str()), &box, kCaptionFlags);
}

std::vector<uint8_t> ReadLayout(CTaxModule* module, CTaxFormCopy* copy)
{
    // An empty buffer is the one answer for every failure here: no copy, no manager, no module, no
    // record or a failed read. The callers take it as nothing to draw.
    if (!copy || !copy->GetFormManager() || !module)
        return {};
    CString name;
    module->GetFormName(name, copy->GetFormId());
    const uint32_t length = module->GetDataFile().GetRecordLength(name);
    if (length == 0 || length > INT32_MAX)
        return {};
    std::vector<uint8_t> buffer(length, 0);
    if (!module->GetDataFile().ReadRecord(name, buffer.data()))
        return {};
    return buffer;
}

}  // namespace

int FormPageCount(int32_t pageHeight)
{
    // The pages the form covers: a form of exactly two bands is two pages.
    const int64_t height = -int64_t(pageHeight);
    // The page height is stored as a negative y; zero or a positive one still counts as one page.
    // Otherwise the division rounds up, so one unit more than two bands makes a third page.
    if (height <= 0)
        return 1;
    return static_cast<int>((height + kFormPrintBand - 1) / kFormPrintBand);
}

int GetFormPageCount(CDC* dc, CTaxModule* module, CTaxFormCopy* copy)
{
    const int saved = dc->SaveDC();
    // Stays 0 when the layout or its header cannot be read, which tells that apart from a short
    // form's 1 page.
    int pages = 0;
    const std::vector<uint8_t> buffer = ReadLayout(module, copy);
    if (const std::optional<LayoutHeader> header = LayoutStream(buffer).Header())
        pages = FormPageCount(header->pageHeight);
    dc->RestoreDC(saved);
    return pages;
}

void PrintFormPage(CDC* dc, CTaxModule* module, CTaxFormCopy* copy, int page)
{
    const int saved = dc->SaveDC();
    const std::vector<uint8_t> buffer = ReadLayout(module, copy);
    // A filled buffer also proves that copy is not null, since ReadLayout returns nothing without
    // one; the lines below rely on it.
    if (!buffer.empty()) {
        const LayoutStream stream(buffer);
        const LayoutBinding binding = BindLayoutForPrint(stream, copy, dc, copy->GetFormId(), copy->GetFormManager());
        // Has to come before the drawing, as the painters read the values straight from the
        // fields.
        copy->Calculate();
        DrawLayoutRecords(dc, stream, binding, page);
    }
    // Undoes the window and viewport settings made by BindLayoutForPrint.
    dc->RestoreDC(saved);
}

LayoutBinding BindLayoutForPrint(const LayoutStream& stream, CTaxFormCopy* copy, CDC* dc, uint16_t formId,
                                 CFormManager* manager)
{
    const int dpiX = dc->GetDeviceCaps(LOGPIXELSX);
    const int dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    // 1262 is about 10100 / 8, the logical units in an inch. A printable width of 5100 dots at 600
    // per inch is 10727 units; half of the 627 left over is 313, and with the fixed 400 the form
    // starts 713 units from the left.
    const int x0 = (MulDiv(dc->GetDeviceCaps(HORZRES), 1262, dpiX) - 10100) / 2 + 400;
    // The origin puts x 0 at x0 units from the left edge and y 0 at 600 units below the top. The
    // negative extent makes y grow upward, and the viewport ties 10100 units to 8 inches in both
    // directions. Windows heeds the extents only in the isotropic and anisotropic mapping modes.
    dc->SetWindowOrg(-x0, 600);
    dc->SetWindowExt(10100, -10100);
    dc->SetViewportOrg(0, 0);
    dc->SetViewportExt(8 * dpiX, 8 * dpiY);
    return LayoutBinding(stream, manager, formId, copy);
}

namespace {

// The one walk of both: every record in stream order to its painter when
// `shows` takes the y that places it.
template <class Shows>
void DrawRecords(CDC* dc, const LayoutStream& stream, const LayoutBinding& binding, const LayoutDrawing& d,
                 CFont& recordFont, CFont& fieldFont, Shows&& shows)
{
    // Stream order is also the painting order, so a later record covers an earlier one where they
    // overlap.
    stream.Walk([&](const LayoutRecord& r) {
        switch (r.Kind()) {
        case LR_TEXT:
            if (shows(r.I32(text::rect)))
                PrintTextRecord(dc, r, d, recordFont, fieldFont);
            break;
        case LR_EDIT:
            if (shows(r.I32(edit::rect)))
                PrintEditRecord(dc, r, binding.FieldOf(r), d, fieldFont);
            break;
        case LR_LINE:
            // On paper both ends of a line must lie in the page's band; on screen the first end
            // decides alone.
            if (shows(r.I32(line::y1)) && (d.screen || shows(r.I32(line::y2))))
                PrintLineRecord(dc, r, d);
            break;
        case LR_CHECKBOX:
            if (shows(r.I32(check::rect)))
                PrintCheckRecord(dc, r, binding.FieldOf(r), d, recordFont, fieldFont);
            break;
        case LR_RADIO:
            if (shows(r.I32(radio::rect)))
                PrintRadioRecord(dc, r, binding.FieldOf(r), d, recordFont, fieldFont);
            break;
        case LR_LIST:
            if (shows(r.I32(list::rect)))
                PrintListRecord(dc, r, binding.FieldOf(r), d, fieldFont);
            break;
        case LR_SHAPE:
            if (shows(r.I32(shape::rect)))
                PrintShapeRecord(dc, r, d);
            break;
        case LR_HEADER:
            // The header's colours hold for the records after it until one of them sets its own.
            // Paper keeps the colours of the device context.
            if (d.screen) {
                d.SetBack(dc, r.U32(header::back));
                d.SetText(dc, r.U32(header::text));
            }
            break;
        default:  // buttons draw nothing
            break;
        }
    });
}

}  // namespace

void LayoutDrawing::SetBack(CDC* dc, COLORREF color) const
{
    // The call is skipped when the colour is the one last set through here. Code that changes the
    // background colour of the device context directly would leave this memory wrong, so the
    // painters go through this method.
    if (color != backCache) {
        backCache = color;
        dc->SetBkColor(color);
    }
}

void LayoutDrawing::SetText(CDC* dc, COLORREF color) const
{
    if (color != textCache) {
        textCache = color;
        dc->SetTextColor(color);
    }
}

void DrawLayoutRecords(CDC* dc, const LayoutStream& stream, const LayoutBinding& binding, int page)
{
    const std::optional<LayoutHeader> header = stream.Header();
    if (!header || page < 1)
        return;
    // Page 3 is shifted up by two bands, so that a record two bands down the form lands at y 0,
    // the top of the paper.
    const int64_t shift64 = int64_t(page - 1) * kFormPrintBand;
    // Also keeps the cast to 32 bits below from overflowing.
    if (shift64 > kCoordLimit)
        return;
    LayoutDrawing d;
    d.dy = static_cast<int32_t>(shift64);
    const int64_t top = -shift64;
    // The last page ends with the form when that comes before the band does: with a height of one
    // and a half bands, page 2 runs from -1 band to -1.5 bands.
    const int64_t bottom = std::max<int64_t>(top - kFormPrintBand, header->pageHeight);
    // The top edge belongs to the page and the bottom edge to the next one, so a record exactly on
    // the border is not drawn twice. Records other than lines are placed by their top alone.
    auto onPage = [&](int32_t y) { return bottom < y && y <= top; };

    CFont fieldFont, recordFont;
    CreateFieldFont(fieldFont);
    CFont* oldFont = dc->SelectObject(&fieldFont);
    // Lines and frames without a pen of their own use this one. The width follows the printer's
    // resolution, at 1200 dots per inch 2 * 1200 / 96 = 25, and is never below 2.
    CPen pagePen(PS_SOLID, std::max(2, MulDiv(2, dc->GetDeviceCaps(LOGPIXELSX), 96)), RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&pagePen);
    DrawRecords(dc, stream, binding, d, recordFont, fieldFont, onPage);
    // Pen and fonts are local and go at the end of the function, and GDI does not delete an object
    // that is still selected, so the old ones return first.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
}

void DrawLayoutOnScreen(CDC* dc, const LayoutStream& stream, const LayoutBinding& binding,
                        const LayoutDrawing& drawing, CFont& recordFont, CFont& fieldFont)
{
    CFont* oldFont = dc->SelectObject(&fieldFont);
    const int64_t bottom = drawing.pageBottom;
    // Only records that start below the visible bottom are dropped here; what lies above the view
    // is left to the painters and to clipping.
    DrawRecords(dc, stream, binding, drawing, recordFont, fieldFont,
                [&](int32_t y) { return int64_t(y) + drawing.dy >= bottom; });
    // The record font may still be selected at this point; putting the old font back frees both of
    // the caller's fonts from the device context.
    dc->SelectObject(oldFont);
}

CString SelectFormFont(CDC* dc, CFont& recordFont, CFont& fieldFont, uint32_t fontWord, int forcedWeight100,
                       const CString& text)
{
    if (recordFont.GetSafeHandle()) {
        // GDI does not delete a font that is selected, so the field font takes its place before
        // the record font is let go.
        dc->SelectObject(&fieldFont);
        recordFont.DeleteObject();
    }
    const LayoutGlyph glyph = SwapLayoutGlyph(fontWord, text);
    const LOGFONT lf = LayoutLogFont(fontWord, forcedWeight100, glyph.extraPoints);
    recordFont.CreateFontIndirect(&lf);
    dc->SelectObject(&recordFont);
    // Callers must draw this text rather than the one they passed, because the glyph swap may have
    // changed it to suit the font.
    return glyph.text;
}

void PrintTextRecord(CDC* dc, const LayoutRecord& record, const LayoutDrawing& d, CFont& recordFont,
                     CFont& fieldFont)
{
    const LayoutRect r = record.Rect(text::rect);
    const CRect rect = PageRect(r, d);
    if (!Shown(dc, record, rect))
        return;
    if (d.screen) {
        d.SetBack(dc, record.U32(text::back));
        d.SetText(dc, record.U32(text::color));
    }
    const std::string_view bytes = record.Text();
    const CString text = SelectFormFont(dc, recordFont, fieldFont, record.U32(text::font), 0,
                                        CString(bytes.data(), static_cast<int>(bytes.size())));
    dc->SetBkMode(record.U8(text::opaque) == 1 ? OPAQUE : TRANSPARENT);
    dc->SetTextAlign(0);
    // Drawn before the text, since Rectangle also fills its inside with the current brush and
    // would cover it.
    if (record.U8(text::boxed))
        dc->Rectangle(&rect);
    // The alignment byte goes into the DrawText flags unchanged, so it has to hold DT_ values.
    const UINT flags = kTextFlags | record.U8(text::align);
    CRect box = Widened(dc, rect);
    if (!text.IsEmpty())
        dc->DrawText(text, &box, flags);

    // A leader is a row of dots from the end of the text to this x position; zero or less means
    // none.
    const int32_t leaderEnd = record.I32(text::leader);
    if (leaderEnd > 0) {
        SelectFormFont(dc, recordFont, fieldFont, record.U32(text::font), 7);
        // Measured on one line: a word-broken measure of an empty box
        // would wrap at every blank.
        const UINT measure = DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX;
        CRect unit(0, 0, 0, 0);
        dc->DrawText(CString(" ."), &unit, measure);
        const int64_t unitWidth = std::abs(unit.Width());
        // The room runs from the right edge of the text's box. With the leader's end at 9000, left
        // 400 and width 3600, it is 5000; a unit 100 wide then fits 50 times.
        const int64_t room = int64_t(leaderEnd) - (int64_t(r.left) + r.width);
        if (unitWidth > 0 && room > 0) {
            // A leader longer than any page is cut to what a page can show.
            const int64_t count = std::min<int64_t>(room / unitWidth, 4000);
            CString dots;
            for (int64_t i = 0; i < count; ++i)
                dots += " .";
            CRect measured(0, 0, 0, 0);
            dc->DrawText(dots, &measured, measure);
            // The row is set by its right edge, 90 units short of the leader's end (8910 for
            // 9000), and its measured width gives the left one. Rows with the same end thus line
            // up on the right however long their texts are.
            const int right = Clamp(int64_t(leaderEnd) - 90 - d.dx);
            CRect leader(Clamp(int64_t(right) - std::abs(measured.Width())), rect.top, right, rect.bottom);
            if (count > 0)
                dc->DrawText(dots, &leader, flags);
        }
    }
    dc->SetBkMode(TRANSPARENT);
}

void PrintEditRecord(CDC* dc, const LayoutRecord& record, CTaxField* field, const LayoutDrawing& d,
                     CFont& fieldFont)
{
    const CRect rect = PageRect(record.Rect(edit::rect), d);
    if (!field || !Shown(dc, record, rect))
        return;
    // On screen the font may be one sized to the box; without such a font it is the field font.
    CFont* old = dc->SelectObject(ValueFont(record.Rect(edit::rect), d, fieldFont));
    PrepareText(dc);
    if (d.screen)
        d.SetBack(dc, record.U32(edit::back));
    if (record.U8(edit::boxed))
        dc->Rectangle(&rect);
    const FieldValueText value = FormatFieldValue(field, record.U16(edit::flags), d.screen);
    if (!value.text.IsEmpty()) {
        // The record's alignment counts only for values that are not numbers.
        const UINT align = value.number ? DT_RIGHT : record.U8(edit::align);
        UINT flags = kEditFlags | align;
        if (d.screen) {
            d.SetText(dc, FieldStateColor(field));
            // Numbers and dates break at words like every text; the text
            // types keep to their line.
            const int type = field->GetType();
            const bool breaks = value.number || type == FT_DATE;
            // Built anew instead of added to the paper flags, because DT_SINGLELINE among those
            // would cancel the word break.
            flags = DT_NOPREFIX | (breaks ? DT_WORDBREAK : DT_SINGLELINE) | align;
        }
        // Paper widens the box for the printer's wider glyphs; on screen a
        // right-aligned amount keeps clear of its box's right edge.
        CRect box = d.screen ? rect : Widened(dc, rect);
        dc->DrawText(value.text, &box, flags);
    }
    dc->SelectObject(old);
}

namespace {

// A pen of `width` logical units in the colour, selected until it goes.
class ScopedPen {
public:
    ScopedPen(CDC* dc, int style, int width, COLORREF color) : m_dc(dc)
    {
        // When the pen cannot be made, the current one stays selected and the destructor has
        // nothing to put back.
        if (m_pen.CreatePen(style, width, color))
            m_old = dc->SelectObject(&m_pen);
    }
    ~ScopedPen()
    {
        // This runs before the member pen is destroyed, so the pen is out of the device context by
        // the time GDI deletes it.
        if (m_old)
            m_dc->SelectObject(m_old);
    }
    // A copy would own the same pen and put the old one back a second time.
    ScopedPen(const ScopedPen&) = delete;
    ScopedPen& operator=(const ScopedPen&) = delete;

private:
    CDC* m_dc;
    CPen m_pen;
    CPen* m_old = nullptr;
};

// The focus pen of the current field on screen: solid, 30 twips wide.
constexpr int kFocusPenWidth = 30;

}  // namespace

void PrintCheckRecord(CDC* dc, const LayoutRecord& record, CTaxField* field, const LayoutDrawing& d,
                      CFont& recordFont, CFont& fieldFont)
{
    const LayoutRect r = record.Rect(check::rect);
    const CRect rect = PageRect(r, d);
    if (!field || !Shown(dc, record, rect))
        return;
    const COLORREF color = record.U32(check::color);
    if (d.screen) {
        d.SetBack(dc, record.U32(check::back));
        d.SetText(dc, color);
    }
    // Comes before MarkInset, which measures against the font selected here.
    SelectFormFont(dc, recordFont, fieldFont, record.U32(check::font), 0);
    PrepareText(dc);
    if (d.screen)
        dc->SetTextAlign(record.U8(check::textAlign));
    const int64_t inset = MarkInset(dc, r.height);
    // The mark sits in a square as wide as the box is high, at the record's left edge; the
    // record's width matters only to the caption.
    const int64_t side = std::llabs(int64_t(r.height));
    const int64_t left = rect.left, top = int64_t(r.top) + d.dy;
    // 0 stands for no current field, so a record numbered 0 never gets the focus outline.
    const bool current = d.screen && d.currentField != 0 && record.I16(check::number) == d.currentField;
    if (current) {
        ScopedPen focus(dc, PS_SOLID, kFocusPenWidth, color);
        // The focused circle is larger as well as thicker: with a side of 300 it is 280 across,
        // against 220 for the plain one.
        dc->Ellipse(Clamp(left + 10), Clamp(top - 10), Clamp(left + side - 10), Clamp(top - side + 10));
    } else {
        dc->Ellipse(Clamp(left + 40), Clamp(top - 40), Clamp(left + side - 40), Clamp(top - side + 40));
    }

    const bool checked = field->GetCheck() == 1;
    // On paper the mark is filled by the outlines of the current pen; on
    // screen it is one disc in the field's state colour, since a white one
    // would vanish inside the white circle and a checked box look unchecked.
    CBrush mark;
    CBrush* oldBrush = nullptr;
    if (checked && mark.CreateSolidBrush(d.screen ? FieldStateColor(field) : RGB(255, 255, 255))) {
        oldBrush = dc->SelectObject(&mark);
        // With a side of 300 and an inset of 50 the mark begins 100 units inside each edge and is
        // 100 across. A large inset can turn the square inside out, hence the tests below.
        int64_t l = left + 2 * inset, t = top - 2 * inset, rr = left + side - 2 * inset, b = top - side + 2 * inset;
        if (d.screen) {
            // Without a pen the disc has no outline, so it shows the state colour alone.
            CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
            if (l < rr && b < t)
                dc->Ellipse(Clamp(l), Clamp(t), Clamp(rr), Clamp(b));
            if (oldPen)
                dc->SelectObject(oldPen);
        } else {
            // A hollow brush takes the solid one's place, so that each ellipse leaves what the
            // ones before it drew. The brush selected at first is put back at the end.
            dc->SelectStockObject(NULL_BRUSH);
            // Concentric outlines fill the mark; none once the square is gone.
            for (int64_t counter = side / 2; counter < side && l < rr && b < t; counter += 10) {
                ++l, --t, --rr, ++b;
                dc->Ellipse(Clamp(l), Clamp(t), Clamp(rr), Clamp(b));
            }
        }
    }
    DrawCaption(dc, record, rect, check::caption, side);
    // Before the return destroys the mark's brush, the old one has to be back in the device
    // context.
    if (oldBrush)
        dc->SelectObject(oldBrush);
}

void PrintRadioRecord(CDC* dc, const LayoutRecord& record, CTaxField* field, const LayoutDrawing& d,
                      CFont& recordFont, CFont& fieldFont)
{
    const LayoutRect r = record.Rect(radio::rect);
    const CRect rect = PageRect(r, d);
    if (!field || !Shown(dc, record, rect))
        return;
    const COLORREF color = record.U32(radio::color);
    if (d.screen)
        d.SetText(dc, color);
    SelectFormFont(dc, recordFont, fieldFont, record.U32(radio::font), 0);
    PrepareText(dc);
    if (d.screen)
        dc->SetTextAlign(record.U8(radio::textAlign));
    const int64_t inset = MarkInset(dc, r.height);
    const int64_t side = std::llabs(int64_t(r.height));
    const int64_t left = rect.left, top = int64_t(r.top) + d.dy;
    const bool current = d.screen && d.currentField != 0 && record.I16(radio::number) == d.currentField;
    CRect box = rect;
    // With a box style the mark has a square of its own, inset on every side: a side of 300 and an
    // inset of 50 leave 200. Without one the whole record is the mark's box and shows a frame only
    // while it is the current field.
    if (record.U8(radio::boxStyle) != 0) {
        box = CRect(Clamp(left + inset), Clamp(top - inset), Clamp(left + side - inset), Clamp(top - side + inset));
        if (current) {
            ScopedPen focus(dc, PS_SOLID, kFocusPenWidth, color);
            dc->Rectangle(&box);
        } else {
            dc->Rectangle(&box);
        }
    } else if (current) {
        // Hollow, so that the frame does not paint over what is already under the record.
        CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
        dc->Rectangle(&box);
        if (oldBrush)
            dc->SelectObject(oldBrush);
    }
    // The X is drawn in the field font, while the inset above needed the caption's font, so the
    // fonts change only here.
    CFont* old = dc->SelectObject(&fieldFont);
    if (field->GetCheck() == 1) {
        if (d.screen)
            d.SetText(dc, FieldStateColor(field));
        dc->DrawText(CString("X"), &box, kMarkFlags);
        // Only the X wears the state colour; the caption is drawn in the record's own.
        if (d.screen)
            d.SetText(dc, color);
    }
    if (!record.Chars(radio::caption, kCaptionWidth).empty()) {
        // The field font is selected for the X, so the caption's font has to be made and selected
        // again.
        SelectFormFont(dc, recordFont, fieldFont, record.U32(radio::font), 0);
        DrawCaption(dc, record, rect, radio::caption, side);
    }
    dc->SelectObject(old);
}

void PrintLineRecord(CDC* dc, const LayoutRecord& record, const LayoutDrawing& d)
{
    // Drawn with whatever pen is selected: on paper that is the page pen of DrawLayoutRecords.
    // There is no test against the clip box, so GDI does the clipping.
    dc->MoveTo(Clamp(int64_t(record.I32(line::x1)) - d.dx), Clamp(int64_t(record.I32(line::y1)) + d.dy));
    dc->LineTo(Clamp(int64_t(record.I32(line::x2)) - d.dx), Clamp(int64_t(record.I32(line::y2)) + d.dy));
}

void PrintShapeRecord(CDC* dc, const LayoutRecord& record, const LayoutDrawing& d)
{
    // A shape without height grows down by one unit, where other records grow up.
    const CRect rect = PageRect(record.Rect(shape::rect), d, true);
    if (!OnClip(dc, rect))
        return;
    CBrush fill;
    CPen pen;
    // On paper a pen unit is 2 printer dots at 96 per inch; on screen 15 twips.
    const int width = d.screen ? record.U8(shape::penWidth) * 15
                               : std::max(15, MulDiv(2 * record.U8(shape::penWidth), dc->GetDeviceCaps(LOGPIXELSX), 96));
    // Pen width 2 becomes 30 on screen and, at 600 dots per inch, 4 * 600 / 96 = 25 on paper;
    // thinner paper pens are raised to 15. Without both brush and pen nothing is drawn.
    if (!fill.CreateSolidBrush(record.U32(shape::fill)) ||
        !pen.CreatePen(record.U8(shape::penStyle), width, record.U32(shape::penColor)))
        return;
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&fill);
    switch (record.U8(shape::shape)) {
    // Corners of size 0 make this a plain rectangle.
    case 0:
    case 1: dc->RoundRect(&rect, CPoint(0, 0)); break;
    case 2:
    case 3: dc->Ellipse(&rect); break;
    case 4:
    case 5: {
        CSize corner(40, 60);
        // The corner is 40 by 60 device pixels, turned into logical units, so it looks the same at
        // any scale. Its signs are then set for an axis that grows upward, whatever the conversion
        // returned.
        dc->DPtoLP(&corner);
        dc->RoundRect(&rect, CPoint(std::abs(corner.cx), -std::abs(corner.cy)));
        break;
    }
    default: break;
    }
    // Both leave the device context before the local brush and pen are destroyed.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

void PrintListRecord(CDC* dc, const LayoutRecord& record, CTaxField* field, const LayoutDrawing& d,
                     CFont& fieldFont)
{
    CRect rect = PageRect(record.Rect(list::rect), d);
    if (!field || !Shown(dc, record, rect))
        return;
    CFont* old = dc->SelectObject(ValueFont(record.Rect(list::rect), d, fieldFont));
    PrepareText(dc);
    if (d.screen) {
        d.SetBack(dc, record.U32(list::back));
        d.SetText(dc, FieldStateColor(field));
    }
    char buffer[129] = {};
    const int32_t selection = field->GetListSelection();
    // A negative selection means none is chosen; the buffer then stays empty and no text is drawn.
    if (selection >= 0)
        field->GetListValueText(selection, buffer, 128);
    buffer[128] = '\0';
    if (buffer[0] != '\0')
        dc->DrawText(CString(buffer), &rect, kListFlags);
    dc->SelectObject(old);
}
