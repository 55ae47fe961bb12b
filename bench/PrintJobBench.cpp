// Pages a second of the whole return printed into a PDF: a return of the
// program's own federal and California modules (a wage earner with
// interest, a business with two assets, other income in a supporting
// list), 16 federal copies with their supporting details and one state
// copy, through BuildAndRunPrintJob as Print Return runs it, against the
// yardstick of QPdfWriter and QPainter drawing the same pages directly:
// the job's drawing, recorded once from the print view as the calls Qt's
// paint engine receives, is made again page by page. After the runs a line gives the ratio.
//
// The PDFs go to $VELTRA_BENCH_DIR, or a folder in the current one.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPaintEngine>
#include <QGlyphRun>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/TaxApp.h"
#include "bench/support/BuildModules.h"
#include "core/DataFile.h"
#include "core/TaxDoc.h"
#include "core/TaxModuleList.h"
#include "core/module/DetailListBody.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/DetailRecords.h"
#include "output/PrintJob.h"
#include "output/PrintList.h"
#include "output/PrintOptions.h"
#include "output/TaxPrintView.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"
#include "platform/dialogs/PrinterSettings.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/framework/PreviewView.h"
#include "platform/framework/PrintInfo.h"
#include "platform/framework/WinApp.h"
#include "platform/gdi/PrintDevice.h"
#include "platform/window/MessageQueue.h"

namespace fs = std::filesystem;

namespace {

// One Session, built on first use, holds a filled-in return, a frame window and the PDF printer's
// settings for both benchmarks. The first runs the print job and counts the pages in the PDF it
// wrote. The second has the job's print view draw into a recording DC, which turns each page into
// a list of painter calls, and then replays those lists into a new QPdfWriter in each iteration.
// Drawing reaches the list by two ways: through the recording paint engine, and for glyph runs
// through the replaced QPainter::drawGlyphRun, which g_recording steers. The reporter keeps both
// rates for main's closing line.
constexpr int kFederalCopies = 16;

// An unset or empty variable gives printjobbench.tmp. The path is made absolute, so it still names
// the same folder if the current folder changes later.
fs::path ScratchRoot()
{
    const char* dir = std::getenv("VELTRA_BENCH_DIR");
    return fs::absolute(dir && *dir ? fs::path(dir) : fs::path("printjobbench.tmp"));
}

// Counts page objects by searching the raw bytes, so it relies on the PDF writer leaving their
// dictionaries uncompressed. The page tree's "/Type /Pages" begins with the same 11 characters and
// is left out by comparing 12: a file with one tree node and three pages gives 3. A file that
// can't be opened reads as empty and gives 0.
int PdfPageCount(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), {});
    int pages = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0)
            ++pages;
    return pages;
}

// Empties the message queue and returns without waiting for more, so windows opened or closed by a
// command can finish their posted work.
void PumpMessages()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

// A paint device that keeps every call its painter's engine receives, at
// the PDF printer's size and resolution, to make the same calls again on
// another painter.
class CRecordedPage : public QPaintDevice {
public:
    CRecordedPage(QSize size, int dpi);
    ~CRecordedPage() override;
    QPaintEngine* paintEngine() const override;
    // Makes the calls in the order they were recorded. They hold their own copies of what they
    // draw and are not used up, so a page can be replayed in any number of iterations.
    void Replay(QPainter& painter) const
    {
        for (const auto& call : m_calls)
            call(painter);
    }
    // A glyph run drawn by the painter on this page, with the state it is
    // drawn in.
    void AddGlyphs(const QPainter& painter, const QPointF& at, const QGlyphRun& drawn)
    {
        // The run may only point at its glyphs; the copy keeps its own.
        QGlyphRun run;
        run.setRawFont(drawn.rawFont());
        run.setGlyphIndexes(drawn.glyphIndexes());
        run.setPositions(drawn.positions());
        run.setFlags(drawn.flags());
        // Glyph runs bypass the engine, so a state change that Qt has not yet passed to
        // updateState would be missing from the list. The pen, transform and clip are therefore
        // taken from the painter itself.
        m_calls.push_back([at, run, pen = painter.pen(), transform = painter.worldTransform(),
                           clipped = painter.hasClipping(), clip = painter.clipRegion()](QPainter& p) {
            // The transform goes first because clipRegion gave the clip in logical coordinates,
            // and setClipRegion reads it under the transform then in force.
            p.setTransform(transform);
            p.setPen(pen);
            if (clipped)
                p.setClipRegion(clip);
            else
                p.setClipping(false);
            p.drawGlyphRun(at, run);
        });
    }

protected:
    // Tells QPainter the page's size and resolution, so fonts given in points and layouts come out
    // as they would on the printer.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        // Dots to millimetres with one division at the end: 2550 dots at 300 an inch give 647700 /
        // 3000 = 215, the fraction dropped.
        case PdmWidthMM: return m_size.width() * 254 / (10 * m_dpi);
        case PdmHeightMM: return m_size.height() * 254 / (10 * m_dpi);
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return m_dpi;
        case PdmDevicePixelRatio: return 1;
        // Qt divides this value by the same scale to get a fractional ratio, so returning the
        // scale itself means exactly 1.
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    friend class CRecordingEngine;
    QSize m_size;
    int m_dpi;
    std::vector<std::function<void(QPainter&)>> m_calls;
    // The engine keeps a bare pointer back to its page, so a page must stay where it was made.
    // Holding pages by unique_ptr lets a vector of them grow without moving them.
    std::unique_ptr<QPaintEngine> m_engine;
};

