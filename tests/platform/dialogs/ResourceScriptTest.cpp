// The resource compiler: the test script compiled at build time and looked
// up through the registry, and scripts with faults refused with the file
// and line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/dialogs/DialogStyles.h"
#include "platform/dialogs/ResourceScript.h"
#include "platform/window/Handle.h"
#include "platform/window/Keys.h"
#include "platform/window/Styles.h"
#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/platform/dialogs/TestDialogIds.h"

// Checks the resource compiler from both ends. The first tests look up resources compiled into the
// test program and compare them field by field. The others write a script into a scratch folder,
// run the compiler on it as a child process through RunCompiler, and judge the exit status, the
// messages and the generated text.
extern char** environ;

namespace {

// Gives the first item with this id, or null when there is none or when t itself is null. Labels
// share the id -1, so they are better reached by index.
const DialogItemTemplate* Item(const DialogTemplate* t, UINT id)
{
    for (int i = 0; t && i < t->itemCount; ++i) {
        if (t->items[i].id == id)
            return &t->items[i];
    }
    return nullptr;
}

struct RunResult {
    // Stays -1 unless the compiler ran and exited by itself, so it can be mistaken neither for
    // success, 0, nor for a refused script, 1.
    int status = -1;
    std::string errors;
};

// Runs vrc on a script text and answers its exit status and messages.
RunResult RunCompiler(const CString& folder, const std::string& script, const char* name = "fault.rc")
{
    const CString rcPath = JoinPath(folder, name);
    const CString outPath = JoinPath(folder, "out.cpp");
    const CString errPath = JoinPath(folder, "errors.txt");
    WriteTextFile(rcPath, script);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends the child's standard error into a file. O_TRUNC matters because several runs share one
    // folder, and messages of an earlier run would otherwise remain.
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // These strings own the text that argv points into, so the vector must not change or go away
    // before the child has been started.
    std::vector<std::string> args = {VELTRA_VRC, "-I", VELTRA_TEST_SOURCE_DIR "/..", "-o", outPath.c_str(),
                                     rcPath.c_str()};
    std::vector<char*> argv;
    // posix_spawn takes plain char pointers. data() gives writable text that ends in a null
    // character, so no cast is needed.
    for (std::string& a : args)
        argv.push_back(a.data());
    // The null pointer marks the end of the argument list for posix_spawn.
    argv.push_back(nullptr);
    pid_t pid = 0;
    RunResult r;
    // posix_spawn answers 0 on success and does not search PATH. Any other answer skips the wait,
    // as there is no child to wait for.
    if (posix_spawn(&pid, VELTRA_VRC, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // Waiting first makes sure that the messages are complete before the file is read.
        waitpid(pid, &status, 0);
        // The exit code has a meaning only after a normal exit; a child ended by a signal counts
        // as -1.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    r.errors = ReadTextFile(errPath);
    return r;
}

}  // namespace

// Compares one full dialog with its script statements, and then a second one that leaves the style
// and font to the defaults.
TEST(ResourceScript, DialogTemplateCarriesStatementsAndDefaults)
{
    const DialogTemplate* t = FindDialogTemplate(IDD_TEST_LAYOUT);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->style, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT);
    EXPECT_STREQ(t->caption, "Layout");
    EXPECT_STREQ(t->faceName, "Veltra Test");
    EXPECT_EQ(t->pointSize, 8);
    EXPECT_EQ(t->x, 10);
    EXPECT_EQ(t->cy, 120);
    EXPECT_EQ(t->itemCount, 15);

    // One control per row, with the complete style it must end up with: what its statement
    // implies, plus what the script adds, less what the script takes away.
    struct Case {
        UINT id;
        const char* cls;
        DWORD style;
        DWORD exStyle;
    };
    const DWORD child = WS_CHILD | WS_VISIBLE;
    const Case cases[] = {
        {IDC_TEST_NAME, "Edit", child | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0},
        {IDC_TEST_RADIO1, "Button", child | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0},
        {IDC_TEST_RADIO2, "Button", child | BS_AUTORADIOBUTTON, 0},
        {IDC_TEST_CHECK, "Button", child | BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 0},
        // NOT takes a default away; the extended style comes after.
        {IDC_TEST_NUMBER, "Edit", child | WS_TABSTOP | ES_NUMBER, WS_EX_CLIENTEDGE},
        {IDOK, "Button", child | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0},
        {IDC_TEST_APPLY, "Button", child | BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 0},
        {IDC_TEST_HIDDEN, "Button", WS_CHILD | BS_PUSHBUTTON | WS_TABSTOP, 0},
        {IDC_TEST_COMBO, "ComboBox", child | 0x3 | WS_VSCROLL | WS_TABSTOP, 0},
    };
    for (const Case& c : cases) {
        const DialogItemTemplate* item = Item(t, c.id);
        // Stops here for an id that is missing, since the lines below read through the pointer.
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_STREQ(item->className, c.cls) << c.id;
        EXPECT_EQ(item->style, c.style) << c.id;
        EXPECT_EQ(item->exStyle, c.exStyle) << c.id;
    }
    // Taken by position because its id is -1 and could not tell it from another label.
    const DialogItemTemplate* label = &t->items[0];
    EXPECT_STREQ(label->className, "Static");
    EXPECT_STREQ(label->text, "&Name:");
    EXPECT_EQ(label->id, static_cast<UINT>(-1));
    EXPECT_EQ(label->style, child | WS_GROUP);
    EXPECT_EQ(label->x, 7);
    EXPECT_EQ(label->y, 9);
    EXPECT_EQ(label->cx, 30);
    EXPECT_EQ(label->cy, 8);

    // Without STYLE a dialog is a bordered popup with a system menu; a
    // caption adds the title bar.
    const DialogTemplate* plain = FindDialogTemplate(MAKEINTRESOURCE(IDD_TEST_PLAIN));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->style, WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION);
    // A dialog without a font has a null face name, not an empty one.
    EXPECT_EQ(plain->faceName, nullptr);
    // The text "#9002" stands for the number 9002. The pointers are compared, so both forms must
    // find the very same template and not a copy.
    EXPECT_EQ(FindDialogTemplate("#9002"), plain);
    EXPECT_EQ(FindDialogTemplate(9999u), nullptr);
}

