// Drawing 10,000 short text runs into an image: through our DC, and with
// QPainter directly as the yardstick. The yardstick is the one place
// outside platform/ that includes Qt, since measuring Qt is its purpose.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QString>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"

namespace {

// Three benchmarks draw the same strings at the same places, since string and position both follow
// from the run index alone. Each prepares its image, font and strings before the timed loop, then
// in every iteration opens a new DC or painter over the same pixels and makes kRuns draws. They
// differ in how much text work stays inside the loop: the last one moves glyph lookup and layout
// out of it. main creates the QApplication before any benchmark runs, because the fonts need it.
constexpr int kRuns = 10000;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Built on the first call and shared afterwards, so the benchmarks get identical strings. The
// number makes all 64 differ: i = 63 gives "Total income 3331".
const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        const char* words[] = {"Wages, salaries, tips", "Taxable interest", "Ordinary dividends",
                               "Total income", "Adjusted gross income", "Standard deduction",
                               "Federal income tax withheld", "Amount you owe", "Refund", "Line 21"};
        for (int i = 0; i < 64; ++i)
            t.push_back(std::string(words[i % 10]) + " " + std::to_string(1000 + i * 37));
        return t;
    }();
    return texts;
}

void BM_TextRunsThroughDC(benchmark::State& state)
{
    CImageBuffer image(kWidth, kHeight);
    image.Fill(RGB(255, 255, 255));
    LOGFONT lf;
    // A negative height asks for the character height without internal leading, matching
    // setPixelSize(13) in the yardsticks.
    lf.lfHeight = -13;
    std::strncpy(lf.lfFaceName, "Arial", LF_FACESIZE - 1);
    CFont font;
    font.CreateFontIndirect(&lf);
    const auto& texts = Texts();
    for (auto _ : state) {
        auto dc = CDC::ForImage(image);
        dc->SelectObject(&font);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RGB(0, 0, 0));
        for (int i = 0; i < kRuns; ++i) {
            const std::string& s = texts[static_cast<size_t>(i) % texts.size()];
            // x stays below 650 and y below 584, which leaves room for the text at the right and
            // bottom edges. Run 100 draws string 36 at (0, 116). The pair repeats only after
            // 14,600 runs, so no two runs of an iteration share a position.
            dc->TextOut((i * 13) % (kWidth - 150), (i * 7) % (kHeight - 16), s.c_str(), static_cast<int>(s.size()));
        }
        benchmark::DoNotOptimize(image.Bits());
    }
    state.SetItemsProcessed(state.iterations() * kRuns);
}
BENCHMARK(BM_TextRunsThroughDC)->Unit(benchmark::kMillisecond);

void BM_TextRunsQPainterDirect(benchmark::State& state)
{
    CImageBuffer image(kWidth, kHeight);
    image.Fill(RGB(255, 255, 255));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    std::vector<QString> texts;
    // Converted ahead of the loop, so the time holds no conversion to UTF-16.
    for (const std::string& s : Texts())
        texts.push_back(QString::fromLatin1(s.c_str()));
    for (auto _ : state) {
        // Wraps the buffer's own pixels without copying them, so image must outlive qimage and the
        // row stride has to be the buffer's.
        QImage qimage(reinterpret_cast<uchar*>(image.Bits()), kWidth, kHeight, image.BytesPerLine(),
                      QImage::Format_RGB32);
        QPainter p(&qimage);
        p.setFont(font);
        p.setPen(Qt::black);
        for (int i = 0; i < kRuns; ++i) {
            const QString& s = texts[static_cast<size_t>(i) % texts.size()];
            // The top of the text at the point, as the DC's default alignment.
            p.drawText(QPoint((i * 13) % (kWidth - 150), (i * 7) % (kHeight - 16) + 12), s);
        }
        p.end();
        benchmark::DoNotOptimize(image.Bits());
    }
    state.SetItemsProcessed(state.iterations() * kRuns);
}
BENCHMARK(BM_TextRunsQPainterDirect)->Unit(benchmark::kMillisecond);

// The floor: glyph runs laid out once beforehand, only placed and drawn.
void BM_TextRunsQPainterGlyphRuns(benchmark::State& state)
{
    CImageBuffer image(kWidth, kHeight);
    image.Fill(RGB(255, 255, 255));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    const QRawFont raw = QRawFont::fromFont(font);
    struct Run {
        std::vector<quint32> glyphs;
        // Pen offsets from the start of the run, not single advances: glyph widths 7, 3 and 6 are
        // stored as 0, 7 and 10.
        std::vector<QPointF> advances;
    };
    std::vector<Run> runs;
    for (const std::string& s : Texts()) {
        const QString q = QString::fromLatin1(s.c_str());
        Run r;
        const QList<quint32> g = raw.glyphIndexesForString(q);
        r.glyphs.assign(g.begin(), g.end());
        const QList<QPointF> a = raw.advancesForGlyphIndexes(g);
        qreal x = 0;
        for (const QPointF& adv : a) {
            r.advances.emplace_back(x, 0);
            x += adv.x();
        }
        runs.push_back(std::move(r));
    }
    // Kept across runs, so that clear() retains the capacity and the loop soon stops allocating.
    std::vector<QPointF> positions;
    for (auto _ : state) {
        QImage qimage(reinterpret_cast<uchar*>(image.Bits()), kWidth, kHeight, image.BytesPerLine(),
                      QImage::Format_RGB32);
        QPainter p(&qimage);
        p.setPen(Qt::black);
        QGlyphRun glyphRun;
        glyphRun.setRawFont(raw);
        for (int i = 0; i < kRuns; ++i) {
            const Run& r = runs[static_cast<size_t>(i) % runs.size()];
            const qreal x = (i * 13) % (kWidth - 150), y = (i * 7) % (kHeight - 16) + 12;
            positions.clear();
            for (const QPointF& at : r.advances)
                positions.emplace_back(at.x() + x, y);
            // setRawData keeps pointers instead of copying, so both arrays must stay unchanged
            // until drawGlyphRun returns. The positions already include the run's place, hence the
            // zero origin there.
            glyphRun.setRawData(r.glyphs.data(), positions.data(), static_cast<int>(r.glyphs.size()));
            p.drawGlyphRun(QPointF(0, 0), glyphRun);
        }
        p.end();
        benchmark::DoNotOptimize(image.Bits());
    }
    state.SetItemsProcessed(state.iterations() * kRuns);
}
BENCHMARK(BM_TextRunsQPainterGlyphRuns)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must precede the QApplication, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