// Turns each engine call into a closure on the page's list. The arrays and states Qt passes are
// good only during the call, so the closures capture copies. Integer rectangles, lines and
// polygons need no overrides here, since the base class converts them to the floating-point forms.
class CRecordingEngine : public QPaintEngine {
public:
    // Claiming all features keeps QPainter from emulating what an engine lacks, which would put
    // replacement drawing in the list instead of the original calls.
    explicit CRecordingEngine(CRecordedPage* page) : QPaintEngine(QPaintEngine::AllFeatures), m_page(page) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Qt calls this before drawing when something has changed, with flags for what did; just those
    // parts are recorded. The transform is recorded ahead of the clips because a replayed clip
    // path or region is read in the coordinates the transform sets.
    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyTransform)
            Add([t = state.transform()](QPainter& p) { p.setTransform(t); });
        if (dirty & DirtyPen)
            Add([pen = state.pen()](QPainter& p) { p.setPen(pen); });
        if (dirty & DirtyBrush)
            Add([brush = state.brush()](QPainter& p) { p.setBrush(brush); });
        if (dirty & DirtyBrushOrigin)
            Add([o = state.brushOrigin()](QPainter& p) { p.setBrushOrigin(o); });
        if (dirty & DirtyFont)
            Add([font = state.font()](QPainter& p) { p.setFont(font); });
        if (dirty & DirtyBackground)
            Add([b = state.backgroundBrush()](QPainter& p) { p.setBackground(b); });
        if (dirty & DirtyBackgroundMode)
            Add([m = state.backgroundMode()](QPainter& p) { p.setBackgroundMode(m); });
        if (dirty & DirtyHints)
            Add([h = state.renderHints()](QPainter& p) { p.setRenderHints(h, true); });
        if (dirty & DirtyCompositionMode)
            Add([m = state.compositionMode()](QPainter& p) { p.setCompositionMode(m); });
        if (dirty & DirtyOpacity)
            Add([o = state.opacity()](QPainter& p) { p.setOpacity(o); });
        if (dirty & DirtyClipPath)
            Add([path = state.clipPath(), op = state.clipOperation()](QPainter& p) { p.setClipPath(path, op); });
        if (dirty & DirtyClipRegion)
            Add([r = state.clipRegion(), op = state.clipOperation()](QPainter& p) { p.setClipRegion(r, op); });
        if (dirty & DirtyClipEnabled)
            Add([on = state.isClipEnabled()](QPainter& p) { p.setClipping(on); });
    }
    void drawPath(const QPainterPath& path) override
    {
        Add([path](QPainter& p) { p.drawPath(path); });
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPolygonF polygon(count);
        std::copy(points, points + count, polygon.begin());
        // A polyline stays open and unfilled. Of the closed modes, winding keeps its rule and the
        // others use odd-even, which for a convex polygon fills the same area.
        if (mode == PolylineMode)
            Add([polygon](QPainter& p) { p.drawPolyline(polygon); });
        else
            Add([polygon, rule = mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill](QPainter& p) {
                p.drawPolygon(polygon, rule);
            });
    }
    void drawRects(const QRectF* rects, int count) override
    {
        Add([r = std::vector<QRectF>(rects, rects + count)](QPainter& p) {
            p.drawRects(r.data(), static_cast<int>(r.size()));
        });
    }
    void drawLines(const QLineF* lines, int count) override
    {
        Add([l = std::vector<QLineF>(lines, lines + count)](QPainter& p) {
            p.drawLines(l.data(), static_cast<int>(l.size()));
        });
    }
    void drawEllipse(const QRectF& rect) override
    {
        Add([rect](QPainter& p) { p.drawEllipse(rect); });
    }
    // A copied QPixmap shares its pixels with the original, so keeping one in the closure is
    // cheap.
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override
    {
        Add([rect, pixmap, source](QPainter& p) { p.drawPixmap(rect, pixmap, source); });
    }
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override
    {
        Add([rect, image, source, flags](QPainter& p) { p.drawImage(rect, image, source, flags); });
    }
    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& offset) override
    {
        Add([rect, pixmap, offset](QPainter& p) { p.drawTiledPixmap(rect, pixmap, offset); });
    }
    // Keeps the text and font, not the shaped glyphs, so the replaying painter lays the text out
    // again from the same baseline point.
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        Add([at, text = item.text(), font = item.font()](QPainter& p) {
            p.setFont(font);
            p.drawText(at, text);
        });
    }

