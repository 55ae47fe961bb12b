// A field's supporting details as records: their names, the details form's
// rows put into a list body and read back out of one (gaps, the 250 rows,
// bodies of odd lengths, columns numbered in any order), and the total as
// the dialog shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataFile.h"
#include "core/module/DetailListBody.h"
#include "core/module/FieldFlags.h"
#include "forms/DetailRecords.h"
#include "tests/support/FakeFormManager.h"

namespace {

// Checks how detail rows and notes travel between a form copy, a packed body and a data file,
// using a fake form manager in place of a real form. Row is the plain value that the checks
// compare: Body packs a list of them into a body and RowsOf unpacks one, so expected contents can
// be stated without spelling out bytes. DetailsCopy sets up a form with one copy, types rows into
// it, then builds a body from it or loads one into it. The remaining cases cover record names,
// reading, writing and deleting the two records, and the text of a total.
struct Row {
    int32_t date = 0;
    std::string description;
    int64_t amount = 0;
    bool operator==(const Row&) const = default;
};

// GoogleTest prints values through this when a comparison fails. It has to stay in the same
// namespace as Row to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << "{" << row.date << ", \"" << row.description << "\", " << row.amount << "}";
}

std::string Body(const std::vector<Row>& rows)
{
    // Rows start after one reserved zero byte, so the body must hold it before the first append.
    // An empty list therefore gives a body of length 1, not 0.
    std::string body(1, '\0');
    for (const Row& row : rows)
        EXPECT_TRUE(AppendDetailRow(body, DetailRow{row.date, row.description, row.amount}));
    return body;
}

std::vector<Row> RowsOf(const std::string& body)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(body.data());
    std::vector<Row> rows;
    // The row count is derived from the full body size, reserved byte included, so a trailing part
    // of a row never becomes an entry here.
    for (uint32_t r = 0; r < DetailRowCount(uint32_t(body.size())); ++r) {
        const DetailRow row = ReadDetailRow(bytes, uint32_t(body.size()), r);
        rows.push_back({row.date, row.description, row.amount});
    }
    return rows;
}

// A details form of the fake manager and one copy of it.
class DetailsCopy {
public:
    // The order of the column names is the order in which the fake form numbers its columns. The
    // initializers depend on each other: the copy and the layout both need the form id, which
    // needs the manager.
    explicit DetailsCopy(uint16_t rows, const std::vector<std::string>& columns = {"Amount", "Date", "Description"})
        : m_formId(m_manager.AddForm(FakeDetailsForm(rows, columns))),
          m_copy(m_manager.AddCopy(m_formId)),
          m_layout(FindDetailsFormLayout(&m_manager, m_formId))
    {
    }

    const DetailsFormLayout& Layout() const { return m_layout; }
    // Each column is a run of consecutive field numbers, so row r of a column is its first field
    // plus r. The sum is an int and is narrowed back to the field number type.
    FakeField* Field(uint16_t first, uint16_t r) { return m_copy->Field(uint16_t(first + r)); }
    // Stores a row as the form window does for each field typed into.
    void Enter(uint16_t r, const Row& row)
    {
        // A zero or empty member leaves its field untouched and without the entered flag, as if
        // the user had skipped it. Enter therefore cannot clear a value set by an earlier call.
        if (row.date) {
            Field(m_layout.firstDate, r)->date = row.date;
            Field(m_layout.firstDate, r)->flags |= FF_ENTERED;
        }
        if (!row.description.empty()) {
            Field(m_layout.firstDescription, r)->text = row.description;
            Field(m_layout.firstDescription, r)->flags |= FF_ENTERED;
        }
        if (row.amount) {
            Field(m_layout.firstAmount, r)->money = row.amount;
            Field(m_layout.firstAmount, r)->flags |= FF_ENTERED;
        }
    }
    Row RowAt(uint16_t r)
    {
        return {Field(m_layout.firstDate, r)->date, Field(m_layout.firstDescription, r)->text,
                Field(m_layout.firstAmount, r)->money};
    }
    // The rows whose fields a load marked entered.
    uint16_t LoadedRows()
    {
        uint16_t n = 0;
        // Looking at the amount column alone is enough because loading flags that field even for a
        // row whose amount is 0, as the third stored row of the first row test shows.
        for (uint16_t r = 0; r < m_layout.rows; ++r)
            n = uint16_t(n + (Field(m_layout.firstAmount, r)->TestFlags(FF_HASVALUE) ? 1 : 0));
        return n;
    }
    std::string Build(BOOL* amounts = nullptr)
    {
        BOOL has = FALSE;
        std::string body = BuildDetailBody(m_copy, m_layout, has);
        if (amounts)
            *amounts = has;
        return body;
    }
    void Load(const std::string& body)
    {
        LoadDetailRows(m_copy, m_layout, reinterpret_cast<const uint8_t*>(body.data()), uint32_t(body.size()));
    }

private:
    // Declaration order matters: members are initialized from top to bottom, and each one below
    // uses those above it.
    FakeFormManager m_manager;
    uint16_t m_formId;
    FakeFormCopy* m_copy;
    DetailsFormLayout m_layout;
};

}  // namespace

