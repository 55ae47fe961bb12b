// The printers: the system's through Qt's printer information, and the PDF
// printer; their settings and their DCs. Both draw their pages as vectors:
// the DC paints into their page painter.
#include "platform/dialogs/PrinterSettings.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Cp1252.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/gdi/PrintDevice.h"
#include "platform/gdi/QtGuiApp.h"

namespace {

// CString holds CP1252 bytes and QString holds Unicode, so text crosses to Qt by way of UTF-8.
// Passing s.str() to fromStdString directly would misread accented letters, because that call
// expects UTF-8.
QString ToQt(const CString& s)
{
    return QString::fromStdString(Cp1252ToUtf8(s.str()));
}

CString FromQt(const QString& s)
{
    return CString(Utf8ToCp1252(s.toStdString()));
}

// Pages are measured at no more than this resolution, which is also the
// resolution of what only pixels can draw.
constexpr int kMaxDpi = 300;

// The five named sizes take their dimensions from Qt and ignore dmPaperWidth and dmPaperLength.
// Any other id uses those two fields, turned from tenths of a millimetre into millimetres: 1000 by
// 1500 gives a sheet of 100 x 150 mm. If either is zero or negative the result is Letter. Sizes
// are given upright; QtOrientation turns the sheet.
QPageSize QtPaper(const DEVMODE& mode)
{
    switch (mode.dmPaperSize) {
    case DMPAPER_LEGAL: return QPageSize(QPageSize::Legal);
    case DMPAPER_EXECUTIVE: return QPageSize(QPageSize::Executive);
    case DMPAPER_A4: return QPageSize(QPageSize::A4);
    case DMPAPER_A5: return QPageSize(QPageSize::A5);
    case DMPAPER_LETTER: return QPageSize(QPageSize::Letter);
    default:
        if (mode.dmPaperWidth > 0 && mode.dmPaperLength > 0)
            return QPageSize(QSizeF(mode.dmPaperWidth / 10.0, mode.dmPaperLength / 10.0), QPageSize::Millimeter);
        return QPageSize(QPageSize::Letter);
    }
}

QPageLayout::Orientation QtOrientation(const DEVMODE& mode)
{
    return mode.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Zero or a negative quality counts as not given and becomes 300. The rest is held between 72 and
// 300, so 600 gives 300 and 40 gives 72. Both devices size their pages with this value.
int DpiOf(const DEVMODE& mode)
{
    const int q = mode.dmPrintQuality > 0 ? mode.dmPrintQuality : kMaxDpi;
    return std::clamp(q, 72, kMaxDpi);
}

// A new page's painter: device pixels of the printable area, nothing else set.
void PreparePagePainter(QPainter& painter, const PrintPageGeometry& g)
{
    // The same painter serves the whole document, so its state carries over from page to page.
    // Without the reset the translation would add up: with a left edge of 50, the second page
    // would start at 100.
    painter.resetTransform();
    painter.translate(g.printable.left, g.printable.top);
    painter.setClipping(false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
}

// A page that came as an image (the painter's coordinates are the
// printable area's); an empty one was drawn into the painter.
void DrawPageImage(QPainter& painter, const CImageBuffer& page)
{
    if (page.IsEmpty())
        return;
    // The QImage only wraps the page's pixels and does not copy them, so the page must outlive the
    // draw. The stride is passed because a row may be longer than its visible pixels. Format_RGB32
    // ignores the fourth byte, so the image is drawn opaque.
    const QImage image(reinterpret_cast<const uchar*>(page.Bits()), page.Width(), page.Height(), page.BytesPerLine(),
                       QImage::Format_RGB32);
    // A clip left over from drawing on the page would crop the image. The point (0, 0) is the
    // corner of the printable area, since PreparePagePainter has moved the origin there.
    painter.setClipping(false);
    painter.drawImage(QPoint(0, 0), image);
}

// Asks where a PDF goes when the job does not say.
CString AskPdfPath(const CString& docName)
{
    // The document name becomes the suggested file name. A slash would read as a folder, so "1/2
    // year" is offered as "1_2 year.pdf". A name that already ends in .pdf, in either letter case,
    // gets no second ending. Cancelling returns an empty string, which StartDoc takes as a
    // refusal.
    CString name = docName.IsEmpty() ? CString("Document") : docName;
    name.Replace('/', '_');
    if (PathExtension(name).CompareNoCase(".pdf") != 0)
        name += ".pdf";
    CFileDialog dlg(FALSE, "pdf", name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "PDF Files (*.pdf)|*.pdf||");
    dlg.m_ofn.lpstrTitle = "Save as PDF";
    if (dlg.DoModal() != IDOK)
        return CString();
    return dlg.GetPathName();
}

// Writes the pages into a PDF file: first beside the file, renamed over it
// when the document is complete, so that a failed job leaves no half file.
class CPdfDevice : public IPrintDevice {
public:
    CPdfDevice(const DEVNAMES& names, const DEVMODE& mode) : m_output(names.output), m_mode(mode)
    {
        // With no margins the whole sheet is printable, so the paper and printable sizes agree and
        // the origin stays in the sheet's corner. Letter at 300 dpi measures 2550 x 3300 pixels,
        // and 3300 x 2550 in landscape.
        const int dpi = DpiOf(mode);
        const QPageLayout layout(QtPaper(mode), QtOrientation(mode), QMarginsF(0, 0, 0, 0));
        const QRect full = layout.fullRectPixels(dpi);
        m_geometry.dpi = dpi;
        m_geometry.paper = CSize(full.width(), full.height());
        m_geometry.printable = CRect(0, 0, full.width(), full.height());
    }
    // Destroying the device in the middle of a job drops the job and removes its partial file.
    // After a completed EndDoc the rename has already taken that file away, so the target is left
    // alone.
    ~CPdfDevice() override { AbortDoc(); }

    PrintPageGeometry Geometry() const override { return m_geometry; }

    BOOL StartDoc(const CString& docName, const CString& output) override
    {
        // The file comes from the job's own output, else from the output in DEVNAMES, else from
        // the user. The question comes before any file is created, so a cancelled job leaves the
        // disk untouched.
        m_target = !output.IsEmpty() ? output : m_output;
        if (m_target.IsEmpty())
            m_target = AskPdfPath(docName);
        if (m_target.IsEmpty())
            return FALSE;
        m_partial = m_target + ".partial";
        // The pages hold social security numbers: the file is the user's
        // alone whatever the umask, from its first byte.
        const int fd = ::open(ToSystemPath(m_partial).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return FALSE;
        ::fchmod(fd, 0600);
        ::close(fd);
        EnsureQtApplication();
        // The writer opens by name the file made just above, and truncating an existing file keeps
        // its permissions. Resolution and layout must be set before the painter begins, and must
        // match those behind m_geometry, or drawing would be scaled wrongly.
        m_writer = std::make_unique<QPdfWriter>(ToQt(m_partial));
        m_writer->setResolution(m_geometry.dpi);
        m_writer->setPageLayout(QPageLayout(QtPaper(m_mode), QtOrientation(m_mode), QMarginsF(0, 0, 0, 0)));
        m_writer->setTitle(ToQt(docName));
        m_writer->setCreator("Veltra 2001");
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_writer.get())) {
            Discard();
            return FALSE;
        }
        m_pages = 0;
        return TRUE;
    }

    BOOL StartPage() override
    {
        // A painter exists only between a successful StartDoc and EndDoc or AbortDoc. The page
        // calls use it as the sign that a job is open.
        if (!m_painter)
            return FALSE;
        // Beginning the painter has already opened the first page, so newPage is asked for from
        // the second page on. Calling it for the first would put a blank sheet in front. m_pages
        // counts the pages that EndPage has finished.
        if (m_pages > 0 && !m_writer->newPage())
            return FALSE;
        PreparePagePainter(*m_painter, m_geometry);
        return TRUE;
    }

    // The device keeps ownership of the painter. The pointer is null outside a job and must not be
    // kept past EndDoc or AbortDoc.
    QPainter* PagePainter() override { return m_painter.get(); }

    BOOL EndPage(const CImageBuffer& page) override
    {
        if (!m_painter)
            return FALSE;
        DrawPageImage(*m_painter, page);
        ++m_pages;
        return TRUE;
    }

    BOOL EndDoc() override
    {
        if (!m_painter)
            return FALSE;
        // Ending the painter writes out the rest of the document. The painter goes before the
        // writer it draws on, and the writer goes before the rename, so the file is complete and
        // closed when it takes its final name.
        const bool ended = m_painter->end();
        m_painter.reset();
        m_writer.reset();
        if (!ended) {
            Discard();
            return FALSE;
        }
        std::error_code ec;
        std::filesystem::rename(ToSystemPath(m_partial), ToSystemPath(m_target), ec);
        // If the rename fails, the partial file is removed and a PDF already at the target keeps
        // its old content.
        if (ec) {
            Discard();
            return FALSE;
        }
        return TRUE;
    }

    void AbortDoc() override
    {
        // This may be called with no job open or after a failed start: each step checks for
        // something to do, and resetting an empty pointer does nothing.
        if (m_painter && m_painter->isActive())
            m_painter->end();
        m_painter.reset();
        m_writer.reset();
        Discard();
    }

private:
    // The painter and writer go first so that nothing still writes to the file being removed. The
    // result of the removal is ignored, since the callers are already reporting a failure or
    // dropping the job.
    void Discard()
    {
        m_painter.reset();
        m_writer.reset();
        if (!m_partial.IsEmpty()) {
            std::error_code ec;
            std::filesystem::remove(ToSystemPath(m_partial), ec);
        }
    }

    CString m_output;
    DEVMODE m_mode;
    PrintPageGeometry m_geometry;
    CString m_target;
    CString m_partial;
    // The order of these two members matters: they are destroyed in reverse, so the painter goes
    // before the writer it paints on.
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    int m_pages = 0;
};

// A printer of the system, through Qt; pages go over as images.
class CSystemPrinterDevice : public IPrintDevice {
public:
    CSystemPrinterDevice(const QPrinterInfo& info, const DEVNAMES& names, const DEVMODE& mode)
        : m_printer(std::make_unique<QPrinter>(info, QPrinter::HighResolution))
    {
        m_printer->setFullPage(true);
        m_printer->setPageLayout(QPageLayout(QtPaper(mode), QtOrientation(mode), QMarginsF(0, 0, 0, 0)));
        // The printer's own resolution is a further ceiling. A quality of 300 on a printer that
        // reports 203 gives 203, and on one that reports 1200 it gives 300. The geometry below
        // uses the same dpi as the printer, so one unit of the painter is one device pixel.
        const int dpi = std::min(DpiOf(mode), m_printer->resolution() > 0 ? m_printer->resolution() : kMaxDpi);
        m_printer->setResolution(dpi);
        if (mode.dmCopies > 1)
            m_printer->setCopyCount(mode.dmCopies);
        // Collation is set either way because QPrinter collates by default, while DEVMODE starts
        // with it off.
        m_printer->setCollateCopies(mode.dmCollate == DMCOLLATE_TRUE);
        if (!names.output.IsEmpty())
            m_printer->setOutputFileName(ToQt(names.output));
        const QPageLayout layout = m_printer->pageLayout();
        const QRect full = layout.fullRectPixels(dpi);
        // What the printer can reach; the rest of the sheet stays blank.
        const QMarginsF minimum = m_printer->pageLayout().minimumMargins();
        const QRectF paintMm = QRectF(QPointF(0, 0), layout.fullRect(QPageLayout::Millimeter).size()) -
                               minimum;
        const double perMm = dpi / 25.4;
        m_geometry.dpi = dpi;
        m_geometry.paper = CSize(full.width(), full.height());
        m_geometry.printable = CRect(static_cast<int>(paintMm.left() * perMm), static_cast<int>(paintMm.top() * perMm),
                                     static_cast<int>(paintMm.right() * perMm), static_cast<int>(paintMm.bottom() * perMm));
        // Should the margins leave no area at all, the whole sheet is used, so a page always has
        // some size to be laid out in.
        if (m_geometry.printable.IsRectEmpty())
            m_geometry.printable = CRect(0, 0, full.width(), full.height());
    }

    PrintPageGeometry Geometry() const override { return m_geometry; }

    BOOL StartDoc(const CString& docName, const CString& output) override
    {
        m_printer->setDocName(ToQt(docName));
        // The job's output replaces the one the constructor may have set from DEVNAMES. When both
        // are empty the job goes to the printer itself.
        if (!output.IsEmpty())
            m_printer->setOutputFileName(ToQt(output));
        m_painter = std::make_unique<QPainter>();
        // A painter that did not begin is dropped at once, so that the page calls and EndDoc
        // refuse instead of drawing into nothing.
        if (!m_painter->begin(m_printer.get())) {
            m_painter.reset();
            return FALSE;
        }
        m_pages = 0;
        return TRUE;
    }

    BOOL StartPage() override
    {
        if (!m_painter)
            return FALSE;
        if (m_pages > 0 && !m_printer->newPage())
            return FALSE;
        PreparePagePainter(*m_painter, m_geometry);
        return TRUE;
    }

    QPainter* PagePainter() override { return m_painter.get(); }

    BOOL EndPage(const CImageBuffer& page) override
    {
        if (!m_painter)
            return FALSE;
        DrawPageImage(*m_painter, page);
        ++m_pages;
        return TRUE;
    }

    BOOL EndDoc() override
    {
        if (!m_painter)
            return FALSE;
        const bool ok = m_painter->end();
        m_painter.reset();
        return ok ? TRUE : FALSE;
    }

    void AbortDoc() override
    {
        if (m_painter) {
            // The abort comes while the painter is still active. Ending the painter first would
            // finish the job and hand it over for printing.
            m_printer->abort();
            if (m_painter->isActive())
                m_painter->end();
            m_painter.reset();
        }
    }

private:
    // The printer is declared before the painter so that it is destroyed after it; the painter
    // must not outlive its paint device.
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    PrintPageGeometry m_geometry;
    int m_pages = 0;
};

// Either field is enough, so names that carry only the driver or only the device still reach the
// PDF device.
bool IsPdfPrinter(const DEVNAMES& names)
{
    return names.driver == kPdfPrinterDriver || names.device == kPdfPrinterName;
}

}  // namespace

const std::vector<PaperSize>& PaperSizes()
{
    // The list is built once and lives as long as the program, so the pointers FindPaperSize
    // returns stay valid. Inches are rounded to tenths of a millimetre: 8 1/2 in is 215.9 mm,
    // stored as 2159, and 7 1/4 in is 184.15 mm, stored as 1842.
    static const std::vector<PaperSize> sizes = {
        {DMPAPER_LETTER, "Letter (8 1/2 x 11 in)", 2159, 2794},
        {DMPAPER_LEGAL, "Legal (8 1/2 x 14 in)", 2159, 3556},
        {DMPAPER_EXECUTIVE, "Executive (7 1/4 x 10 1/2 in)", 1842, 2667},
        {DMPAPER_A4, "A4 (210 x 297 mm)", 2100, 2970},
        {DMPAPER_A5, "A5 (148 x 210 mm)", 1480, 2100},
    };
    return sizes;
}

const PaperSize* FindPaperSize(short id)
{
    for (const PaperSize& p : PaperSizes()) {
        if (p.id == id)
            return &p;
    }
    return nullptr;
}

std::vector<PrinterDescription> EnumeratePrinters()
{
    EnsureQtApplication();
    std::vector<PrinterDescription> out;
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        PrinterDescription d;
        d.name = FromQt(info.printerName());
        d.driver = FromQt(info.makeAndModel());
        d.type = d.driver;
        d.where = FromQt(info.location());
        d.comment = FromQt(info.description());
        switch (info.state()) {
        case QPrinter::Idle: d.status = "Ready"; break;
        case QPrinter::Active: d.status = "Printing"; break;
        case QPrinter::Aborted: d.status = "Stopped"; break;
        default: d.status = "Error"; break;
        }
        d.isDefault = info.printerName() == defaultName;
        // A system printer with the PDF printer's name is left out, because printers are looked up
        // by name and IsPdfPrinter would take it for the PDF printer anyway.
        if (d.name == kPdfPrinterName)
            continue;
        out.push_back(d);
    }
    // The default moves to the front and the others keep the system's order. If none is marked as
    // default, nothing moves.
    std::stable_sort(out.begin(), out.end(),
                     [](const PrinterDescription& a, const PrinterDescription& b) { return a.isDefault && !b.isDefault; });
    PrinterDescription pdf;
    pdf.name = kPdfPrinterName;
    pdf.driver = kPdfPrinterDriver;
    pdf.status = "Ready";
    pdf.type = "PDF file";
    pdf.where = "A file you name";
    // The PDF printer is the default only when no system printer was listed. As it is added every
    // time, the result is never empty.
    pdf.isDefault = out.empty();
    out.push_back(pdf);
    return out;
}

