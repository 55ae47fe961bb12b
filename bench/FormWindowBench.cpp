// Painting page 1 of Form 1040 with a small return's values in a form
// window of 800 by 600 (the layout walk, the painters, fonts and colours,
// the window layer and the Qt-backed CDC), against the same texts, lines
// and boxes drawn straight with QPainter; and scrolling by a line, which
// repaints only the band the scroll uncovers. The module comes from the
// build's own program folder (the federal libraries and FEDERAL.DAT
// beside the benchmark).
#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Money.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/FieldValueText.h"
#include "forms/FormWnd.h"
#include "forms/LayoutBinding.h"
#include "forms/LayoutStream.h"
#include "platform/base/Paths.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/QtGuiApp.h"
#include "platform/window/Paint.h"
#include "platform/window/ScrollInfo.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowClass.h"

namespace {

using namespace layout;

// Size of the host window, the form window and the comparison image, so both sides paint the same
// number of pixels.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The federal module with a small return in it, and Form 1040's layout.
struct Federal {
    CFormManager* manager = nullptr;
    CTaxFormCopy* copy = nullptr;
    std::vector<uint8_t> layout;

    // The Qt application and the program folder are set up before the modules are loaded. If
    // loading fails, manager and copy stay null and layout stays empty, which is why later code
    // tests copy before using it.
    Federal()
    {
        EnsureQtApplication();
        SetProgramFolderForTests(std::filesystem::current_path().string().c_str());
        if (!theModuleList.Init() || !theModuleList.NewReturn()) {
            std::fprintf(stderr, "run from the folder that holds the federal module and FEDERAL.DAT\n");
            return;
        }
        CTaxModule* module = theModuleList.GetFederalModule();
        manager = module->GetFormManager();
        Enter("USF1040", "FName", "Pat");
        Enter("USF1040", "LName", "Sample");
        Enter("USF1040", "SSN", "123-45-6789");
        Enter("USF1040", "Address", "100 Main Street");
        Enter("USF1040", "City", "Springfield");
        Enter("USF1040", "Single", "1");
        Enter("USFW2", "Wages", "52000.00");
        Enter("USFW2", "FedWithheld", "6100.00");
        copy = Copy("USF1040");
        // ReadRecord gets only a pointer, so the buffer must first be given the record's full
        // length.
        layout.resize(module->GetDataFile().GetRecordLength("USF1040"));
        module->GetDataFile().ReadRecord("USF1040", layout.data());
    }
    // Returns copy 1 of the form and adds a copy only when there is none. Repeated Enter calls for
    // one form therefore fill the same copy.
    CTaxFormCopy* Copy(const char* form)
    {
        const uint16_t id = manager->GetFormId(form);
        CTaxFormCopy* c = manager->GetFormCopy(id, 1);
        return c ? c : manager->AddFormCopy(id, TRUE);
    }
    // Stores a value according to the field's type: money is parsed from the text, a check box is
    // simply set whatever the text says, and other types take the text as it is. A form copy or
    // field that cannot be found is skipped silently, so a misspelt name only shows as a missing
    // value on the page.
    void Enter(const char* form, const char* name, const char* value)
    {
        CTaxFormCopy* c = Copy(form);
        CTaxField* field = c ? c->GetField(manager->GetFieldId(c->GetFormId(), name, 0)) : nullptr;
        if (!field)
            return;
        if (field->GetType() == FT_MONEY)
            field->SetMoney(ParseMoney(value));
        else if (field->GetType() == FT_CHECK)
            field->SetCheck(1);
        else
            field->SetText(value);
        // The value and the flags are in place before Changed is called, so whatever it triggers
        // sees the finished field.
        field->SetFlags(FF_HASVALUE | FF_USERENTERED, 1);
        c->SetFlags(CF_STORED, 1);
        field->Changed();
    }
};

// Built on the first call and shared by the benchmarks after that. Each caller asks for it before
// its timed loop, so loading the module is not part of the figures.
Federal& TheFederal()
{
    static Federal federal;
    return federal;
}

// A host window with the form window as its child, ready to paint. Each benchmark that uses it
// makes its own before the timed loop and takes it down afterwards.
struct Window {
    CWnd host;
    CFormWnd form;

