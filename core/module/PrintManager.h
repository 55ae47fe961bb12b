// The print manager of one tax module: its print list. A print-manager
// library exports CreatePrintManager (see core/ModuleExports.h); the library
// owns the object and its items, and the program calls Release before it
// frees the library.
//
// Every Add appends zero or more items at the end and leaves earlier items
// and their indexes alone; only ClearPrintList removes items.
#pragma once

#include <cstdint>

class CFormManager;
class CHostServicesBase;
class CPrintItem;
class CTaxField;
class CTaxFormCopy;

class CPrintManager {
public:
    // First call after creation; FALSE: the module cannot be used.
    virtual int32_t Initialize() = 0;
    // The module's own form manager, right after Initialize.
    virtual void SetFormManager(CFormManager* own) = 0;
    // The federal form manager, for state modules only.
    virtual void SetFederalManager(CFormManager* federal) = 0;
    // The last set-up call.
    virtual void SetHostServices(CHostServicesBase* host) = 0;
    // The first call of module unload, before the library is freed.
    virtual void Release() = 0;

    virtual void ClearPrintList() = 0;
    virtual int32_t GetItemCount() = 0;
    // Items by 0-based index; null past the end.
    virtual CPrintItem* GetItem(int32_t index) = 0;
    // Pages of the whole list, with the counts the items hold.
    virtual uint16_t GetPageCount() = 0;

    // The module's whole return: one form-copy item per copy to print.
    virtual void AddAllForms() = 0;
    // The supporting-detail pages of the whole return.
    virtual void AddSupportingDetails() = 0;
    // Nonzero: a copy of the form prints through AddFormCopy, else through AddSingleForm.
    virtual int32_t IsFormPrintable(uint16_t formId) = 0;
    virtual void AddFormCopy(CTaxFormCopy* copy) = 0;
    // The copy as a package: the copy and the copies under it.
    virtual void AddSingleForm(CTaxFormCopy* copy) = 0;
    // The supporting-detail pages of one copy.
    virtual void AddFormCopyDetails(CTaxFormCopy* copy) = 0;
    // One field's details as their list body (1 + 140 bytes a row) and comment.
    virtual void AddFieldDetails(CTaxField* field, const uint8_t* rows, int32_t size,
                                 const char* comment) = 0;
    virtual void AddHtmlPage(const char* link) = 0;
    // A named group of forms ("PrintEFileForms").
    virtual void AddFormGroup(const char* groupKey) = 0;

protected:
    ~CPrintManager() = default;
};
