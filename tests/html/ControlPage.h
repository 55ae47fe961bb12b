// A page window in a host window over form F of a fake federal module,
// for the tests of the page's controls: one field of each type in copies
// 1 and 2, the page showing copy 1. The host answers the text limit of
// text fields and records what the page's controls tell it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/InterviewPage.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "html/HTMLWnd.h"
#include "kit/TaxMessages.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/Styles.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowClass.h"
#include "tests/support/FakeFormManager.h"
#include "tests/support/FakeModules.h"

// Plain strips under the names of the radio, check-box and push-button
// bitmaps (IDB_PAGEBUTTON for SRC), once per run.
void RegisterControlBitmaps();

// The window that embeds the page; it passes for the interview view when
// asked to.
class ControlHost : public CWnd {
public:
    LRESULT maxLength = 0;
    bool interviewView = false;
    // "focus <field id> <form id>", "changed <field id> <text or ->",
    // "goto <wParam> <module> <form> <copy> <script>|<page>", "command <name> <script>".
    std::vector<std::string> heard;

    const CRuntimeClass* GetRuntimeClass() const override;

protected:
    LRESULT OnGetFieldMaxLen(WPARAM, LPARAM) { return maxLength; }
    LRESULT OnFieldFocus(WPARAM field, LPARAM form)
    {
        heard.push_back("focus " + std::to_string(field) + " " + std::to_string(form));
        return 0;
    }
    LRESULT OnFieldChanged(WPARAM, LPARAM record)
    {
        const auto* r = reinterpret_cast<const FieldChangeRecord*>(record);
        heard.push_back("changed " + std::to_string(r->field ? r->field->GetFieldId() : 0) + " " +
                        (r->text ? r->text : "-"));
        return 0;
    }
    LRESULT OnGotoForm(WPARAM, LPARAM request);
    LRESULT OnPageCommand(WPARAM name, LPARAM script);
    DECLARE_MESSAGE_MAP()
};

// A page window over form F of a fake federal module: one field of each
// type, in copies 1 and 2; the page shows copy 1. The program folder holds
// the fake module libraries for the tests that need a loaded module.
class PageControls : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        CTestInput::Begin();
        SetTestFontMetrics(true);
        RegisterControlBitmaps();
        LPCTSTR cls = RegisterWindowClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ASSERT_TRUE(host.CreateEx(0, cls, "host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr));
        ASSERT_TRUE(page.Create(CRect(0, 0, 480, 380), &host, 7));
        f = manager.AddForm({.name = "F",
                             .fields = {{.name = "M", .type = FT_MONEY},
                                        {.name = "I", .type = FT_INTEGER},
                                        {.name = "D", .type = FT_DATE},
                                        {.name = "R", .type = FT_DOUBLE},
                                        {.name = "C", .type = FT_CHECK},
                                        {.name = "G", .type = FT_RADIO, .group = 1},
                                        {.name = "S", .type = FT_RADIO},
                                        {.name = "T", .type = FT_TEXT},
                                        {.name = "N", .type = FT_SSN},
                                        {.name = "E", .type = FT_EIN},
                                        {.name = "P", .type = FT_PHONE},
                                        {.name = "Z", .type = FT_NONE},
                                        {.name = "L", .type = FT_LIST},
                                        {.name = "W", .type = FT_MONEY, .flags = FF_WHOLEDOLLARS}}});
        copy = manager.AddCopy(f);
        manager.AddCopy(f);
        page.GetDocument().SetFormContext(nullptr, &manager, copy);
    }
    void TearDown() override
    {
        page.DestroyWindow();
        host.DestroyWindow();
        CTestInput::Reset();
        SetTestFontMetrics(false);
        FakeModuleTest::TearDown();
    }
    const std::vector<CFormControl*>& Load(const CString& html)
    {
        page.SetHTML(html);
        // The first paint places the control windows and shows them.
        page.UpdateWindow();
        return page.GetDocument().GetControls();
    }
    CFormControl* Only(const CString& html)
    {
        const auto& controls = Load(html);
        return controls.size() == 1 ? controls[0] : nullptr;
    }
    FakeField* Field(uint16_t id) { return copy->Field(id); }

    // The fields outlive the page's controls.
    FakeFormManager manager;
    uint16_t f = 0;
    FakeFormCopy* copy = nullptr;
    ControlHost host;
    CHTMLWnd page;
};

// The page over form USW2 of the loaded fake federal module: the module
// gives the page requests their module number.
class ModulePage : public PageControls {
protected:
    void SetUp() override
    {
        PageControls::SetUp();
        federal = InitFederal();
        ASSERT_NE(federal, nullptr);
        ASSERT_TRUE(theModuleList.NewReturn());
        w2 = federal->AddForm({.name = "USW2", .maxCopies = 3, .fields = {{.name = "A", .type = FT_CHECK}}});
        first = federal->AddCopy(w2);
        federal->AddCopy(w2);
        page.GetDocument().SetFormContext(theModuleList.GetModule(1), federal, first);
    }
    std::string W2() const { return std::to_string(w2); }

    FakeFormManager* federal = nullptr;
    uint16_t w2 = 0;
    FakeFormCopy* first = nullptr;
};
