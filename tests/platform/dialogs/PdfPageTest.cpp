// A sample page printed to the PDF printer: its text comes back as text
// where it was drawn, its shapes are no full-page picture, the file is a
// fraction of the same page printed as pixels, and the page measures as on
// an image and on the recording DC.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/dialogs/PrinterSettings.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PrintDevice.h"
#include "tests/platform/ScratchFolder.h"

namespace {

constexpr int kDpi = 300;

DEVNAMES PdfPrinter()
{
    DEVNAMES n;
    n.device = kPdfPrinterName;
    n.driver = kPdfPrinterDriver;
    return n;
}

LOGFONT Face(const char* face, int points, int weight = FW_NORMAL, bool italic = false)
{
    LOGFONT lf;
    lf.lfHeight = -MulDiv(points, kDpi, 72);
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

struct SampleText {
    LOGFONT font;
    int x;
    int y;
    const char* text;
};

// Text of several faces and sizes, top-left corners in device pixels.
const std::vector<SampleText>& SampleTexts()
{
    static const std::vector<SampleText> texts = {
        {Face("Arial", 16, FW_BOLD), 150, 150, "Form 1040 Individual Income Tax Return"},
        {Face("Times New Roman", 12), 150, 330, "Wages, salaries, tips"},
        {Face("Courier New", 10), 1500, 330, "12,345.67"},
        {Face("Arial", 9, FW_NORMAL, true), 150, 430, "Attach Forms W-2 here"},
        {Face("Times New Roman", 20, FW_BOLD, true), 150, 1300, "Refund"},
    };
    return texts;
}

const CRect kField(150, 600, 1200, 700);
const CRect kFilled(1300, 600, 1900, 700);

void DrawSamplePage(CDC& dc)
{
    dc.SetBkMode(TRANSPARENT);
    for (const SampleText& t : SampleTexts()) {
        CFont font;
        font.CreateFontIndirect(&t.font);
        CFont* old = dc.SelectObject(&font);
        dc.TextOut(t.x, t.y, t.text);
        dc.SelectObject(old);
    }
    // A rule under the title, and a wide line down the side.
    dc.MoveTo(150, 260);
    dc.LineTo(2300, 260);
    CPen wide(PS_SOLID, 6, RGB(0, 0, 128));
    CPen* oldPen = dc.SelectObject(&wide);
    dc.MoveTo(2350, 150);
    dc.LineTo(2350, 1500);
    dc.SelectObject(oldPen);

    // A box with its label, a filled box, and a circle.
    dc.SelectStockObject(HOLLOW_BRUSH);
    dc.Rectangle(&kField);
    CFont label;
    const LOGFONT lf = Face("Arial", 11);
    label.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&label);
    CRect text = kField;
    text.DeflateRect(20, 0);
    dc.DrawText("Total income", &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    dc.SelectObject(old);
    dc.FillSolidRect(&kFilled, RGB(200, 200, 200));
    CBrush blue(RGB(0, 0, 255));
    CBrush* oldBrush = dc.SelectObject(&blue);
    dc.Ellipse(2000, 600, 2100, 700);
    dc.SelectObject(oldBrush);

    // A bitmap of 16 by 16, an inch across.
    CBitmap bitmap;
    bitmap.CreateBitmap(16, 16, 1, 32, nullptr);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            memory.SetPixel(x, y, ((x / 4 + y / 4) & 1) ? RGB(255, 0, 0) : RGB(255, 255, 0));
    dc.StretchBlt(150, 800, kDpi, kDpi, &memory, 0, 0, 16, 16, SRCCOPY);
    memory.SelectObject(oldBitmap);

    // The lines of a form: number, text, amount, and a rule under each.
    const LOGFONT small = Face("Arial", 9);
    const LOGFONT digits = Face("Courier New", 10);
    CFont smallFont, digitsFont;
    smallFont.CreateFontIndirect(&small);
    digitsFont.CreateFontIndirect(&digits);
    for (int line = 1; line <= 32; ++line) {
        const int y = 1500 + line * 50;
        CString number, amount;
        number.Format("%d", line);
        amount.Format("%d,%03d.%02d", line * 7, line * 131 % 1000, line * 17 % 100);
        old = dc.SelectObject(&smallFont);
        dc.TextOut(150, y, number);
        dc.TextOut(260, y, "Taxable amount of pensions, annuities and distributions");
        dc.SelectObject(&digitsFont);
        const UINT align = dc.SetTextAlign(TA_RIGHT | TA_TOP);
        dc.TextOut(2300, y, amount);
        dc.SetTextAlign(align);
        dc.SelectObject(old);
        dc.MoveTo(150, y + 46);
        dc.LineTo(2300, y + 46);
    }

    // The focus rectangle around the label, and a line drawn with XOR
    // across the filled box: both read the page.
    CRect focus = kField;
    focus.DeflateRect(8, 8);
    dc.DrawFocusRect(&focus);
    CPen white(PS_SOLID, 4, RGB(255, 255, 255));
    oldPen = dc.SelectObject(&white);
    const int oldRop = dc.SetROP2(R2_XORPEN);
    dc.MoveTo(kFilled.left, kFilled.CenterPoint().y);
    dc.LineTo(kFilled.right, kFilled.CenterPoint().y);
    dc.SetROP2(oldRop);
    dc.SelectObject(oldPen);
}

// Every measure the layout of the page depends on.
std::vector<int> MeasureSamplePage(CDC& dc)
{
    std::vector<int> m;
    for (const SampleText& t : SampleTexts()) {
        CFont font;
        font.CreateFontIndirect(&t.font);
        CFont* old = dc.SelectObject(&font);
        const CSize extent = dc.GetTextExtent(t.text);
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        CRect box(0, 0, 700, 0);
        dc.DrawText(t.text, &box, DT_WORDBREAK | DT_CALCRECT);
        m.insert(m.end(), {static_cast<int>(extent.cx), static_cast<int>(extent.cy), static_cast<int>(tm.tmHeight),
                           static_cast<int>(tm.tmAscent), static_cast<int>(tm.tmAveCharWidth),
                           static_cast<int>(tm.tmExternalLeading), static_cast<int>(box.right),
                           static_cast<int>(box.bottom)});
        dc.SelectObject(old);
    }
    return m;
}

// Runs a program of poppler-utils on a file of ours and answers its output.
std::string RunPoppler(const std::string& command, const CString& path)
{
    std::string out;
    const std::string line = command + " '" + ToSystemPath(path) + "'" + (command.rfind("pdftotext", 0) == 0 ? " -" : "") +
                             " 2>/dev/null";
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

struct PdfWord {
    double x = 0;
    double y = 0;
    std::string text;
};

std::vector<PdfWord> Words(const CString& pdf)
{
    std::vector<PdfWord> words;
    const std::string html = RunPoppler("pdftotext -bbox", pdf);
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back(PdfWord{std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]});
    return words;
}

// The page printed into path; raster: through a device that takes each
// page as pixels, as printing did before pages became vectors.
class CPixelPages : public IPrintDevice {
public:
    explicit CPixelPages(IPrintDevice* real) : m_real(real) {}
    PrintPageGeometry Geometry() const override { return m_real->Geometry(); }
    BOOL StartDoc(const CString& name, const CString& output) override { return m_real->StartDoc(name, output); }
    BOOL StartPage() override { return m_real->StartPage(); }
    BOOL EndPage(const CImageBuffer& page) override { return m_real->EndPage(page); }
    BOOL EndDoc() override { return m_real->EndDoc(); }
    void AbortDoc() override { m_real->AbortDoc(); }

private:
    IPrintDevice* m_real;
};

bool PrintSample(const CString& path, bool raster)
{
    const DEVMODE mode = *DefaultPrinterMode(PdfPrinter());
    std::unique_ptr<CDC> pdf = CreatePrinterDC(PdfPrinter(), mode);
    if (!pdf)
        return false;
    CDC pixels;
    if (raster && !pixels.AttachPrintDevice(std::make_unique<CPixelPages>(pdf->GetPrintDevice())))
        return false;
    CDC& dc = raster ? pixels : *pdf;
    DOCINFO info;
    info.lpszDocName = "Sample page";
    info.lpszOutput = path.c_str();
    if (dc.StartDoc(&info) <= 0 || dc.StartPage() <= 0)
        return false;
    DrawSamplePage(dc);
    return dc.EndPage() > 0 && dc.EndDoc() > 0;
}

}  // namespace

TEST(PdfPage, TextComesBackAsTextWhereItWasDrawn)
{
    const CString folder = MakeScratchFolder();
    const CString path = JoinPath(folder, "sample.pdf");
    ASSERT_TRUE(PrintSample(path, false));
    const std::vector<PdfWord> words = Words(path);
    ASSERT_FALSE(words.empty()) << "pdftotext (poppler-utils) found no text";
    const double toPoints = 72.0 / kDpi;
    auto check = [&](const char* first, int x, int y) {
        const PdfWord* found = nullptr;
        for (const PdfWord& w : words)
            if (w.text == first)
                found = &w;
        ASSERT_NE(found, nullptr) << first;
        // The cell's corner, within a point: the face's own ascent sets yMin.
        EXPECT_NEAR(found->x, x * toPoints, 1.0) << first;
        EXPECT_NEAR(found->y, y * toPoints, 1.5) << first;
    };
    for (const SampleText& t : SampleTexts()) {
        const std::string text = t.text;
        check(text.substr(0, text.find(' ')).c_str(), t.x, t.y);
    }
    // The label drawn into its box, centred on the box's height.
    const auto label = std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "Total"; });
    ASSERT_NE(label, words.end());
    EXPECT_NEAR(label->x, (kField.left + 20) * toPoints, 1.0);
    EXPECT_GT(label->y, kField.top * toPoints);
    EXPECT_LT(label->y, kField.CenterPoint().y * toPoints);

    // Every face is in the file as a font of its own.
    const std::string fonts = RunPoppler("pdffonts", path);
    for (const char* face : {"LiberationSans-Bold", "LiberationSerif", "LiberationMono",
                             "LiberationSans-Italic", "LiberationSerif-BoldItalic", "LiberationSans "})
        EXPECT_NE(fonts.find(face), std::string::npos) << face << "\n" << fonts;

    // A look at the page as a reader shows it.
    const std::string dir = std::string(VELTRA_TEST_BINARY_DIR) + "/gallery";
    CreateFolder(dir.c_str(), 0700, true);
    const std::string png = dir + "/pdf-sample-page";
    std::system(("pdftoppm -r 60 -png -singlefile '" + ToSystemPath(path) + "' '" + png + "'").c_str());
    EXPECT_TRUE(FileExists((png + ".png").c_str()));
}

