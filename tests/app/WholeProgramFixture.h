// The whole program as a user drives it: started in the test's own program
// folder with the built modules, commands given through the main window,
// entries typed into the interview's page and its buttons clicked, and a
// picture of the main window after each step for the gallery.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "app/AppCommandIds.h"
#include "app/WaitDlg.h"
#include "core/InterviewPage.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/FormsExpView.h"
#include "forms/FieldValueText.h"
#include "forms/FormsView.h"
#include "html/FormControl.h"
#include "html/TaxControls.h"
#include "html/TaxTreeCtrl.h"
#include "html/TaxWindows.h"
#include "interview/InterviewEngine.h"
#include "interview/InterviewSteps.h"
#include "interview/TaxView.h"
#include "platform/base/Clock.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Keys.h"
#include "platform/window/Messages.h"
#include "platform/window/Paint.h"
#include "platform/window/TestInput.h"
#include "tests/app/StartupFixture.h"
#include "tests/support/Gallery.h"

class WholeProgramFixture : public StartupFixture {
protected:
    void SetUp() override
    {
        CTestInput::Begin();
        // A modal window waiting for the user gets the step the test gave
        // for it; else the user waits (the window shown while a named
        // return opens ends by itself): time goes on, for a while, not for ever.
        CTestInput::SetWaitHook([this, waits = 0]() mutable {
            CWnd* top = CWnd::FromHandle(GetTopModalWindow());
            if (top && !m_modalSteps.empty() && m_modalSteps.front()(*top)) {
                m_modalSteps.pop_front();
                return true;
            }
            CClock::Advance(WAIT_DIALOG_MS);
            return ++waits < 1000;
        });
        StartupFixture::SetUp();
    }
    void TearDown() override
    {
        StartupFixture::TearDown();
        CTestInput::Reset();
    }

    // What the user does in the next modal window it fits: answers true
    // when it was done there.
    using ModalStep = std::function<bool(CWnd& top)>;
    void WhenModal(ModalStep step) { m_modalSteps.push_back(std::move(step)); }
    // Escape in the first modal window of the class.
    void EscapeFrom(const CRuntimeClass* windowClass)
    {
        WhenModal([windowClass](CWnd& top) {
            if (!top.IsKindOf(windowClass))
                return false;
            CTestInput::PressKey(VK_ESCAPE);
            return true;
        });
    }
    bool ModalStepsDone() const { return m_modalSteps.empty(); }

    // A command of the main window's menus or bars.
    static void Command(UINT id)
    {
        Frame()->SendMessage(WM_COMMAND, id, 0);
        CTestInput::PumpUntilIdle();
    }
    static void Picture(const char* name)
    {
        Frame()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        CTestInput::PumpUntilIdle();
        const CImageBuffer* window = GetWindowImage(Frame()->m_hWnd);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(SaveToGallery(*window, name));
    }

    static CTaxView* Interview()
    {
        CWnd* top = Frame() ? Frame()->GetTopView() : nullptr;
        return top && top->IsKindOf(RUNTIME_CLASS(CTaxView)) ? static_cast<CTaxView*>(top) : nullptr;
    }
    static CFormsView* FormsView()
    {
        CWnd* top = Frame() ? Frame()->GetTopView() : nullptr;
        return top && top->IsKindOf(RUNTIME_CLASS(CFormsView)) ? static_cast<CFormsView*>(top) : nullptr;
    }
    static CFormsExpView* Explorer()
    {
        CWnd* top = Frame() ? Frame()->GetTopView() : nullptr;
        return top && top->IsKindOf(RUNTIME_CLASS(CFormsExpView)) ? static_cast<CFormsExpView*>(top) : nullptr;
    }
    // The interview's page as "SCRIPT_PAGE", upper case; "<none>".
    static std::string Current()
    {
        CTaxView* view = Interview();
        const InterviewPage* page = view ? view->m_engine.GetCurrentPage() : nullptr;
        if (!page)
            return "<none>";
        CString reference = PageReference(*page);
        reference.MakeUpper();
        return reference.str();
    }

    static void ClickCentre(CWnd& window)
    {
        CRect r;
        window.GetClientRect(&r);
        CTestInput::Click(window.m_hWnd, r.CenterPoint());
        CTestInput::PumpUntilIdle();
    }
    // The interview's Continue button, or a step button (0 for Step 1).
    static void Continue()
    {
        ASSERT_NE(Interview(), nullptr);
        ClickCentre(Interview()->m_btnContinue);
    }
    // The step buttons lie under the page window, which takes their clicks
    // (it is made first and so is above them): the buttons' command is
    // given to the view as their click would give it.
    static void Step(int index)
    {
        ASSERT_NE(Interview(), nullptr);
        Interview()->SendMessage(WM_COMMAND, ID_TAXVIEW_STEP[index], 0);
        CTestInput::PumpUntilIdle();
    }