    Window()
    {
        CTestInput::Begin();
        Federal& f = TheFederal();
        host.CreateEx(0, RegisterWindowClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr);
        form.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, CRect(0, 0, kWidth, kHeight), &host,
                    100);
        form.SetShowEditors(FALSE);
        // Without a form copy the address falls back to form 0, copy 0.
        FormAddress address{1, 0, f.copy ? f.copy->GetFormId() : uint16_t(0),
                            f.copy ? f.copy->GetCopyNumber() : uint16_t(0), 0};
        form.SetAddress(&address);
        form.LoadForm();
        // Handles the messages left over from creating and loading, so that they do not fall into
        // the first timed iteration.
        CTestInput::PumpUntilIdle();
    }
    ~Window()
    {
        // The flag is set while the form window still exists, before the host is destroyed; the
        // test input is reset last, mirroring Begin in the constructor.
        form.m_bReleased = TRUE;
        host.DestroyWindow();
        CTestInput::Reset();
    }
};

void BM_Form1040ThroughFormWnd(benchmark::State& state)
{
    Window window;
    for (auto _ : state) {
        // RDW_UPDATENOW makes the paint happen inside this call. With invalidation alone, the loop
        // would time little more than marking the window dirty.
        window.form.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        benchmark::DoNotOptimize(GetWindowImage(window.host)->Bits());
    }
}
BENCHMARK(BM_Form1040ThroughFormWnd)->Unit(benchmark::kMicrosecond);

// One line down and back up (two lines of 50 and one of 100 pixels): each
// scroll moves what stays and paints only the band it uncovers.
void BM_Form1040ScrollByALine(benchmark::State& state)
{
    Window window;
    for (auto _ : state) {
        window.form.SendMessage(WM_VSCROLL, SB_LINEDOWN);
        window.form.SendMessage(WM_VSCROLL, SB_LINEDOWN);
        window.form.SendMessage(WM_VSCROLL, SB_LINEUP);
        benchmark::DoNotOptimize(GetWindowImage(window.host)->Bits());
    }
    // Three scroll messages are sent per iteration, so the items per second are single scrolls.
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_Form1040ScrollByALine)->Unit(benchmark::kMicrosecond);

