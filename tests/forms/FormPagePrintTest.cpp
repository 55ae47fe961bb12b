// Printing form pages from their layout: the pages a form covers, where the
// page lands for the printer's resolution, which records each page band
// takes, and what each painter draws (read back from the recording DC).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/TaxDate.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "forms/FormPagePrint.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/PrintDevice.h"
#include "tests/forms/LayoutCompile.h"
#include "tests/support/Gallery.h"
#include "tests/support/FakeModules.h"

namespace {

// A printer that takes its pages as images: the DC prints through its
// mapping and clip as on paper.
class PageImages : public IPrintDevice {
public:
    // Paper is 8.5 by 11 inches and the printable area starts a quarter inch in from the left and
    // top. At 300 dpi with a width of 2400 that is a 2550 by 3300 page printable from (75, 75) to
    // (2475, 3225). The width is given in pixels, so a test can make the printable area narrower
    // or wider than eight inches.
    PageImages(int dpi, int printableWidth)
    {
        m_geometry.dpi = dpi;
        m_geometry.paper = CSize(dpi * 17 / 2, dpi * 11);
        m_geometry.printable = CRect(dpi / 4, dpi / 4, dpi / 4 + printableWidth, m_geometry.paper.cy - dpi / 4);
    }
    PrintPageGeometry Geometry() const override { return m_geometry; }
    BOOL StartDoc(const CString&, const CString&) override { return TRUE; }
    BOOL StartPage() override { return TRUE; }
    BOOL EndPage(const CImageBuffer& page) override
    {
        // Each finished page is copied into the vector, so the images stay usable after the DC and
        // its device are gone. With no vector set the page is dropped and the print still
        // succeeds.
        if (pages)
            pages->push_back(page);
        return TRUE;
    }
    BOOL EndDoc() override { return TRUE; }
    void AbortDoc() override {}