    // Whether the binding is to the field "FORM.Field" of its copy.
    static bool BoundTo(const CTaxBinding& binding, const char* form, const char* field)
    {
        if (!binding.copy || !binding.field)
            return false;
        CFormManager* manager = nullptr;
        for (int i = 1; i <= theModuleList.GetCount() && !manager; ++i) {
            CFormManager* m = theModuleList.GetModule(static_cast<WORD>(i))->GetFormManager();
            if (m->GetFormId(form) == binding.copy->GetFormId() && m->GetFormCopy(binding.copy->GetFormId(),
                                                                                   binding.copy->GetCopyNumber()) ==
                                                                      binding.copy)
                manager = m;
        }
        if (!manager)
            return false;
        const uint16_t id = manager->GetFieldId(binding.copy->GetFormId(), field, 0);
        return id && binding.copy->GetField(id) == binding.field;
    }
    // The window of the page's control bound to the field, or null.
    static CWnd* PageControl(const char* form, const char* field)
    {
        CTaxView* view = Interview();
        if (!view)
            return nullptr;
        for (CFormControl* control : view->m_wndPage.GetDocument().GetControls()) {
            CWnd* window = control->GetWindow();
            if (!window)
                continue;
            const CTaxBinding* binding = nullptr;
            if (window->IsKindOf(RUNTIME_CLASS(CTaxEdit)))
                binding = &static_cast<CTaxEdit*>(window)->binding;
            else if (window->IsKindOf(RUNTIME_CLASS(CTaxRadioButton)))
                binding = &static_cast<CTaxRadioButton*>(window)->binding;
            else if (window->IsKindOf(RUNTIME_CLASS(CTaxCheckBox)))
                binding = &static_cast<CTaxCheckBox*>(window)->binding;
            if (binding && BoundTo(*binding, form, field))
                return window;
        }
        return nullptr;
    }
    // Types into the page's edit of the field as the user does, leaving it with Tab.
    static void Type(const char* form, const char* field, const char* text)
    {
        CWnd* edit = PageControl(form, field);
        ASSERT_NE(edit, nullptr) << form << "." << field << " on " << Current();
        ASSERT_TRUE(edit->IsKindOf(RUNTIME_CLASS(CTaxEdit)));
        edit->SetFocus();
        static_cast<CTaxEdit*>(edit)->SetSel(0, -1);
        CTestInput::TypeText(text);
        CTestInput::PressKey(VK_TAB);
        CTestInput::PumpUntilIdle();
    }
    // Clicks the page's check box or radio button of the field.
    static void Tick(const char* form, const char* field)
    {
        CWnd* button = PageControl(form, field);
        ASSERT_NE(button, nullptr) << form << "." << field << " on " << Current();
        ClickCentre(*button);
    }
    // Clicks the page's push button of the name (its NAME attribute).
    static void PageButton(const char* name)
    {
        CTaxView* view = Interview();
        ASSERT_NE(view, nullptr);
        for (CFormControl* control : view->m_wndPage.GetDocument().GetControls()) {
            CWnd* window = control->GetWindow();
            if (window && window->IsKindOf(RUNTIME_CLASS(CTaxPushButton)) && control->GetName() == name) {
                // Scrolled into view first, as the user would scroll to it.
                CRect page;
                view->m_wndPage.GetClientRect(&page);
                view->m_wndPage.ClientToScreen(&page);
                for (int turns = 0; turns < 40; ++turns) {
                    CRect r;
                    window->GetWindowRect(&r);
                    if (window->IsWindowVisible() && r.top >= page.top && r.bottom <= page.bottom)
                        break;
                    CTestInput::Wheel(view->m_wndPage.m_hWnd, CPoint(page.Width() / 2, page.Height() / 2),
                                      r.top < page.top ? 120 : -120);
                    CTestInput::PumpUntilIdle();
                }
                ClickCentre(*window);
                return;
            }
        }
        ADD_FAILURE() << "no button " << name << " on " << Current();
    }

