// The installation, as a user gets it: a temporary `cmake --install` of this
// build, checked by the desktop's own tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/app/InstallCommands.h"

namespace fs = std::filesystem;
using namespace install_test;

namespace {

// The desktop is asked as on a plain session, whatever desktop runs the tests.
std::string XdgMimeType(const std::string& dataHome, const std::string& file)
{
    const Result r = RunCommand("env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID"
                         " XDG_DATA_HOME=" + Quoted(dataHome) + " XDG_DATA_DIRS=/usr/share xdg-mime query filetype " +
                         Quoted(file));
    std::string type = r.output;
    while (!type.empty() && (type.back() == '\n' || type.back() == ' '))
        type.pop_back();
    return type;
}

const char kMimeType[] = "application/x-veltra01return";

class InstallTest : public testing::Test {
protected:
    // One installation for the whole program; each case reads it.
    static void SetUpTestSuite()
    {
        s_prefix = Scratch("installed-prefix");
        fs::remove_all(s_prefix);
        s_install = InstallInto(s_prefix);
    }

    void SetUp() override { ASSERT_EQ(s_install.status, 0) << s_install.output; }

    static fs::path Installed(const std::string& relative) { return fs::path(s_prefix) / relative; }
    static fs::path DesktopEntry() { return Installed("share/applications/veltra01return.desktop"); }
    static fs::path MimePackage() { return Installed("share/mime/packages/veltra01return.xml"); }

    static std::string s_prefix;
    static Result s_install;
};

std::string InstallTest::s_prefix;
Result InstallTest::s_install;

TEST_F(InstallTest, TheProgramFolderHoldsWhatTheProgramLoadsAndNothingElse)
{
    const fs::path folder = Installed("lib/veltra");
    const fs::path built = fs::path(VELTRA_BUILD_ROOT) / "bin";
    // The federal and California modules with their data, the form printer
    // and the transmitter, and every other module library and data file
    // the build's program folder holds.
    std::set<std::string> wanted = {"FEDCALC.so", "FEDPRINT.so", "FEDERAL.DAT", "CACALC.so", "CAPRINT.so",
                                    "CA.DAT",     "TAXPRINT.so", "TRANSMIT.so", "installed"};
    // The e-file error report page the report view shows.
    wanted.insert("EFCHECK.HTM");
    for (const fs::directory_entry& e : fs::directory_iterator(built)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".so" || ext == ".DAT"))
            wanted.insert(e.path().filename().string());
    }
#ifdef VELTRA_PROGRAM
    wanted.insert("veltra");
#endif
    std::set<std::string> found;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        found.insert(e.path().filename().string());
    // No test program, tool or benchmark of the build comes along.
    EXPECT_EQ(found, wanted);

    for (const std::string& name : wanted) {
        if (fs::path(name).extension() == ".DAT") {
            EXPECT_EQ(ReadFile(folder / name), ReadFile(built / name)) << name;
        }
    }
    // The mark that the desktop knows the program already.
    EXPECT_EQ(fs::file_size(folder / "installed"), 0u);
}

#ifdef VELTRA_PROGRAM
// ./run builds the program alone and its users install from that build, so
// building the program must make every module library, data file and help
// book its installation carries: each is written by one of the commands
// the build tool runs for the program target.
TEST_F(InstallTest, BuildingTheProgramAloneMakesEveryFileItsFolderCarries)
{
    const fs::path root(VELTRA_BUILD_ROOT);
    if (!fs::exists(root / "build.ninja"))
        GTEST_SKIP() << "the build tool's commands are asked of a Ninja build only";
    const Result commands = RunCommand("ninja -C " + Quoted(root.string()) + " -t commands veltra");
    ASSERT_EQ(commands.status, 0) << commands.output;
    int checked = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(Installed("lib/veltra"))) {
        const std::string ext = e.path().extension().string();
        if (ext != ".so" && ext != ".DAT")
            continue;
        ++checked;
        const std::string built = "bin/" + e.path().filename().string();
        EXPECT_NE(commands.output.find(built), std::string::npos) << built << " is not made with the program";
    }
    EXPECT_GE(checked, 8);  // the modules, their data and the help books
}

TEST_F(InstallTest, BinVeltraLinksToTheProgramFolder)
{
    const fs::path link = Installed("bin/veltra");
    ASSERT_TRUE(fs::is_symlink(link));
    // Relative, so that the tree may move; the program folder is where it
    // resolves to.
    EXPECT_EQ(fs::read_symlink(link), fs::path("../lib/veltra/veltra"));
    EXPECT_EQ(fs::canonical(link), fs::canonical(Installed("lib/veltra/veltra")));
    const fs::perms perms = fs::status(link).permissions();
    EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none);
}
#endif

