#pragma once
// Test helpers for undo: a state of elements as named fields (the persistent base
// fields, the element's stream record, its lists and flags), compared field by field, and
// a sheet holding one element of each host kind and a chart of cells.
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "docobject/kvdoccolorchip.h"
#include "docobject/kvdoccombobox.h"
#include "docobject/kvdocedit.h"
#include "docobject/kvdocformula.h"
#include "docobject/kvdocmemo.h"
#include "docobject/kvdocdate.h"
#include "docobject/kvdocimage.h"
#include "docobject/kvdocinput.h"
#include "docobject/kvdocnumber.h"
#include "docobject/kvdocsheafimage.h"
#include "docobject/kvdocsignature.h"
#include "docobject/kvdoctextimage.h"
#include "host/kvdocbox.h"
#include "host/kvdoclabel.h"
#include "host/kvdocline.h"
#include "host/kvdocsheaflabel.h"
#include "host/kvdocsheafline.h"
#include "host/kvhostarrow.h"
#include "host/kvhostchart.h"
#include "host/kvhostsheet.h"
#include "platform/win32/kernel.h"
#include "support/record_file.h"

namespace kelvra::test {

using State = std::map<std::string, std::string>;

inline std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::ostringstream out;
  out << std::hex;
  for (std::uint8_t b : bytes) out << (b < 16 ? "0" : "") << int(b);
  return out.str();
}

// The fields in which two states differ, as "field: a | b" lines; empty when equal.
inline std::string Differences(const State& a, const State& b) {
  std::string out;
  auto value = [](const State& s, const std::string& k) {
    auto it = s.find(k);
    return it == s.end() ? std::string("(none)") : it->second;
  };
  State keys = a;
  keys.insert(b.begin(), b.end());
  for (const auto& [k, unused] : keys) {
    if (value(a, k) != value(b, k)) out += k + ": " + value(a, k) + " | " + value(b, k) + "\n";
  }
  return out;
}

// A 24-bit picture of distinct pixels.
inline std::unique_ptr<TKelvraBitmap> Picture(int width, int height, std::uint8_t seed) {
  auto image = std::make_unique<TKelvraBitmap>();
  image->Create(width, height, nullptr, 24);
  std::vector<std::uint8_t> rows(std::size_t(width) * 3 * height);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<std::uint8_t>(seed + 7 * i);
  image->PutRows(rows.data(), width * 3, false);
  return image;
}

// Names elements for states, so that lists print as names rather than addresses.
class Names {
 public:
  void Add(const KvDocElement* e, std::string name) { names_.emplace_back(e, std::move(name)); }
  std::string Of(const void* e) const {
    for (const auto& [element, name] : names_) {
      if (element == e) return name;
    }
    return "?";
  }
  void Forget(const KvDocElement* e) { std::erase_if(names_, [e](const auto& n) { return n.first == e; }); }
  const std::vector<std::pair<const KvDocElement*, std::string>>& All() const { return names_; }

 private:
  std::vector<std::pair<const KvDocElement*, std::string>> names_;
};

inline std::string ListOf(const vcl::TList& list, const Names& names) {
  std::string out;
  for (void* item : list) out += names.Of(item) + " ";
  return out;
}

