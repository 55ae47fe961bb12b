// The records in which a return file keeps the tax data of every module:
// the blocks the form managers hand out, with the names and versions around
// them.
//
//   "APPDATA"                      "2001 DELUXE PREVIEW " and five component versions
//   "MODDATA_<module>"             the module's version text, then " ACTIVE" when in the return
//   "MODMAP_<module>"              the module's storage map
//   "FORMMAP_<module>_<form>"      the form's storage map, for forms with a copy
//   "FORMDATA_<module>_<form>_<n>" one copy's data
//
// The module records are in the file only from a save until the next load;
// a load drops them from the return in memory.
#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CDataFile;
class CDataFileReader;
class CTaxModule;
class CTaxModuleList;

constexpr const char* APPDATA_RECORD = "APPDATA";
constexpr const char* RETURN_YEAR_TAG = "2001";
// APPDATA and MODDATA are read into buffers of this size, their NUL included.
constexpr int RECORD_TEXT_BUFFER = 128;

// The text of a short record: its characters up to the first NUL, never
// more than RECORD_TEXT_BUFFER - 1 of them. FALSE when there is no record.
BOOL ReadRecordText(CDataFileReader& file, const char* name, CString& text);
// The n-th (from 1) blank-separated word; empty when there are fewer.
CString RecordWord(const CString& text, int n);

// "2001 DELUXE PREVIEW" and the five component versions.
CString BuildAppDataText(const CTaxModuleList& modules);
// The return's summary: the federal taxpayer's last, first and middle name,
// SSN and e-mail address, joined by ",".
CString BuildReturnSummary(const CTaxModuleList& modules);
// FALSE when the file's APPDATA names another year than this one; a file
// without APPDATA passes.
BOOL IsThisYearsReturn(CDataFileReader& file);

// Replaces the module records of the file (in memory) by those of every
// module in list order, and sets the summary. The file is saved by the
// caller. FALSE when a record cannot be written; the records written so far
// stay and are replaced by the next save.
BOOL SaveReturn(CTaxModuleList& modules, CDataFile& file);
// One module's MODDATA, MODMAP, and per form with copies its FORMMAP and a
// FORMDATA for each copy.
BOOL SaveToReturn(CTaxModule& module, CDataFile& file);

enum class ReturnLoad {
    loaded,     // every module has its data
    wrongYear,  // APPDATA names another year; nothing was touched
    partial,    // a module could not load its data and was given an empty return
    failed,     // a module could not even be emptied
};

// Loads every module from the file's records, converting a module whose
// version changed since the save, and drops the module records from the
// file in memory. A federal conversion forgets the saved history.
ReturnLoad LoadReturn(CTaxModuleList& modules, CDataFile& file);
// One module. A module whose MODDATA lacks "ACTIVE" stays out of the return;
// the federal module is always in. *converted (when asked) tells whether the
// module's data was converted from another version. A failed load leaves
// the module cleared.
BOOL LoadFromReturn(CTaxModule& module, CDataFileReader& file, BOOL* converted = nullptr);

// The module's stored maps; FALSE when the record is missing.
BOOL ReadModuleMap(const CTaxModule& module, CDataFileReader& file, std::vector<BYTE>& map);
BOOL ReadFormMap(const CTaxModule& module, CDataFileReader& file, const char* formName, std::vector<BYTE>& map);

// The saved navigation history and forms-explorer position name forms and
// copies of the old module version: the history records, the history in
// memory and the DATA "Exp..." values are dropped.
void ForgetConvertedHistory(CDataFile& file);

// Deletes every MODDATA, FORMDATA, MODMAP and FORMMAP record.
void DeleteModuleRecords(CDataFile& file);

// Resetting or removing a state: deletes the supporting-detail records of
// the module (from its list's return file) and starts its return anew.
BOOL DeleteModuleDetailRecords(CTaxModule* module);