TEST(DetailRecordNames, CopyAndIndexHaveAtLeastThreeDigits)
{
    // Numbers are padded to three digits but never cut: 7 becomes 007, while 1234 stays 1234. The
    // two names of a pair differ only in their prefix.
    struct Case {
        uint16_t copy;
        uint16_t index;
        const char* list;
        const char* note;
    } cases[] = {
        {7, 0, "DL_FEDERAL_USFW2_007_Wages_000", "DN_FEDERAL_USFW2_007_Wages_000"},
        {12, 3, "DL_FEDERAL_USFW2_012_Wages_003", "DN_FEDERAL_USFW2_012_Wages_003"},
        {1234, 1234, "DL_FEDERAL_USFW2_1234_Wages_1234", "DN_FEDERAL_USFW2_1234_Wages_1234"},
    };
    for (const Case& c : cases) {
        const DetailRecordNames names = FormatDetailRecordNames("FEDERAL", "USFW2", c.copy, "Wages", c.index);
        EXPECT_STREQ(names.list, c.list);
        EXPECT_STREQ(names.note, c.note);
    }
}

TEST(DetailRows, EmptyRowsAreLeftOutAndTheRestMoveUp)
{
    DetailsCopy form(250);
    form.Enter(0, {730485, "Overtime, January", 12550});
    form.Enter(2, {0, "Bonus", -5});
    form.Enter(4, {730500, "", 0});
    BOOL amounts = FALSE;
    const std::string body = form.Build(&amounts);
    const std::vector<Row> stored = {{730485, "Overtime, January", 12550}, {0, "Bonus", -5}, {730500, "", 0}};
    // Form rows 1 and 3 were left blank, so three rows follow the reserved byte, in form order.
    EXPECT_EQ(body.size(), 1 + 3 * DETAIL_ROW_SIZE);
    EXPECT_EQ(body[0], '\0');
    EXPECT_EQ(RowsOf(body), stored);
    EXPECT_TRUE(amounts);

    DetailsCopy reopened(250);
    reopened.Load(body);
    for (uint16_t r = 0; r < 3; ++r)
        EXPECT_EQ(reopened.RowAt(r), stored[r]) << r;
    EXPECT_EQ(reopened.RowAt(3), Row{});
    EXPECT_EQ(reopened.LoadedRows(), 3);
    // Storing a loaded form again without edits must reproduce the same bytes.
    EXPECT_EQ(reopened.Build(), body);
}

// A row with only a date or only a description is kept whichever column
// the form numbers first.
TEST(DetailRows, RowsWithoutAnAmountAreKeptInEveryColumnOrder)
{
    // Each column comes first in one of the orders, so a row is not judged by its lowest-numbered
    // field alone.
    const std::vector<std::vector<std::string>> orders = {
        {"Amount", "Date", "Description"}, {"Date", "Description", "Amount"}, {"Description", "Amount", "Date"}};
    for (const auto& order : orders) {
        DetailsCopy form(20, order);
        form.Enter(1, {730485, "", 0});
        form.Enter(3, {0, "Receipts in the blue folder", 0});
        BOOL amounts = FALSE;
        EXPECT_EQ(RowsOf(form.Build(&amounts)), (std::vector<Row>{{730485, "", 0}, {0, "Receipts in the blue folder", 0}}))
            << order[0];
        EXPECT_FALSE(amounts) << order[0];
    }
}

TEST(DetailRows, OnlyAnAmountColumnSetsTheAmountsFlag)
{
    DetailsCopy form(5);
    // The description begins with digits on purpose: text that looks like a number must not count
    // as an amount.
    form.Enter(0, {0, "12 boxes", 0});
    BOOL amounts = FALSE;
    form.Build(&amounts);
    EXPECT_FALSE(amounts);
    form.Enter(1, {0, "", 1});
    form.Build(&amounts);
    EXPECT_TRUE(amounts);
}