private:
    void Add(std::function<void(QPainter&)> call) { m_page->m_calls.push_back(std::move(call)); }
    CRecordedPage* m_page;
};

// Defined down here because making the engine needs the complete CRecordingEngine.
CRecordedPage::CRecordedPage(QSize size, int dpi)
    : m_size(size), m_dpi(dpi), m_engine(std::make_unique<CRecordingEngine>(this))
{
}
CRecordedPage::~CRecordedPage() = default;
QPaintEngine* CRecordedPage::paintEngine() const
{
    return m_engine.get();
}

// The page being recorded, while one is.
CRecordedPage* g_recording = nullptr;

}  // namespace

// A paint engine never sees the glyphs of a glyph run (it is handed them as
// outlines), so while a page is recorded its painter's glyph runs are
// taken here instead, and every other painter's go on to Qt.
void QPainter::drawGlyphRun(const QPointF& position, const QGlyphRun& run)
{
    using Real = void (*)(QPainter*, const QPointF&, const QGlyphRun&);
    // RTLD_NEXT looks past this program to Qt's own definition; an ordinary lookup could find the
    // function above and call itself without end. The mangled name and the version must match what
    // the Qt library exports. Calling it as a plain function relies on the platform's C++ ABI
    // passing the object as the first argument. The lookup is done once.
    static const Real real =
        reinterpret_cast<Real>(::dlvsym(RTLD_NEXT, "_ZN8QPainter12drawGlyphRunERK7QPointFRK9QGlyphRun", "Qt_6"));
    // The device test lets a painter on some other surface draw normally while a page is being
    // recorded. Returning here keeps Qt from also sending the glyphs to the engine, which would
    // record them twice.
    if (g_recording && device() == g_recording) {
        g_recording->AddGlyphs(*this, position, run);
        return;
    }
    real(this, position, run);
}