TEST(ResourceScript, MenusAcceleratorsAndStrings)
{
    const MenuResource* menu = FindMenuResource(IDM_TEST);
    ASSERT_NE(menu, nullptr);
    // A fatal check, because the loop below reads seven items by index.
    ASSERT_EQ(menu->itemCount, 7);
    struct Case {
        UINT flags;
        UINT id;
        const char* text;
    };
    // The menu is one flat list: a popup is followed at once by its own items, and MFR_END marks
    // the last item of a level. Thus "(none)" closes &Recent, "E&xit" closes &File and "&Help"
    // closes the bar.
    const Case items[] = {
        {0x10, 0, "&File"},
        {0x00, ID_TEST_OPEN, "&Open...\tCtrl+O"},
        {0x800, 0, ""},
        {0x10, 0, "&Recent"},
        {0x01 | MFR_END, ID_TEST_RECENT, "(none)"},
        {MFR_END, ID_TEST_EXIT, "E&xit"},
        {0x4000 | MFR_END, ID_TEST_HELP, "&Help"},
    };
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(menu->items[i].flags, items[i].flags) << i;
        EXPECT_EQ(menu->items[i].id, items[i].id) << i;
        EXPECT_STREQ(menu->items[i].text, items[i].text) << i;
    }

    // The accelerator table has the same id as the menu, so the two kinds of resource are looked
    // up separately.
    const AcceleratorResource* accel = FindAcceleratorResource(IDM_TEST);
    ASSERT_NE(accel, nullptr);
    ASSERT_EQ(accel->entryCount, 4);
    EXPECT_EQ(accel->entries[0].flags, ACCEL_VIRTKEY | ACCEL_CONTROL | ACCEL_NOINVERT);
    EXPECT_EQ(accel->entries[0].key, 'O');
    EXPECT_EQ(accel->entries[0].command, ID_TEST_OPEN);
    EXPECT_EQ(accel->entries[1].key, VK_F1);
    // Without ACCEL_VIRTKEY the key is a character code and no virtual key. Control characters
    // count from A as 1, which makes X 24.
    EXPECT_EQ(accel->entries[2].flags, 0);
    EXPECT_EQ(accel->entries[2].key, 24);  // Ctrl+X as a character
    EXPECT_EQ(accel->entries[3].flags, ACCEL_VIRTKEY | ACCEL_CONTROL | ACCEL_SHIFT | ACCEL_ALT);

    CString text;
    EXPECT_TRUE(LoadStringResource(IDS_TEST_HELLO, text));
    // The blank after \xA9 also ends the hexadecimal escape in this literal; digits placed
    // directly behind it would be read as part of it.
    EXPECT_EQ(text, "Hello, \"world\"\n\xA9 2001");
    EXPECT_EQ(LoadStringResource(IDS_TEST_TIP), "Select a step\nSelect a step to jump to");
    // The string still holds the text of the lookup above, so the next check shows that a failed
    // lookup empties it.
    EXPECT_FALSE(LoadStringResource(9399, text));
    EXPECT_TRUE(text.IsEmpty());
}