TEST(DetailRows, AnEmptyFormGivesTheReservedByteAlone)
{
    DetailsCopy form(250);
    EXPECT_EQ(form.Build(), std::string(1, '\0'));
}

TEST(DetailRows, AtMost250RowsAreStored)
{
    DetailsCopy form(260);
    for (uint16_t r = 0; r < 260; ++r)
        form.Enter(r, {0, "row " + std::to_string(r + 1), r + 1});
    const std::string body = form.Build();
    // Rows 251 to 260 are dropped from the end, so the last one stored is row 250.
    EXPECT_EQ(body.size(), DETAIL_BODY_MAX);
    EXPECT_EQ(RowsOf(body).back(), (Row{0, "row 250", 250}));
}

// Bodies from a damaged return: only whole rows are read, never more than
// 250, nor more than the form has.
TEST(DetailRows, ABodyLoadsTheWholeRowsItHoldsUpToTheLimits)
{
    std::vector<Row> many;
    for (int i = 0; i < 260; ++i)
        many.push_back({730485 + i, "item " + std::to_string(i + 1), 100 * (i + 1)});
    const std::string full = Body(std::vector<Row>(many.begin(), many.begin() + 250));
    // Ten more rows of anything, then three bytes of a row.
    const std::string beyond = full + std::string(10 * DETAIL_ROW_SIZE, 'x') + "odd";
    const std::string two = Body({many[0], many[1]});
    struct Case {
        const char* what;
        std::string body;
        uint16_t formRows;
        // The smallest of three numbers: whole rows in the body, 250, and the form's rows. With
        // 140-byte rows, 1 + 140 + 77 bytes hold one whole row and 77 spare bytes, so 1 is loaded.
        uint16_t loaded;
    } cases[] = {
        {"the reserved byte alone", std::string(1, '\0'), 250, 0},
        {"a row cut short", two.substr(0, 1 + 139), 250, 0},
        {"one row and part of the next", two.substr(0, 1 + 140 + 77), 250, 1},
        {"two rows", two, 250, 2},
        {"250 rows", full, 260, 250},
        {"260 rows and odd bytes", beyond, 260, 250},
        {"more rows than the form", two, 1, 1},
    };
    for (const Case& c : cases) {
        DetailsCopy form(c.formRows);
        form.Load(c.body);
        EXPECT_EQ(form.LoadedRows(), c.loaded) << c.what;
        // Every case that loads anything starts with the same first row; with nothing loaded there
        // is no row to compare.
        if (c.loaded > 0) {
            EXPECT_EQ(form.RowAt(0), many[0]) << c.what;
        }
    }
}

TEST(DetailRecords, ReadWriteAndDelete)
{
    CDataFile file;
    const DetailRecordNames names = FormatDetailRecordNames("FEDERAL", "USFW2", 1, "Wages", 0);
    const std::string body = Body({{0, "Tips", 4200}});
    WriteDetailRecords(file, names, body, "First line\r\nSecond line");
    DetailRecordBodies read = ReadDetailRecords(file, names);
    EXPECT_EQ(std::string(read.list.begin(), read.list.end()), body);
    EXPECT_STREQ(read.note, "First line\r\nSecond line");
    // An empty comment is kept as a note of length 0.
    WriteDetailRecords(file, names, std::string(1, '\0'), "");
    EXPECT_TRUE(file.HasRecord(names.note));
    EXPECT_EQ(file.GetRecordLength(names.note), 0u);
    EXPECT_EQ(file.GetRecordLength(names.list), 1u);
    DeleteDetailRecords(file, names);
    EXPECT_FALSE(file.HasRecord(names.list));
    EXPECT_FALSE(file.HasRecord(names.note));
    // Reading records that do not exist yields empty bodies. Only HasRecord tells a missing note
    // from one of length 0.
    read = ReadDetailRecords(file, names);
    EXPECT_TRUE(read.list.empty());
    EXPECT_TRUE(read.note.IsEmpty());
}

TEST(DetailRecords, TotalTextHasSeparatorsAndTwoCentDigits)
{
    // Amounts are in cents. For -5 the whole part is 0, so the sign cannot come from it. INT64_MIN
    // has no positive counterpart in int64_t, so plain negation would overflow.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0.00"}, {5, "0.05"}, {-5, "-0.05"}, {-123450, "-1,234.50"}, {123456789, "1,234,567.89"},
        {INT64_MIN, "-92,233,720,368,547,758.08"},
    };
    for (const auto& [cents, text] : cases)
        EXPECT_STREQ(FormatDetailTotal(cents), text) << cents;
}
