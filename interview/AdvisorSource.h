// Where the advisor walk reads its pages: the script files, or the packed
// script records of one module's data file.
#pragma once

#include <memory>
#include <vector>

#include "core/InterviewPage.h"
#include "interview/ScriptFile.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CTaxModule;

class CAdvisorSource {
public:
    virtual ~CAdvisorSource() = default;
    // Makes the script the one pages are read from; FALSE when it cannot
    // be opened.
    virtual BOOL OpenScript(const CString& script) = 0;
    // The page of the open script; null when it is not found. A file is
    // searched on from where the last search left it, a record from its
    // first item.
    virtual std::unique_ptr<InterviewPage> ReadPage(const CString& page) = 0;
    // A page of another script, read without leaving the open one unless
    // the page is found.
    virtual std::unique_ptr<InterviewPage> ReadPageOf(const CString& script, const CString& page) = 0;
    // The name the pages of a script carry: a file's is upper case.
    virtual CString ScriptName(const CString& script) const = 0;
};

// Script files, read through the engine's open file.
class CScriptFileSource final : public CAdvisorSource {
public:
    explicit CScriptFileSource(CScriptFile& file) : m_file(file) {}
    BOOL OpenScript(const CString& script) override;
    std::unique_ptr<InterviewPage> ReadPage(const CString& page) override;
    std::unique_ptr<InterviewPage> ReadPageOf(const CString& script, const CString& page) override;
    CString ScriptName(const CString& script) const override;

private:
    CScriptFile& m_file;
};

// The packed records of one module, one record held at a time.
class CScriptRecordSource final : public CAdvisorSource {
public:
    explicit CScriptRecordSource(CTaxModule* module) : m_module(module) {}
    // The record's bytes as already read.
    void Take(std::vector<BYTE> bytes) { m_bytes = std::move(bytes); }
    BOOL OpenScript(const CString& script) override;
    std::unique_ptr<InterviewPage> ReadPage(const CString& page) override;
    std::unique_ptr<InterviewPage> ReadPageOf(const CString& script, const CString& page) override;
    CString ScriptName(const CString& script) const override { return script; }

    // The bytes of the module's record of that name; FALSE when absent.
    static BOOL ReadRecord(CTaxModule* module, const CString& script, std::vector<BYTE>& bytes);

private:
    CTaxModule* m_module;
    std::vector<BYTE> m_bytes;
};
