// The two records of a return file that keep the navigation history and the
// interview page stack. Each is a sequence of entries, oldest first, ended
// by one byte 0.
#pragma once

#include <memory>
#include <vector>

#include "core/HistoryItem.h"
#include "core/InterviewPage.h"
#include "platform/base/Types.h"

class CDataFile;

constexpr const char* HISTORY_RECORD = "AppPreview01History";
constexpr const char* PAGE_STACK_RECORD = "AppP01PtrArray";

using CHistoryArray = std::vector<std::unique_ptr<CHistoryItem>>;
using CPageArray = std::vector<std::unique_ptr<InterviewPage>>;

// The record bodies; an empty list gives the single end byte. Entries of
// kind 0 would end the record early and are left out.
std::vector<BYTE> BuildHistoryRecord(const CHistoryArray& history);
std::vector<BYTE> BuildPageStackRecord(const CPageArray& pages);

// FALSE when an entry runs past the end of the bytes (the record is
// damaged); the output is then empty. Entries of kinds that carry no known
// payload are passed over.
BOOL ParseHistoryRecord(const std::vector<BYTE>& body, CHistoryArray& history);
BOOL ParsePageStackRecord(const std::vector<BYTE>& body, CPageArray& pages);

// The records earlier versions kept instead; they are dropped unread.
void DeleteOldHistoryRecords(CDataFile& file);
void DeleteOldPageStackRecords(CDataFile& file);
