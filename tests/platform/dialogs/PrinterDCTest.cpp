// Printer DCs over a device that keeps what it is given: capabilities from
// the sheet and resolution, pages handed over as drawn, and every step
// able to fail.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/PrintDevice.h"

namespace {

// Puts a recording device behind a CDC and checks what the DC tells its callers and what it passes
// on. CFakeDevice writes each job call and page into a DeviceLog and can fail at one named step;
// Joined turns the calls into one string, so that their order is compared too. The DC owns the
// device but not the log. The log must therefore be declared before the DC, whose destruction can
// still write an AbortDoc into it.
struct DeviceLog {
    std::vector<std::string> calls;
    std::vector<CImageBuffer> pages;
    std::string failAt;   // the call that answers FALSE
    CString docName;
    CString output;
};

// Stands in for a printer: it describes a fixed sheet and answers TRUE to each step except the one
// named in failAt. An empty failAt matches no step, so the whole job succeeds.
class CFakeDevice : public IPrintDevice {
public:
    explicit CFakeDevice(DeviceLog* log) : m_log(log) {}
    // A sheet of 8.5 by 11 inches at 300 dots per inch is 2550 by 3300. The printable area is
    // smaller: 2475 - 75 = 2400 wide and 3240 - 60 = 3180 high.
    PrintPageGeometry Geometry() const override
    {
        PrintPageGeometry g;
        g.dpi = 300;
        g.paper = CSize(2550, 3300);
        g.printable = CRect(75, 60, 2475, 3240);
        return g;
    }
    BOOL StartDoc(const CString& docName, const CString& output) override
    {
        // Both names are stored before the step is judged, so they are in the log even when the
        // start fails.
        m_log->docName = docName;
        m_log->output = output;
        return Step("StartDoc");
    }
    BOOL StartPage() override { return Step("StartPage"); }
    BOOL EndPage(const CImageBuffer& page) override
    {
        // Puts the image itself into the log, so that it can still be examined after the DC has
        // gone on to the next page.
        m_log->pages.push_back(page);
        return Step("EndPage");
    }
    BOOL EndDoc() override { return Step("EndDoc"); }
    // Has no result and so cannot fail, which is why it writes to the log directly and not through
    // Step.
    void AbortDoc() override { m_log->calls.push_back("AbortDoc"); }

private:
    // The call is recorded before its answer is chosen, so a failing step still appears in the
    // list.
    BOOL Step(const char* name)
    {
        m_log->calls.push_back(name);
        return m_log->failAt == name ? FALSE : TRUE;
    }
    // Not owned; it has to outlive the device.
    DeviceLog* m_log;
};

std::string Joined(const std::vector<std::string>& calls)
{
    std::string s;
    for (const std::string& c : calls)
        s += (s.empty() ? "" : ",") + c;
    return s;
}

}  // namespace

TEST(PrinterDC, CapabilitiesComeFromTheSheetAndResolution)
{
    DeviceLog log;
    CDC dc;
    ASSERT_TRUE(dc.AttachPrintDevice(std::make_unique<CFakeDevice>(&log)));
    EXPECT_TRUE(dc.IsPrinting());
    struct Case {
        int index;
        int value;
    };
    // The resolution values describe the printable area and the physical ones the sheet. The sizes
    // in millimetres follow from the former: 2400 / 300 * 25.4 is 203, and 3180 / 300 * 25.4 is
    // 269.
    const Case cases[] = {
        {TECHNOLOGY, DT_RASPRINTER}, {LOGPIXELSX, 300}, {LOGPIXELSY, 300}, {HORZRES, 2400}, {VERTRES, 3180},
        {PHYSICALWIDTH, 2550}, {PHYSICALHEIGHT, 3300}, {PHYSICALOFFSETX, 75}, {PHYSICALOFFSETY, 60},
        {HORZSIZE, 203}, {VERTSIZE, 269},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dc.GetDeviceCaps(c.index), c.value) << c.index;

    // Point sizes and fixed mapping modes follow the printer's resolution,
    // also in a memory DC made for it.
    CFont font;
    font.CreatePointFont(120, "Arial", &dc);
    // 120 tenths are 12 points, and 12 * 300 / 72 is 50. The minus sign marks a character height
    // instead of a cell height.
    EXPECT_EQ(font.LogFont().lfHeight, -50);
    // One unit is a hundredth of an inch and y grows upwards, so (100, -100) is one inch right and
    // one inch down, which is (300, 300) in pixels.
    dc.SetMapMode(MM_LOENGLISH);
    CPoint p(100, -100);
    dc.LPtoDP(&p);
    EXPECT_EQ(p, CPoint(300, 300));
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    EXPECT_EQ(memory.GetDeviceCaps(LOGPIXELSY), 300);
    // Asking for capabilities and making a memory DC must not start any part of a job.
    EXPECT_EQ(log.calls.size(), 0u);
}