// The element's state as fields named "<name>.<field>", with its stream record as
// written. `tracking` adds the drag state (anchor and tracking rectangle) and the
// picture-changed flag, which a document does not keep.
inline void AddState(State& state, KvDocElement& e, const std::string& name, const Names& names,
                     const std::vector<std::uint8_t>& record, bool tracking) {
  auto put = [&](const std::string& field, auto value) {
    std::ostringstream out;
    out << value;
    state[name + "." + field] = out.str();
  };
  put("Rect", std::to_string(e.Left) + "," + std::to_string(e.Top) + "," + std::to_string(e.Right) + "," +
                  std::to_string(e.Bottom));
  for (int i = 0; i < 6; ++i) put("HostInts" + std::to_string(i), e.HostInts[i]);
  put("FrameSides", Hex(std::vector<std::uint8_t>(e.FrameSides.begin(), e.FrameSides.end())));
  put("FrameColor", e.FrameColor);
  put("Highlight", e.Highlight);
  put("HighlightShown", e.HighlightShown);
  put("Back", std::to_string(e.Back.Used) + ":" +
                  Hex(std::vector<std::uint8_t>{e.Back.Color.rgbBlue, e.Back.Color.rgbGreen,
                                                e.Back.Color.rgbRed, e.Back.Color.rgbReserved}));
  if (tracking) {
    put("Anchor", std::to_string(e.AnchorX) + "," + std::to_string(e.AnchorY));
    put("Track", std::to_string(e.TrackLeft) + "," + std::to_string(e.TrackTop) + "," +
                     std::to_string(e.TrackRight) + "," + std::to_string(e.TrackBottom));
  }
  put("record", Hex(record));
  if (auto* sheet = dynamic_cast<KvDocSheet*>(&e)) put("Elements", ListOf(sheet->Elements, names));
  if (auto* chart = dynamic_cast<KvDocChart*>(&e)) put("Cells", ListOf(chart->Cells, names));
  if (auto* arrow = dynamic_cast<KvDocArrow*>(&e)) put("ArrowSelected", arrow->ArrowSelected);
  if (auto* chip = dynamic_cast<KvDocColorChip*>(&e)) put("ColorShared", chip->ColorCell.Shared());
  if (auto* text = dynamic_cast<KvDocText*>(&e)) put("OwnFont", text->OwnFont());
  if (auto* number = dynamic_cast<KvDocNumber*>(&e)) put("ValueShared", number->ValueCell.Shared());
  if (auto* formula = dynamic_cast<KvDocFormula*>(&e)) put("ValueShared", formula->ValueCell.Shared());
  if (auto* date = dynamic_cast<KvDocDate*>(&e)) put("ValueShared", date->ValueCell.Shared());
  if (auto* edit = dynamic_cast<KvDocEdit*>(&e)) put("TextShared", edit->TextCells[0].Shared());
  if (auto* combo = dynamic_cast<KvDocComboBox*>(&e)) put("ValueShared", combo->ValueCell.Shared());
  if (tracking) {
    if (auto* image = dynamic_cast<KvDocImage*>(&e)) put("ImageChanged", image->ImageChanged);
    if (auto* image = dynamic_cast<KvDocSheafImage*>(&e)) put("ImageChanged", image->ImageChanged);
    if (auto* image = dynamic_cast<KvDocTextImage*>(&e)) put("ImageChanged", image->ImageChanged);
  }
  if (auto* image = dynamic_cast<KvDocSheafImage*>(&e)) put("SheafSelected", image->SheafSelected);
  // The input's record holds its inner element's record; the inner element's other state
  // is added under "<name>.inner".
  if (auto* input = dynamic_cast<KvDocInput*>(&e); input != nullptr && input->Inner() != nullptr) {
    AddState(state, *input->Inner(), name + ".inner", names, {}, tracking);
  }
}