    // Picks the copy (by copy number; 0 for "New Copy") in the page's copy
    // list and opens it with Enter, as the list's buttons would.
    static void OpenFromCopyList(uint16_t copyNumber)
    {
        CTaxView* view = Interview();
        ASSERT_NE(view, nullptr);
        for (CFormControl* control : view->m_wndPage.GetDocument().GetControls()) {
            CWnd* window = control->GetWindow();
            if (!window || !window->IsKindOf(RUNTIME_CLASS(CTaxTreeCtrl)))
                continue;
            auto* tree = static_cast<CTaxTreeCtrl*>(window);
            for (HTREEITEM item = tree->GetChildItem(tree->GetRootItem()); item;
                 item = tree->GetNextSiblingItem(item)) {
                if (tree->GetItemData(item) != kCopyItemBase + copyNumber)
                    continue;
                tree->SetFocus();
                tree->SelectItem(item);
                CTestInput::PumpUntilIdle();
                CTestInput::PressKey(VK_RETURN);
                CTestInput::PumpUntilIdle();
                return;
            }
        }
        ADD_FAILURE() << "no copy " << copyNumber << " in a copy list of " << Current();
    }

    static CTaxField* Field(WORD module, CTaxFormCopy* copy, const char* field)
    {
        const uint16_t id = copy ? Module(module)->GetFormManager()->GetFieldId(copy->GetFormId(), field, 0) : 0;
        return id ? copy->GetField(id) : nullptr;
    }
    // The form in the forms view, as the forms explorer opens it.
    static void OpenForm(WORD module, const char* form)
    {
        FormAddress address{};
        address.module = static_cast<uint8_t>(module);
        address.form = Module(module)->GetFormManager()->GetFormId(form);
        address.copy = 1;
        ASSERT_TRUE(theApp.OpenFormView(&address, TRUE, 0)) << form;
        CTestInput::PumpUntilIdle();
        ASSERT_NE(FormsView(), nullptr);
    }
    // The value as the forms view shows it on its form.
    static std::string Shown(WORD module, const char* field)
    {
        CFormsView* view = FormsView();
        if (!view)
            return "<no forms view>";
        CTaxField* f = Field(module, view->m_wndForm.GetFormCopy(), field);
        return f ? FormatFieldValue(f, 0, true).text.str() : "<no field>";
    }
    // Tabs through the form in the forms view to the field and types the
    // text over its entry, moving on with Tab.
    static void TypeOnForm(WORD module, const char* field, const char* text)
    {
        CFormsView* view = FormsView();
        ASSERT_NE(view, nullptr);
        CTaxField* target = Field(module, view->m_wndForm.GetFormCopy(), field);
        ASSERT_NE(target, nullptr) << field;
        view->m_wndForm.SetFocus();
        CTestInput::PumpUntilIdle();
        for (int tabs = 0; tabs < 400 && view->m_wndForm.GetCurrentField() != target; ++tabs) {
            CTestInput::PressKey(VK_TAB);
            CTestInput::PumpUntilIdle();
        }
        ASSERT_EQ(view->m_wndForm.GetCurrentField(), target) << "Tab never reached " << field;
        view->m_wndForm.Edit().SetSel(0, -1);
        CTestInput::TypeText(text);
        CTestInput::PressKey(VK_TAB);
        CTestInput::PumpUntilIdle();
    }

    static CTaxModule* Module(WORD position) { return theModuleList.GetModule(position); }
    static int64_t RefundOwe(WORD module) { return Module(module)->GetAmount("RefundOwe"); }
    static CTaxFormCopy* Copy(WORD module, const char* form, uint16_t number = 1)
    {
        CFormManager* manager = Module(module)->GetFormManager();
        const uint16_t id = manager->GetFormId(form);
        return id ? manager->GetFormCopy(id, number) : nullptr;
    }
    // Stores a text as an entry of the user's.
    static void Enter(WORD module, CTaxFormCopy* copy, const char* field, const char* text)
    {
        ASSERT_NE(copy, nullptr) << field;
        const uint16_t id = Module(module)->GetFormManager()->GetFieldId(copy->GetFormId(), field, 0);
        CTaxField* f = id ? copy->GetField(id) : nullptr;
        ASSERT_NE(f, nullptr) << field;
        f->SetText(text);
        f->SetFlags(FF_USERENTERED | FF_HASVALUE, 1);
        copy->SetFlags(CF_STORED, 1);
        f->Changed();
    }
    // A field's value as its copy gives it.
    static std::string Value(WORD module, const char* form, const char* field, uint16_t number = 1)
    {
        CTaxFormCopy* copy = Copy(module, form, number);
        if (!copy)
            return "<no copy>";
        const uint16_t id = Module(module)->GetFormManager()->GetFieldId(copy->GetFormId(), field, 0);
        CTaxField* f = id ? copy->GetField(id) : nullptr;
        if (!f)
            return "<no field>";
        char buffer[256] = {};
        f->GetText(buffer, sizeof buffer);
        return buffer;
    }

    std::deque<ModalStep> m_modalSteps;
};