TEST(PdfPage, ShapesAreNoPictureAndTheFileIsSmall)
{
    const CString folder = MakeScratchFolder();
    const CString vector = JoinPath(folder, "vector.pdf");
    const CString raster = JoinPath(folder, "raster.pdf");
    ASSERT_TRUE(PrintSample(vector, false));
    ASSERT_TRUE(PrintSample(raster, true));

    // pdfimages lists: page num type width height ...; none is near the
    // page's 2550 by 3300 pixels. The bitmap comes at its own 16 by 16.
    const std::string list = RunPoppler("pdfimages -list", vector);
    const std::regex row(R"(\n\s*1\s+\d+\s+(\w+)\s+(\d+)\s+(\d+))");
    int images = 0;
    bool bitmapAtItsSize = false;
    for (auto it = std::sregex_iterator(list.begin(), list.end(), row); it != std::sregex_iterator(); ++it) {
        const int w = std::stoi((*it)[2]), h = std::stoi((*it)[3]);
        ++images;
        EXPECT_LT(w, 1275) << list;
        EXPECT_LT(h, 1650) << list;
        bitmapAtItsSize = bitmapAtItsSize || (w == 16 && h == 16);
    }
    EXPECT_GE(images, 1) << list;
    EXPECT_TRUE(bitmapAtItsSize) << list;

    const long long vectorSize = static_cast<long long>(ReadTextFile(vector).size());
    const long long rasterSize = static_cast<long long>(ReadTextFile(raster).size());
    EXPECT_GT(vectorSize, 0);
    EXPECT_LT(vectorSize * 10, rasterSize) << vectorSize << " against " << rasterSize;
    // The pixels of the raster page carry no text.
    EXPECT_TRUE(Words(raster).empty());
}

