// Saving and opening a return through the document, at 100, 1,000 and
// 10,000 copies of the program's own federal and California forms with
// every enterable field filled and 50 supporting-detail lists, against two
// yardsticks: the floor (one write, fsync and rename of the same bytes; one
// read of them) and SQLite holding the same records (one row a record, one
// transaction, synchronous=FULL). After the runs a table gives each cost
// against its yardsticks, the growth from 1,000 to 10,000 copies, and the
// heap the open return holds against the file's size.
//
// The scratch files go to $VELTRA_BENCH_DIR, or a folder in the current
// one, so that the syncs reach a real disk.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/TaxApp.h"
#include "core/DataFile.h"
#include "core/ProgramHostServices.h"
#include "core/TaxDoc.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"

namespace fs = std::filesystem;

namespace {

// An upper limit: of the first 50 copies made, one gets a list only if it has a money field that
// is not calculated. As the smallest size is 100, the number of lists doesn't grow with the size.
constexpr int kDetailLists = 50;
// Both the registered runs and the table's rows come from this list. The growth line of PrintTable
// asks for 1000 and 10000 by number, so it prints 0.0x if either is taken out.
const int kSizes[] = {100, 1000, 10000};

// An empty variable counts as unset. The session deletes this whole folder at its start and its
// end, so the variable must name one that holds nothing else.
fs::path ScratchRoot()
{
    const char* dir = std::getenv("VELTRA_BENCH_DIR");
    return fs::absolute(dir && *dir ? fs::path(dir) : fs::path("returnfilebench.tmp"));
}

// The forms a return holds many copies of: those made under no parent.
struct FormRef {
    CFormManager* manager;
    uint16_t formId;
};

// Modules and forms are both numbered from 1. The list keeps module order, and Of deals copies out
// to it in turn.
std::vector<FormRef> ManyCopyForms()
{
    std::vector<FormRef> forms;
    for (int m = 1; m <= theModuleList.GetCount(); ++m) {
        CFormManager* manager = theModuleList.GetModule(static_cast<WORD>(m))->GetFormManager();
        for (uint16_t f = 1; f <= manager->GetFormCount(); ++f) {
            if (manager->GetMaxCopies(f) > 1 && manager->GetParentFormCount(f) == 0 &&
                manager->GetFederalParentCount(f) == 0)
                forms.push_back({manager, f});
        }
    }
    return forms;
}

// The serial is the copy's place in the return. It goes into most values, so the copies differ
// from each other while every build of a size gives the same data.
void FillCopy(CFormManager* manager, CTaxFormCopy* copy, int serial)
{
    const uint16_t fields = manager->GetFieldCount(copy->GetFormId());
    for (uint16_t id = 1; id <= fields; ++id) {
        CTaxField* field = copy->GetField(id);
        if (!field || field->TestFlags(FF_CALCULATED | FF_PROTECTED))
            continue;
        char text[64];
        switch (field->GetType()) {
        // Within the field's limits, as the entry checks keep what a user types.
        case FT_MONEY:
            // Copy 3, field 5 gives 100000 + 21 + 5 = 100026, unless the field's own limits pull
            // it in.
            field->SetMoney(std::clamp<int64_t>(100000 + serial * 7 + id, field->GetMoneyMin(), field->GetMoneyMax()));
            break;
        case FT_INTEGER:
            // Copy 2345, field 12 gives 345 + 12 = 357 before the limits apply.
            field->SetInteger(std::clamp(serial % 1000 + id, field->GetIntegerMin(), field->GetIntegerMax()));
            break;
        case FT_DOUBLE: field->SetDouble(std::clamp(serial * 0.25, field->GetDoubleMin(), field->GetDoubleMax())); break;
        case FT_CHECK: field->SetCheck(1); break;
        case FT_RADIO: copy->SelectInGroup(id, 1); break;
        // The value repeats after 365 copies: serial 400 gives 730035, the same as serial 35.
        case FT_DATE: field->SetDate(730000 + serial % 365); break;
        // The test for an empty list also guards the remainder against division by zero. With
        // three entries, serial 7 selects index 1.
        case FT_LIST: field->SetListSelection(field->GetListCount() > 0 ? serial % field->GetListCount() : -1); break;
        case FT_SSN: field->SetText("123-45-6789"); break;
        case FT_EIN: field->SetText("12-3456789"); break;
        case FT_PHONE: field->SetText("(555) 555-0100"); break;
        default:
            std::snprintf(text, sizeof text, "Entry %d of field %u", serial, static_cast<unsigned>(id));
            field->SetText(text);
            break;
        }
        // Every case leaves the switch by break, so each field filled above gets this mark;
        // skipped fields never reach it.
        field->SetFlags(FF_ENTERED, 1);
    }
    copy->SetFlags(CF_STORED, 1);
}

// The return of the given size, saved at its path by the document.
struct Return {
    fs::path path;
    fs::path sqlitePath;
    // Read back from the saved file, so that SqliteWrite stores the same names and bodies the
    // document wrote. SqliteOpen checks its row count against this.
    std::vector<std::pair<std::string, std::vector<BYTE>>> records;  // as the file holds them
};

// Holds the one document that all sizes share. Whatever a benchmark opened last stays open in it,
// so a benchmark that needs a certain return must open it first. The services, module list and
// return file it works on are global, so only one session may live at a time.
class Session {
public:
    // The folders, environment variables and program folder are set before the settings are
    // written, the services start and the modules load, so that these work in the scratch folder.
    Session()
    {
        m_root = ScratchRoot();
        // Leftovers of a run that broke off must go first: create_symlink throws if the link is
        // already there.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "program");
        fs::create_directories(m_root / "config");
        fs::create_directories(m_root / "data");
        ::setenv("VELTRA_CONFIG_DIR", (m_root / "config").c_str(), 1);
        ::setenv("VELTRA_DATA_DIR", (m_root / "data").c_str(), 1);
        const fs::path bin(VELTRA_MODULE_DIR);
        for (const char* name : {"FEDCALC.so", "FEDPRINT.so", "CACALC.so", "CAPRINT.so", "FEDERAL.DAT", "CA.DAT"})
            fs::create_symlink(bin / name, m_root / "program" / name);
        SetProgramFolderForTests(CString((m_root / "program").c_str()));
        theProfile().WriteProfileString(STATE_MODULES_SECTION, "CA", "1");
        // Auto-backup writes a copy of every save, as the program does by default.
        theProfile().WriteProfileInt("DATA", "AUTOBACKUP", 1);
        theApp.StartServices();
        // Later code takes modules 1 and 2 by number without a check, so exactly two must be
        // loaded. std::exit doesn't destroy main's session, so the scratch folder stays until the
        // next run clears it.
        if (!theModuleList.Init() || theModuleList.GetCount() != 2) {
            std::fprintf(stderr, "The modules did not load from %s\n", bin.c_str());
            std::exit(1);
        }
        m_doc = std::make_unique<CTaxDoc>();
    }
    // The order matters. The document is released by hand because members are destroyed only after
    // this body, when the modules would already be unloaded. The folder goes last, once the return
    // file is closed.
    ~Session()
    {
        m_doc.reset();
        theApp.InstallServices(FALSE);
        theModuleList.RemoveAll();
        theReturnFile.Close(TRUE);
        fs::remove_all(m_root);
    }

