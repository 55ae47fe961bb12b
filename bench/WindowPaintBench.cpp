// Painting a tree of 200 child windows through the window layer (update
// regions, erase and paint messages, window DCs on the backing image, the
// Qt-backed CDC), against the same drawing done with QPainter directly.
// The yardstick is the one place outside platform/ that includes Qt,
// since measuring Qt is its purpose.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QString>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/gdi/QtGuiApp.h"
#include "platform/window/CWnd.h"
#include "platform/window/Paint.h"
#include "platform/window/PaintDC.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowClass.h"

namespace {

constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr int kCellW = 50;
constexpr int kCellH = 40;
constexpr int kWidth = kColumns * kCellW;
constexpr int kHeight = kRows * kCellH;

int LabelFontHeight()
{
    return -11;
}

CFont& LabelFont()
{
    static CFont* font = [] {
        auto* f = new CFont;
        LOGFONT lf;
        lf.lfHeight = LabelFontHeight();
        std::strncpy(lf.lfFaceName, "Arial", LF_FACESIZE - 1);
        f->CreateFontIndirect(&lf);
        return f;
    }();
    return *font;
}

COLORREF CellColor(int i)
{
    return RGB(200 + (i * 7) % 50, 210 + (i * 13) % 40, 220 + (i * 3) % 30);
}

std::string Label(int i)
{
    return "Line " + std::to_string(i + 1);
}

// A cell of a form: background, frame and a label.
class CCell : public CWnd {
public:
    explicit CCell(int index) : m_index(index), m_label(Label(index)) {}
    static inline bool withText = true;
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        if (m == WM_ERASEBKGND)
            return 1;
        if (m != WM_PAINT)
            return CWnd::WindowProc(m, w, l);
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, CellColor(m_index));
        CBrush frame(RGB(64, 64, 64));
        dc.FrameRect(&r, &frame);
        if (withText) {
            dc.SelectObject(&LabelFont());
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(RGB(0, 0, 0));
            dc.TextOut(4, 4, m_label.c_str(), static_cast<int>(m_label.size()));
        }
        return 0;
    }

private:
    int m_index;
    std::string m_label;
};

class CForm : public CWnd {
public:
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        if (m == WM_ERASEBKGND)
            return 1;
        if (m != WM_PAINT)
            return CWnd::WindowProc(m, w, l);
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, RGB(239, 231, 214));
        return 0;
    }
};

struct Tree {
    CForm top;
    std::vector<std::unique_ptr<CCell>> cells;

    explicit Tree(bool clipChildren)
    {
        CTestInput::Begin();
        top.CreateEx(0, RegisterWindowClass(0), "", WS_POPUP | WS_VISIBLE | (clipChildren ? WS_CLIPCHILDREN : 0), 0, 0,
                     kWidth, kHeight, nullptr, nullptr);
        for (int i = 0; i < kColumns * kRows; ++i) {
            auto cell = std::make_unique<CCell>(i);
            const int x = (i % kColumns) * kCellW;
            const int y = (i / kColumns) * kCellH;
            cell->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(x + 1, y + 1, x + kCellW - 1, y + kCellH - 1), &top,
                         static_cast<UINT>(100 + i));
            cells.push_back(std::move(cell));
        }
        CTestInput::PumpUntilIdle();
    }
    ~Tree()
    {
        cells.clear();
        top.DestroyWindow();
        CTestInput::Reset();
    }
};