    // Not owned: the vector must outlive the device that writes to it.
    std::vector<CImageBuffer>* pages = nullptr;  // where finished pages go, when set

private:
    PrintPageGeometry m_geometry;
};

// Returns a DC with the document and its first page already started. The default width is eight
// inches at 300 dpi only; a caller that changes the dpi has to pass a matching width, since it is
// counted in pixels.
std::unique_ptr<CDC> PrinterPage(int dpi = 300, int printableWidth = 8 * 300)
{
    auto dc = std::make_unique<CDC>();
    EXPECT_TRUE(dc->AttachPrintDevice(std::make_unique<PageImages>(dpi, printableWidth)));
    EXPECT_GT(dc->StartDoc("form"), 0);
    EXPECT_GT(dc->StartPage(), 0);
    // GDI ignores window and viewport extents in its fixed mapping modes, so this mode must be set
    // before a mapping is applied.
    dc->SetMapMode(MM_ANISOTROPIC);
    return dc;
}

// One DrawText call in logical units. Y decreases down the page, so bottom is numerically smaller
// than top.
struct Drawn {
    std::string text;
    LONG left, top, right, bottom;
    UINT format;
};

// Keeps the DrawText calls that put ink on the page, in drawing order. Calls with DT_CALCRECT
// merely measure a text, and counting them would list a text twice.
std::vector<Drawn> DrawnTexts(const std::vector<CDrawCall>& calls)
{
    std::vector<Drawn> out;
    for (const CDrawCall& c : calls)
        if (c.name == "DrawText" && !(c.args[4] & DT_CALCRECT))
            out.push_back({c.text.c_str(), c.args[0], c.args[1], c.args[2], c.args[3], static_cast<UINT>(c.args[4])});
    return out;
}

// Returns the matching calls in drawing order as strings with their arguments, such as
// "MoveTo(200,-100)", so one comparison checks both the count and the coordinates.
std::vector<std::string> Named(const std::vector<CDrawCall>& calls, const char* name)
{
    std::vector<std::string> out;
    for (const CDrawCall& c : calls)
        if (c.name == name)
            out.push_back(c.ToString().c_str());
    return out;
}

// Heights are negative because the form runs downward, and a page band is 11200 units high. A
// partly filled band counts as a page, so -11200 gives 1 and -11201 gives 2, while a height of 0
// still gives one page. INT32_MIN has no positive counterpart in 32 bits; 2147483648 / 11200 is
// 191739.6, which rounds up to 191740.
TEST(FormPageCount, CountsThePagesTheFormCovers)
{
    const struct {
        int32_t height;
        int pages;
    } cases[] = {{-11199, 1}, {-11200, 1}, {-11201, 2}, {-22400, 2}, {-22401, 3}, {0, 1}, {INT32_MIN, 191740}};
    for (const auto& c : cases)
        EXPECT_EQ(FormPageCount(c.height), c.pages) << c.height;
}

TEST(FormPrintMapping, CentresTheEightInchBandForEachResolution)
{
    // x0 is 400 plus half of what the printable width leaves over from the 10100-unit band, with
    // 1262 units to the inch. At 600 dpi, 4900 pixels are 10306 units, the surplus of 206 gives
    // 103, and x0 is 503. A width below the band gives a negative surplus and pulls x0 under 400.
    const struct {
        int dpi, printableWidth, x0;
    } cases[] = {
        {300, 2400, 398},  // 8 inches: the band fills it, (10096 - 10100) / 2 truncated
        {600, 4900, 503},
        {72, 612, 713},
        {150, 1250, 608},  // 1250 x 1262 / 150 = 10516.7, rounded
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        std::unique_ptr<CDC> dc = PrinterPage(c.dpi, c.printableWidth);
        // The empty stream and null pointers are enough here, as the expectations concern just the
        // mapping left on the DC.
        BindLayoutForPrint(LayoutStream(), nullptr, dc.get(), 0, nullptr);
        EXPECT_EQ(dc->GetWindowOrg(), CPoint(-c.x0, 600));
        EXPECT_EQ(dc->GetWindowExt(), CSize(10100, -10100));
        EXPECT_EQ(dc->GetViewportOrg(), CPoint(0, 0));
        EXPECT_EQ(dc->GetViewportExt(), CSize(8 * c.dpi, 8 * c.dpi));
        // Follows the form's origin through the mapping to pixels. At 300 dpi, x is 398 * 2400 /
        // 10100, about 94.6, and y is 600 * 2400 / 10100, about 142.6. The tolerance of one pixel
        // absorbs the rounding to whole device units.
        CPoint origin(0, 0);
        dc->LPtoDP(&origin);
        EXPECT_NEAR(origin.x, double(c.x0) * 8 * c.dpi / 10100, 1);
        EXPECT_NEAR(origin.y, 600.0 * 8 * c.dpi / 10100, 1);
    }
}

class FormPrint : public FakeModuleTest {
protected:
    // Loads the federal module with the compiled source as the layout of
    // form TESTFORM (or no layout), and makes one copy of the form.
    void Load(const std::string& source, std::vector<FakeFieldDef> fields = {})
    {
        // An empty source leaves the record out of the install altogether, which differs from a
        // record that exists but cannot be read.
        FakeInstall install;
        if (!source.empty())
            install.records["TESTFORM"] = MustCompile(source);
        Load(install, std::move(fields));
    }
    void Load(const FakeInstall& install, std::vector<FakeFieldDef> fields)
    {
        // The order matters: the module must be installed before Init, and the form must be added
        // before a copy of it can be made from its id. The ASSERT macros also require this
        // function to return void.
        Install("FED", install);
        ASSERT_TRUE(theModuleList.Init());
        m_module = theModuleList.GetModule(1);
        m_manager = FakeManagerOf(m_module);
        ASSERT_NE(m_manager, nullptr);
        FakeFormDef def;
        def.name = "TESTFORM";
        def.fields = std::move(fields);
        const uint16_t formId = m_manager->AddForm(def);
        m_copy = m_manager->AddCopy(formId);
    }
    // Resolves the name and index to a field id through the manager, then takes that field from
    // the copy. Tests set values through the returned pointer before they print.
    FakeField* Field(const char* name, uint16_t index = 0)
    {
        return m_copy->Field(m_manager->GetFieldId(m_copy->GetFormId(), name, index));
    }
    // Prints one page on a fresh DC, so calls do not mix between pages. Recording starts after the
    // page and mapping mode are set up, which keeps those setup calls out of the result.
    std::vector<CDrawCall> Print(int page)
    {
        std::unique_ptr<CDC> dc = PrinterPage();
        dc->StartRecording();
        PrintFormPage(dc.get(), m_module, m_copy, page);
        return dc->RecordedCalls();
    }