    CTaxDoc& Doc() { return *m_doc; }
    const fs::path& Root() const { return m_root; }

    // Builds the return of this many copies (and its SQLite twin) once.
    Return& Of(int copies)
    {
        // The build happens at the first call for a size, which each benchmark makes before its
        // timed loop. A std::map never moves its entries, so a reference handed out stays valid
        // when other sizes are added.
        auto found = m_returns.find(copies);
        if (found != m_returns.end())
            return found->second;
        // The entry exists before it is filled, but a failed save ends the process, so no later
        // call can find it half built.
        Return& r = m_returns[copies];
        r.path = m_root / ("return" + std::to_string(copies) + ".vl1");
        r.sqlitePath = m_root / ("return" + std::to_string(copies) + ".db");
        m_doc->OnNewDocument();
        theModuleList.GetModule(2)->SetInReturn(TRUE);
        const std::vector<FormRef> forms = ManyCopyForms();
        int made = 0;
        // The copies go round the forms in turn: with 7 forms, passes 0 to 6 give one each and
        // pass 7 returns to the first. Only copies really made are counted, so the loop needs at
        // least one form that still accepts them.
        for (int i = 0; made < copies; ++i) {
            const FormRef& form = forms[static_cast<size_t>(i) % forms.size()];
            // Past the forms' own limits the copies come as a load makes them.
            CTaxFormCopy* copy = form.manager->AddFormCopy(form.formId, FALSE);
            if (!copy)
                continue;
            FillCopy(form.manager, copy, made);
            if (made < kDetailLists) {
                // Looks for the copy's first money field that isn't calculated, gives it a list
                // and stops, so a copy has one list at most.
                for (uint16_t id = 1; id <= form.manager->GetFieldCount(form.formId); ++id) {
                    CTaxField* field = copy->GetField(id);
                    if (field && field->GetType() == FT_MONEY && !field->TestFlags(FF_CALCULATED)) {
                        std::string list;
                        for (int item = 0; item < 10; ++item)
                            list += "Item " + std::to_string(item) + '\0' + "125.00" + '\0';
                        // Each item is two zero-ended strings: "Item 0" and "125.00" take 7 bytes
                        // each, so ten items make 140 bytes. The size has to be passed because the
                        // data holds zero bytes.
                        theReturnFile.WriteRecord(DetailListRecordName(field), list.data(),
                                                  static_cast<uint32_t>(list.size()));
                        break;
                    }
                }
            }
            ++made;
        }
        // Done once, after the last copy is filled and before the save, so the cost isn't repeated
        // for every copy.
        theModuleList.GetModule(1)->GetFormManager()->GetFormCopyAt(1, 1)->Calculate();
        if (!m_doc->OnSaveDocument(CString(r.path.c_str()))) {
            std::fprintf(stderr, "The return of %d copies was not saved\n", copies);
            std::exit(1);
        }
        CDataFileReader reader;
        reader.Open(CString(r.path.c_str()));
        // Records are numbered from 0 here, unlike modules, forms and fields. The name found by
        // index is then the key for reading the body.
        for (int i = 0; i < reader.GetRecordCount(); ++i) {
            CString name;
            std::vector<BYTE> body;
            reader.GetRecordName(name, i);
            reader.ReadRecord(name, body);
            r.records.emplace_back(name.str(), std::move(body));
        }
        reader.Close(TRUE);
        return r;
    }

private:
    fs::path m_root;
    CScriptedPrompter m_prompter;
    // Must be declared after m_prompter, whose address it takes. As members, both are ready before
    // the constructor's body and outlast the destructor's, so they span the start and stop of the
    // services.
    CPrompterScope m_scope{&m_prompter};
    std::unique_ptr<CTaxDoc> m_doc;
    std::map<int, Return> m_returns;
};

// The library calls the benchmarks as plain functions with nothing but their state, so they reach
// the session through this pointer. It is set only while main's session lives.
Session* g_session = nullptr;

// The heap the open return holds, and the file's size, by copies.
std::map<int, std::pair<size_t, uint64_t>> g_memory;

void SaveDocument(benchmark::State& state)
{
    Return& r = g_session->Of(static_cast<int>(state.range(0)));
    CTaxDoc& doc = g_session->Doc();
    // Opened outside the timed loop, since the shared document may hold another size or an empty
    // return by now.
    doc.OnOpenDocument(CString(r.path.c_str()));
    for (auto _ : state) {
        if (!doc.OnSaveDocument(CString(r.path.c_str())))
            state.SkipWithError("save failed");
    }
    state.counters["records"] = static_cast<double>(r.records.size());
    state.counters["file_KB"] = static_cast<double>(fs::file_size(r.path)) / 1024.0;
}

void OpenDocument(benchmark::State& state)
{
    Return& r = g_session->Of(static_cast<int>(state.range(0)));
    CTaxDoc& doc = g_session->Doc();
    for (auto _ : state) {
        if (!doc.OnOpenDocument(CString(r.path.c_str())))
            state.SkipWithError("open failed");
    }
    // What an open return holds: measured from an empty return.
    doc.OnNewDocument();
    // Free memory goes back to the system first, then the bytes in use are counted with the empty
    // return and again with the full one.
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    doc.OnOpenDocument(CString(r.path.c_str()));
    const size_t after = mallinfo2().uordblks;
    // The counts are unsigned, so a fall would wrap round to a huge number; it is taken as 0
    // instead.
    const size_t held = after > before ? after - before : 0;
    const uint64_t fileBytes = fs::file_size(r.path);
    // The library may call this function several times while it settles the number of passes; the
    // last call's figures stay.
    g_memory[static_cast<int>(state.range(0))] = {held, fileBytes};
    state.counters["memory_per_file"] = static_cast<double>(held) / static_cast<double>(fileBytes);
}

// One write, fsync and rename of the same bytes.
void SaveFloor(benchmark::State& state)
{
    Return& r = g_session->Of(static_cast<int>(state.range(0)));
    // The file is read before the loop, so that only the writing is timed.
    std::vector<char> bytes(fs::file_size(r.path));
    {
        FILE* in = std::fopen(r.path.c_str(), "rb");
        if (!in || std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size())
            state.SkipWithError("read failed");
        if (in)
            std::fclose(in);
    }
    const fs::path target = g_session->Root() / "floor.vl1";
    // In the same folder as the target, because rename can't cross file systems. Each rename takes
    // this name away, so every pass creates the file afresh.
    const fs::path temp = g_session->Root() / ".floor.vl1.new";
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The steps run left to right and stop at the first failure. The sync comes before the
        // rename, so the new name never points at bytes that haven't reached the disk.
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0)
            state.SkipWithError("write failed");
    }
}