// First argument 1: the cells draw their labels; 0: only fills and frames,
// which shows the layer's own cost per window best. Second argument 1: the
// form has WS_CLIPCHILDREN, so its background is filled around the 200
// cells through a clip region of 200 holes instead of under them.
void BM_WindowTreeThroughWindowLayer(benchmark::State& state)
{
    CCell::withText = state.range(0) != 0;
    Tree tree(state.range(1) != 0);
    for (auto _ : state) {
        tree.top.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        benchmark::DoNotOptimize(GetWindowImage(tree.top)->Bits());
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_WindowTreeThroughWindowLayer)->Args({1, 0})->Args({0, 0})->Args({1, 1})->Args({0, 1})->Unit(benchmark::kMicrosecond);

// Only what is invalid is painted: one cell of the 200.
void BM_OneCellOfTheTree(benchmark::State& state)
{
    CCell::withText = true;
    Tree tree(false);
    CCell& cell = *tree.cells[57];
    for (auto _ : state) {
        cell.Invalidate();
        cell.UpdateWindow();
        benchmark::DoNotOptimize(GetWindowImage(tree.top)->Bits());
    }
}
BENCHMARK(BM_OneCellOfTheTree)->Unit(benchmark::kMicrosecond);

// The cheapest drawing of the same pixels straight through QPainter: one
// painter, plain fills (each frame under its cell's face) and one glyph run
// per label, at the advances and baseline the DC uses.
class CYardstick {
public:
    CYardstick()
    {
        EnsureQtApplication();
        CImageBuffer scratch(1, 1);
        std::unique_ptr<CDC> dc = CDC::ForImage(scratch);
        dc->SelectObject(&LabelFont());
        TEXTMETRIC tm;
        dc->GetTextMetrics(&tm);
        int advance[256];
        dc->GetCharWidth(0, 255, advance);
        // The face as the drawing layer loads it.
        QFont face("Liberation Sans");
        face.setPixelSize(64);
        face.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
        face.setHintingPreference(QFont::PreferDefaultHinting);
        m_font = QRawFont::fromFont(face);
        m_font.setPixelSize(static_cast<qreal>(-LabelFontHeight()));
        for (int i = 0; i < kColumns * kRows; ++i) {
            const std::string label = Label(i);
            const QList<quint32> glyphs = m_font.glyphIndexesForString(QString::fromStdString(label));
            QList<QPointF> positions;
            int pen = (i % kColumns) * kCellW + 1 + 4;
            const int baseline = (i / kColumns) * kCellH + 1 + 4 + static_cast<int>(tm.tmAscent);
            for (char c : label) {
                positions.append(QPointF(pen, baseline));
                pen += advance[static_cast<unsigned char>(c)];
            }
            QGlyphRun run;
            run.setRawFont(m_font);
            run.setGlyphIndexes(glyphs);
            run.setPositions(positions);
            m_runs.push_back(run);
        }
    }

    void Draw(QImage& image, bool withText) const
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.fillRect(QRect(0, 0, kWidth, kHeight), QColor(239, 231, 214));
        const QColor frame(64, 64, 64);
        for (int i = 0; i < kColumns * kRows; ++i) {
            const QRect r((i % kColumns) * kCellW + 1, (i / kColumns) * kCellH + 1, kCellW - 2, kCellH - 2);
            const COLORREF c = CellColor(i);
            p.fillRect(r, frame);
            p.fillRect(r.adjusted(1, 1, -1, -1), QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
        if (withText) {
            p.setPen(Qt::black);
            for (const QGlyphRun& run : m_runs)
                p.drawGlyphRun(QPointF(0, 0), run);
        }
    }

private:
    QRawFont m_font;
    std::vector<QGlyphRun> m_runs;
};

// Whether the yardstick draws what the window layer draws, pixel for pixel.
bool SamePixels(const CYardstick& yardstick, bool withText)
{
    CCell::withText = withText;
    Tree tree(false);
    const CImageBuffer& drawn = *GetWindowImage(tree.top);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    yardstick.Draw(image, withText);
    for (int y = 0; y < kHeight; ++y)
        if (std::memcmp(image.constScanLine(y), drawn.Row(y), kWidth * 4) != 0)
            return false;
    return true;
}

void BM_SameDrawingWithQPainter(benchmark::State& state)
{
    const bool withText = state.range(0) != 0;
    const CYardstick yardstick;
    if (!SamePixels(yardstick, withText)) {
        state.SkipWithError("the yardstick's pixels differ from the window layer's");
        return;
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        yardstick.Draw(image, withText);
        benchmark::DoNotOptimize(image.bits());
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_SameDrawingWithQPainter)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