namespace {

// A printer of the PDF printer's geometry whose pages are recorded.
class CRecordingPrinter : public IPrintDevice {
public:
    CRecordingPrinter(const PrintPageGeometry& geometry, std::vector<std::unique_ptr<CRecordedPage>>* pages)
        : m_geometry(geometry), m_pages(pages)
    {
    }
    PrintPageGeometry Geometry() const override { return m_geometry; }
    BOOL StartDoc(const CString&, const CString&) override { return TRUE; }
    // Appends a page the size of the printable area and opens the painter on it. The new page must
    // be in g_recording before anything is drawn, or its glyph runs would go to Qt and arrive as
    // outlines.
    BOOL StartPage() override
    {
        const QSize size(m_geometry.printable.Width(), m_geometry.printable.Height());
        m_pages->push_back(std::make_unique<CRecordedPage>(size, m_geometry.dpi));
        g_recording = m_pages->back().get();
        return m_painter.begin(g_recording);
    }
    QPainter* PagePainter() override { return &m_painter; }
    // The image is ignored, since the page is already in the call list. Clearing g_recording also
    // matters for the replay: its glyph runs must go through to Qt.
    BOOL EndPage(const CImageBuffer&) override
    {
        g_recording = nullptr;
        return m_painter.end();
    }
    BOOL EndDoc() override { return TRUE; }
    // May come with or without a page open, so the painter is ended only if it is active.
    void AbortDoc() override
    {
        g_recording = nullptr;
        if (m_painter.isActive())
            m_painter.end();
    }

private:
    PrintPageGeometry m_geometry;
    // Borrowed from RecordJob, which returns the pages after the job. The painter must be ended
    // before the page it draws on goes away.
    std::vector<std::unique_ptr<CRecordedPage>>* m_pages;
    QPainter m_painter;
};

class Session {
public:
    Session()
    {
        m_root = ScratchRoot();
        // Deletes whatever the folder held, and the destructor deletes it again, so
        // VELTRA_BENCH_DIR must name a folder with nothing worth keeping.
        fs::remove_all(m_root);
        LoadBuildModules(m_root);
        m_doc = std::make_unique<CTaxDoc>();
        m_doc->OnNewDocument();
        FillReturn();
        // As in MFC, a frame window deletes itself when its window is destroyed, so the destructor
        // calls DestroyWindow and not delete.
        m_frame = new CFrameWnd;
        m_frame->Create(nullptr, "Veltra 2001", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600));
        theApp.m_pMainWnd = m_frame;
        HDEVNAMES names = DefaultPrinterNames(kPdfPrinterName);
        // The output path has to be in the names before the printer is selected; BM_PrintReturnJob
        // counts the pages of this same file.
        names->output = CString(PdfPath("job").c_str());
        m_mode = DefaultPrinterMode(*names);
        theApp.SelectPrinter(names, m_mode);
        // A DC made just to read the geometry, which is copied, so that recorded pages have the
        // printer's size and resolution.
        m_geometry = CreatePrinterDC(*names, *m_mode)->GetPrintDevice()->Geometry();
    }
    // Takes things down in dependency order: the application lets go of the frame before it is
    // destroyed, the document goes while the modules are still loaded, and the return file is
    // closed before its folder is deleted.
    ~Session()
    {
        theApp.m_pMainWnd = nullptr;
        m_frame->DestroyWindow();
        m_doc.reset();
        theApp.InstallServices(FALSE);
        theModuleList.RemoveAll();
        theReturnFile.Close(TRUE);
        SetProgramFolderForTests("");
        fs::remove_all(m_root);
    }

    fs::path PdfPath(const char* name) const { return m_root / (std::string(name) + ".pdf"); }

    // Starts from default options, so neither settings nor the result of the previous job carry
    // over into the next.
    static void SetJobOptions(BOOL preview)
    {
        PrintOptions = CPrintOptions{};
        PrintOptions.nFederalCopies = kFederalCopies;
        PrintOptions.nStateCopies = 1;
        PrintOptions.bDetails = TRUE;
        PrintOptions.bPreview = preview;
    }

    // The job drawn once on a printer of the PDF printer's geometry that
    // keeps each page as a picture: the print view's steps as the print
    // loop takes them, while the job's preview holds it.
    std::vector<std::unique_ptr<CRecordedPage>> RecordJob()
    {
        std::vector<std::unique_ptr<CRecordedPage>> pages;
        // With the preview option the job opens its view in the frame instead of printing, and
        // that view can then be driven by hand.
        SetJobOptions(TRUE);
        BuildAndRunPrintJob();
        PumpMessages();
        // The active view may be the preview, which wraps the view that does the drawing, or
        // already the print view. Anything else fails the cast and ends the program.
        CView* view = m_frame->GetActiveView();
        if (auto* preview = dynamic_cast<CPreviewView*>(view))
            view = preview->GetPrintView();
        view = dynamic_cast<CTaxPrintView*>(view);
        if (!view) {
            std::fprintf(stderr, "The job's preview did not open\n");
            std::exit(1);
        }
        CDC dc;
        dc.AttachPrintDevice(std::make_unique<CRecordingPrinter>(m_geometry, &pages));
        dc.StartDoc("record");
        CPrintInfo info;
        view->OnBeginPrinting(&dc, &info);
        // Read after OnBeginPrinting, since that is where a view sets its page range.
        const UINT last = info.GetMaxPage();
        for (UINT page = 1; page <= last; ++page) {
            // StartPage comes before OnPrepareDC because the recorder has no open painter until
            // then. The page number must also be set before both view calls, which get it through
            // info.
            dc.StartPage();
            info.m_nCurPage = page;
            view->OnPrepareDC(&dc, &info);
            view->OnPrint(&dc, &info);
            dc.EndPage();
        }
        dc.EndDoc();
        // Closes the preview so that the frame is free for the next job; the pages no longer
        // depend on the view.
        m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_CLOSE, 0));
        PumpMessages();
        return pages;
    }

    const DEVMODE& Mode() const { return *m_mode; }
    const PrintPageGeometry& Geometry() const { return m_geometry; }