// A sheet with an element of every kind: line, box, colour chip, label, sheaf label,
// sheaf line, arrow, a chart of two cells (a chip and a label), image field, signature,
// number, formula, date, edit field, combo box, memo, sheaf image, text image and an
// input holding a number, each with distinct values.
struct SampleSheet {
  SampleSheet() {
    Add(line = new KvDocLine(&sheet, 10, 10, 90, 12), "line");
    line->Direction = KvDocLine::FallingDiagonal;
    line->LineWidth = 3;
    Add(box = new KvDocBox(&sheet, 20, 20, 60, 50), "box");
    box->Filled = true;
    box->FillColor = 0x00ABCDEF;
    Add(chip = new KvDocColorChip(&sheet, 2, 0x000080FF, "chip", 100, 10, 130, 30), "chip");
    Add(label = new KvDocLabel(&sheet, 10, 60, 80, 75), "label");
    label->Text = "Warp";
    label->HintText = "hint";
    Add(sheafLabel = new KvDocSheafLabel(&sheet, 10, 80, 80, 95), "sheafLabel");
    sheafLabel->ModeTexts = {"a", "b", "c", "d", "e"};
    Add(sheafLine = new KvDocSheafLine(&sheet, 100, 40, 140, 80), "sheafLine");
    sheafLine->LineCount = 4;
    Add(arrow = new KvHostArrow(&sheet, 150, 10, 190, 40), "arrow");
    arrow->Captions[0] = "to";
    Add(chart = new KvHostChart(&sheet, 10, 100, 110, 140), "chart");
    chart->AddCell(cellChip = new KvDocColorChip(chart, 1, 0x00FF0000, "", 0, 0, 50, 40));
    chart->AddCell(cellLabel = new KvDocLabel(chart, 50, 0, 100, 40));
    Add(image = new KvDocImage(&sheet, TextAlign::CenterTop, {200, 100, 260, 160}, "photo"), "image");
    image->Image = Picture(6, 5, 1);
    image->HostData1 = 12;
    image->UserText = "kept";
    Add(signature = new KvDocSignature(&sheet, 270, 100, 330, 130), "signature");
    signature->Image = Picture(9, 3, 2);
    Add(number = new KvDocNumber(&sheet, TextAlign::RightMiddle, {200, 170, 260, 185}, 2, true, "n"), "number");
    number->SetValue("12,5");
    number->HostData1 = 4;
    Add(formula = new KvDocFormula(&sheet, TextAlign::RightMiddle, {200, 190, 260, 198}, 1, false, "f", "N1+2"),
        "formula");
    formula->SetValue("3");
    formula->FormulaFlag = true;
    Add(date = new KvDocDate(&sheet, TextAlign::LeftTop, {270, 170, 330, 185}, "d"), "date");
    date->SetValue("24.12.2026");
    date->HostData2 = 8;
    Add(edit = new KvDocEdit(&sheet, TextAlign::LeftMiddle, "e", 10, 200, 80, 215), "edit");
    edit->SetText2("two");
    edit->SetText5("five");
    edit->HostData2 = 3;
    Add(comboBox = new KvDocComboBox(&sheet, TextAlign::CenterMiddle, "c", 90, 200, 160, 215), "comboBox");
    comboBox->SetValue("choice");
    Add(memo = new KvDocMemo(&sheet, TextAlign::LeftTop, 170, 200, 260, 260), "memo");
    memo->Caption = "Notes";
    memo->MemoText = "one\r\ntwo";
    memo->TextTop = 12;
    Add(sheafImage = new KvDocSheafImage(&sheet, 270, 200, 330, 240), "sheafImage");
    sheafImage->Image = Picture(4, 4, 3);
    sheafImage->SheafValue = 6;
    sheafImage->SheafText = "sheaf";
    Add(textImage = new KvDocTextImage(&sheet, 340, 200, 390, 240), "textImage");
    textImage->Image = Picture(5, 2, 4);
    textImage->TextImageValue = 7;
    Add(input = new KvDocInput(&sheet, TextAlign::LeftMiddle, {10, 230, 150, 250}, 1, 0x00336699, 2, 8), "input");
    input->Caption = "Count";
    auto inner = std::make_unique<KvDocNumber>(input, TextAlign::RightMiddle, vcl::TRect(0, 8, 140, 20), 1, false, "");
    inner->SetValue("42");
    inner->HostInts[0] = 5;
    input->SetInner(std::move(inner));
    names.Add(cellChip, "cellChip");
    names.Add(cellLabel, "cellLabel");
    names.Add(&sheet, "sheet");
  }

  void Add(KvDocElement* e, const std::string& name) {
    sheet.AddElement(e);
    names.Add(e, name);
  }

  // Every element's state, on the sheet or not (a removed element is still looked at).
  State Snapshot(bool tracking = false) {
    // All records go into one file, one after another (a file per record is slow).
    win32::HANDLE h = file.WriteTo();
    std::vector<win32::DWORD> ends;
    for (const auto& [e, name] : names.All()) {
      const_cast<KvDocElement*>(e)->SaveToFile(h);
      ends.push_back(win32::SetFilePointer(h, 0, nullptr, win32::FILE_CURRENT));
    }
    const Bytes records = file.Contents();
    State state;
    win32::DWORD start = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
      const auto& [e, name] = names.All()[i];
      AddState(state, *const_cast<KvDocElement*>(e), name, names,
               Bytes(records.begin() + start, records.begin() + ends[i]), tracking);
      start = ends[i];
    }
    return state;
  }

  RecordFile file;  // where the states' records are written
  KvHostSheet sheet{0, 0, 400, 300};
  Names names;
  KvDocLine* line;
  KvDocBox* box;
  KvDocColorChip* chip;
  KvDocLabel* label;
  KvDocSheafLabel* sheafLabel;
  KvDocSheafLine* sheafLine;
  KvHostArrow* arrow;
  KvHostChart* chart;
  KvDocImage* image;
  KvDocSignature* signature;
  KvDocNumber* number;
  KvDocFormula* formula;
  KvDocDate* date;
  KvDocEdit* edit;
  KvDocComboBox* comboBox;
  KvDocMemo* memo;
  KvDocSheafImage* sheafImage;
  KvDocTextImage* textImage;
  KvDocInput* input;
  KvDocColorChip* cellChip;
  KvDocLabel* cellLabel;
};

}  // namespace kelvra::test