TEST_F(InstallTest, TheDesktopEntryPassesTheValidatorAndStartsTheInstalledProgram)
{
    if (!HasTool("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-utils are not installed (tools/deps.sh)";
    const Result check = RunCommand("desktop-file-validate " + Quoted(DesktopEntry().string()));
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output, "");   // not a warning or a hint either

    const std::string entry = ReadFile(DesktopEntry());
    for (const std::string& line : {"Exec=\"" + Installed("bin/veltra").string() + "\" %f", std::string("Icon=veltra"),
                                    "MimeType=" + std::string(kMimeType) + ";", std::string("Name=Veltra 2001")})
        EXPECT_NE(entry.find("\n" + line + "\n"), std::string::npos) << line << "\n" << entry;
    // The icon it names, as the icon theme finds it, for the program and
    // for its return files.
    for (const char* icon : {"apps/veltra.svg", "mimetypes/application-x-veltra01return.svg"}) {
        const fs::path path = Installed(std::string("share/icons/hicolor/scalable/") + icon);
        ASSERT_TRUE(fs::is_regular_file(path)) << icon;
        const Result svg = RunCommand("xmllint --noout " + Quoted(path.string()));
        EXPECT_EQ(svg.status, 0) << icon << svg.output;
    }
}

// Debian ships shared-mime-info's rules as the document type of its own
// package, freedesktop.org.xml; the MIME package must follow them.
TEST_F(InstallTest, TheMimePackageFollowsSharedMimeInfosRules)
{
    if (!HasTool("xmllint"))
        GTEST_SKIP() << "libxml2-utils are not installed (tools/deps.sh)";
    const std::string shipped = ReadFile("/usr/share/mime/packages/freedesktop.org.xml");
    const size_t open = shipped.find("<!DOCTYPE mime-info [");
    const size_t close = shipped.find("]>", open);
    ASSERT_NE(open, std::string::npos) << "shared-mime-info's package has no document type (tools/deps.sh)";
    ASSERT_NE(close, std::string::npos);
    const fs::path rules = Scratch("shared-mime-info.dtd");
    {
        std::ofstream out(rules);
        out << shipped.substr(open + 21, close - open - 21);
    }
    const Result check = RunCommand("xmllint --noout --dtdvalid " + Quoted(rules.string()) + " " + Quoted(MimePackage().string()));
    EXPECT_EQ(check.status, 0) << check.output;
    const std::string package = ReadFile(MimePackage());
    EXPECT_NE(package.find("<mime-type type=\"" + std::string(kMimeType) + "\">"), std::string::npos) << package;
    EXPECT_NE(package.find("<glob pattern=\"*.vl1\"/>"), std::string::npos) << package;
}

TEST_F(InstallTest, TheDesktopKnowsAReturnByItsNameOnceInstalled)
{
    if (!HasTool("xdg-mime"))
        GTEST_SKIP() << "xdg-utils are not installed (tools/deps.sh)";
    const std::string file = Scratch("Smith 2001.vl1");
    std::ofstream(file) << "not read: the name decides";
    EXPECT_EQ(XdgMimeType(Installed("share").string(), file), kMimeType);
    // Without the installation's data the desktop does not know the type,
    // so the answer above is the installation's doing.
    const std::string empty = Scratch("no-data-home");
    fs::create_directories(empty);
    EXPECT_NE(XdgMimeType(empty, file), kMimeType);
}

// A staged installation (a package build) puts every file under DESTDIR
// while the desktop entry names the program where the package puts it,
// and leaves the desktop's databases to the package's own triggers. The
// prefix holds a space, which the Exec line must quote; installing again
// over it replaces what is there.
TEST_F(InstallTest, AStagedInstallationNamesTheFinalPlaces)
{
    const std::string stage = Scratch("stage");
    fs::remove_all(stage);
    for (int round = 1; round <= 2; ++round) {
        const Result staged = InstallInto("/opt/veltra test", stage);
        ASSERT_EQ(staged.status, 0) << "round " << round << "\n" << staged.output;
    }
    const fs::path root = fs::path(stage) / "opt/veltra test";
    const fs::path desktop = root / "share/applications/veltra01return.desktop";
    const std::string entry = ReadFile(desktop);
    EXPECT_NE(entry.find("\nExec=\"/opt/veltra test/bin/veltra\" %f\n"), std::string::npos) << entry;
    if (HasTool("desktop-file-validate")) {
        const Result check = RunCommand("desktop-file-validate " + Quoted(desktop.string()));
        EXPECT_EQ(check.status, 0) << check.output;
        EXPECT_EQ(check.output, "");
    }
    EXPECT_TRUE(fs::is_regular_file(root / "share/mime/packages/veltra01return.xml"));
    EXPECT_TRUE(fs::is_regular_file(root / "lib/veltra/FEDCALC.so"));
    EXPECT_FALSE(fs::exists(root / "share/mime/mime.cache"));
#ifdef VELTRA_PROGRAM
    EXPECT_EQ(fs::read_symlink(root / "bin/veltra"), fs::path("../lib/veltra/veltra"));
#endif
    EXPECT_FALSE(fs::exists("/opt/veltra test"));
}

}  // namespace