    CTaxModule* m_module = nullptr;
    FakeFormManager* m_manager = nullptr;
    FakeFormCopy* m_copy = nullptr;
};

// A height of 22400 is two bands. Counting and printing both change the window origin for their
// own mapping, so the odd origin (7, 8) shows that each puts the caller's DC back as it was. A
// null module or copy counts as zero pages.
TEST_F(FormPrint, CountsPagesOnlyOfAReadableLayoutWithItsHeader)
{
    Load("form TESTFORM width=12240 height=22400\ntext at=1,2,3,4 \"a\"\n");
    std::unique_ptr<CDC> dc = PrinterPage();
    dc->SetWindowOrg(7, 8);
    EXPECT_EQ(GetFormPageCount(dc.get(), m_module, m_copy), 2);
    EXPECT_EQ(dc->GetWindowOrg(), CPoint(7, 8));
    EXPECT_EQ(GetFormPageCount(dc.get(), nullptr, m_copy), 0);
    EXPECT_EQ(GetFormPageCount(dc.get(), m_module, nullptr), 0);
    PrintFormPage(dc.get(), m_module, m_copy, 1);
    EXPECT_EQ(dc->GetWindowOrg(), CPoint(7, 8));
}

TEST_F(FormPrint, AStreamWithoutItsHeaderPrintsNothing)
{
    std::vector<uint8_t> bytes = MustCompile("form TESTFORM width=12240 height=22400\ntext at=1,2,3,4 \"a\"\n");
    // Cuts off exactly the header record, so the text record that follows is still well formed.
    // Zero pages and no text therefore come from the absent header and not from garbled data.
    bytes.erase(bytes.begin(), bytes.begin() + layout::FixedSize(layout::LR_HEADER));
    FakeInstall install;
    install.records["TESTFORM"] = bytes;
    Load(install, {});
    std::unique_ptr<CDC> dc = PrinterPage();
    EXPECT_EQ(GetFormPageCount(dc.get(), m_module, m_copy), 0);
    EXPECT_TRUE(DrawnTexts(Print(1)).empty());
}

// Saving and restoring the DC is tolerated, but any other recorded call would mean that something
// was drawn or selected without a layout.
TEST_F(FormPrint, AFormWithoutLayoutHasNoPages)
{
    Load(std::string());
    std::unique_ptr<CDC> dc = PrinterPage();
    EXPECT_EQ(GetFormPageCount(dc.get(), m_module, m_copy), 0);
    for (const CDrawCall& c : Print(1))
        EXPECT_TRUE(c.name == "SaveDC" || c.name == "RestoreDC") << c.ToString().c_str();
}

// Page 1 takes y from 0 to 11199 and page 2 from 11200 to 22399, and printed positions are
// relative to the band: 22399 - 11200 lands at -11199. The line from 11000 to 11400 crosses the
// boundary and appears on neither page, so a line needs both ends in the band. Page 3 stays empty
// although a text starts at 22400.
TEST_F(FormPrint, EachPageTakesTheRecordsOfItsBand)
{
    Load("form TESTFORM width=12240 height=22400\n"
         "text at=100,0,1000,200 \"top1\"\n"
         "text at=100,11199,1000,200 \"last1\"\n"
         "text at=100,11200,1000,200 \"top2\"\n"
         "text at=100,22399,1000,200 \"last2\"\n"
         "text at=100,22400,1000,200 \"below the form\"\n"
         "line from=100,11000 to=100,11400\n"
         "line from=200,100 to=300,11199\n"
         "line from=200,11300 to=300,11400\n");
    const struct {
        int page;
        std::vector<std::pair<std::string, LONG>> texts;  // text and printed top
        std::vector<std::string> moves;
    } cases[] = {
        {1, {{"top1", 0}, {"last1", -11199}}, {"MoveTo(200,-100)"}},
        {2, {{"top2", 0}, {"last2", -11199}}, {"MoveTo(200,-100)"}},
        {3, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const std::vector<CDrawCall> calls = Print(c.page);
        std::vector<std::pair<std::string, LONG>> texts;
        for (const Drawn& d : DrawnTexts(calls))
            texts.emplace_back(d.text, d.top);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(Named(calls, "MoveTo"), c.moves);
    }
}

// A form of exactly two bands ends on its second page: no blank third.
TEST_F(FormPrint, AnExactMultipleOfTheBandEndsOnItsLastPage)
{
    Load("form TESTFORM width=12240 height=22400\ntext at=100,22000,1000,200 \"end\"\n");
    std::unique_ptr<CDC> dc = PrinterPage();
    ASSERT_EQ(GetFormPageCount(dc.get(), m_module, m_copy), 2);
    ASSERT_EQ(DrawnTexts(Print(2)).size(), 1u);
}

// Twelve records give seven texts. The empty date, the hidden edit, the two edits whose fields are
// not defined and the button draw no text.
TEST_F(FormPrint, FieldPaintersDrawTheCopysValues)
{
    const CTaxDate date(15, 4, 2001);
    // Kept in a named string because the expected table stores its c_str() pointer. Formatting the
    // date here also keeps the test independent of the short date format.
    const std::string dateText = date.FormatShortString().c_str();
    Load("form TESTFORM width=12240 height=11200\n"
         "edit at=1000,1000,2000,200 field=Amount\n"
         "edit at=1000,1300,2000,200 field=Amount whole boxed\n"
         "edit at=1000,1600,2000,200 field=Count\n"
         "edit at=1000,1900,2000,200 field=Rate\n"
         "edit at=1000,2200,2000,200 field=Empty\n"
         "edit at=1000,2500,2000,200 field=When\n"
         "edit at=1000,2800,2000,200 field=Name align=center\n"
         "edit at=1000,3100,2000,200 field=Name hidden\n"
         "list at=1000,3400,2000,200 field=State offset=2\n"
         "edit at=1000,3700,2000,200 field=Nobody\n"
         "edit at=1000,4000,2000,200 field=Exit\n"
         "button at=1000,4300,2000,200 field=Name\n",
         {{"Amount", 0, FT_MONEY},
          {"Count", 0, FT_INTEGER},
          {"Rate", 0, FT_DOUBLE},
          {"Empty", 0, FT_DATE},
          {"When", 0, FT_DATE},
          {"Name", 0, FT_TEXT},
          {"State", 0, FT_LIST},
          {"StateOther", 0, FT_LIST},
          {"StateThird", 0, FT_LIST}});
    // Money is held in hundredths, so 123456 prints as 1,234.56. The whole-amount edit drops the
    // cents without rounding and keeps the point: "1,234." and not "1,235.".
    Field("Amount")->money = 123456;
    Field("Count")->text = "42";
    Field("Rate")->text = "1.5";
    Field("When")->date = date.GetDayCount();
    Field("Name")->text = "Pat";
    // The list record names State with offset=2, so its value comes from the field two places on.
    // The selection counts from zero, which makes 1 mean "NY".
    Field("StateThird")->listValues = {"CA", "NY"};
    Field("StateThird")->listSelection = 1;
    // Field 1 holds something, so that a record that fell back on it would show.
    Field("Amount")->text = "field one";

    const std::vector<Drawn> drawn = DrawnTexts(Print(1));
    const struct {
        const char* text;
        LONG top;
        UINT format;
    } expected[] = {
        {"1,234.56", -1000, DT_SINGLELINE | DT_NOPREFIX | DT_RIGHT},
        {"1,234.", -1300, DT_SINGLELINE | DT_NOPREFIX | DT_RIGHT},
        {"42", -1600, DT_SINGLELINE | DT_NOPREFIX | DT_RIGHT},
        {"1.500000", -1900, DT_SINGLELINE | DT_NOPREFIX | DT_RIGHT},
        {dateText.c_str(), -2500, DT_SINGLELINE | DT_NOPREFIX},
        {"Pat", -2800, DT_SINGLELINE | DT_NOPREFIX | DT_CENTER},
        {"NY", -3400, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX},
    };
    // Must stop the test on a mismatch, since the loop below indexes the expected table by the
    // drawn count.
    ASSERT_EQ(drawn.size(), std::size(expected));
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(drawn[i].text, expected[i].text);
        EXPECT_EQ(drawn[i].top, expected[i].top);
        // Every record is 200 units high, and down is negative, so the bottom lies 200 below the
        // top.
        EXPECT_EQ(drawn[i].bottom, expected[i].top - 200);
        EXPECT_EQ(drawn[i].left, 1000);
        EXPECT_EQ(drawn[i].format, expected[i].format);
        // Widened by half a character, except the list.
        if (expected[i].format & DT_BOTTOM)
            EXPECT_EQ(drawn[i].right, 3000);
        else
            EXPECT_GT(drawn[i].right, 3000);
    }
}

// A record whose field name cannot be resolved draws nothing at all: no caption, mark or box. The
// plain text after them proves that the page is not abandoned at the first unknown name.
TEST_F(FormPrint, UnknownNamesAreInertButTheFormStillPrints)
{
    Load("form TESTFORM width=12240 height=11200\n"
         "check at=1000,1000,2000,200 field=Nobody caption=\"lost\"\n"
         "radio at=1000,1300,2000,200 field=Nobody caption=\"lost\"\n"
         "list at=1000,1600,2000,200 field=Nobody\n"
         "edit at=1000,1900,2000,200 field=Nobody boxed\n"
         "text at=1000,2200,2000,200 \"kept\"\n",
         {{"First", 0, FT_TEXT}});
    // Gives the form's first field both a text and a check, so an unknown name wrongly resolved to
    // it would show up as extra ink.
    Field("First")->text = "first";
    Field("First")->check = 1;
    const std::vector<CDrawCall> calls = Print(1);
    ASSERT_EQ(DrawnTexts(calls).size(), 1u);
    EXPECT_EQ(DrawnTexts(calls)[0].text, "kept");
    EXPECT_TRUE(Named(calls, "Ellipse").empty());
    EXPECT_TRUE(Named(calls, "Rectangle").empty());
}

TEST_F(FormPrint, MarksOfChecksAndRadios)
{
    Load("form TESTFORM width=12240 height=11200\n"
         "check at=1000,1000,2000,240 field=Married caption=\"Married\"\n"
         "radio at=1000,2000,300,300 field=Single\n"
         "radio at=1000,3000,2000,240 field=Joint box caption=\"Joint\"\n",
         {{"Married", 0, FT_CHECK}, {"Single", 0, FT_RADIO}, {"Joint", 0, FT_RADIO}});
    Field("Married")->check = 1;
    Field("Single")->check = 1;
    const std::vector<CDrawCall> calls = Print(1);

    // The check box: its ring, then one outline every 10 units from half
    // its side up to the side, inset twice the gap between box and font.
    const std::vector<std::string> ellipses = Named(calls, "Ellipse");
    // The steps start at 120, half of the 240 side, and stop before 240: 120, 130 and so on to 230
    // make twelve outlines. Each is inset one unit more than the one before, from 81 to 92.
    ASSERT_EQ(ellipses.size(), 1u + 12u);
    EXPECT_EQ(ellipses[0], "Ellipse(1040,-1040,1200,-1200)");
    // The gap: (240 - 160) / 2 with the caption's 8 points; the first
    // outline lies one unit inside twice that.
    EXPECT_EQ(ellipses[1], "Ellipse(1081,-1081,1159,-1159)");
    EXPECT_EQ(ellipses[12], "Ellipse(1092,-1092,1148,-1148)");

    const std::vector<Drawn> drawn = DrawnTexts(calls);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].text, "Married");
    // The caption starts one box side to the right of the record: 1000 + 240.
    EXPECT_EQ(drawn[0].left, 1240);
    EXPECT_EQ(drawn[0].format, UINT(DT_WORDBREAK | DT_VCENTER));
    // Box style 0: the X fills the whole rectangle, and no box is drawn.
    EXPECT_EQ(drawn[1].text, "X");
    EXPECT_EQ(drawn[1].left, 1000);
    EXPECT_EQ(drawn[1].top, -2000);
    EXPECT_EQ(drawn[1].right, 1300);
    EXPECT_EQ(drawn[1].bottom, -2300);
    EXPECT_EQ(drawn[1].format, UINT(DT_CENTER | DT_VCENTER | DT_SINGLELINE));
    EXPECT_EQ(drawn[2].text, "Joint");
    // The boxed radio draws its square and, unchecked, no X.
    EXPECT_EQ(Named(calls, "Rectangle"), std::vector<std::string>{"Rectangle(1040,-3040,1200,-3200)"});
}