TEST(PdfPage, MeasuresAsOnAnImageAndOnTheRecordingDC)
{
    const DEVMODE mode = *DefaultPrinterMode(PdfPrinter());
    std::unique_ptr<CDC> pdf = CreatePrinterDC(PdfPrinter(), mode);
    ASSERT_TRUE(pdf);
    const CString path = JoinPath(MakeScratchFolder(), "measure.pdf");
    DOCINFO info;
    info.lpszOutput = path.c_str();
    ASSERT_GT(pdf->StartDoc(&info), 0);
    ASSERT_GT(pdf->StartPage(), 0);
    const std::vector<int> onPage = MeasureSamplePage(*pdf);
    pdf->EndPage();
    pdf->EndDoc();

    // An image at the printer's resolution, and the recording DC.
    CImageBuffer image(2550, 3300);
    std::unique_ptr<CDC> onImage = CDC::ForImage(image);
    std::unique_ptr<CDC> recording = CDC::Recording(CSize(2550, 3300));
    EXPECT_EQ(MeasureSamplePage(*onImage), onPage);
    EXPECT_EQ(MeasureSamplePage(*recording), onPage);
    ASSERT_EQ(onPage.size(), SampleTexts().size() * 8);
    EXPECT_GT(onPage[0], 1000);   // the title, 16 points at 300 dots an inch
}