// One read of the file.
void OpenFloor(benchmark::State& state)
{
    Return& r = g_session->Of(static_cast<int>(state.range(0)));
    std::vector<char> bytes(fs::file_size(r.path));
    for (auto _ : state) {
        const int fd = ::open(r.path.c_str(), O_RDONLY);
        if (fd < 0 || ::read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            state.SkipWithError("read failed");
        ::close(fd);
        // Keeps the compiler from treating the buffer as unused.
        benchmark::DoNotOptimize(bytes.data());
    }
}

sqlite3* OpenDatabase(const fs::path& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        return nullptr;
    // SQLite keeps this setting for the connection, not in the file, so it is made at every open.
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS records (name TEXT PRIMARY KEY, body BLOB)", nullptr, nullptr,
                 nullptr);
    return db;
}

// Every record rewritten in one transaction, as a save rewrites the file.
bool SqliteWrite(sqlite3* db, const Return& r)
{
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, "DELETE FROM records", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO records (name, body) VALUES (?, ?)", -1, &insert, nullptr) ==
                   SQLITE_OK;
    for (const auto& [name, body] : r.records) {
        if (!ok)
            break;
        // SQLITE_STATIC means SQLite uses these bytes in place without copying them, so the
        // records must stay unchanged until the step is done.
        sqlite3_bind_text(insert, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_STATIC);
        sqlite3_bind_blob(insert, 2, body.data(), static_cast<int>(body.size()), SQLITE_STATIC);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        // A statement must be reset before new values can be bound to it for the next record.
        sqlite3_reset(insert);
    }
    // Also right when the prepare failed or was never reached: finalizing a null statement does
    // nothing.
    sqlite3_finalize(insert);
    // After a failure the rollback itself may succeed, so ok is tested again to make the result
    // false.
    return sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

void SqliteSave(benchmark::State& state)
{
    Return& r = g_session->Of(static_cast<int>(state.range(0)));
    sqlite3* db = OpenDatabase(r.sqlitePath);
    for (auto _ : state) {
        if (!db || !SqliteWrite(db, r))
            state.SkipWithError("sqlite save failed");
    }
    sqlite3_close(db);
}

// Opening the database and reading every record into memory.
void SqliteOpen(benchmark::State& state)
{
    Return& r = g_session->Of(static_cast<int>(state.range(0)));
    {
        // Fills the database here, untimed, because a filter on the command line can leave
        // SqliteSave out.
        sqlite3* db = OpenDatabase(r.sqlitePath);
        if (!db || !SqliteWrite(db, r))
            state.SkipWithError("sqlite save failed");
        sqlite3_close(db);
    }
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(r.sqlitePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT name, body FROM records", -1, &select, nullptr);
        std::vector<std::pair<std::string, std::vector<BYTE>>> records;
        while (sqlite3_step(select) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            // SQLite returns a null pointer for an empty blob; with length 0 that makes an empty
            // vector. The length is asked for after the blob, so it describes the form just
            // fetched.
            const auto* body = static_cast<const BYTE*>(sqlite3_column_blob(select, 1));
            const int length = sqlite3_column_bytes(select, 1);
            records.emplace_back(name ? name : "", std::vector<BYTE>(body, body + length));
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        if (records.size() != r.records.size())
            state.SkipWithError("sqlite read short");
    }
}

// The time of each run, by benchmark name and copies, for the table.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Repeated runs (--benchmark_repetitions, for a busy machine)
            // are told by their median.
            const bool repeated = run.repetitions > 1;
            // With five repetitions the library reports the five runs and then their mean, median
            // and so on; only the median passes. A single run passes as it is.
            if (run.error_occurred || (repeated && (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")))
                continue;
            const std::string name = run.run_name.function_name;
            const std::string& args = run.run_name.args;
            // std::stoi throws on an empty string, so a run without a size is left out.
            // "SaveDocument" with "1000" is kept under times["SaveDocument"][1000].
            if (args.empty())
                continue;
            times[name][std::stoi(args)] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, std::map<int, double>> times;  // milliseconds, the unit of every run
};

void PrintTable(const TableReporter& reporter)
{
    // A run that was filtered out or failed has no entry and counts as 0.0, which ratio also turns
    // into 0 rather than dividing by it.
    auto at = [&](const char* name, int copies) {
        auto n = reporter.times.find(name);
        if (n == reporter.times.end())
            return 0.0;
        auto c = n->second.find(copies);
        return c == n->second.end() ? 0.0 : c->second;
    };
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("\n%-8s %-5s %12s %10s %10s %10s %10s\n", "copies", "", "document_ms", "floor_ms", "sqlite_ms",
                "x_floor", "x_sqlite");
    for (const char* op : {"Open", "Save"}) {
        // These names must match those in Register; a mismatch gives no error, only zeros in the
        // column.
        const std::string doc = std::string(op) + "Document", floor = std::string(op) + "Floor",
                          sql = std::string("Sqlite") + op;
        for (int copies : kSizes) {
            const double d = at(doc.c_str(), copies), f = at(floor.c_str(), copies), s = at(sql.c_str(), copies);
            std::printf("%-8d %-5s %12.3f %10.3f %10.3f %10.2f %10.2f\n", copies, op, d, f, s, ratio(d, f),
                        ratio(d, s));
        }
        // Ten times the copies: 50 ms growing to 500 ms prints 10.0x, which is growth in step with
        // the size.
        std::printf("growth 1,000 -> 10,000 copies, %s: %.1fx\n", op,
                    ratio(at(doc.c_str(), 10000), at(doc.c_str(), 1000)));
    }
    std::printf("\n%-8s %12s %12s %10s\n", "copies", "file_KB", "held_KB", "x_file");
    for (const auto& [copies, sizes] : g_memory)
        std::printf("%-8d %12.1f %12.1f %10.2f\n", copies, sizes.second / 1024.0, sizes.first / 1024.0,
                    ratio(static_cast<double>(sizes.first), static_cast<double>(sizes.second)));
}

void Register()
{
    const std::pair<const char*, void (*)(benchmark::State&)> benches[] = {
        {"SaveDocument", SaveDocument}, {"SaveFloor", SaveFloor},   {"SqliteSave", SqliteSave},
        {"OpenDocument", OpenDocument}, {"OpenFloor", OpenFloor},   {"SqliteOpen", SqliteOpen},
    };
    for (const auto& [name, fn] : benches) {
        // Real time is used because a wait for the disk in fsync takes hardly any processor time
        // and would otherwise not show.
        auto* b = benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->UseRealTime();
        for (int copies : kSizes)
            b->Arg(copies);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Takes the library's own options, such as the filter and repetitions, out of the arguments
    // before anything runs.
    benchmark::Initialize(&argc, argv);
    Register();
    {
        // The inner block ends the session, with its services and modules, before the library
        // shuts down.
        Session session;
        g_session = &session;
        TableReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        PrintTable(reporter);
        g_session = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
