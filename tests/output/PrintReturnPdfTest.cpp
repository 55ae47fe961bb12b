// The whole return printed on the program's own modules and page printer
// into a PDF: a file any reader takes, one page per printed page, the
// forms' text selectable, readable by the user alone.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "core/FileFolders.h"
#include "output/PrintJob.h"
#include "output/PrintList.h"
#include "output/PrintOptions.h"
#include "platform/base/Paths.h"
#include "platform/dialogs/PrinterSettings.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/WinApp.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/Gallery.h"
#include "tests/support/ModuleScene.h"
#include "tests/support/ProgramModules.h"

namespace {

// What a command writes on its standard output.
std::string Output(const std::string& command)
{
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return out;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
        out.append(buffer.data(), n);
    return out;
}

bool HasTool(const char* tool)
{
    return !Output(std::string("command -v ") + tool + " 2>/dev/null").empty();
}

}  // namespace

TEST(PrintReturnPdfTest, TheReturnPrintsIntoAPdfOfItsForms)
{
    if (!HasTool("pdfinfo") || !HasTool("pdftotext"))
        GTEST_SKIP() << "poppler-utils are not installed (tools/deps.sh)";
    CTestInput::Begin();
    CModuleScene scene;
    ASSERT_TRUE(scene.Load());
    if (!LinkProgramFiles(GetProgramDirectory(), {"TAXPRINT.so"}))
        return;
    scene.JoinCalifornia();
    CTaxFormCopy* w2 = scene.AddCopy(FEDERAL, "USFW2");
    scene.Enter(FEDERAL, w2, "EmployerName", "Acme Tools");
    scene.Enter(FEDERAL, w2, "Wages", "52000");
    CTaxFormCopy* business = scene.AddCopy(FEDERAL, "USFSchC");
    scene.Enter(FEDERAL, business, "BusinessName", "Corner Shop");
    scene.Enter(FEDERAL, business, "L1", "20000");

    CWinApp app("Veltra 2001");
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
    app.m_pMainWnd = frame;
    const CString pdf = JoinPath(MakeScratchFolder(), "return.pdf");
    HDEVNAMES names = DefaultPrinterNames(kPdfPrinterName);
    ASSERT_TRUE(names);
    names->output = pdf;
    HDEVMODE mode = DefaultPrinterMode(*names);
    mode->dmPrintQuality = 72;
    mode->dmYResolution = 72;
    app.SelectPrinter(names, mode);

    PrintOptions = CPrintOptions{};
    PrintOptions.nFederalCopies = 1;
    PrintOptions.nStateCopies = 1;
    EXPECT_EQ(BuildAndRunPrintJob(), 0);
    EXPECT_TRUE(scene.TakeAsked().empty());
    EXPECT_TRUE(thePrintList.empty());

    const std::string path = ToSystemPath(pdf);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string about = Output("pdfinfo '" + path + "' 2>&1");
    const size_t at = about.find("Pages:");
    ASSERT_NE(at, std::string::npos) << about;
    const int pages = std::atoi(about.c_str() + at + 6);
    EXPECT_GE(pages, 3);
    const std::string text = Output("pdftotext -layout '" + path + "' - 2>&1");
    for (const char* shown : {"U.S. Individual Income Tax Return", "Corner Shop"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    EXPECT_TRUE(text.find("52,000") != std::string::npos || text.find("52000") != std::string::npos) << text;
    EXPECT_TRUE(SavePdfPagesToGallery(path.c_str(), "print-return"));
    if (HasTool("qpdf"))
        EXPECT_EQ(Output("qpdf --check '" + path + "' >/dev/null 2>&1; echo $?"), "0\n");

    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
    PrintOptions = CPrintOptions{};
    CTestInput::Reset();
}