private:
    // Without a parent, returns the form's first copy if there is one and adds a copy otherwise.
    // With a parent it adds a new copy at each call, so the two assets get a USWDEPR copy each.
    // The child is calculated after it is linked, so the calculation can see its parent. A null
    // parent counts as none.
    CTaxFormCopy* Copy(CFormManager* manager, const char* form, CTaxFormCopy* parent = nullptr)
    {
        const uint16_t id = manager->GetFormId(form);
        if (!parent) {
            if (CTaxFormCopy* first = manager->GetFormCopy(id, 1))
                return first;
            return manager->AddFormCopy(id, TRUE);
        }
        CTaxFormCopy* child = manager->AddFormCopy(id, TRUE);
        if (child) {
            child->SetParentCopy(parent);
            child->Calculate();
        }
        return child;
    }
    // Stores a text as the user would.
    static void Enter(CFormManager* manager, CTaxFormCopy* copy, const char* name, const char* value)
    {
        // A missing copy or an unknown field name is passed over silently, so a misspelt name
        // shows up as a missing value in the return, not as an error.
        if (!copy)
            return;
        CTaxField* field = copy->GetField(manager->GetFieldId(copy->GetFormId(), name, 0));
        if (!field)
            return;
        field->SetText(value);
        field->SetFlags(FF_USERENTERED | FF_HASVALUE, 1);
        copy->SetFlags(CF_STORED, 1);
        // Comes last, so that whatever reacts to the change finds the text and both sets of flags
        // in place.
        field->Changed();
    }
    void FillReturn()
    {
        // Module 2 is put in the return without entries of its own; the values below all go to
        // forms of module 1.
        theModuleList.GetModule(2)->SetInReturn(TRUE);
        CFormManager* m = theModuleList.GetModule(1)->GetFormManager();
        CTaxFormCopy* f1040 = Copy(m, "USF1040");
        Enter(m, f1040, "FName", "Pat");
        Enter(m, f1040, "LName", "Sample");
        Enter(m, f1040, "SSN", "123-45-6789");
        CTaxFormCopy* w2 = Copy(m, "USFW2");
        Enter(m, w2, "EmployerName", "Acme Tools");
        Enter(m, w2, "Wages", "52000");
        CTaxFormCopy* interest = Copy(m, "USF1099INT");
        Enter(m, interest, "Payer", "First Bank");
        Enter(m, interest, "Interest", "1420");
        CTaxFormCopy* business = Copy(m, "USFSchC");
        Enter(m, business, "BusinessName", "Corner Shop");
        Enter(m, business, "L1", "20000");
        // The forms make a chain: the business owns this copy, and this copy owns the assets added
        // below.
        CTaxFormCopy* f4562 = Copy(m, "USF4562", business);
        for (const char* asset : {"Computer", "Delivery van"}) {
            CTaxFormCopy* copy = Copy(m, "USWDEPR", f4562);
            Enter(m, copy, "ASSETNAME", asset);
            Enter(m, copy, "DPIS", "3/15/2001");
            Enter(m, copy, "LIFE", "5");
            Enter(m, copy, "BASIS", "3000");
        }
        Enter(m, f1040, "L21", "500");
        std::string body;
        // The rows add up to 30000 + 20000 = 50000, a hundred times the 500 entered in L21, so the
        // list and the field have to be changed together.
        AppendDetailRow(body, {0, "Jury duty", 30000});
        AppendDetailRow(body, {0, "Raffle prize", 20000});
        const DetailRecordNames names = FormatDetailRecordNames("FEDERAL", "USF1040", 1, "L21", 0);
        // Stored straight in the return file under the name made for copy 1 of the form and its
        // field L21. The length is passed along, so zero bytes in the rows survive.
        theReturnFile.WriteRecord(names.list, body.data(), static_cast<uint32_t>(body.size()));
        f1040->Calculate();
    }

    fs::path m_root;
    std::unique_ptr<CTaxDoc> m_doc;
    CFrameWnd* m_frame = nullptr;
    HDEVMODE m_mode;
    PrintPageGeometry m_geometry;
    CScriptedPrompter m_prompter;
    // Given the prompter's address, so it is declared after it and destroyed before it. As
    // members, both are ready before the constructor's body loads anything and last until the
    // destructor's body is done.
    CPrompterScope m_scope{&m_prompter};
};