// Five records give four texts: the symbol, "Wages", its leader and "no room". The hidden text and
// the empty one draw no text, and the second leader is left out because its end at 2500 - 90 =
// 2410 lies too far left to leave space for it.
TEST_F(FormPrint, TextsWithTheirFontsBoxesAndLeaders)
{
    Load("form TESTFORM width=12240 height=11200\n"
         "text at=1000,1000,300,300 font=NelcoSymbols,10 \"q\"\n"
         "text at=1000,2000,2000,200 font=Arial,9 leader=6000 boxed \"Wages\"\n"
         "text at=1000,3000,2000,200 leader=2500 \"no room\"\n"
         "text at=1000,4000,2000,200 hidden \"hidden\"\n"
         "text at=1000,5000,2000,200 boxed \"\"\n");
    const std::vector<CDrawCall> calls = Print(1);
    const std::vector<Drawn> drawn = DrawnTexts(calls);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].text, "3");
    EXPECT_EQ(drawn[1].text, "Wages");
    EXPECT_EQ(drawn[1].format, UINT(DT_WORDBREAK | DT_NOPREFIX));
    // The leader ends 90 units short of its end x and starts after the text.
    EXPECT_EQ(drawn[2].text.substr(0, 4), " . .");
    EXPECT_EQ(drawn[2].right, 6000 - 90);
    EXPECT_GT(drawn[2].left, 3000 - 90);
    EXPECT_EQ(drawn[3].text, "no room");

    // The swapped glyph is 4 points larger; the leader is bold.
    std::vector<std::string> fonts = Named(calls, "SelectFont");
    // Font heights are 20 units to the point and negative, which in GDI asks for character height.
    // The 10 point symbol becomes 14 points, or -280, and the 9 point leader is -180 with weight
    // 700.
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), "SelectFont(-280,400,0,0,0,\"NelcoSymbols\")"), fonts.end());
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), "SelectFont(-180,700,0,0,0,\"Arial\")"), fonts.end());
    // The box does not depend on the text: the empty boxed record still gets its rectangle, while
    // the hidden one gets neither.
    EXPECT_EQ(Named(calls, "Rectangle"),
              (std::vector<std::string>{"Rectangle(1000,-2000,3000,-2200)", "Rectangle(1000,-5000,3000,-5200)"}));
}

