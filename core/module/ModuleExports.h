// What a tax-module library exports. A form-manager library ("FEDCALC.so",
// or the state id followed by "CALC.so") exports CreateFormManager, a
// print-manager library ("FEDPRINT.so", "<id>PRINT.so") CreatePrintManager;
// both export TaxModuleInterfaceVersion. A loader looks the version up first
// and refuses a library whose version differs from the one it was built with,
// so that a library built against other interface headers is never called.
#pragma once

#include <cstdint>

class CFormManager;
class CPrintManager;

// Changes whenever a slot of an interface of core/ changes.
constexpr uint32_t TAX_MODULE_INTERFACE_VERSION = 0x20010001;

// Export names, for looking the functions up in a loaded library.
constexpr const char* EXPORT_INTERFACE_VERSION = "TaxModuleInterfaceVersion";
constexpr const char* EXPORT_CREATE_FORM_MANAGER = "CreateFormManager";
constexpr const char* EXPORT_CREATE_PRINT_MANAGER = "CreatePrintManager";

using TaxModuleInterfaceVersionFn = uint32_t (*)();
using CreateFormManagerFn = CFormManager* (*)();
using CreatePrintManagerFn = CPrintManager* (*)();

#if defined(__GNUC__)
#define TAX_MODULE_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define TAX_MODULE_EXPORT extern "C"
#endif