HDEVNAMES DefaultPrinterNames(const CString& name)
{
    const std::vector<PrinterDescription> printers = EnumeratePrinters();
    // Taking the front needs no check, since the list holds at least the PDF printer. It is the
    // system's default, else its first printer, else PDF. A name that matches no printer gives
    // null and does not fall back to the default.
    const PrinterDescription* chosen = &printers.front();
    if (!name.IsEmpty()) {
        chosen = nullptr;
        for (const PrinterDescription& p : printers) {
            if (p.name == name)
                chosen = &p;
        }
        if (!chosen)
            return nullptr;
    }
    auto names = std::make_shared<DEVNAMES>();
    names->device = chosen->name;
    names->driver = chosen->name == kPdfPrinterName ? CString(kPdfPrinterDriver) : chosen->driver;
    return names;
}

HDEVMODE DefaultPrinterMode(const DEVNAMES& names)
{
    auto mode = std::make_shared<DEVMODE>();
    // The field holds 32 characters with the closing zero, so a longer printer name is cut to 31.
    // Only this copy is shortened; lookups use names.device.
    std::snprintf(mode->dmDeviceName, sizeof mode->dmDeviceName, "%s", names.device.c_str());
    if (!IsPdfPrinter(names)) {
        EnsureQtApplication();
        const QPrinterInfo info = QPrinterInfo::printerInfo(ToQt(names.device));
        if (!info.isNull()) {
            const QPageSize page = info.defaultPageSize();
            const struct {
                QPageSize::PageSizeId qt;
                short id;
            } known[] = {{QPageSize::Letter, DMPAPER_LETTER}, {QPageSize::Legal, DMPAPER_LEGAL},
                         {QPageSize::Executive, DMPAPER_EXECUTIVE}, {QPageSize::A4, DMPAPER_A4},
                         {QPageSize::A5, DMPAPER_A5}};
            // Only a default size among these five is taken over. With another one, or when the
            // system does not know the printer, the record stays at Letter.
            for (const auto& k : known) {
                if (page.id() == k.qt)
                    mode->dmPaperSize = k.id;
            }
        }
    }
    // The id and the measures must describe the same sheet. For A4 this replaces the Letter
    // measures the record starts with by 2100 x 2970.
    if (const PaperSize* p = FindPaperSize(mode->dmPaperSize)) {
        mode->dmPaperWidth = p->width;
        mode->dmPaperLength = p->length;
    }
    return mode;
}

std::unique_ptr<CDC> CreatePrinterDC(const DEVNAMES& names, const DEVMODE& mode)
{
    EnsureQtApplication();
    std::unique_ptr<IPrintDevice> device;
    if (IsPdfPrinter(names)) {
        device = std::make_unique<CPdfDevice>(names, mode);
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(ToQt(names.device));
        // The printer may have gone since it was chosen. Null tells the caller so before any
        // device is built.
        if (info.isNull())
            return nullptr;
        device = std::make_unique<CSystemPrinterDevice>(info, names, mode);
    }
    auto dc = std::make_unique<CDC>();
    // The device passes into the DC, which owns it from here. If the DC does not take it, the
    // caller gets null and no half-made DC.
    if (!dc->AttachPrintDevice(std::move(device)))
        return nullptr;
    return dc;
}
