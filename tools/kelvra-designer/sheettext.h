#pragma once
// A sheet described as text, in the same object ... end layout as a form:
//
//   object Sample: TSheet
//     Width = 800
//     Height = 560
//     object N1: TNumberField
//       Left = 40
//       Top = 40
//       Width = 96
//       Height = 24
//       Value = '12.5'
//     end
//     object Chart1: TChart
//       object C1: TNumberField ... end      (a cell; its rectangle is inside the chart)
//     end
//     object In1: TInputField
//       object In1N: TNumberField ... end    (the input's inner element)
//     end
//   end
//
// Each element kind is a component class with a published-property table, so the form
// reader sets the values by name and reports unknown names and bad values with the line.
// The components only carry the elements while the text is read; the sheet owns them.
#include <memory>
#include <string>
#include <string_view>

#include "host/kvhostsheet.h"

namespace kelvra::designer {

// The sheet described by `text`, or none with the reason (naming the line) in `error`.
std::unique_ptr<KvHostSheet> ReadSheetText(std::string_view text, std::string& error);

// Reads the file at `path`; the error names the file.
std::unique_ptr<KvHostSheet> ReadSheetFile(const std::string& path, std::string& error);

}  // namespace kelvra::designer
