#pragma once
// The designer's sheet file: the sheet and every element as their own stream records,
// so that saving and reopening goes through the records the library writes and reads.
//
//   "KVSHEET" and a format byte (1), then the sheet: its rectangle (four int32) and its
//   record; an int32 count of elements; per element, in painting order:
//     kind (1 byte), Left, Top, Right, Bottom (int32 each, relative to the owner),
//     frame sides (4 bytes), frame colour (int32), background used (1) and colour (int32),
//     then the element's record; a chart follows with an int32 count of cells, each in the
//     same layout.
// Texts are in the wide form (the records' version is the first with wide texts).
#include <memory>
#include <string>

#include "host/kvhostsheet.h"

namespace kelvra::designer {

// Whether the file at `path` starts as a sheet file does.
bool IsSheetRecordFile(const std::string& path);

// Writes the sheet to `path` (replacing it); a failed write removes the half-written
// file. False with the reason in `error`.
bool SaveSheetRecords(const std::string& path, KvHostSheet& sheet, std::string& error);

// The sheet stored at `path`, or none with the reason in `error`.
std::unique_ptr<KvHostSheet> LoadSheetRecords(const std::string& path, std::string& error);

}  // namespace kelvra::designer
