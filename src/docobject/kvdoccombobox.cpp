/*
 * Paints, streams and copies to memory a text field with a single value. Each load or save runs
 * the KvDocText part first and carries on where it ended, so that order is part of the format. The
 * value passes through its cell, while UserText is a plain member.
 */
#include "docobject/kvdoccombobox.h"

#include <span>

#include "docobject/docpaint.h"
#include "docobject/docstream.h"
#include "docobject/fielddesign.h"
#include "docobject/recordio.h"
#include "docobject/textfieldrecord.h"

namespace kelvra {

using namespace win32;

KvDocComboBox::KvDocComboBox(KvDocObject* owner, std::uint8_t alignment, const vcl::WideString& userText,
                             std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
    : KvDocText(owner, ElementKind::ComboBox, alignment, left, top, right, bottom), UserText(userText) {}

void KvDocComboBox::Paint(HDC dc, const TViewStatus& view, int fixedDashes) {
  PaintBackgroundAndFrame(*this, dc, fixedDashes != 0, ZoomOf(view), ControlRect(&view));
}

void KvDocComboBox::DesignPaint(KvDocSheet* sheet, HDC dc, const TViewStatus& view, bool suppress, bool selected,
                                int viewMode, bool) {
  const DesignLabel label{this, nullptr, u"Combo Box"};
  PaintFieldDesign(*this, sheet, dc, view, suppress, selected, viewMode, &label);
}

void KvDocComboBox::PaintValue(KvDocSheet*, HDC dc, const TViewStatus& view, bool, bool, int,
                               int hideSuppressible) {
  const vcl::TRect r = ControlRect(&view);
  // Hiding needs both flags: with hideSuppressible 1, a field whose Suppressible is false still
  // shows its value. The highlight mark below is drawn even when the text is hidden or empty.
  if ((hideSuppressible == 0 || !Suppressible) && !GetValue().IsEmpty())
    PaintText(this, dc, nullptr, false, GetValue(), Alignment, ZoomOf(view), r);
  if (Highlight) PaintHighlight(dc, r);
}

bool KvDocComboBox::LoadFromFile(HANDLE file, std::int32_t version) {
  // The record helpers take a run of cells, so the one value goes in as a span of length 1.
  return KvDocText::LoadFromFile(file, version) &&
         ReadTextFieldRecord(file, version, {HostData1, HostData2, UserText, Suppressible}, std::span(&ValueCell, 1));
}

bool KvDocComboBox::SaveToFile(HANDLE file) {
  return KvDocText::SaveToFile(file) &&
         WriteTextFieldRecord(file, {HostData1, HostData2, UserText, Suppressible}, std::span(&ValueCell, 1));
}

int KvDocComboBox::BufferSize() { return KvDocText::BufferSize() + TextSize(UserText) + TextSize(GetValue()); }

// HostData1, HostData2 and Suppressible go into the file record but are not added here, so
// LoadFromBuffer leaves them as they were.
std::uint8_t* KvDocComboBox::SaveToBuffer(std::uint8_t* buffer) {
  MemoryWriter out(KvDocText::SaveToBuffer(buffer));
  out.Text(UserText);
  out.Text(GetValue());
  return out.pos();
}

const std::uint8_t* KvDocComboBox::LoadFromBuffer(const std::uint8_t* buffer) {
  MemoryReader in(KvDocText::LoadFromBuffer(buffer));
  // An empty stored text leaves its destination alone: start from empty ones.
  UserText = vcl::WideString();
  in.Text(UserText);
  vcl::WideString value;
  in.Text(value);
  // Set even when empty, so an old value does not survive the load.
  SetValue(value);
  return in.pos();
}

}  // namespace kelvra