// The first benchmark to run pays for the setup, ahead of its timed loop. The library may call a
// benchmark function several times to settle the iteration count, and later calls reuse the
// session.
Session& TheSession()
{
    static Session session;
    return session;
}

// Zero means that no rate was reported, for example when a filter left the benchmark out; main
// then prints no ratio.
double g_jobRate = 0;
double g_directRate = 0;

void BM_PrintReturnJob(benchmark::State& state)
{
    Session& session = TheSession();
    const fs::path pdf = session.PdfPath("job");
    int pages = 0;
    for (auto _ : state) {
        Session::SetJobOptions(FALSE);
        // Failure can show in the returned value or in the result left in the options, so both are
        // checked.
        if (BuildAndRunPrintJob() != 0 || PrintOptions.nJobResult != 0) {
            state.SkipWithError("the job did not print");
            return;
        }
        // Reading the pages back is no part of printing them.
        state.PauseTiming();
        pages += PdfPageCount(pdf);
        state.ResumeTiming();
    }
    state.counters["pages"] = benchmark::Counter(pages / static_cast<double>(state.iterations()));
    // The library divides the total by the run's measured time, which leaves out the paused page
    // count.
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

void BM_DirectQPdfWriter(benchmark::State& state)
{
    Session& session = TheSession();
    // Recorded ahead of the loop, so the timing covers the replay and the PDF writing alone.
    const std::vector<std::unique_ptr<CRecordedPage>> recorded = session.RecordJob();
    const fs::path pdf = session.PdfPath("direct");
    const DEVMODE& mode = session.Mode();
    // Paper other than A4 is taken as Letter. With no margins and the printer's resolution, the
    // recorded positions can be used unchanged.
    const QPageLayout layout(mode.dmPaperSize == DMPAPER_A4 ? QPageSize(QPageSize::A4) : QPageSize(QPageSize::Letter),
                             QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    int pages = 0;
    for (auto _ : state) {
        QPdfWriter writer(QString::fromStdString(pdf.string()));
        writer.setResolution(session.Geometry().dpi);
        writer.setPageLayout(layout);
        QPainter painter(&writer);
        for (size_t n = 0; n < recorded.size(); ++n) {
            if (n > 0)
                writer.newPage();
            recorded[n]->Replay(painter);
        }
        painter.end();
        pages += static_cast<int>(recorded.size());
    }
    state.counters["pages"] = benchmark::Counter(static_cast<double>(recorded.size()));
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

// Keeps each run's pages a second for the closing ratio.
class RateReporter : public benchmark::ConsoleReporter {
public:
    // Stores the finished rates, then hands the runs on so that the console shows them as usual. A
    // run without the counter is skipped, and if a benchmark is reported more than once the last
    // rate stays.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const auto rate = run.counters.find("pages/s");
            if (rate == run.counters.end())
                continue;
            if (run.benchmark_name().find("PrintReturnJob") != std::string::npos)
                g_jobRate = rate->second.value;
            else if (run.benchmark_name().find("DirectQPdfWriter") != std::string::npos)
                g_directRate = rate->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

// A job takes long, so a minimum of three seconds gives both benchmarks more iterations to average
// over.
BENCHMARK(BM_PrintReturnJob)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_DirectQPdfWriter)->Unit(benchmark::kMillisecond)->MinTime(3);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The time ratio is the inverse of the rate ratio: 90 pages a second directly against 60 for
    // the job gives 1.50x.
    if (g_jobRate > 0 && g_directRate > 0)
        std::printf("\nPrint Return job: %.1f pages/s; QPdfWriter drawing the same pages: %.1f pages/s; "
                    "the job takes %.2fx the time (goal: within 1.5x, at least 50 pages/s)\n",
                    g_jobRate, g_directRate, g_directRate / g_jobRate);
    benchmark::Shutdown();
    return 0;
}
