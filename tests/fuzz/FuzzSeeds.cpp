// Writes the seed corpus of the fuzz harnesses with the program's own
// writers: returns saved by the modules, last year's return as the import
// test writes it, history records, bitmaps, settings files, and the texts
// the parsers meet. The corpus is checked in; this program makes it anew:
//   fuzz_seeds FOLDER      (writes FOLDER/<Harness>/seed-<what>)
// tests/fuzz/make-seeds.sh runs it and adds what other tools made.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/PasswordRecord.h"
#include "core/DataFile.h"
#include "core/HistoryRecords.h"
#include "core/Money.h"
#include "core/ReturnRecords.h"
#include "core/TaxDate.h"
#include "core/module/DetailListBody.h"
#include "core/module/PrintManager.h"
#include "core/ProgramHostServices.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormFlags.h"
#include "output/CalcScenario.h"
#include "platform/base/Cp1252.h"
#include "platform/base/Settings.h"
#include "platform/gdi/BmpDecode.h"
#include "tests/fuzz/FuzzModules.h"

namespace {

// Sample data is built in memory, framed by Seed where a harness reads several values, and stored
// by Write under this root folder. Seed's calls must follow the order in which the harness takes
// its values, so a change on one side needs the same change on the other. ReturnSeeds and
// FormKitSeeds share the one return in theModuleList, which FillSampleReturn starts anew, while
// the other seed functions make their data on the spot. main sets this path and loads the modules
// before the first of them runs.
std::filesystem::path g_out;

// The framing FuzzBytes takes apart.
class Seed {
public:
    Seed& Byte(uint8_t v)
    {
        m_bytes.push_back(static_cast<char>(v));
        return *this;
    }
    // Low byte first: 0x0122 goes out as 22 01. U32 and I64 are built from this, so they are
    // little-endian too on every machine.
    Seed& U16(uint16_t v) { return Byte(static_cast<uint8_t>(v)).Byte(static_cast<uint8_t>(v >> 8)); }
    Seed& U32(uint32_t v) { return U16(static_cast<uint16_t>(v)).U16(static_cast<uint16_t>(v >> 16)); }
    Seed& I64(int64_t v)
    {
        // The shift is done on the unsigned value, so that a negative number gives its plain upper
        // 32 bits: -99 is written as 9D FF FF FF and then four FF bytes.
        return U32(static_cast<uint32_t>(v)).U32(static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
    }
    // The value FuzzBytes::Range(lo, hi) gives back.
    Seed& Range(int32_t value, int32_t lo) { return U32(static_cast<uint32_t>(value - lo)); }
    // A two-byte length and then the bytes, so the text must stay below 65536 bytes. An empty text
    // still writes its two zero bytes and keeps the later values in place.
    Seed& Text(const std::string& text) { return U16(static_cast<uint16_t>(text.size())).Raw(text); }
    // Adds no length, so the harness can only take these bytes as the rest of its input. In a
    // framed seed this has to be the last call.
    Seed& Raw(const std::string& bytes)
    {
        m_bytes += bytes;
        return *this;
    }
    Seed& Raw(const std::vector<BYTE>& bytes) { return Raw(std::string(bytes.begin(), bytes.end())); }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// Makes the harness's folder when it is missing and replaces a seed of the same name. The name
// becomes part of a file name, so it must not hold a slash.
void Write(const char* harness, const std::string& what, const std::string& bytes)
{
    const std::filesystem::path folder = g_out / harness;
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / ("seed-" + what), std::ios::binary | std::ios::trunc);
    out << bytes;
}

void Write(const char* harness, const std::string& what, const std::vector<BYTE>& bytes)
{
    Write(harness, what, std::string(bytes.begin(), bytes.end()));
}

// --- Returns ---------------------------------------------------------------

CTaxFormCopy* Copy(CTaxModule* module, const char* form, bool add = false)
{
    CFormManager* manager = module->GetFormManager();
    const uint16_t formId = manager->GetFormId(form);
    return add ? manager->AddFormCopy(formId, TRUE) : manager->GetFormCopyAt(formId, 1);
}

// Puts a value into a field as an entry: first the value, then the flags on field and copy, and
// Changed last, when both are in place.
void Enter(CTaxModule* module, CTaxFormCopy* copy, const char* name, const char* text)
{
    CFormManager* manager = module->GetFormManager();
    CTaxField* field = copy->GetField(manager->GetFieldId(copy->GetFormId(), name, 0));
    if (!field) {
        std::fprintf(stderr, "no field %s\n", name);
        // A misspelt or renamed field stops the whole run here instead of leaving seeds that
        // quietly lack the value. The modules are still unloaded, by the exit handler that
        // FuzzLoadModules registered.
        std::exit(1);
    }
    // A radio button is chosen through its group, and the text is then not used: the "X" given for
    // a filing status only fills the place.
    if (field->GetType() == FT_RADIO)
        copy->SelectInGroup(field->GetFieldId(), TRUE);
    else
        field->SetText(text);
    field->SetFlags(FF_ENTERED, 1);
    copy->SetFlags(CF_STORED, 1);
    field->Changed();
}

// Names, a filing status, two W-2s, a business, interest and California.
void FillSampleReturn()
{
    // Starting afresh keeps the second call, from FormKitSeeds, from adding two more W-2s to those
    // of ReturnSeeds.
    theModuleList.NewReturn();
    CTaxModule* federal = FuzzFederal();
    CTaxFormCopy* f1040 = Copy(federal, "USF1040");
    for (auto [name, text] : {std::pair{"FName", "John"}, {"LName", "Smith"}, {"SSN", "123-45-6789"},
                              {"Single", "X"}, {"L6cLived", "1"}, {"Occupation", "Carpenter"}})
        Enter(federal, f1040, name, text);
    for (auto [employer, wages] : {std::pair{"Acme", "41234.56"}, {"Globex", "1200"}}) {
        CTaxFormCopy* w2 = Copy(federal, "USFW2", true);
        Enter(federal, w2, "EmployerName", employer);
        Enter(federal, w2, "Wages", wages);
        Enter(federal, w2, "FedWithheld", "3100");
        Enter(federal, w2, "State", "CA");
        Enter(federal, w2, "StateWages", wages);
    }
    CTaxFormCopy* business = Copy(federal, "USFSchC", true);
    Enter(federal, business, "BusinessName", "Smith Joinery");
    Enter(federal, business, "L1", "23000");
    Enter(federal, business, "L8", "1500");
    CTaxFormCopy* interest = Copy(federal, "USF1099INT", true);
    Enter(federal, interest, "Payer", "First Bank");
    Enter(federal, interest, "Interest", "312.40");
    // California joins the return before a copy of one of its forms is asked for.
    FuzzCalifornia()->SetInReturn(TRUE);
    Enter(FuzzCalifornia(), Copy(FuzzCalifornia(), "CAWEstimates"), "AppliedFromPrior", "250");
}

void WriteText(CDataFile& file, const char* name, const std::string& text)
{
    // The record takes the ending NUL along, so "alpha" makes a body of 6 bytes. c_str()
    // guarantees that the extra byte is there to read.
    file.WriteRecord(name, text.c_str(), static_cast<uint32_t>(text.size() + 1));
}

std::vector<BYTE> Image(CDataFile& file)
{
    std::vector<BYTE> image;
    file.BuildImage(image);
    return image;
}

// Five items of different kinds, so that the record shows a reader several layouts one after the
// other: a form, an interview page, a form detail, a report without a title, and the explorer.
CHistoryArray SampleHistory()
{
    CHistoryArray history;
    // Fixed numbers, not looked up in the modules: the address is only written into the record
    // here, and no form is fetched with it.
    FormAddress w2{1, 2, 23, 1, 8};
    auto form = std::make_unique<CHistoryItem>(CHistoryItem::HK_FORM, 1, w2);
    form->m_strTitle = "Federal Form W-2";
    form->m_strModule = "FEDERAL";
    history.push_back(std::move(form));
    auto page = std::make_unique<InterviewPage>();
    page->m_strScript = "basic.ivs";
    page->m_strName = "Names";
    page->m_strParentRef = "None";
    page->m_nPageId = 2;
    // The item takes over the page, so the page must be filled in completely before this line;
    // afterwards the local pointer is empty.
    auto interview = std::make_unique<CHistoryItem>(1, std::move(page));
    interview->m_strTitle = "Your name";
    interview->m_strModule = "FEDERAL";
    history.push_back(std::move(interview));
    auto detail = std::make_unique<CHistoryItem>(CHistoryItem::HK_FORMDETAIL, 1, w2, 3);
    detail->m_strTitle = "Federal Form 1040";
    history.push_back(std::move(detail));
    history.push_back(std::make_unique<CHistoryItem>(CHistoryItem::HK_REPORT, 1));
    auto explorer = std::make_unique<CHistoryItem>(CHistoryItem::HK_EXPLORER, 0, FormAddress{1, 1, 1, 0, 0});
    explorer->m_strTitle = "Forms Explorer";
    history.push_back(std::move(explorer));
    return history;
}

CPageArray SamplePages()
{
    CPageArray pages;
    for (const char* name : {"Welcome", "Names", "Dependents"}) {
        auto page = std::make_unique<InterviewPage>();
        page->m_strScript = "basic.ivs";
        page->m_strName = name;
        page->m_strParentRef = "None";
        page->m_strForm = "USF1040";
        // True for "Names" alone, so the record holds the flag in both states.
        page->m_bBranchPoint = name[0] == 'N';
        // The same follower for each page, which makes "Dependents" name itself: a page that leads
        // back to its own question is part of the seed.
        page->m_pNextQuestions->push_back("Dependents");
        page->m_pConditions->push_back("IF(USF1040.L6cLived > 0)");
        pages.push_back(std::move(page));
    }
    return pages;
}

void ReturnSeeds()
{
    // The return without entries has to be saved before FillSampleReturn runs, as both use the
    // same module list.
    theModuleList.NewReturn();
    CDataFile empty;
    SaveReturn(theModuleList, empty);
    const std::vector<BYTE> emptyImage = Image(empty);
    Write("ReturnRecords", "new-return", emptyImage);
    Write("DataFile", "new-return", emptyImage);

    FillSampleReturn();
    CDataFile sample;
    SaveReturn(theModuleList, sample);
    const std::vector<BYTE> history = BuildHistoryRecord(SampleHistory());
    const std::vector<BYTE> pages = BuildPageStackRecord(SamplePages());
    // The history and the page stack are added to this file only. The files saved further down
    // hold the same return without them.
    sample.WriteRecord(HISTORY_RECORD, history.data(), static_cast<uint32_t>(history.size()));
    sample.WriteRecord(PAGE_STACK_RECORD, pages.data(), static_cast<uint32_t>(pages.size()));
    const std::vector<BYTE> sampleImage = Image(sample);
    Write("ReturnRecords", "sample-return", sampleImage);
    Write("DataFile", "sample-return", sampleImage);
    Write("HistoryRecords", "history", history);
    Write("HistoryRecords", "page-stack", pages);

    // Saved by an earlier version of the modules: converted by name.
    CDataFile older;
    // SaveReturn comes first and the version tags after it, so that the older tags are the last
    // ones written under their names. The form data itself is still that of the present modules.
    SaveReturn(theModuleList, older);
    WriteText(older, "MODDATA_FEDERAL", "11/30/2001 0.90");
    WriteText(older, "MODDATA_CA", "11/30/2001 0.90 ACTIVE");
    Write("ReturnRecords", "older-version", Image(older));

    // California saved but not in the return.
    CDataFile noState;
    SaveReturn(theModuleList, noState);
    // The version text stands alone, without the word ACTIVE that the older and last year's files
    // put after California's version. The version is the module's own, so that word is what this
    // seed is about.
    WriteText(noState, "MODDATA_CA", FuzzCalifornia()->GetVersion().str());
    Write("ReturnRecords", "state-not-active", Image(noState));

    // Last year's return, as last year's program tagged it.
    CDataFile lastYear;
    SaveReturn(theModuleList, lastYear);
    WriteText(lastYear, APPDATA_RECORD, "VELTRA00 DELUXE FINAL 1.0 1.0 1.0 1.0 1.0");
    WriteText(lastYear, "MODDATA_FEDERAL", "01/15/2001 1.00 ACTIVE");
    WriteText(lastYear, "MODDATA_CA", "01/15/2001 1.00 ACTIVE");
    const std::vector<BYTE> lastImage = Image(lastYear);
    Write("PriorYearImport", "last-year", lastImage);
    Write("DataFile", "last-year", lastImage);
    // Changes only California's tag in the same file. The image written above was already built
    // and keeps its ACTIVE.
    WriteText(lastYear, "MODDATA_CA", "01/15/2001 1.00");
    Write("PriorYearImport", "last-year-federal-only", Image(lastYear));

    // A container of text records with a summary.
    CDataFile texts;
    texts.m_strSummary = "Smith,John,,123-45-6789,john@example.com";
    WriteText(texts, "PAGE", "<html><body>Page</body></html>");
    WriteText(texts, "ALPHA", "alpha");
    // A record that exists but has no body, beside the two whose bodies end with a NUL.
    texts.WriteRecord("EMPTY", nullptr, 0);
    Write("DataFile", "texts", Image(texts));
}

void FormKitSeeds()
{
    FillSampleReturn();
    CFormManager* federal = FuzzFederal()->GetFormManager();
    CFormManager* ca = FuzzCalifornia()->GetFormManager();
    // This and the next two helpers ask for the size first and then have a buffer of just that
    // size filled. The return must not change between the two calls.
    auto map = [](CFormManager* m) {
        std::vector<uint8_t> bytes(m->GetModuleMapSize());
        m->GetModuleMap(bytes.data(), static_cast<uint32_t>(bytes.size()));
        return std::string(bytes.begin(), bytes.end());
    };
    auto formMap = [](CFormManager* m, uint16_t formId) {
        std::vector<uint8_t> bytes(m->GetFormMapSize(formId));
        m->GetFormMap(bytes.data(), static_cast<uint32_t>(bytes.size()), formId);
        return std::string(bytes.begin(), bytes.end());
    };
    auto data = [](CTaxFormCopy* copy) {
        std::vector<uint8_t> bytes(copy->GetDataSize());
        copy->SaveData(bytes.data(), static_cast<uint32_t>(bytes.size()));
        return std::string(bytes.begin(), bytes.end());
    };
    // The harness picks its path with (how >> 2) % 3, so 0 loads, 4 gives 1 and converts, and 8
    // gives 2 and imports. 5 is a conversion with the California bit set. Bit 1, which would
    // replace the form's name by the fuzzed one, stays clear in all of them.
    struct Case {
        const char* what;
        uint8_t how;  // bit 0: California; bits 2-3: load, convert, import
        CFormManager* manager;
        const char* form;
    };
    for (const Case& c : {Case{"load-w2", 0, federal, "USFW2"}, Case{"load-1040", 0, federal, "USF1040"},
                          Case{"load-schc", 0, federal, "USFSchC"}, Case{"load-ca-w2", 1, ca, "CAW2"},
                          Case{"convert-w2", 4, federal, "USFW2"}, Case{"convert-ca-w2", 5, ca, "CAW2"},
                          Case{"import-w2", 8, federal, "USFW2"}, Case{"import-1040", 8, federal, "USF1040"}}) {
        const uint16_t formId = c.manager->GetFormId(c.form);
        Seed seed;
        // The harness adds the 1 again after taking the number modulo the form count: form 23 is
        // written as 22 and comes back as 1 + 22. The empty text stands for the unused name.
        seed.Byte(c.how).U16(static_cast<uint16_t>(formId - 1)).U32(730485).Text("");
        // Module map, federal map, form map, in the order of the harness's reads. For a federal
        // case the first two are the same bytes.
        seed.Text(map(c.manager)).Text(map(federal)).Text(formMap(c.manager, formId));
        // The sample return must hold a first copy of each form in the table. The copy's data goes
        // last because it has no length of its own.
        seed.Raw(data(c.manager->GetFormCopyAt(formId, 1)));
        Write("FormKitData", c.what, seed.Bytes());
    }
}

// The stretched seed at the end asks for 1 + 260 * 140 + 77 = 36478 bytes, which still fits the
// two-byte stretch. Its pattern is 140 bytes long, exactly one row, so each repetition lines up
// with the row before it.
void DetailSeeds()
{
    // One leading byte and then rows of 140 bytes, filled with blanks. Row r starts at 1 + 140 *
    // r, which is why the second description goes in at 141.
    std::string list(1 + 2 * 140, ' ');
    list[0] = 2;
    list.replace(1, 24, "Overtime, first quarter");
    list.replace(141, 24, "Overtime, second quarter");
    std::string one(1 + 140, ' ');
    one[0] = 1;
    one.replace(1, 10, "Part time");
    Write("DetailLists", "two-lists", Seed().Text(list).Text("Hours from the time sheets").Text(one).Raw("Note").Bytes());
    Write("DetailLists", "one-list", Seed().Text(one).Text("").Text("").Bytes());

    // The details form's load: which records exist, the list's stretch, the
    // list, the note.
    std::string rows(1, '\0');
    // The three rows differ in what they leave out: the first has date, text and amount, the
    // second has no date and a negative amount, the third has a date alone.
    AppendDetailRow(rows, DetailRow{CTaxDate::DmyToDayCount(15, 1, 2001), "Overtime, first quarter", 45000});
    AppendDetailRow(rows, DetailRow{0, "Refund", -5});
    AppendDetailRow(rows, DetailRow{CTaxDate::DmyToDayCount(1, 3, 2001), "", 0});
    Write("DetailLoad", "three-rows", Seed().Byte(3).U16(0).Text(rows).Raw("From the pay stubs\r\nand the bank").Bytes());
    // The list record exists but holds just the reserved byte, so it counts as no rows while the
    // note is still there.
    Write("DetailLoad", "comment-alone", Seed().Byte(3).U16(0).Text(std::string(1, '\0')).Raw("Nothing itemised").Bytes());
    // Cuts the body to 218 bytes: the reserved byte, one whole row and 77 bytes of the second. No
    // note bit is set, so nothing follows the list.
    Write("DetailLoad", "cut-row", Seed().Byte(1).U16(0).Text(rows.substr(0, 1 + 140 + 77)).Bytes());
    // 260 rows and a part of one: the first row over and over (the pattern
    // starts with the row's last byte, a zero, which lands on byte 0).
    Write("DetailLoad", "beyond-250-rows",
          Seed().Byte(1 | 0x0C).U16(1 + 260 * 140 + 77).Text(rows.substr(140, 1) + rows.substr(1, 139)).Bytes());
}

// The details page printer: how (page count, kind, mapping), the comment,
// then a body as the details dialog writes it.
void DetailsPageSeeds()
{
    std::string body;
    // The dates lie a week apart, from 730492 to 730506, and the amounts rise from 2350 to 7050.
    for (int r = 1; r <= 3; ++r)
        AppendDetailRow(body, DetailRow{730485 + r * 7, "Mileage, week " + std::to_string(r), 2350 * r});
    Write("DetailsPage", "three-rows", Seed().Byte(1).Text("Log book in the glove box").Raw(body).Bytes());
    std::string many;
    // Descriptions of 127 characters, the longest a row may have, each of one letter that changes
    // from row to row: b for the first, a for the 26th. The amounts run from -1 to -41.
    for (int r = 1; r <= 41; ++r)
        AppendDetailRow(many, DetailRow{0, std::string(127, char('a' + r % 26)), -r});
    Write("DetailsPage", "two-pages-a4",
          Seed().Byte(0x22).U32(300).U32(300).U32(2480).U32(3508).Text("").Raw(many).Bytes());
    // No bytes follow the comment, so the item has a null body of length 0 and only the comment to
    // draw.
    Write("DetailsPage", "comment-only", Seed().Byte(1).Text("Only a note").Bytes());
    // A page far past the rows of an item that claims every page there is.
    Write("DetailsPage", "far-page", Seed().Byte(0x40).U32(0x7FFFFFFF).U32(107374184).Text("").Raw(many).Bytes());
}

// --- Pictures --------------------------------------------------------------

void PictureSeeds()
{
    CImageBuffer image(5, 4);
    image.Fill(RGB(255, 0, 255));
    // Only the inner 3 by 2 pixels are painted, in a red and dark blue chequer that starts with
    // dark blue at (1, 1). The magenta fill stays as a border one pixel wide.
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 4; ++x)
            image.SetPixel(x, y, (x + y) % 2 ? RGB(255, 0, 0) : RGB(0, 0, 128));
    // An RGBQUAD starts with blue, so these are magenta, red and dark blue, the three colours of
    // the picture. A 1-bit pixel can name only the first two.
    const std::vector<RGBQUAD> table = {{255, 0, 255, 0}, {0, 0, 255, 0}, {128, 0, 0, 0}};
    struct Depth {
        const char* what;
        int bits;
        bool topDown;
    };
    for (const Depth& d : {Depth{"1bit", 1, false}, Depth{"4bit", 4, false}, Depth{"8bit", 8, false},
                           Depth{"24bit", 24, false}, Depth{"32bit", 32, false}, Depth{"24bit-top-down", 24, true}}) {
        // Up to 8 bits a pixel is an index and needs the table; 24 and 32 bits hold the colour
        // itself and get an empty one.
        const std::vector<BYTE> file = EncodeBmp(image, d.bits, d.bits <= 8 ? table : std::vector<RGBQUAD>{}, d.topDown);
        Write("BmpDecode", d.what, file);
        Seed seed;
        // Each lower bound must be the one the harness passes for that value: 2 above -80 is
        // written as 82, and 5 above -8 as 13. The 5 and 4 are the picture's width and height, and
        // the colour is that of its border.
        seed.Range(2, -80).Range(3, -80).Range(5, -8).Range(4, -8).Range(1, -40).Range(0, -40).U32(RGB(255, 0, 255));
        Write("DIBitmap", d.what, seed.Raw(file).Bytes());
    }
    // The packed image of a resource: the file without its 14-byte header.
    const std::vector<BYTE> file = EncodeBmp(image, 8, table);
    Write("BmpDecode", "packed-8bit", std::vector<BYTE>(file.begin() + 14, file.end()));
}

// --- Settings --------------------------------------------------------------

void SettingsSeeds()
{
    // The file lies beside the harness folders, not in one, so it is never a seed itself. The root
    // exists by now, because the earlier seed functions have written below it.
    const std::filesystem::path path = g_out / "settings-scratch.ini";
    // A file left by a broken-off run would otherwise mix its settings into the seed. When there
    // is none, this does nothing.
    std::filesystem::remove(path);
    {
        // The profile lives only in this block, so it is closed before the file is read back
        // below.
        CProfile profile{CString(path.string())};
        profile.WriteProfileString("DATA", "LAST FILE OPENED", "/home/john/Smith's 2001 Tax Return.vl1");
        profile.WriteProfileInt("DATA", "CLOSED", 1);
        profile.WriteProfileString(STATE_MODULES_SECTION, "CA", "1");
        // Blanks at both ends, and in the next value a line break and quotes: values that a plain
        // name=value line could not bring back unchanged.
        profile.WriteProfileString("Settings", "Padded", "  two blanks  ");
        profile.WriteProfileString("Settings", "Lines", "first\nsecond \"quoted\"");
        profile.WriteProfileInt("Settings", "Negative", -42);
        profile.WriteProfileString("Recent File List", "File1", "/home/john/r\xe9sum\xe9.vl1");
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    Write("Settings", "profile", Seed().Text("C:/Program Files/Veltra").Raw(text).Bytes());
    Write("Settings", "private-profile",
          Seed().Text(" padded ").Raw("[Maindir]\nPath=/opt/veltra\n; a comment\n[Tallypad]\nTotal=12.50\n").Bytes());
}

// --- Texts -----------------------------------------------------------------

void TextSeeds()
{
    for (const int64_t cents : {int64_t{0}, int64_t{123456}, int64_t{-99}, int64_t{99999999999}}) {
        CString text;
        FormatMoney(0, cents, text);
        Write("Money", "amount-" + std::to_string(cents), Seed().I64(cents).Raw(text.str()).Bytes());
        FormatMoney(MONEY_WHOLE_DOLLARS, cents, text);
        // The number is negated but the text is not, so for 123456 the harness gets -123456 beside
        // the text of the positive amount.
        Write("Money", "whole-" + std::to_string(cents), Seed().I64(-cents).Raw(text.str()).Bytes());
    }

    const CTaxDate date(15, 4, 2002);
    for (const std::string& text : {date.FormatShortString().str(), date.FormatLongString().str(),
                                    std::string("Various"), std::string("1/31/01"), std::string("12-31")}) {
        Seed seed;
        // The values 29, 2 and 2000 go out as 31, 4 and 2002, each counted from the lower bound
        // -2. As day, month and year they name a leap day.
        seed.U32(static_cast<uint32_t>(date.GetDayCount())).U32(30).Range(29, -2).Range(2, -2).Range(2000, -2);
        std::string name = text;
        // Only the file's name is changed, since a slash would lead into another folder: 1/31/01
        // is stored as seed-1-31-01, while the seed's text keeps its slashes.
        for (char& ch : name)
            if (ch == '/' || ch == ' ' || ch == ',')
                ch = '-';
        Write("TaxDate", name, seed.Raw(text).Bytes());
    }

    struct Directive {
        const char* what;
        int n;
        char separator;
        const char* text;
    };
    // The texts hold separators that are not plain dividers: commas inside quotes and inside
    // nested brackets, and a run of three blanks between two words.
    for (const Directive& d : {Directive{"argument", 2, ',', "SETFIELD(\"USF1040\", L7, \"1,234\")"},
                               Directive{"nested", 1, ',', "IF(AND(FLAG(Single), NOT(FLAG(Joint))), \"a, b\")"},
                               Directive{"token", 3, ' ', "01/15/2001 1.00   ACTIVE"},
                               Directive{"record-name", 4, '_', "FORMDATA_FEDERAL_USFW2_2"},
                               Directive{"card", 1, '-', "4111-1111-1111-1111"},
                               Directive{"email", 1, '@', "john.smith@example.com"}}) {
        Seed seed;
        seed.Range(d.n, -1).Byte(static_cast<uint8_t>(d.separator)).Text("1,234").Text("1234").Text("VISA");
        Write("TextHelpers", d.what, seed.Raw(d.text).Bytes());
    }

    // The last five bytes have no character in Windows-1252; the accented letter, the euro sign
    // and the curly quotes before them do.
    Write("Cp1252", "windows-1252", std::string("Caf\xe9 \x80 12 \x93quoted\x94 \x81\x8d\x8f\x90\x9d"));
    Write("Cp1252", "utf-8", Cp1252ToUtf8("R\xe9sum\xe9 \x80\x99s"));

    struct Paste {
        const char* what;
        int32_t type;
        int limit;
        const char* before;
        int selStart, selEnd, caret;
        const char* pasted;
    };
    // The cases vary where the paste lands: an empty field, the end of a text, or a selection. In
    // the last one the caret, at 3, lies inside the selection from 0 to 5.
    for (const Paste& p : {Paste{"date", FT_DATE, 10, "", 0, 0, 0, "1/31/2001"},
                           Paste{"date-over", FT_DATE, 10, "01/31/2001", 0, 10, 10, "12/1/01"},
                           Paste{"money", FT_MONEY, 14, "12", 2, 2, 2, "34.56"},
                           Paste{"ssn", FT_SSN, 11, "", 0, 0, 0, "123456789"},
                           Paste{"phone", FT_PHONE, 13, "(555)", 5, 5, 5, "1234567"},
                           Paste{"text", FT_TEXT, 30, "Smith", 0, 5, 3, "Jones & Sons"}}) {
        Seed seed;
        seed.Range(p.type, 0).Byte(0).Range(p.limit, 0).Range(p.selStart, -2).Range(p.selEnd, -2).Range(p.caret, -2);
        Write("MaskStep", p.what, seed.Text(p.before).Raw(p.pasted).Bytes());
    }
}

// --- Return passwords --------------------------------------------------------

void PasswordSeeds()
{
    PasswordSalt salt{};
    // A fixed pattern, 5A 5B 58 59 and so on, in place of a random salt, so that each run writes
    // the same bytes and the checked-in seeds do not change.
    for (size_t i = 0; i < salt.size(); ++i)
        salt[i] = static_cast<uint8_t>(0x5A ^ i);
    // The last argument sets the count to 1, where the next seed takes the default, so the corpus
    // has a record with each.
    Write("PasswordRecord", "hashed", BuildPasswordRecord("Tax2001!", salt, 1));
    Write("PasswordRecord", "hashed-standard-count", BuildPasswordRecord("Tax2001!", salt));
    // The password's bare characters, without salt or hash and without an ending NUL.
    Write("PasswordRecord", "plain", std::string("Tax2001!"));
    Write("PasswordRecord", "plain-short", std::string("a"));
}

// --- Calculator scenarios ----------------------------------------------------

void CalcSeeds()
{
    CalcScenario loan;
    loan.amount = 1000000;
    loan.rate = 0.12;
    loan.months = 3;
    loan.frequency = CALC_FREQ_MONTHLY;
    loan.firstDate = 730880;
    loan.description = "Car";
    // Sets a balance and leaves out the first date, the reverse of the loan, and its description
    // holds characters that have a meaning in markup.
    CalcScenario savings;
    savings.balance = 100000;
    savings.amount = 10000;
    savings.rate = 0.05;
    savings.months = 24;
    savings.frequency = CALC_FREQ_ANNUALLY;
    savings.description = "College <fund> & more";
    Write("CalcScenario", "loan", EncodeCalcScenarios({loan}));
    Write("CalcScenario", "two-and-a-rest", [&] {
        std::vector<BYTE> bytes = EncodeCalcScenarios({loan, savings});
        // Adds 40 bytes of the letter A behind the two scenarios, so that a reader meets a rest
        // that is not a scenario it was given.
        bytes.resize(bytes.size() + 40, 0x41);
        return bytes;
    }());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    // Made absolute before the modules and their scratch set-up come in, so that a later change of
    // the working folder cannot move the output.
    g_out = std::filesystem::absolute(argv[1]);
    FuzzLoadModules();
    ReturnSeeds();
    FormKitSeeds();
    DetailSeeds();
    DetailsPageSeeds();
    PictureSeeds();
    SettingsSeeds();
    TextSeeds();
    PasswordSeeds();
    CalcSeeds();
    return 0;
}
