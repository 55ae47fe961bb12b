// The program's federal and California modules with an open new return,
// for tests that also drive windows: the window headers and the module
// headers cannot meet in one source file, so everything that needs the
// module list is reached through this class.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/FormAddress.h"
#include "platform/base/Prompter.h"

class CFormManager;
class CTaxFormCopy;
class CTaxModule;

enum : uint8_t { FEDERAL = 1, CALIFORNIA = 2 };

class CModuleScene {
public:
    CModuleScene();
    ~CModuleScene();
    CModuleScene(const CModuleScene&) = delete;
    CModuleScene& operator=(const CModuleScene&) = delete;

    // FALSE (and the test skipped or failed) when the modules cannot be loaded.
    bool Load();

    CTaxModule* Module(uint8_t module) const;
    CFormManager* Manager(uint8_t module) const;
    void JoinCalifornia();
    // The shared small return (ReturnFixture::FillSampleReturn).
    void FillSampleReturn() const;
    uint16_t FormId(uint8_t module, const char* form) const;
    CTaxFormCopy* Copy(uint8_t module, const char* form, uint16_t number = 1) const;
    CTaxFormCopy* AddCopy(uint8_t module, const char* form, CTaxFormCopy* parent = nullptr) const;
    std::vector<uint16_t> CopyNumbers(uint8_t module, const char* form) const;
    // Stores a text as the user would.
    void Enter(uint8_t module, CTaxFormCopy* copy, const char* field, const char* text) const;
    // A field's value as the form shows it; "<no field>".
    std::string Value(uint8_t module, CTaxFormCopy* copy, const char* field) const;
    // Puts the user's own value in place of a calculated one.
    void Override(uint8_t module, CTaxFormCopy* copy, const char* field, const char* text) const;
    // The address of a copy (and one of its fields).
    FormAddress Address(uint8_t module, CTaxFormCopy* copy, const char* field = nullptr) const;
    uint16_t FieldId(uint8_t module, const char* form, const char* field) const;
    // Has copy 1 of the form calculate, as the review does with its form.
    void Calculate(uint8_t module, const char* form) const;

    // The return document's modified flag, and clearing it.
    bool IsModified() const;
    void ClearModified() const;
    // Supporting-detail records of the open return by name.
    void WriteRecord(const char* name) const;
    bool HasRecord(const char* name) const;

    // The prompter every question goes to; it fails the test on a question
    // with no answer queued.
    CScriptedPrompter& Prompter() const;
    // The texts asked so far, then forgotten.
    std::vector<std::string> TakeAsked() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
