// The command line and the desktop's file-type registration.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/AtomicFile.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/base/Process.h"
#include "platform/framework/CommandLineInfo.h"
#include "platform/framework/ShellRegistration.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/DocTemplate.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/platform/framework/SampleApp.h"

namespace {

std::vector<CString> Args(std::initializer_list<const char*> list)
{
    std::vector<CString> args{"veltra"};
    for (const char* a : list)
        args.emplace_back(a);
    return args;
}

// Points $XDG_DATA_HOME at a scratch folder for the test and records the
// programs started instead of starting them.
class ShellFolders {
public:
    // Needed before anything asks for the user's data folder: the variable has to be in place when
    // a registration path is worked out. The tests declare this object first for that reason.
    ShellFolders()
    {
        const char* old = std::getenv("XDG_DATA_HOME");
        m_had = old != nullptr;
        // Copied into a string because setenv below may invalidate what getenv returned. m_had is
        // kept apart from the text so that a variable set to empty is restored as empty, not
        // unset.
        if (old)
            m_old = old;
        // The "share" folder is named here but not created, so a registration has to make its own
        // folders, and a refused one can be recognised by their absence.
        m_home = JoinPath(MakeScratchFolder(), "share");
        setenv("XDG_DATA_HOME", m_home.c_str(), 1);
        // The launcher reports success but runs nothing, so each registration sees its programs as
        // started while no database ever appears on disk. It holds a pointer to this object, so
        // the object must stay where it is while the launcher is installed.
        SetProcessLauncherForTests([this](const std::vector<CString>& argv) {
            started.push_back(argv);
            return TRUE;
        });
    }
    ~ShellFolders()
    {
        // Taken out first: the launcher writes to started through this object and must not be
        // callable once the members are gone.
        SetProcessLauncherForTests(nullptr);
        if (m_had)
            setenv("XDG_DATA_HOME", m_old.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    const CString& Home() const { return m_home; }
    std::vector<std::vector<CString>> started;

private:
    bool m_had = false;
    std::string m_old;
    CString m_home;
};

// Values picked to need conversion on output: & must be escaped in XML, \xE9 is a single byte that
// becomes two in UTF-8, the program path holds both a space and quotes, and the mixed-case id
// shows up in lower case in the MIME type and file names.
ShellFileType SampleType()
{
    ShellFileType t;
    t.typeId = "Veltra01Return";
    t.typeName = "Tax Document & more";
    t.extension = ".vl1";
    t.appName = "Veltra 2001 caf\xE9";
    t.programPath = "/opt/Veltra 2001/bin/veltra \"x\"";
    return t;
}

}  // namespace

// Each row gives the arguments and the command, file and printer they should produce. Flags start
// with / or -, ignore case and count only as a whole argument, which is why "/pt.vl1" is a file.
// For /pt the second value is the printer; the driver and port that follow it are accepted but not
// compared.
TEST(CommandLineTest, ArgumentsBecomeShellCommands)
{
    struct Case {
        std::vector<CString> args;
        CCommandLineInfo::ShellCommand command;
        const char* file;
        const char* printer;
    } cases[] = {
        {Args({}), CCommandLineInfo::FileNew, "", ""},
        {Args({"/home/u/My Return.vl1"}), CCommandLineInfo::FileOpen, "/home/u/My Return.vl1", ""},
        {Args({"/p", "a.vl1"}), CCommandLineInfo::FilePrint, "a.vl1", ""},
        {Args({"-P", "a.vl1"}), CCommandLineInfo::FilePrint, "a.vl1", ""},
        {Args({"/pt", "a.vl1", "Office", "drv", "port"}), CCommandLineInfo::FilePrintTo, "a.vl1", "Office"},
        {Args({"/dde"}), CCommandLineInfo::FileDDE, "", ""},
        {Args({"/Unregister"}), CCommandLineInfo::AppUnregister, "", ""},
        {Args({"/unregserver"}), CCommandLineInfo::AppUnregister, "", ""},
        // A path that starts like a flag is still a file.
        {Args({"/pt.vl1"}), CCommandLineInfo::FileOpen, "/pt.vl1", ""},
        {Args({"/p/return.vl1"}), CCommandLineInfo::FileOpen, "/p/return.vl1", ""},
        {Args({"--", "/p"}), CCommandLineInfo::FileOpen, "/p", ""},
    };
    for (const Case& c : cases) {
        CCommandLineInfo info;
        info.ParseArguments(c.args);
        // Labels a failure with the first real argument. The size check covers the row that has
        // only the program name.
        const CString joined = c.args.size() > 1 ? c.args[1] : CString();
        EXPECT_EQ(info.m_nShellCommand, c.command) << joined.c_str();
        EXPECT_EQ(info.m_strFileName, c.file) << joined.c_str();
        EXPECT_EQ(info.m_strPrinterName, c.printer) << joined.c_str();
    }
}

TEST(ShellRegistrationTest, WritesTheMimeTypeAndDesktopEntryForTheUser)
{
    ShellFolders folders;
    const ShellFileType type = SampleType();
    ASSERT_TRUE(RegisterShellFileType(type));
    EXPECT_EQ(ShellMimeType(type), "application/x-veltra01return");
    const CString mime = JoinPath(folders.Home(), "mime/packages/veltra01return.xml");
    const CString desktop = JoinPath(folders.Home(), "applications/veltra01return.desktop");
    EXPECT_EQ(ShellMimePackagePath(type), mime);
    EXPECT_EQ(ShellDesktopEntryPath(type), desktop);

    const std::string xml = ReadTextFile(mime);
    EXPECT_NE(xml.find("<mime-type type=\"application/x-veltra01return\">"), std::string::npos);
    EXPECT_NE(xml.find("<glob pattern=\"*.vl1\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<comment>Tax Document &amp; more</comment>"), std::string::npos);

    const std::string entry = ReadTextFile(desktop);
    EXPECT_NE(entry.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(entry.find("Name=Veltra 2001 caf\xC3\xA9\n"), std::string::npos);   // UTF-8
    // The program is one quoted argument; the file follows as %f.
    EXPECT_NE(entry.find("Exec=\"/opt/Veltra 2001/bin/veltra \\\\\"x\\\\\"\" %f\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("MimeType=application/x-veltra01return;\n"), std::string::npos);

    // The desktop's databases are asked to look again, from argument vectors.
    ASSERT_EQ(folders.started.size(), 2u);
    // The first launch is compared whole, since the folder must be its own argument with no shell
    // quoting; for the second, just the program name is compared.
    EXPECT_EQ(folders.started[0], (std::vector<CString>{"update-mime-database", JoinPath(folders.Home(), "mime")}));
    EXPECT_EQ(folders.started[1][0], "update-desktop-database");

    // Registering again leaves the files as they are.
    FileStatus before;
    ASSERT_TRUE(GetFileStatus(desktop, &before));
    // With no mime.cache on disk this call still starts both programs, which takes the count from
    // 2 to 4 although the entry's text is unchanged.
    ASSERT_TRUE(RegisterShellFileType(type));
    EXPECT_EQ(ReadTextFile(desktop), entry);
    // ... and, once the user's MIME database exists, rebuilds nothing: the
    // program registers on every start.
    EXPECT_EQ(folders.started.size(), 4u);   // the launcher stands in, so no database was built
    ASSERT_TRUE(CreateFolder(JoinPath(folders.Home(), "mime"), 0700, true));
    // An empty cache file is enough here: the next registration finds the files unchanged and the
    // database present, so the count stays at 4.
    ASSERT_TRUE(WriteFileAtomically(JoinPath(folders.Home(), "mime/mime.cache"), "", 0));
    ASSERT_TRUE(RegisterShellFileType(type));
    EXPECT_EQ(folders.started.size(), 4u);
    // A changed entry is written and the databases rebuilt.
    ShellFileType moved = type;
    // The type id stays the same, so the same desktop file is rewritten with a new Exec line. That
    // adds two launches, 4 to 6.
    moved.programPath = "/opt/elsewhere/veltra";
    ASSERT_TRUE(RegisterShellFileType(moved));
    EXPECT_EQ(folders.started.size(), 6u);

    // Called with the first type, not the moved one: the file names follow from the type id, so
    // the differing program path doesn't matter.
    ASSERT_TRUE(UnregisterShellFileType(type));
    EXPECT_FALSE(FileExists(mime));
    EXPECT_FALSE(FileExists(desktop));
    // Nothing to remove is no failure.
    EXPECT_TRUE(UnregisterShellFileType(type));
}

// The installed program's entry names its icon; a user's registration has
// none to name and writes no Icon line.
TEST(ShellRegistrationTest, TheDesktopEntryNamesAnIconOnlyWhenGiven)
{
    // The expected lines begin with \n to pin Icon to the start of a line. In the last row the
    // newline inside the name must become a space, or "lines" would stand as a line of its own in
    // the entry.
    struct Case {
        const char* icon;
        const char* line;   // nullptr: no Icon line at all
    } cases[] = {
        {"", nullptr},
        {"veltra", "\nIcon=veltra\n"},
        {"two\nlines", "\nIcon=two lines\n"},
    };
    for (const Case& c : cases) {
        ShellFileType type = SampleType();
        type.iconName = c.icon;
        const std::string entry = ShellDesktopEntryText(type).str();
        if (c.line)
            EXPECT_NE(entry.find(c.line), std::string::npos) << entry;
        else
            EXPECT_EQ(entry.find("Icon="), std::string::npos) << entry;
    }
}

TEST(ShellRegistrationTest, IncompleteTypesRegisterNothing)
{
    ShellFolders folders;
    ShellFileType type = SampleType();
    type.extension = "";
    EXPECT_FALSE(RegisterShellFileType(type));
    // Starts again from a complete type so that the id is the one thing wrong in the second
    // attempt.
    type = SampleType();
    type.typeId = "!!";
    EXPECT_FALSE(RegisterShellFileType(type));
    // Checks the folder instead of a file: a refused type must not leave even an empty
    // applications folder behind.
    EXPECT_FALSE(FolderExists(JoinPath(folders.Home(), "applications")));
}

TEST_F(SampleAppTest, RegistersItsFileTypeAndUnregistersFromTheCommandLine)
{
    // Declared before Start so that the application already runs against the scratch folder. It is
    // destroyed when the test body ends, so the real variable is back before the fixture's
    // TearDown runs.
    ShellFolders folders;
    Start();
    m_app->RegisterShellFileTypes();
    const CString desktop = JoinPath(folders.Home(), "applications/sample.document.desktop");
    ASSERT_TRUE(FileExists(desktop));
    const std::string entry = ReadTextFile(desktop);
    EXPECT_NE(entry.find("Name=Sample App\n"), std::string::npos);
    // Stops before the closing quote, so it matches the quoted program path as a prefix and leaves
    // whatever follows it open.
    EXPECT_NE(entry.find("Exec=\"" + ToSystemPath(ProgramFilePath())), std::string::npos);

    CCommandLineInfo info;
    info.ParseArguments(Args({"/unregister"}));
    // The same application object that registered the type also removes it, so both the desktop
    // entry and the MIME package must be gone afterwards.
    EXPECT_FALSE(m_app->ProcessShellCommand(info));   // nothing more to do: the program ends
    EXPECT_FALSE(FileExists(desktop));
    EXPECT_FALSE(FileExists(JoinPath(folders.Home(), "mime/packages/sample.document.xml")));
}