// A plain rectangle goes through RoundRect with corner sizes of 0, so it and the rounded shape
// together account for the two calls. The ellipse has no height and is given a bottom one unit
// below its top, at -2001.
TEST_F(FormPrint, ShapesKeepTheirPenAndFill)
{
    Load("form TESTFORM width=12240 height=11200\n"
         "shape rect at=1000,1000,2000,500 pen=dash,3,#FF0000 fill=#00FF00\n"
         "shape ellipse at=1000,2000,2000,0 pen=solid,0,#000000 fill=#FFFFFF\n"
         "shape round at=1000,3000,2000,500\n");
    const std::vector<CDrawCall> calls = Print(1);
    EXPECT_EQ(Named(calls, "RoundRect").size(), 2u);
    EXPECT_EQ(Named(calls, "RoundRect")[0], "RoundRect(1000,-1000,3000,-1500,0,0)");
    // An empty height grows downward.
    EXPECT_EQ(Named(calls, "Ellipse"), std::vector<std::string>{"Ellipse(1000,-2000,3000,-2001)"});
    // Colours are compared as GDI's COLORREF, which keeps red in the lowest byte: #FF0000 is
    // recorded as 255. The leading 1 is the dashed pen style.
    const std::vector<std::string> pens = Named(calls, "SelectPen");
    // The page pen, then each shape's: 3 pixels wide at 300 dpi is 19 units.
    EXPECT_NE(std::find(pens.begin(), pens.end(), "SelectPen(1,19,255)"), pens.end());
    EXPECT_NE(std::find(pens.begin(), pens.end(), "SelectPen(0,15,0)"), pens.end());
    // Green sits in the middle byte, so #00FF00 is recorded as 65280. The leading 0 is the solid
    // brush style.
    const std::vector<std::string> brushes = Named(calls, "SelectBrush");
    EXPECT_NE(std::find(brushes.begin(), brushes.end(), "SelectBrush(0,65280,0)"), brushes.end());
}