// Feeds the compiler one faulty script after another and looks for the exact message of each.
TEST(ResourceCompiler, FaultsNameTheirFileAndLine)
{
    const CString folder = MakeScratchFolder();
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"1 DIALOG 0, 0, 10\nBEGIN\nEND\n", "fault.rc:2: error: ',' expected before 'BEGIN'"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"x\", 1, 0, 0, 10, 10, WS_NOPE\nEND\n",
         "fault.rc:3: error: undefined symbol WS_NOPE"},
        {"1 DIALOG 0, 0, 1, 1\nBEGIN\nEND\n\n1 DIALOG 0, 0, 1, 1\nBEGIN\nEND\n",
         "fault.rc:5: error: dialog 1 is defined twice"},
        {"1 DIALOG 0, 0, 1, 1\nCAPTION \"open\nBEGIN\nEND\n", "fault.rc:2: error: string not closed"},
        {"#include \"missing.h\"\n", "fault.rc:1: error: cannot find the included file \"missing.h\""},
        {"1 ACCELERATORS\nBEGIN\n  \"a\", 5, VIRTKEY\nEND\n",
         "fault.rc:3: error: a VIRTKEY key given as text is written in capitals"},
        {"1 MENU\nBEGIN\n  MENUITEM \"a\" 5\nEND\n", "fault.rc:3: error: ',' expected before '5'"},
        {"STRINGTABLE\nBEGIN\n  7 \"a\"\n  7 \"b\"\nEND\n", "fault.rc:4: error: string 7 is defined twice"},
        {"1 BITMAP \"x.bmp\"\n", "fault.rc:1: error: bitmaps, cursors and icons are listed in res/Resources.txt"},
        {"#if 1\n1 DIALOG 0,0,1,1 BEGIN END\n", "fault.rc:2: error: #if without #endif"},
    };
    for (const Case& c : cases) {
        const RunResult r = RunCompiler(folder, c.script);
        EXPECT_EQ(r.status, 1) << c.script;
        // The message is looked for within the output, so a folder in front of the file name does
        // no harm.
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << c.script << "\ngot: " << r.errors;
        // A refused script must leave no output. The folder is shared, so a file written by any
        // earlier case would be noticed here too.
        EXPECT_FALSE(FileExists(JoinPath(folder, "out.cpp"))) << c.script;
    }
}

// Shows that constants from a C++ header work in a script, and that only the chosen side of a
// condition is compiled.
TEST(ResourceCompiler, HeadersGiveTheirConstantsAndConditionsChoose)
{
    const CString folder = MakeScratchFolder();
    // The header mixes constants with lines that a script cannot use, such as the function. kNext
    // is 0x100 + 2 = 258 and IDD_ONE is 258 | 1 = 259; kB follows 5 as 6, and kC is 6 << 2 = 24.
    WriteTextFile(JoinPath(folder, "ids.h"),
                  "#pragma once\n#include <cstdint>\n"
                  "constexpr int kBase = 0x100;\n"
                  "constexpr unsigned kNext = kBase + 2;  // computed from another\n"
                  "enum : unsigned { kA = 5, kB, kC = kB << 2 };\n"
                  "constexpr bool Helper(int x) { return x > 0; }\n"
                  "#define IDD_ONE (kNext | 1)\n");
    // The #error in the other branch would fail the run if that branch were read.
    const RunResult r = RunCompiler(folder,
                                    "#include \"ids.h\"\n"
                                    "#ifdef IDD_ONE\n"
                                    "IDD_ONE DIALOG 0, 0, kA, kB BEGIN\n"
                                    "  CONTROL \"\", kC, \"Custom\", NOT WS_VISIBLE | 0x4, 1, 2, 3, 4\n"
                                    "END\n"
                                    "#else\n"
                                    "#error not reached\n"
                                    "#endif\n",
                                    "good.rc");
    // A fatal check that shows the compiler's messages, since the output is worth reading only
    // after success.
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::string out = ReadTextFile(JoinPath(folder, "out.cpp"));
    // 259 is IDD_ONE as computed from the header. The style is the default of WS_POPUP, WS_BORDER
    // and WS_SYSMENU, without WS_CAPTION because the script has no caption.
    EXPECT_NE(out.find("{259u, nullptr, 0x80880000u"), std::string::npos) << out;
    EXPECT_NE(out.find("0, 0, 5, 6,"), std::string::npos) << out;
    // NOT reaches only as far as WS_VISIBLE: that bit is gone, while 0x4 is added to WS_CHILD. The
    // id 24 is kC.
    EXPECT_NE(out.find("{\"Custom\", \"\", 24u, 0x40000004u"), std::string::npos) << out;
}