// Prints three pages with the mark in a different place on each, so that drawing left over from an
// earlier page would show.
TEST(PrinterDC, PagesReachTheDeviceAsDrawn)
{
    DeviceLog log;
    CDC dc;
    ASSERT_TRUE(dc.AttachPrintDevice(std::make_unique<CFakeDevice>(&log)));
    DOCINFO info;
    info.lpszDocName = "Return";
    info.lpszOutput = "/tmp/out.pdf";
    ASSERT_GT(dc.StartDoc(&info), 0);
    for (int page = 0; page < 3; ++page) {
        ASSERT_GT(dc.StartPage(), 0);
        dc.FillSolidRect(100 * page, 10, 50, 20, RGB(0, 0, 255));
        ASSERT_GT(dc.EndPage(), 0);
    }
    ASSERT_GT(dc.EndDoc(), 0);
    EXPECT_EQ(Joined(log.calls), "StartDoc,StartPage,EndPage,StartPage,EndPage,StartPage,EndPage,EndDoc");
    EXPECT_EQ(log.docName, "Return");
    EXPECT_EQ(log.output, "/tmp/out.pdf");
    ASSERT_EQ(log.pages.size(), 3u);
    for (int page = 0; page < 3; ++page) {
        const CImageBuffer& img = log.pages[page];
        // The image covers the printable area and not the sheet of 2550 by 3300, so the DC's
        // origin is the corner of that area.
        EXPECT_EQ(img.Size(), CSize(2400, 3180));
        // The point lies inside this page's mark, which spans 50 pixels from 100 * page and rows
        // 10 to 29.
        EXPECT_EQ(img.Pixel(100 * page + 10, 15), RGB(0, 0, 255)) << page;
        // Each page starts white: the earlier pages' drawing is gone.
        if (page > 0) {
            EXPECT_EQ(img.Pixel(100 * (page - 1) + 10, 15), RGB(255, 255, 255)) << page;
        }
    }
}

// Fails one step at a time and checks what still reaches the device afterwards.
TEST(PrinterDC, EveryStepCanFail)
{
    struct Case {
        const char* failAt;
        const char* calls;
    };
    // A failed start leaves no job, so nothing is aborted. Each later failure is followed by one
    // AbortDoc, and that includes a failing EndDoc.
    const Case cases[] = {
        {"StartDoc", "StartDoc"},
        {"StartPage", "StartDoc,StartPage,AbortDoc"},
        {"EndPage", "StartDoc,StartPage,EndPage,AbortDoc"},
        {"EndDoc", "StartDoc,StartPage,EndPage,EndDoc,AbortDoc"},
    };
    for (const Case& c : cases) {
        DeviceLog log;
        log.failAt = c.failAt;
        CDC dc;
        ASSERT_TRUE(dc.AttachPrintDevice(std::make_unique<CFakeDevice>(&log)));
        bool failed = dc.StartDoc("Job") < 0;
        if (!failed)
            failed = dc.StartPage() < 0;
        if (!failed)
            failed = dc.EndPage() < 0;
        // After a failure the job only ends.
        if (failed && log.failAt != std::string("StartDoc")) {
            // This extra StartPage is missing from the expected calls, so the DC has to refuse it
            // without asking the device.
            EXPECT_LT(dc.StartPage(), 0) << c.failAt;
        }
        const int end = dc.EndDoc();
        EXPECT_LT(end, 0) << c.failAt;
        EXPECT_EQ(Joined(log.calls), c.calls) << c.failAt;
    }
}

// Covers three ways in which a job is dropped: aborted by the caller, left open when the DC is
// destroyed, and stopped by the abort procedure.
TEST(PrinterDC, AbortingAndDroppingAJobThrowItAway)
{
    {
        DeviceLog log;
        CDC dc;
        dc.AttachPrintDevice(std::make_unique<CFakeDevice>(&log));
        dc.StartDoc("Job");
        dc.StartPage();
        EXPECT_GT(dc.AbortDoc(), 0);
        // The job is already gone, so EndDoc fails in the DC and does not appear in the log.
        EXPECT_LT(dc.EndDoc(), 0);
        EXPECT_EQ(Joined(log.calls), "StartDoc,StartPage,AbortDoc");
    }
    {
        DeviceLog log;
        {
            // The inner block destroys the DC before the log is read, and the AbortDoc expected
            // below comes from that destruction.
            CDC dc;
            dc.AttachPrintDevice(std::make_unique<CFakeDevice>(&log));
            dc.StartDoc("Job");
        }
        EXPECT_EQ(Joined(log.calls), "StartDoc,AbortDoc");
    }
    {
        // An abort procedure that answers FALSE stops the job at the next
        // page boundary.
        DeviceLog log;
        CDC dc;
        dc.AttachPrintDevice(std::make_unique<CFakeDevice>(&log));
        // The lambda captures nothing, so the counter is static. It is set to 0 again because a
        // static keeps its value when the test is repeated in one process.
        static int calls = 0;
        calls = 0;
        // Answers TRUE the first time, as 1 < 2, and FALSE the second time, as 2 < 2. StartPage
        // still succeeds and EndPage reports the abort.
        dc.SetAbortProc([](CDC*, int) -> BOOL { return ++calls < 2; });
        dc.StartDoc("Job");
        EXPECT_GT(dc.StartPage(), 0);
        EXPECT_EQ(dc.EndPage(), SP_APPABORT);
        EXPECT_LT(dc.EndDoc(), 0);
        EXPECT_EQ(Joined(log.calls), "StartDoc,StartPage,EndPage,AbortDoc");
    }
    // A DC without a print device refuses a job.
    CDC screen;
    EXPECT_LT(screen.StartDoc("Job"), 0);
    EXPECT_FALSE(screen.IsPrinting());
}