// The same page drawn straight: the texts, values, lines and boxes of the
// records that lie on the first 600 pixels, at 96 pixels to the inch.
void BM_Form1040WithQPainter(benchmark::State& state)
{
    Federal& f = TheFederal();
    // The stream and the binding are made once outside the loop; the timed part is the walk over
    // the records, the formatting of values and the drawing.
    const LayoutStream stream(f.layout);
    const LayoutBinding binding(stream, f.manager, f.copy ? f.copy->GetFormId() : 0, f.copy);
    // An inch has 1440 twips, so 15 twips make one pixel. The 64-bit argument keeps the
    // multiplication by 96 from overflowing for large 32-bit coordinates.
    auto px = [](int64_t twips) { return static_cast<int>(twips * 96 / 1440); };
    auto rectOf = [&](const LayoutRect& r) {
        // Layout coordinates grow upwards, so the top is subtracted from 500 and the height, which
        // is negative, is negated. A left of 1315, a top of -940 and a height of -300 give x =
        // 1440 / 15 = 96, y = 1440 / 15 = 96 and 20 pixels of height.
        return QRect(px(int64_t(r.left) + 125), px(500 - int64_t(r.top)), px(r.width), px(-int64_t(r.height)));
    };
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QFont labels("Liberation Sans");
    QFont values("Liberation Mono");
    values.setBold(true);
    values.setPixelSize(13);
    for (auto _ : state) {
        QPainter p(&image);
        // The image is reused by every iteration, so the fill also wipes out the previous drawing.
        p.fillRect(QRect(0, 0, kWidth, kHeight), QColor(239, 231, 214));
        p.setRenderHint(QPainter::TextAntialiasing);
        // A return in this callback leaves only the current record; the walk goes on with the next
        // one. Records that start below the image are skipped in this way.
        stream.Walk([&](const LayoutRecord& r) {
            switch (r.Kind()) {
            case LR_TEXT: {
                const QRect box = rectOf(r.Rect(text::rect));
                if (box.top() > kHeight)
                    return;
                // The font word holds the point size in bits 8 to 15 and the weight from bit 24
                // up. For 0x07000A00 the size is 10 points, 10 * 96 / 72 = 13 pixels, and the
                // weight 7 turns bold on. The lower limit of 1 is needed because Qt does not
                // accept a pixel size of 0.
                labels.setPixelSize(std::max(1, static_cast<int>((r.U32(text::font) >> 8) & 0xFF) * 96 / 72));
                labels.setBold((r.U32(text::font) >> 24) >= 7);
                p.setFont(labels);
                p.setPen(Qt::black);
                if (r.U8(text::boxed))
                    p.drawRect(box);
                const std::string_view t = r.Text();
                p.drawText(box, Qt::TextWordWrap, QString::fromLatin1(t.data(), static_cast<int>(t.size())));
                break;
            }
            case LR_EDIT: {
                const QRect box = rectOf(r.Rect(edit::rect));
                CTaxField* field = binding.FieldOf(r);
                // A record that is bound to no field draws nothing, not even its box.
                if (box.top() > kHeight || !field)
                    return;
                if (r.U8(edit::boxed))
                    p.drawRect(box);
                const FieldValueText v = FormatFieldValue(field, r.U16(edit::flags), true);
                const COLORREF c = FieldStateColor(field);
                p.setPen(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
                p.setFont(values);
                // Values that the formatter reports as numbers are aligned right, all others left.
                p.drawText(box, v.number ? Qt::AlignRight : Qt::AlignLeft, QString::fromLatin1(v.text.c_str()));
                break;
            }
            case LR_LINE: {
                const int y = px(500 - int64_t(r.I32(line::y1)));
                // Only the first end point decides: a line that starts below the image is left
                // out.
                if (y > kHeight)
                    return;
                p.setPen(Qt::black);
                p.drawLine(px(int64_t(r.I32(line::x1)) + 125), y, px(int64_t(r.I32(line::x2)) + 125),
                           px(500 - int64_t(r.I32(line::y2))));
                break;
            }
            case LR_CHECKBOX: {
                const QRect box = rectOf(r.Rect(check::rect));
                if (box.top() > kHeight)
                    return;
                p.setPen(Qt::black);
                // The circle is as wide as the box is high, and the caption starts that far to the
                // right. For a box 20 pixels high the caption's area begins 20 pixels after the
                // left edge.
                p.drawEllipse(QRect(box.left(), box.top(), box.height(), box.height()));
                // The caption takes the size and weight that the last text record set on this
                // font.
                p.setFont(labels);
                p.drawText(box.adjusted(box.height(), 0, 0, 0), Qt::TextWordWrap | Qt::AlignVCenter,
                           QString::fromLatin1(r.Chars(check::caption, kCaptionWidth).c_str()));
                break;
            }
            case LR_SHAPE: {
                const QRect box = rectOf(r.Rect(shape::rect));
                if (box.top() > kHeight)
                    return;
                const COLORREF fill = r.U32(shape::fill);
                p.setBrush(QColor(GetRValue(fill), GetGValue(fill), GetBValue(fill)));
                p.setPen(Qt::black);
                p.drawRect(box);
                // The painter keeps its brush. Without the reset, the boxes of later text and edit
                // records would be filled with this shape's colour.
                p.setBrush(Qt::NoBrush);
                break;
            }
            default: break;
            }
        });
        // The painter is ended before the pixels are read, so that all drawing is finished by
        // then.
        p.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_Form1040WithQPainter)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
