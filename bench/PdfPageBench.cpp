// Pages a second of a 60-line text page printed to a PDF file: through our
// DC on the PDF printer, with QPdfWriter drawing the same lines directly as
// the yardstick, and through the DC with each page handed over as pixels,
// as printing was before. Each run writes a document of 20 pages, so that
// what a document costs once (its fonts) is counted too.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dialogs/PrinterSettings.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PrintDevice.h"
#include "platform/gdi/QtGuiApp.h"

namespace {

// Three benchmarks put the same lines on paper from the same position constants. Two share
// PrintPages, which opens a printer DC, prints a document and closes it in each timed iteration; a
// flag decides whether the DC talks to the PDF printer itself or to a wrapper around it. The third
// draws with QPainter on a QPdfWriter. Items processed are iterations times pages, so the reported
// items a second are pages a second.
constexpr int kPages = 20;
constexpr int kLines = 60;
constexpr int kDpi = 300;
constexpr int kTextHeight = 42;   // 10 points at 300 dots an inch
constexpr int kLeft = 150;
constexpr int kTop = 150;
// The last line starts at 150 + 59 * 50 = 3100 and ends near 3142, inside the 3300 dots of a
// Letter page at 300 dots an inch.
constexpr int kPitch = 50;

const std::vector<std::string>& Lines()
{
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> l;
        const char* words[] = {"Wages, salaries, tips", "Taxable interest", "Ordinary dividends",
                               "Total income", "Adjusted gross income", "Standard deduction",
                               "Federal income tax withheld", "Amount you owe", "Refund", "Line 21"};
        for (int i = 0; i < kLines; ++i)
            l.push_back(std::to_string(i + 1) + "  " + words[i % 10] + " .................... " +
                        std::to_string(1000 + i * 37) + ".00");
        return l;
    }();
    return lines;
}

std::string OutputPath(const char* name)
{
    return std::string("/tmp/veltra-bench-") + name + ".pdf";
}

// The PDF printer taking each page as an image.
class CPixelPages : public IPrintDevice {
public:
    explicit CPixelPages(IPrintDevice* real) : m_real(real) {}
    // PagePainter is not forwarded, so the DC gets the base class's answer instead of the PDF
    // printer's own painter.
    PrintPageGeometry Geometry() const override { return m_real->Geometry(); }
    BOOL StartDoc(const CString& name, const CString& output) override { return m_real->StartDoc(name, output); }
    BOOL StartPage() override { return m_real->StartPage(); }
    BOOL EndPage(const CImageBuffer& page) override { return m_real->EndPage(page); }
    BOOL EndDoc() override { return m_real->EndDoc(); }
    void AbortDoc() override { m_real->AbortDoc(); }

private:
    // Not owned. It belongs to the DC in PrintPages' pdf, which is declared before pixels and so
    // is destroyed after it.
    IPrintDevice* m_real;
};

void PrintPages(benchmark::State& state, bool asPixels)
{
    EnsureQtApplication();
    DEVNAMES names;
    names.device = kPdfPrinterName;
    names.driver = kPdfPrinterDriver;
    const HDEVMODE mode = DefaultPrinterMode(names);
    const std::string path = OutputPath(asPixels ? "pixels" : "dc");
    LOGFONT lf;
    // A negative height asks for the height of the characters without the internal leading, which
    // matches setPixelSize in the direct benchmark.
    lf.lfHeight = -kTextHeight;
    std::strncpy(lf.lfFaceName, "Arial", LF_FACESIZE - 1);
    CFont font;
    font.CreateFontIndirect(&lf);
    const auto& lines = Lines();
    for (auto _ : state) {
        std::unique_ptr<CDC> pdf = CreatePrinterDC(names, *mode);
        std::unique_ptr<CDC> pixels;
        // Without a PDF printer pixels stays empty too, so dc is null and the check before
        // StartDoc ends the run.
        if (pdf && asPixels) {
            pixels = std::make_unique<CDC>();
            pixels->AttachPrintDevice(std::make_unique<CPixelPages>(pdf->GetPrintDevice()));
        }
        CDC* dc = asPixels ? pixels.get() : pdf.get();
        DOCINFO info;
        info.lpszDocName = "Bench";
        info.lpszOutput = path.c_str();
        if (!dc || dc->StartDoc(&info) <= 0) {
            state.SkipWithError("the PDF printer did not start");
            break;
        }
        for (int page = 0; page < kPages; ++page) {
            dc->StartPage();
            CFont* old = dc->SelectObject(&font);
            dc->SetBkMode(TRANSPARENT);
            for (int i = 0; i < kLines; ++i)
                dc->TextOut(kLeft, kTop + i * kPitch, lines[static_cast<size_t>(i)].c_str(),
                            static_cast<int>(lines[static_cast<size_t>(i)].size()));
            dc->SelectObject(old);
            dc->EndPage();
        }
        dc->EndDoc();
    }
    state.SetItemsProcessed(state.iterations() * kPages);
    std::remove(path.c_str());
}

void BM_PdfPagesThroughDC(benchmark::State& state)
{
    PrintPages(state, false);
}
BENCHMARK(BM_PdfPagesThroughDC)->Unit(benchmark::kMillisecond);

void BM_PdfPagesAsPixelsThroughDC(benchmark::State& state)
{
    PrintPages(state, true);
}
BENCHMARK(BM_PdfPagesAsPixelsThroughDC)->Unit(benchmark::kMillisecond);

void BM_PdfPagesQPdfWriterDirect(benchmark::State& state)
{
    EnsureQtApplication();
    const std::string path = OutputPath("direct");
    // Liberation Sans has the same character widths as Arial, which PrintPages asks for.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(kTextHeight);
    std::vector<QString> lines;
    for (const std::string& s : Lines())
        lines.push_back(QString::fromLatin1(s.c_str()));
    for (auto _ : state) {
        QPdfWriter writer(QString::fromStdString(path));
        writer.setResolution(kDpi);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&writer);
        for (int page = 0; page < kPages; ++page) {
            // The painter's begin has already opened the first page; a newPage there would leave a
            // blank sheet in front.
            if (page > 0)
                writer.newPage();
            p.setFont(font);
            p.setPen(Qt::black);
            // drawText takes the baseline where TextOut by default takes the top of the text,
            // hence the added height: the first baseline is at 150 + 42 = 192.
            for (int i = 0; i < kLines; ++i)
                p.drawText(QPoint(kLeft, kTop + i * kPitch + kTextHeight), lines[static_cast<size_t>(i)]);
        }
        // Ending the painter finishes the PDF, so that cost stays inside the timed iteration.
        p.end();
    }
    state.SetItemsProcessed(state.iterations() * kPages);
    std::remove(path.c_str());
}
BENCHMARK(BM_PdfPagesQPdfWriterDirect)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    EnsureQtApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
