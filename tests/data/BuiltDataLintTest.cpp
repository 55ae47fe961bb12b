// The lint of the built data: the interview scripts packed into the module
// data files, the topic list and the help books of the program folder,
// checked against each other and against the program's own modules.
//
// Every page a jump, an advisor chain, a script button, a topic or one of
// the program's own commands names must exist; every field a page or a
// topic names must be a field of its module; every page must be reachable
// from the home page; every help id, form topic and help link must find
// its page. Content that is not built yet (a script or a book) is named
// in the output as skipped; what is there is checked in full.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/DataFileReader.h"
#include "core/TextHelpers.h"
#include "html/FieldReference.h"
#include "interview/InterviewEngine.h"
#include "interview/PageCommands.h"
#include "tests/support/ReturnFixture.h"

namespace {

std::string Upper(std::string s)
{
    // The lambda takes an unsigned char because toupper is undefined for negative values, which a
    // plain char above 127 can have. Names are compared through this function, so keys and tables
    // must be in upper case.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

std::string Trim(const std::string& s)
{
    // Text of nothing but blanks returns early, so the second search below is sure to find a
    // character. For "  Step3 " the first is at 2 and the last at 6, and 6 - 2 + 1 gives the five
    // characters of Step3.
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

std::string Str(const CString& s) { return std::string(s.c_str()); }

// ---- The names the program itself uses ---------------------------------------

// What the program opens by name, in one table: the pages of the home page
// and the restore of the last view, of the interview navigation commands,
// the life events and state commands, the step buttons and the fixed
// targets of the step list; the program-help topics of its windows and
// steps; and the book pages of its reports, print jobs and buttons.
enum class Named { page, topic, bookPage };
// A page row is joined as place, underscore and name, so IV_USStep3 and ReviewIRA become
// IV_USStep3_ReviewIRA for Resolve. Topic rows go to CheckTopic and bookPage rows to
// CheckBookPage, with place as the book.
struct ProgramName {
    Named kind;
    const char* place;  // the script, or the help book
    const char* name;   // the page, the topic title or the page reference
    // Page rows must set this, since the tests append it to a std::string, which must not be given
    // a null pointer. Help rows leave it null unless they are noted.
    const char* user;   // who opens it; for help, "noted" when a book
                        // that lacks it is noted rather than at fault
};
// The page rows have two uses: their names are checked, and they are starting points of the
// reachability walk. Adding a page here therefore also makes it, and whatever it leads to, count
// as reachable. Case is free, because the lookups turn names into upper case.
const ProgramName kProgramNames[] = {
    {Named::page, "IV_USInterview", "HomePage", "a return opened, Home"},
    {Named::page, "IV_USStep7", "EXIT", "the last view restored at start-up"},
    {Named::page, "IV_USInterview", "Step3", "Federal > QnA"},
    {Named::page, "IV_USAlerts", "Updates", "Federal > Alerts"},
    {Named::page, "IV_USStep5", "Updates", "the Alerts button"},
    {Named::page, "IV_USInterview", "StateQnA", "State > QnA"},
    {Named::page, "IV_USInterview", "Step4ca", "State > QnA, living in California"},
    {Named::page, "IV_USInterview", "Step4NoState", "State > QnA, no state of residence"},
    {Named::page, "IV_USStateAlerts", "Intro", "State > Run Alerts"},
    {Named::page, "IV_USINTERVIEW", "Paper", "File Paper"},
    {Named::page, "IV_USStep6", "Refund", "File Electronically, a refund"},
    {Named::page, "IV_USStep6", "BalDue", "File Electronically, an amount owed"},
    {Named::page, "IV_USInterview", "Updates", "Online > Program Updates"},
    {Named::page, "IV_USInterview", "Step2", "Federal > Life Events"},
    {Named::page, "IV_CAPaper", "Step1", "the state paper filing of California"},
    {Named::page, "IV_USStep6", "FedStateOptions", "the state e-file options"},
    {Named::page, "IV_USInterview", "Step1", "the Step 1 button"},
    {Named::page, "IV_USInterview", "Step5", "the Step 5 button"},
    {Named::page, "IV_USInterview", "Step6", "the Step 6 button"},
    {Named::page, "IV_USInterview", "Step7", "the Step 7 button"},
    {Named::page, "IV_USStep3", "ReviewWages", "step list entry 24"},
    {Named::page, "IV_USStep3", "NewWages", "step list entry 24"},
    {Named::page, "IV_USStep3", "ReviewInvInc", "step list entry 25"},
    {Named::page, "IV_USStep3", "NewInvInc", "step list entry 25"},
    {Named::page, "IV_USStep3", "ReviewBusInc", "step list entry 26"},
    {Named::page, "IV_USStep3", "NewBusInc", "step list entry 26"},
    {Named::page, "IV_USStep3", "ReviewRentInc", "step list entry 27"},
    {Named::page, "IV_USStep3", "NewRentInc", "step list entry 27"},
    {Named::page, "IV_USStep3", "ReviewRoth98", "step list entry 28"},
    {Named::page, "IV_USStep3", "NewRoth98", "step list entry 28"},
    {Named::page, "IV_USStep3", "ReviewPensions", "step list entry 29"},
    {Named::page, "IV_USStep3", "NewPensions", "step list entry 29"},
    {Named::page, "IV_USStep3", "ReviewStRefund", "step list entry 30"},
    {Named::page, "IV_USStep3", "NewStRefund", "step list entry 30"},
    {Named::page, "IV_USStep3", "ReviewSSB", "step list entry 31"},
    {Named::page, "IV_USStep3", "NewSSB", "step list entry 31"},
    {Named::page, "IV_USStep3", "ReviewOthInc", "step list entry 32"},
    {Named::page, "IV_USStep3", "NewOthInc", "step list entry 32"},
    {Named::page, "IV_USStep3", "ReviewIRA", "step list entry 33"},
    {Named::page, "IV_USStep3", "NewIRA", "step list entry 33"},
    {Named::page, "IV_USStep3", "ReviewEducation", "step list entry 34"},
    {Named::page, "IV_USStep3", "NewEducation", "step list entry 34"},
    {Named::page, "IV_USStep3", "ReviewOthAdj", "step list entry 35"},
    {Named::page, "IV_USStep3", "NewOthAdj", "step list entry 35"},
    {Named::page, "IV_USStep3", "ReviewTaxes", "step list entry 36"},
    {Named::page, "IV_USStep3", "NewTaxes", "step list entry 36"},
    {Named::page, "IV_USStep3", "ReviewChildCare", "step list entry 37"},
    {Named::page, "IV_USStep3", "NewChildCare", "step list entry 37"},
    {Named::page, "IV_USStep3", "EICMsg1", "step list entry 38"},
    {Named::page, "IV_USStep3", "EICMsg2", "step list entry 38"},
    {Named::page, "IV_USStep3", "EICMsg3", "step list entry 38"},
    {Named::page, "IV_USStep3", "ReviewKidTax", "step list entry 39"},
    {Named::page, "IV_USStep3", "NewKidTax", "step list entry 39"},
    {Named::page, "IV_USStep3", "ReviewChildTax", "step list entry 40"},
    {Named::page, "IV_USStep3", "NewChildTax", "step list entry 40"},
    {Named::page, "IV_USStep3", "ReviewUnderPay", "step list entry 42"},
    {Named::page, "IV_USStep3", "NewUnderPay", "step list entry 42"},
    {Named::page, "IV_USStep5", "DLXJTVSSEP", "step list entry 48"},
    {Named::page, "IV_USStep6", "Paper", "step list entry 52"},
    {Named::topic, "PROGRAM HELP", "default", nullptr},
    {Named::topic, "PROGRAM HELP", "Home Page", nullptr},
    {Named::topic, "PROGRAM HELP", "Step 1. Basic Information", nullptr},
    {Named::topic, "PROGRAM HELP", "Step 2. Life Events", nullptr},
    {Named::topic, "PROGRAM HELP", "Step 3. Federal QnA", nullptr},
    {Named::topic, "PROGRAM HELP", "Step 4. State QnA", nullptr},
    {Named::topic, "PROGRAM HELP", "Step 5. Review", nullptr},
    {Named::topic, "PROGRAM HELP", "Step 6. Filing", nullptr},
    {Named::topic, "PROGRAM HELP", "Step 7. Next Year", nullptr},
    {Named::topic, "PROGRAM HELP", "Forms Explorer", nullptr},
    {Named::topic, "PROGRAM HELP", "Forms Entry Method", nullptr},
    {Named::topic, "PROGRAM HELP", "Joint vs Separate Return Report", nullptr},
    {Named::topic, "PROGRAM HELP", "Prior Year Comparison Report", nullptr},
    {Named::topic, "PROGRAM HELP", "Tax Calculator", nullptr},
    {Named::topic, "PROGRAM HELP", "Reports Menu", nullptr},
    {Named::topic, "PROGRAM HELP", "Passwords", nullptr},
    {Named::topic, "PROGRAM HELP", "Import Return", nullptr},
    {Named::topic, "PROGRAM HELP", "Create Child Form", nullptr},
    {Named::topic, "PROGRAM HELP", "Deleting a Form", nullptr},
    {Named::topic, "PROGRAM HELP", "Custom Print", nullptr},
    {Named::topic, "PROGRAM HELP", "Supporting forms", nullptr},
    {Named::topic, "PROGRAM HELP", "Add Supporting Details", nullptr},
    {Named::topic, "PROGRAM HELP", "Override calculated fields", nullptr},
    {Named::topic, "PROGRAM HELP", "Preferences Menu", nullptr},
    {Named::topic, "PROGRAM HELP", "Reset State Data", nullptr},
    {Named::topic, "PROGRAM HELP", "Selecting a State", nullptr},
    {Named::topic, "PROGRAM HELP", "Savings Calculator", nullptr},
    {Named::topic, "PROGRAM HELP", "Loan Calculator", nullptr},
    {Named::topic, "PROGRAM HELP", "License Agreement", nullptr},
    {Named::topic, "PROGRAM HELP", "Frequently Asked Questions", "noted"},
    {Named::bookPage, "PROGRAM HELP", "accuracy.htm", nullptr},
    {Named::bookPage, "PROGRAM HELP", "additionalpubs.htm", nullptr},
    {Named::bookPage, "PROGRAM HELP", "compchart.htm", nullptr},
    {Named::topic, "TAX GUIDE", "default", nullptr},
    {Named::bookPage, "TAX GUIDE", "prepletter.htm", nullptr},
    {Named::bookPage, "TAX GUIDE", "prepcover.htm", nullptr},
    {Named::bookPage, "TAX GUIDE", "prepsigauth.htm", nullptr},
    {Named::bookPage, "TAX GUIDE", "prepsigconsent.htm", nullptr},
    {Named::bookPage, "TAX GUIDE", "efinstructions.htm", nullptr},
    {Named::bookPage, "TAX GUIDE", "PREVISTA.htm", nullptr},
    {Named::bookPage, "TAX GUIDE", "pycomp.htm", nullptr},
    {Named::bookPage, "TAX GUIDE", "jtvssep.htm", nullptr},
    {Named::bookPage, "TAX GUIDE", "average.htm", nullptr},
    {Named::bookPage, "TAX GUIDE", "USWEFFilingInst.htm", nullptr},
    {Named::bookPage, "TAX GUIDE", "USWFilingInst.htm", nullptr},
    {Named::topic, "FEDERAL INSTRUCTIONS", "default", nullptr},
    {Named::topic, "CA INSTRUCTIONS", "default", nullptr},
    {Named::bookPage, "CA INSTRUCTIONS", "prepletter.htm", nullptr},
    {Named::bookPage, "CA INSTRUCTIONS", "CAFilingInst.htm", nullptr},
    {Named::bookPage, "CA INSTRUCTIONS", "CAWEFFilingInst.htm", nullptr},
};

// The script each of the step list's positions belongs to, by the step
// list's own actions and the program help's step topics.
struct TopicPosition {
    // An inclusive range of indexes into the topic list, counted from 0.
    int first, last;
    const char* script;
};
// Positions outside these ranges, such as 41, must still lead to an existing page but may lie in
// any script. The script names are in upper case because they are compared with targets that were
// turned into upper case.
const TopicPosition kTopicPositions[] = {
    {0, 0, "IV_USINTERVIEW"}, {1, 1, "IV_USINTERVIEW"}, {24, 40, "IV_USSTEP3"}, {42, 42, "IV_USSTEP3"},
    {48, 48, "IV_USSTEP5"},   {52, 52, "IV_USSTEP6"},
};
// Gives the indexes 0 to 53, so the highest position in the table above, 52, lies inside the list.
constexpr int kTopicCount = 54;


// The scripts and books the interview is made of; one not built yet is
// skipped. A name outside these that names nothing is a fault.
const char* const kScripts[] = {"IV_USINTERVIEW", "IV_USSTEP3",       "IV_USSTEP5", "IV_USSTEP6",
                                "IV_USSTEP7",     "IV_USALERTS",      "IV_USSTATEALERTS", "AD_USALERTS",
                                "IV_CAINTERVIEW", "IV_CAPAPER",       "AD_CAALERTS"};
// These strings serve as keys of m_books and, with .DAT added, as file names. BookOf looks names
// up in upper case, so an entry in lower case would not be found.
const char* const kBooks[] = {"PROGRAM HELP", "TAX GUIDE", "FEDERAL INSTRUCTIONS", "CA INSTRUCTIONS"};

// The buttons whose script value names a page.
bool IsScriptButton(const std::string& name)
{
    // Other buttons can carry a SCRIPT value too, but it is not followed as a page, neither for
    // the name check nor for reachability.
    const std::string upper = Upper(name);
    return upper == "RUNSCRIPT" || upper == "NEWFORM" || upper == "REVIEWFORM";
}

// The words the engine tests in place of a field test, with the forms
// some of them name.
const char* const kKeywords[] = {"HAVEDELUXE",   "HAVEPLUS",         "NOTHAVETPSSN",      "NOTHAVEPREPARER",
                                 "HAVEPREPARER", "HAVEPLANNING",     "HAVESTANDARD",      "HAVEONLINE",
                                 "HAVEMODULE",   "HAVEMULTIEFSTATES", "HAVEEFSTATEATTACHED", "COULDHAVEEFSTATE",
                                 "HAVEEFSTATE",  "HAVESTATES",       "HAVEVALIDCARD",     "HAVEINVALIDCARD",
                                 "HAVEVALIDEMAIL", "HAVEINVALIDEMAIL", "NOEFDLLS",        "ISFREE1040EZ",
                                 "ISFREE1040EZNOTQUALIFY", "ISFREEFILE", "HAVECHILDREN",  "HAVENEXTCOPY",
                                 "HAVECOPY"};

// ---- Page text ------------------------------------------------------------------

struct Tag {
    std::string name;                          // upper case
    std::map<std::string, std::string> attrs;  // names upper case
    // An absent attribute and an empty one both read as "". Has tells them apart, which matters
    // for FIELD: an empty FIELD value is still checked and then reported as naming no field.
    std::string Get(const char* attr) const
    {
        const auto it = attrs.find(attr);
        return it == attrs.end() ? std::string() : it->second;
    }
    bool Has(const char* attr) const { return attrs.count(attr) != 0; }
};

// The tags of an HTML text with their attributes, values unquoted.
std::vector<Tag> Tags(const std::string& html)
{
    // One forward pass: a run of letters and digits after '<' is the name, then attributes are
    // read up to '>'. For <INPUT name=Go disabled> the result is INPUT with NAME as Go and
    // DISABLED as "". Closing tags and comments have no letter or digit after '<', so their name
    // stays empty and they are dropped at the end of the loop. A repeated attribute keeps its last
    // value.
    std::vector<Tag> tags;
    size_t i = 0;
    while ((i = html.find('<', i)) != std::string::npos) {
        ++i;
        Tag tag;
        while (i < html.size() && std::isalnum(static_cast<unsigned char>(html[i])))
            tag.name += static_cast<char>(std::toupper(static_cast<unsigned char>(html[i++])));
        while (i < html.size() && html[i] != '>') {
            if (std::isspace(static_cast<unsigned char>(html[i]))) {
                ++i;
                continue;
            }
            std::string name;
            while (i < html.size() && !std::isspace(static_cast<unsigned char>(html[i])) && html[i] != '=' &&
                   html[i] != '>')
                name += static_cast<char>(std::toupper(static_cast<unsigned char>(html[i++])));
            std::string value;
            if (i < html.size() && html[i] == '=') {
                ++i;
                if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
                    const char quote = html[i++];
                    // Inside quotes blanks and '>' belong to the value, and the other kind of
                    // quote does as well. An unclosed quote takes the rest of the text, where the
                    // bounds test ends the loop.
                    while (i < html.size() && html[i] != quote)
                        value += html[i++];
                    if (i < html.size())
                        ++i;
                } else {
                    while (i < html.size() && !std::isspace(static_cast<unsigned char>(html[i])) && html[i] != '>')
                        value += html[i++];
                }
            }
            if (!name.empty())
                tag.attrs[name] = value;
            else
                ++i;
        }
        if (!tag.name.empty())
            tags.push_back(std::move(tag));
    }
    return tags;
}

// ---- Help books -----------------------------------------------------------------

struct Book {
    // Tells a book that could not be opened from one that is there but empty: names into the first
    // are noted as skipped, names into the second are faults.
    bool present = false;
    std::vector<std::pair<std::string, std::string>> topics;  // title, page reference
    std::set<std::string> records;                              // upper case
    std::vector<std::pair<std::string, std::string>> pages;     // record, text

    // The first match wins when a title stands twice, and case is ignored. The pointer leads into
    // topics, so it holds only while that vector is unchanged; null means there is no such topic.
    const std::string* Topic(const std::string& title) const
    {
        for (const auto& [t, ref] : topics)
            if (Upper(t) == Upper(title))
                return &ref;
        return nullptr;
    }
};

// The record a page reference loads: blanks for "%20", no anchor, no
// extension, upper case.
std::string PageRecord(std::string reference)
{
    // For "Form%20A.htm#top" the steps give "Form A.htm#top", "Form A.htm", "Form A" and at last
    // "FILE_FORM A". The cut is at the first dot, so a name with a dot inside loses everything
    // behind it. Where '#' or '.' is absent, find returns npos and substr keeps the whole text.
    for (size_t at; (at = reference.find("%20")) != std::string::npos;)
        reference.replace(at, 3, " ");
    reference = reference.substr(0, reference.find('#'));
    reference = reference.substr(0, reference.find('.'));
    return "FILE_" + Upper(reference);
}

Book ReadBook(const std::string& path)
{
    Book book;
    CDataFileReader file;
    // Any result but DATAFILE_OK returns the book with present still false, and BookOf then notes
    // it as not built.
    if (file.Open(path.c_str()) != DATAFILE_OK)
        return book;
    book.present = true;
    for (int i = 0; i < file.GetRecordCount(); ++i) {
        CString name;
        if (file.GetRecordName(name, i))
            book.records.insert(Upper(Str(name)));
    }
    std::vector<BYTE> body;
    if (file.ReadRecord("TOPICS", body)) {
        std::vector<std::string> strings;
        std::string current;
        // The record is a row of zero-terminated strings, title and page reference in turn. A last
        // string without its zero byte is still taken by the test after this loop.
        for (BYTE b : body) {
            if (b == 0) {
                strings.push_back(current);
                current.clear();
            } else {
                current += static_cast<char>(b);
            }
        }
        if (!current.empty())
            strings.push_back(current);
        // Takes the strings in pairs. An empty title ends the list, and a title left without a
        // reference is dropped, since i + 1 must still be inside the vector.
        for (size_t i = 0; i + 1 < strings.size() && !strings[i].empty(); i += 2)
            book.topics.emplace_back(strings[i], strings[i + 1]);
    }
    // The names were turned into upper case above, which does no harm here because record lookup
    // ignores case. Comparing rfind at position 0 tests for the prefix alone. The text of these
    // pages is kept so that their links can be checked after the file is closed.
    for (const std::string& record : book.records) {
        if (record.rfind("FILE_", 0) != 0)
            continue;
        std::vector<BYTE> text;
        if (file.ReadRecord(record.c_str(), text))
            book.pages.emplace_back(record, std::string(text.begin(), text.end()));
    }
    file.Close();
    return book;
}

// ---- The lint -------------------------------------------------------------------

struct ScriptPage {
    // Owns its page, so an entry can be moved but not copied. The tests borrow the page by
    // reference while m_pages holds it.
    std::string script;  // the record's name, upper case
    std::unique_ptr<InterviewPage> page;
};

// SetUp loads scripts, topics and books into the members. The check functions then compare names
// against them and report through Fault or Skip instead of failing at once, and a test ends with
// ExpectNoFaults, so one run lists all the defects it found. A check that hits a fault gives up on
// that name and the test goes on to the next.
class BuiltData : public ReturnFixture {
protected:
    void SetUp() override
    {
        ReturnFixture::SetUp();
        // The base fixture can skip or fail the test. SetUp must then stop by itself, because
        // neither state leaves this function, and the module list below may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* book : kBooks)
            m_books[book] = ReadBook(std::string(VELTRA_PROGRAM_BIN_DIR) + "/" + book + ".DAT");
        // Modules are numbered from 1, so the loop includes GetCount().
        for (WORD m = 1; m <= theModuleList.GetCount(); ++m)
            ReadScripts(theModuleList.GetModule(m));
        ReadTopics();
    }

    void TearDown() override
    {
        for (const std::string& note : m_skipped)
            // Not gtest's skip mark: what is there was checked, and passed.
            std::printf("[ NOT YET  ] %s\n", note.c_str());
        ReturnFixture::TearDown();
    }

    // Records other than interview scripts and advisor scripts, told by the prefixes IV_ and AD_,
    // are passed over.
    void ReadScripts(CTaxModule* module)
    {
        CDataFileReader& data = module->GetDataFile();
        for (int i = 0; i < data.GetRecordCount(); ++i) {
            CString cname;
            if (!data.GetRecordName(cname, i))
                continue;
            const std::string name = Upper(Str(cname));
            if (name.rfind("IV_", 0) != 0 && name.rfind("AD_", 0) != 0)
                continue;
            std::vector<BYTE> bytes;
            // A fatal assertion leaves just this function, so SetUp goes on with the next module.
            // The test body is not run after it, because gtest does not start a test whose SetUp
            // failed fatally.
            ASSERT_TRUE(data.ReadRecord(name.c_str(), bytes)) << name;
            m_scripts.insert(name);
            for (size_t at = 0; at < bytes.size();) {
                // Page items stand back to back, and each begins with its own length in two bytes,
                // low byte first: 0x2C 0x01 is 44 + 256 = 300. The length counts the header too,
                // since the next item starts at at + length. With fewer than two bytes left it is
                // set to 0, which the header test below refuses.
                const size_t length = at + 2 <= bytes.size() ? bytes[at] | (bytes[at + 1] << 8) : 0;
                // The length is tested before the engine reads anything, so an item that is too
                // short or runs past the record never reaches it.
                auto page = length >= SCRIPT_ITEM_HEADER && at + length <= bytes.size()
                                ? CInterviewEngine::ReadPageFromRecord(bytes.data() + at, bytes.size() - at)
                                : nullptr;
                // Reading stops here because the start of the next item depends on this length.
                // The pages before it stay loaded.
                if (!page) {
                    Fault(name + ": a page item at byte " + std::to_string(at) + " breaks the record's layout");
                    break;
                }
                // Script and page in upper case with an underscore between, as in
                // IV_USINTERVIEW_HOMEPAGE. Resolve returns names in the same form, so its results
                // can be looked up in m_pages directly. The key must be built before the page is
                // moved into the map, as the move leaves page null.
                const std::string key = name + "_" + Upper(Str(page->m_strName));
                if (m_pages.count(key))
                    Fault(key + ": the page stands twice in its script");
                // The map sorts its keys, while this list keeps the order of the scripts, in which
                // unreached pages are reported. A page that stands twice is listed twice here, and
                // its later copy replaces the earlier one in the map.
                m_order.push_back(key);
                m_pages[key] = ScriptPage{name, std::move(page)};
                at += length;
            }
        }
    }

    // The topic list record: title|level|target|check lines.
    void ReadTopics()
    {
        CTaxModule* federal = theModuleList.GetModule(1);
        std::vector<BYTE> bytes;
        // Without the record m_haveTopics stays false, and the name test notes the list as not
        // built instead of counting its entries.
        if (!federal->GetDataFile().ReadRecord("DLXTOPICS", bytes))
            return;
        m_haveTopics = true;
        std::string line;
        // The index runs one past the last byte, so a final line without a zero byte is still
        // stored. An empty line ends the list, whatever follows it.
        for (size_t i = 0; i <= bytes.size(); ++i) {
            if (i < bytes.size() && bytes[i] != 0) {
                line += static_cast<char>(bytes[i]);
                continue;
            }
            if (line.empty())
                break;
            std::vector<std::string> fields;
            // Four fields are stored even for a short line, because GetToken gives "" for a token
            // that is absent. The tests can therefore use fields 2 (target) and 3 (check) without
            // testing the size.
            for (int n = 1; n <= 4; ++n) {
                CString field;
                GetToken(field, line.c_str(), n, '|');
                fields.push_back(Str(field));
            }
            m_topics.push_back(fields);
            line.clear();
        }
    }

    void Fault(const std::string& what) { m_faults.push_back(what); }
    void Skip(const std::string& what)
    {
        // Many names can lead to the same script or book that is not built, and one note is
        // enough. Faults are not merged in this way: their text names the place where they stand.
        if (std::find(m_skipped.begin(), m_skipped.end(), what) == m_skipped.end())
            m_skipped.push_back(what);
    }
    void ExpectNoFaults()
    {
        // Joins the faults into one message, so a single failed expectation shows the full list.
        std::string all;
        for (const std::string& fault : m_faults)
            all += "\n  " + fault;
        EXPECT_TRUE(m_faults.empty()) << m_faults.size() << " faults:" << all;
    }

    // Separates a script that is still to be built, which is noted, from a misspelled name, which
    // is a fault.
    bool Expected(const std::string& script) const
    {
        for (const char* s : kScripts)
            if (Upper(script) == s)
                return true;
        return false;
    }
    // Until this holds, a page that is not reached may be waiting for a jump from a script still
    // to come, so it is noted and not counted as a fault.
    bool AllScriptsBuilt() const
    {
        for (const char* s : kScripts)
            if (!m_scripts.count(s))
                return false;
        return true;
    }

    static CTaxModule* ModuleOfScript(const std::string& script)
    {
        // The two letters behind the prefix choose the module: IV_CAPAPER gives CA, and US stands
        // for FEDERAL. The length test comes first because substr throws when its start lies
        // beyond the end, and a shorter name holds no full code.
        if (script.size() < 5)
            return nullptr;
        const std::string code = Upper(script.substr(3, 2));
        return theModuleList.FindByName(code == "US" ? "FEDERAL" : code.c_str());
    }

    // The page a name reaches, by GoTo's cut (cutAtLast false) or at the
    // last underscore (script buttons, topics); "" with the fault or skip
    // noted. Names of the review scripts, written when the review starts,
    // are taken as found.
    std::string Resolve(const std::string& name, const std::string& current, bool cutAtLast, const std::string& where)
    {
        // The two ways of cutting differ when a page name holds an underscore. IV_USStep3_A_B cut
        // the first way is page A_B of IV_USStep3; cut at the last underscore it is page B of
        // IV_USStep3_A. An empty result means that there is no edge to follow and that the reason,
        // where there is one to report, is already recorded.
        std::string script, page;
        if (cutAtLast) {
            const size_t cut = name.rfind('_');
            script = cut == std::string::npos ? current : name.substr(0, cut);
            page = cut == std::string::npos ? name : name.substr(cut + 1);
        } else {
            // The prefix may stand anywhere in the name, and text before it is dropped. AD_ is
            // looked for only when IV_ is absent. The search respects case.
            size_t prefix = name.find("IV_");
            if (prefix == std::string::npos)
                prefix = name.find("AD_");
            if (prefix != std::string::npos) {
                // Starting at prefix + 3 passes over the underscore of the prefix itself. A name
                // that ends with its script leaves the page empty, which is a fault further down
                // if the script is built.
                const size_t cut = name.find('_', prefix + 3);
                script = name.substr(prefix, cut == std::string::npos ? std::string::npos : cut - prefix);
                page = cut == std::string::npos ? std::string() : name.substr(cut + 1);
            } else if (name.find('_') != std::string::npos) {
                script = name.substr(0, name.find('_'));
                page = name.substr(name.find('_') + 1);
            } else {
                // A bare name stays in the script it stands in. Callers without such a script pass
                // "", which names no module, so a bare name from them is a fault.
                script = current;
                page = name;
            }
        }
        script = Upper(Trim(script));
        page = Trim(page);
        // For AD_USOVERRIDES the part from position 5 on is OVERRIDES. The name is accepted here,
        // before the lookup that would report its script as one that does not exist.
        if (script.size() > 5 && script.substr(5) == "OVERRIDES" && script.rfind("AD_", 0) == 0)
            return {};
        CTaxModule* module = ModuleOfScript(script);
        if (!module) {
            Fault(where + ": " + name + " names no module");
            return {};
        }
        // If the variant of the script is present it takes the place of the plain one, so the page
        // must exist in the variant and the returned key belongs to it. Without a variant the
        // plain script is used.
        const std::string variant = Upper(Str(CInterviewEngine::MakeVariantScriptName(script.c_str())));
        if (m_scripts.count(variant))
            script = variant;
        if (!m_scripts.count(script)) {
            if (Expected(script))
                Skip("script " + script + " is not built: what names it is not checked");
            else
                Fault(where + ": " + name + " names the script " + script + ", which does not exist");
            return {};
        }
        const std::string key = script + "_" + Upper(page);
        if (page.empty() || !m_pages.count(key)) {
            Fault(where + ": " + name + " names no page of " + script);
            return {};
        }
        return key;
    }

    // ---- Fields ----------------------------------------------------------------

    void CheckField(const std::string& form, const std::string& field, int32_t index, const std::string& where)
    {
        // The first two letters of a form's name choose its module, as with scripts: US is the
        // federal one, another code is the module's own name.
        const std::string code = Upper(form.substr(0, 2));
        CTaxModule* module = theModuleList.FindByName(code == "US" ? "FEDERAL" : code.c_str());
        CFormManager* manager = module ? module->GetFormManager() : nullptr;
        if (!manager) {
            Fault(where + ": the form " + form + " names no module");
            return;
        }
        // An id of 0 means that the form is unknown. Stopping here keeps one wrong form name from
        // being reported again as a wrong field.
        const uint16_t formId = manager->GetFormId(form.c_str());
        if (!formId) {
            Fault(where + ": " + form + " is no form of " + Str(module->GetId()));
            return;
        }
        // An empty field name asks for the form alone, which callers use for values that name just
        // a form. The index goes into the lookup, so a field can be missing for one index and
        // present for another.
        if (!field.empty() && !manager->GetFieldId(formId, field.c_str(), index))
            Fault(where + ": " + form + "." + field + (index ? "(" + std::to_string(index) + ")" : "") +
                  " is no field of " + form);
    }

    void CheckFieldReference(const std::string& reference, bool needField, const std::string& where)
    {
        const CFieldReference parsed = CFieldReference::Parse(reference.c_str());
        // A FIELD value must name a field, while a FORM value may stop at the form. In the second
        // case the empty field passes on to CheckField, which then checks the form alone.
        if (needField && parsed.field.IsEmpty()) {
            Fault(where + ": " + reference + " names no field");
            return;
        }
        CheckField(Str(parsed.form), Str(parsed.field), parsed.index, where);
    }

    // A condition line: its forms and fields (fields set), or the pages
    // its advisor test and its target reach, added to the edges.
    void CheckCondition(const std::string& key, const std::string& line, const std::string& where, bool fields,
                        std::vector<std::string>& edges)
    {
        // The function runs in two modes so that a defect is reported by the test it belongs to.
        // With fields set it checks forms and fields and adds no edges; without it, it resolves
        // pages and leaves fields alone. The empty branches below are cases with nothing to check
        // in the current mode.
        const std::string upper = Upper(Trim(line));
        if (upper == "TRUE" || upper == "FALSE")
            return;
        // The key must come from m_pages, as it does in the callers: operator[] would add an
        // unknown key with a null page.
        const ScriptPage& from = m_pages[key];
        if (upper.rfind("IF", 0) == 0) {
            CString ctest;
            GetArgument(ctest, line.c_str(), 1);
            const std::string test = Str(ctest);
            // head, the text before '(', is compared with the keywords; formPart, the text before
            // '.', tells constants and advisor tests. For HAVECOPY(X) the head is HAVECOPY, while
            // for FORM.LINE(2) the formPart is FORM.
            const std::string head = Upper(Trim(test.substr(0, test.find('('))));
            const std::string formPart = Upper(test.substr(0, test.find('.')));
            const bool keyword = std::find_if(std::begin(kKeywords), std::end(kKeywords), [&](const char* k) {
                                     return head == k;
                                 }) != std::end(kKeywords);
            if (formPart == "TRUE" || formPart == "FALSE") {
            } else if (formPart.rfind("AD_", 0) == 0 && !keyword) {
                // A test that starts with AD_ runs another advisor page, so that page counts as
                // reached from this one.
                if (!fields) {
                    const std::string reached = Resolve(test, from.script, false, where + " (advisor test)");
                    if (!reached.empty())
                        edges.push_back(reached);
                }
            } else if (!fields) {
            } else if (keyword) {
                int form = 0;
                if (head == "HAVECOPY" || head == "HAVENEXTCOPY")
                    form = 1;
                // The numbers are argument positions that hold form names: 1 and 3 for
                // HAVECHILDREN, 1 for the two copy tests. For other keywords the list holds 0,
                // which the loop passes over, so their arguments are not checked.
                for (int n : head == "HAVECHILDREN" ? std::vector<int>{1, 3} : std::vector<int>{form}) {
                    if (!n)
                        continue;
                    CString arg;
                    GetArgument(arg, test.c_str(), n);
                    CheckField(Str(arg), "", 0, where);
                }
            } else {
                // For FORM.LINE(2).X the part behind the first dot is LINE(2).X. The name ends at
                // the first '(' or '.', giving LINE, and the index is read from LINE(2), giving 2.
                // Cutting at the dot first keeps a parenthesis further on from being taken as the
                // index. Without parentheses GetArgument gives "" and atoi makes it 0.
                const size_t dot = test.find('.');
                const std::string fieldPart = dot == std::string::npos ? "" : test.substr(dot + 1);
                const std::string fieldName = Trim(fieldPart.substr(0, fieldPart.find_first_of("(.")));
                CString index;
                GetArgument(index, fieldPart.substr(0, fieldPart.find('.')).c_str(), 1);
                // An empty field name would make CheckField look at the form alone, so "?" is
                // passed to have the lookup fail and the line reported.
                CheckField(Trim(test.substr(0, test.find('.'))), fieldName.empty() ? "?" : fieldName,
                           std::atoi(index.c_str()), where);
            }
        }
        // The position is searched in the full line, not in the trimmed copy, because it is used
        // to cut the full line: with two leading blanks the trimmed copy would give a position two
        // too small. Upper keeps the length, so positions agree.
        const size_t go = Upper(line).find("GOTO");
        if (fields || go == std::string::npos)
            return;
        const std::string target = Trim(line.substr(go + 4));
        if (target.empty())
            return;
        // The advisor walk follows a true line only into an interview page.
        if (from.script.rfind("AD_", 0) == 0 && target.find("IV_") == std::string::npos) {
            Fault(where + ": an alert's target leads nowhere unless it names an interview page in full");
            return;
        }
        const std::string reached = Resolve(target, from.script, false, where);
        if (!reached.empty())
            edges.push_back(reached);
    }

    // ---- Help ------------------------------------------------------------------

    const Book* BookOf(const std::string& name, const std::string& where)
    {
        // Null covers three cases: an unknown book, which is a fault; a known one that is not
        // built, which is noted; and instructions of a state outside the list, such as "XX
        // INSTRUCTIONS", which pass without a word. Callers just stop on null.
        const std::string upper = Upper(Trim(name));
        const auto it = m_books.find(upper);
        if (it == m_books.end()) {
            const bool stateBook = upper.size() > 3 && upper.substr(2) == " INSTRUCTIONS";
            if (!stateBook)
                Fault(where + ": there is no help book " + name);
            return nullptr;
        }
        if (!it->second.present) {
            Skip("help book " + upper + " is not built: what names it is not checked");
            return nullptr;
        }
        // The pointer leads into m_books, which is not changed once SetUp has filled it.
        return &it->second;
    }

    void CheckTopic(const std::string& bookName, const std::string& title, const std::string& where)
    {
        const Book* book = BookOf(bookName, where);
        if (!book)
            return;
        // An empty title opens the book's default topic, so "TOPIC:TAX GUIDE/" is checked against
        // that entry. A topic must both exist and lead to a record of the same book.
        const std::string* reference = book->Topic(title.empty() ? "default" : title);
        if (!reference)
            Fault(where + ": " + bookName + " has no topic " + title);
        else if (!book->records.count(PageRecord(*reference)))
            Fault(where + ": the topic " + title + " of " + bookName + " leads to " + *reference + ", no page of it");
    }

    void CheckBookPage(const std::string& bookName, const std::string& page, const std::string& where)
    {
        const Book* book = BookOf(bookName, where);
        // The page may be written with an anchor, an extension or %20; PageRecord brings it to the
        // form in which records are stored.
        if (book && !book->records.count(PageRecord(page)))
            Fault(where + ": " + bookName + " has no page " + page);
    }

    // A link as OpenLink follows it; a link without a book stays in the
    // book it stands in (none for an interview page).
    void CheckLink(const std::string& link, const std::string& currentBook, const std::string& where)
    {
        // The upper case copy is used to recognise the scheme, while names are cut from the link
        // as written, so that messages show it unchanged.
        const std::string upper = Upper(link);
        // These targets lie outside the books or inside the page itself and are accepted without a
        // check. An anchor is therefore not looked up in its page.
        for (const char* scheme : {"HTTP:", "HTTPS:", "MAILTO:", "IRSPUB:", "UPDATE:", "#", "JAVASCRIPT:"})
            if (upper.rfind(scheme, 0) == 0)
                return;
        if (upper.rfind("TAXFORM:", 0) == 0) {
            // Skips the eight characters of TAXFORM:. In "TAXFORM:FORM,2" the form is FORM and the
            // copy is 2. Copies count from 1, so a missing comma, a zero or text that is no number
            // is a fault. The form is checked first, and both faults can be reported for one link.
            const std::string rest = link.substr(8);
            const size_t comma = rest.find(',');
            CheckField(Trim(rest.substr(0, comma)), "", 0, where);
            if (comma == std::string::npos || std::atoi(rest.c_str() + comma + 1) <= 0)
                Fault(where + ": " + link + " names no copy");
            return;
        }
        if (upper.rfind("TOPIC:", 0) == 0) {
            const std::string rest = link.substr(6);
            // Either slash separates book and topic, and the first one counts, so later slashes
            // belong to the title.
            const size_t cut = rest.find_first_of("/\\");
            if (cut == std::string::npos)
                Fault(where + ": " + link + " names no book");
            else
                CheckTopic(rest.substr(0, cut), rest.substr(cut + 1), where);
            return;
        }
        const size_t cut = link.find_first_of("/\\");
        if (cut != std::string::npos)
            CheckBookPage(link.substr(0, cut), link.substr(cut + 1), where);
        else if (currentBook.empty())
            Fault(where + ": the link " + link + " names no book");
        else
            CheckBookPage(currentBook, link, where);
    }

    // gtest builds a new fixture object for each test, so these members start empty and the data
    // is read anew every time. Notes and faults thus belong to one test, and the same note can be
    // printed by several.
    std::map<std::string, Book> m_books;
    std::set<std::string> m_scripts;
    std::map<std::string, ScriptPage> m_pages;
    std::vector<std::string> m_order;
    std::vector<std::vector<std::string>> m_topics;
    bool m_haveTopics = false;
    std::vector<std::string> m_faults;
    std::vector<std::string> m_skipped;
};

TEST_F(BuiltData, EveryNameOfAPageNamesOne)
{
    for (const auto& [key, entry] : m_pages) {
        const InterviewPage& page = *entry.page;
        // CheckCondition needs somewhere to put the edges; this test drops them, as the faults
        // recorded on the way are its result.
        std::vector<std::string> edges;
        for (const auto* list : {page.m_pConditions.get(), page.m_pNextQuestions.get()})
            for (const CString& line : *list)
                CheckCondition(key, Str(line), key + ": " + Str(line), false, edges);
        if (!page.m_strNextAudit.IsEmpty())
            Resolve(Str(page.m_strNextAudit), entry.script, false, key + ": <NEXT AUDIT>");
        // A script button's value is cut at the last underscore, unlike the jumps and the next
        // audit above.
        for (const Tag& tag : Tags(Str(page.m_strText)))
            if (tag.name == "INPUT" && Upper(tag.Get("TYPE")) == "BUTTON" && IsScriptButton(tag.Get("NAME")))
                Resolve(tag.Get("SCRIPT"), entry.script, true, key + ": the button " + tag.Get("NAME"));
    }
    // The joined name holds its script, so no current script is passed.
    for (const ProgramName& named : kProgramNames)
        if (named.kind == Named::page)
            Resolve(std::string(named.place) + "_" + named.name, "", false,
                    std::string("the program (") + named.user + ")");
    if (!m_haveTopics) {
        Skip("the topic list DLXTOPICS is not built");
    } else {
        // A wrong count does not stop the test, so the entries present are still checked; the
        // loops below test the size of the list for that reason.
        EXPECT_EQ(static_cast<int>(m_topics.size()), kTopicCount) << "entries of the topic list";
        for (size_t i = 0; i < m_topics.size(); ++i)
            Resolve(m_topics[i][2], "", true, "topic " + std::to_string(i) + " \"" + m_topics[i][0] + "\"");
        // The underscore is part of the prefix compared, so a script whose name merely begins with
        // the expected one is not accepted.
        for (const TopicPosition& at : kTopicPositions)
            for (int i = at.first; i <= at.last && i < static_cast<int>(m_topics.size()); ++i)
                if (Upper(m_topics[static_cast<size_t>(i)][2]).rfind(std::string(at.script) + "_", 0) != 0)
                    Fault("topic " + std::to_string(i) + " \"" + m_topics[static_cast<size_t>(i)][0] +
                          "\" leads to " + m_topics[static_cast<size_t>(i)][2] + ", not into " + at.script +
                          " as the step list's entry at that place must");
        if (!m_topics.empty() && Upper(m_topics[0][2]) != "IV_USINTERVIEW_HOMEPAGE")
            Fault("the first topic leads to " + m_topics[0][2] + ", not the home page");
    }
    ExpectNoFaults();
}

TEST_F(BuiltData, EveryFieldAPageOrTopicNamesIsAFieldOfItsModule)
{
    // Stays empty: with fields set, CheckCondition adds no edges.
    std::vector<std::string> ignored;
    for (const auto& [key, entry] : m_pages) {
        const InterviewPage& page = *entry.page;
        for (const auto* list : {page.m_pConditions.get(), page.m_pNextQuestions.get()})
            for (const CString& line : *list)
                CheckCondition(key, Str(line), key + ": " + Str(line), true, ignored);
        for (const Tag& tag : Tags(Str(page.m_strText))) {
            if (tag.name != "INPUT")
                continue;
            if (tag.Has("FIELD"))
                CheckFieldReference(tag.Get("FIELD"), true, key + ": INPUT field=" + tag.Get("FIELD"));
            if (tag.Has("FORM"))
                CheckFieldReference(tag.Get("FORM"), false, key + ": INPUT form=" + tag.Get("FORM"));
            // This applies to every button, script buttons included: their names must be page
            // commands as well.
            if (Upper(tag.Get("TYPE")) == "BUTTON" && !FindPageCommand(tag.Get("NAME").c_str()))
                Fault(key + ": the button name " + tag.Get("NAME") + " is no page command");
        }
        const std::string form = Trim(Str(page.m_strForm));
        // The form ends at the first comma; what follows it is not checked.
        if (!form.empty())
            CheckField(Trim(form.substr(0, form.find(','))), "", 0, key + ": <FORM> " + form);
        const std::string set = Trim(Str(page.m_strSetField));
        if (!set.empty()) {
            CString first;
            // The target is the part before the first comma. For "FORM.LINE(2),X" that is
            // FORM.LINE(2), from which come the form FORM, the field LINE and the index 2. A
            // target without a dot leaves the field empty, so just the form is checked.
            GetToken(first, set.c_str(), 1, ',');
            const std::string target = Trim(Str(first));
            const std::string formName = target.substr(0, target.find_first_of("(."));
            const std::string part = target.find('.') == std::string::npos ? "" : target.substr(target.find('.') + 1);
            CString index;
            GetArgument(index, part.c_str(), 1);
            CheckField(formName, Trim(part.substr(0, part.find_first_of("(."))), std::atoi(index.c_str()),
                       key + ": <SETFIELD> " + set);
        }
    }
    for (size_t i = 0; i < m_topics.size(); ++i) {
        const std::string check = Trim(m_topics[i][3]);
        if (check.empty())
            continue;
        const size_t dot = check.find('.');
        const std::string where = "topic " + std::to_string(i) + " \"" + m_topics[i][0] + "\" check " + check;
        if (dot == std::string::npos || Upper(check.substr(0, 2)) != "US")
            Fault(where + ": a check field is FORM.FIELD of a federal form");
        else
            CheckField(check.substr(0, dot), check.substr(dot + 1, check.find('.', dot + 1) - dot - 1), 0, where);
    }
    ExpectNoFaults();
}

TEST_F(BuiltData, EveryPageIsReachableFromTheHomePage)
{
    if (!m_pages.count("IV_USINTERVIEW_HOMEPAGE")) {
        Skip("the home page is not built: reachability is not checked");
        return;
    }
    // Beside the pages' own jumps, the step buttons, the step list and the
    // program's commands are at hand on every page.
    std::map<std::string, std::vector<std::string>> edges;
    std::vector<std::string> everywhere;
    for (const auto& [key, entry] : m_pages) {
        const InterviewPage& page = *entry.page;
        // Entries are made for pages that turn out to be unreached too, as the walk starts only
        // when the edges are complete. The reference stays valid because a std::map does not move
        // its elements.
        auto& out = edges[key];
        for (const auto* list : {page.m_pConditions.get(), page.m_pNextQuestions.get()})
            for (const CString& line : *list)
                CheckCondition(key, Str(line), key, false, out);
        // Resolve can return "" here and below. The empty names are stored as they come, and the
        // walk passes over them.
        if (!page.m_strNextAudit.IsEmpty())
            out.push_back(Resolve(Str(page.m_strNextAudit), entry.script, false, key));
        for (const Tag& tag : Tags(Str(page.m_strText)))
            if (tag.name == "INPUT" && Upper(tag.Get("TYPE")) == "BUTTON" && IsScriptButton(tag.Get("NAME")))
                out.push_back(Resolve(tag.Get("SCRIPT"), entry.script, true, key));
    }
    // These pages and the topics below are starting points in their own right, so a page named by
    // the program needs no jump from another page.
    for (const ProgramName& named : kProgramNames)
        if (named.kind == Named::page)
            everywhere.push_back(Resolve(std::string(named.place) + "_" + named.name, "", false, named.user));
    for (const auto& topic : m_topics)
        everywhere.push_back(Resolve(topic[2], "", true, topic[0]));
    // Faults recorded by SetUp go as well; the other tests report those.
    m_faults.clear();  // the names were checked above: only reachability here

    std::set<std::string> reached;
    std::vector<std::string> todo = everywhere;
    todo.push_back("IV_USINTERVIEW_HOMEPAGE");
    // A depth-first walk over the edges. Inserting into reached fails for a page already visited,
    // so pages that jump back to each other do not keep the loop going, and a page's edges are
    // followed once.
    while (!todo.empty()) {
        const std::string key = todo.back();
        todo.pop_back();
        if (key.empty() || !reached.insert(key).second)
            continue;
        for (const std::string& next : edges[key])
            todo.push_back(next);
    }
    const bool complete = AllScriptsBuilt();
    for (const std::string& key : m_order) {
        if (reached.count(key))
            continue;
        if (complete)
            Fault(key + " cannot be reached from the home page");
        else
            Skip("not every script is built: " + key + " is not reached yet");
    }
    ExpectNoFaults();
}

TEST_F(BuiltData, EveryHelpNameFindsItsPage)
{
    for (const ProgramName& named : kProgramNames) {
        if (named.kind == Named::page)
            continue;
        const std::string where = std::string("the program's ") + named.place + " " + named.name;
        const auto book = m_books.find(named.place);
        const bool noted = named.user && std::string(named.user) == "noted";
        // A noted row is excused only when its book is there and lacks the topic. If the book is
        // not built, CheckTopic below notes that instead, and if the topic exists, its page is
        // checked like the others.
        if (noted && book != m_books.end() && book->second.present && !book->second.Topic(named.name)) {
            Skip(std::string(named.place) + " has no topic " + named.name + " yet, which the program opens");
            continue;
        }
        if (named.kind == Named::bookPage)
            CheckBookPage(named.place, named.name, where);
        else
            CheckTopic(named.place, named.name, where);
    }
    // Every topic of every book leads to a page of it, and every link of
    // every page leads somewhere.
    for (const auto& [name, book] : m_books) {
        // Goes through the books' own topic lists, so a topic that nothing opens must lead to a
        // page too.
        for (const auto& [title, reference] : book.topics)
            if (!book.records.count(PageRecord(reference)))
                Fault(name + ": the topic " + title + " leads to " + reference + ", no page of the book");
        for (const auto& [record, text] : book.pages)
            for (const Tag& tag : Tags(text))
                if (tag.Has("HREF"))
                    CheckLink(tag.Get("HREF"), name, name + " " + record);
    }
    // The pages' help ids, as the pane and the help commands read them.
    for (const auto& [key, entry] : m_pages) {
        const std::string id = Trim(Str(entry.page->m_strHelpId));
        if (!id.empty()) {
            // The part before the slash is the book and the rest is the topic. A forward slash is
            // preferred, and a backslash counts only when there is none. An id without either is a
            // topic of the tax guide.
            const size_t cut = id.find('/') != std::string::npos ? id.find('/') : id.find('\\');
            if (cut != std::string::npos)
                CheckTopic(id.substr(0, cut), id.substr(cut + 1), key + ": <HELPID> " + id);
            else
                CheckTopic("TAX GUIDE", id, key + ": <HELPID> " + id);
        }
        for (const Tag& tag : Tags(Str(entry.page->m_strText)))
            if (tag.Has("HREF"))
                CheckLink(tag.Get("HREF"), "", key);
    }
    // Each form's help topic, in the tax guide or its state's instructions.
    for (WORD m = 1; m <= theModuleList.GetCount(); ++m) {
        CTaxModule* module = theModuleList.GetModule(m);
        CFormManager* manager = module->GetFormManager();
        // For a state the module's id gives the book, as in CA INSTRUCTIONS. A state whose book is
        // not in the list is let through by BookOf.
        const std::string bookName = module->IsFederal() ? "TAX GUIDE" : Str(module->GetId()) + " INSTRUCTIONS";
        std::vector<std::string> untitled;
        for (uint16_t form = 1; form <= manager->GetFormCount(); ++form) {
            // Both buffers are cleared for each form, so a call that writes nothing leaves an
            // empty topic and not the previous form's. Form ids count from 1.
            char name[64] = {}, topic[256] = {};
            manager->GetFormName(name, sizeof name, form);
            manager->GetFormHelpTopic(topic, sizeof topic, form);
            if (topic[0])
                CheckTopic(bookName, topic, std::string("the form ") + name + "'s help topic");
            else
                untitled.push_back(name);
        }
        // One note for the module lists the forms together, since a form without a topic is
        // allowed.
        if (!untitled.empty()) {
            std::string names;
            for (const std::string& n : untitled)
                names += " " + n;
            Skip(Str(module->GetId()) + " forms without a help topic, which open the book's start page:" + names);
        }
    }
    ExpectNoFaults();
}

}  // namespace