// The sample form of every record kind, both pages, for a person to look at.
TEST_F(FormPrint, PrintsTheSampleFormForALook)
{
    // If the file cannot be opened the source is empty, no layout is installed, and the page count
    // assertion below fails instead of two blank images being saved.
    std::ifstream in(std::string(VELTRA_TEST_SOURCE_DIR) + "/forms/layouts/TESTFORM.lay");
    Load(std::string(std::istreambuf_iterator<char>(in), {}),
         {{"Name", 0, FT_TEXT},   {"Number", 0, FT_SSN},  {"Single", 0, FT_RADIO}, {"Joint", 0, FT_RADIO},
          {"Married", 0, FT_CHECK}, {"State", 0, FT_LIST}, {"State2", 0, FT_LIST}, {"State3", 0, FT_LIST},
          {"Wages", 0, FT_MONEY}, {"Interest", 0, FT_MONEY}, {"Help", 0, FT_NONE}, {"Owed", 0, FT_MONEY}});
    Field("Name")->text = "Pat";
    Field("Number")->text = "123-45-6789";
    Field("Joint")->check = 1;
    Field("Married")->check = 1;
    Field("State3")->listValues = {"CA", "NY"};
    Field("State3")->listSelection = 0;
    // Hundredths again: 52,000.00, then 123.45 and 987.00 for the two other amounts.
    Field("Wages")->money = 5200000;
    Field("Interest")->money = 12345;
    Field("Owed")->money = 98700;

    // Declared before the DC so that it is destroyed after it, because the device keeps a pointer
    // to this vector.
    std::vector<CImageBuffer> images;
    auto device = std::make_unique<PageImages>(100, 800);
    // Has to be set now, as the DC takes ownership of the device below.
    device->pages = &images;
    CDC dc;
    ASSERT_TRUE(dc.AttachPrintDevice(std::move(device)));
    ASSERT_GT(dc.StartDoc("form"), 0);
    // The count is taken before any page is started, so it does not need an open page.
    const int pages = GetFormPageCount(&dc, m_module, m_copy);
    ASSERT_EQ(pages, 2);
    for (int page = 1; page <= pages; ++page) {
        ASSERT_GT(dc.StartPage(), 0);
        // The loop starts its own pages without the PrinterPage helper, so it must choose the
        // mapping mode itself before the form sets its extents.
        dc.SetMapMode(MM_ANISOTROPIC);
        PrintFormPage(&dc, m_module, m_copy, page);
        ASSERT_GT(dc.EndPage(), 0);
    }
    dc.EndDoc();
    // Checks that both pages reached the device before the images are indexed.
    ASSERT_EQ(images.size(), 2u);
    EXPECT_TRUE(SaveToGallery(images[0], "form-print-testform-1.png"));
    EXPECT_TRUE(SaveToGallery(images[1], "form-print-testform-2.png"));
}

}  // namespace
