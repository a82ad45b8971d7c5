/*
 * Finds the value a formula reference stands for, either by walking the sheet once per reference
 * or from a map built in one walk. Both ways recognise a field through ValueTextOf and turn its
 * text into a number through Parsed, which keeps their answers equal. The index stores pointers to
 * fields and reads their texts when Value is called, so a changed text is seen without rebuilding.
 */
#include "docobject/referenceindex.h"

#include "docobject/kvdochost.h"
#include "docobject/kvdocformula.h"
#include "docobject/kvdocnumber.h"
#include "docobject/numberfield.h"

namespace kelvra {

namespace {

KvDocElement* At(const vcl::TList& list, int i) { return static_cast<KvDocElement*>(list.Items(i)); }

// The value text of a number or formula field, or none for any other element.
const vcl::WideString* ValueTextOf(const KvDocElement& e, std::int32_t& serial) {
  // serial is written only together with a non-null result, so it means nothing after a null one.
  if (e.Kind == ElementKind::Number) {
    if (const auto* n = dynamic_cast<const KvDocNumber*>(&e)) {
      serial = n->Serial;
      return &n->ValueCell.Get();
    }
  } else if (e.Kind == ElementKind::Formula) {
    if (const auto* f = dynamic_cast<const KvDocFormula*>(&e)) {
      serial = f->Serial;
      return &f->ValueCell.Get();
    }
  }
  return nullptr;
}

// The value text of `e` when it is the field the reference names; none otherwise.
const vcl::WideString* Named(const KvDocElement* e, std::uint8_t kind, std::int32_t serial) {
  if (e == nullptr || e->Kind != kind) return nullptr;
  std::int32_t own = 0;
  const vcl::WideString* text = ValueTextOf(*e, own);
  return text != nullptr && own == serial ? text : nullptr;
}

double Parsed(const vcl::WideString& text) {
  double value = 0;
  return ReadValueText(text, value) ? value : 0;
}

}  // namespace

double WalkReference(const KvDocSheet& sheet, std::uint8_t kind, std::int32_t serial) {
  double value = 0;
  const vcl::TList& elements = sheet.Elements;
  for (int i = 0; i < elements.Count(); ++i) {
    const KvDocElement* e = At(elements, i);
    if (e == nullptr) continue;
    const vcl::WideString* text = Named(e, kind, serial);
    if (text == nullptr && e->Kind == ElementKind::Input) text = Named(e->InnerElement(), kind, serial);
    if (text != nullptr) {
      // An empty text still ends the walk, leaving the value of an earlier chart cell, or 0.
      if (!text->IsEmpty()) value = Parsed(*text);
      return value;
    }
    if (e->Kind != ElementKind::Chart) continue;
    const auto* chart = dynamic_cast<const KvDocChart*>(e);
    if (chart == nullptr) continue;
    for (int c = 0; c < chart->Cells.Count(); ++c) {
      if (const vcl::WideString* cell = Named(At(chart->Cells, c), kind, serial)) {
        if (!cell->IsEmpty()) value = Parsed(*cell);
        // The first matching cell settles this chart even when it is empty; a later cell with the
        // same serial number is not tried.
        break;
      }
    }
  }
  return value;
}

ReferenceIndex::ReferenceIndex(const KvDocSheet& sheet) {
  const vcl::TList& elements = sheet.Elements;
  entries_.reserve(static_cast<std::size_t>(elements.Count()));
  for (int i = 0; i < elements.Count(); ++i) {
    const KvDocElement* e = At(elements, i);
    if (e == nullptr) continue;
    std::int32_t serial = 0;
    if (ValueTextOf(*e, serial) != nullptr) {
      AddField(*e, -1);
    } else if (e->Kind == ElementKind::Input) {
      const KvDocElement* inner = e->InnerElement();
      if (inner != nullptr && ValueTextOf(*inner, serial) != nullptr) AddField(*inner, -1);
    } else if (e->Kind == ElementKind::Chart) {
      if (const auto* chart = dynamic_cast<const KvDocChart*>(e)) {
        for (int c = 0; c < chart->Cells.Count(); ++c) {
          const KvDocElement* cell = At(chart->Cells, c);
          // The sheet index i identifies the chart, so AddField can tell a second match in the
          // same chart from a match in the next one.
          if (cell != nullptr && ValueTextOf(*cell, serial) != nullptr) AddField(*cell, i);
        }
      }
    }
  }
}

void ReferenceIndex::AddField(const KvDocElement& field, int chart) {
  std::int32_t serial = 0;
  ValueTextOf(field, serial);
  Entry& entry = entries_[Key(field.Kind, serial)];
  if (entry.direct != nullptr) return;  // the walk for this reference has ended already
  if (chart < 0) {
    entry.direct = &field;
  } else if (entry.lastChart != chart) {
    // Only a chart's first cell with the serial number counts.
    entry.chartCells.push_back(&field);
    entry.lastChart = chart;
  }
}

double ReferenceIndex::Value(std::uint8_t kind, std::int32_t serial) const {
  const auto found = entries_.find(Key(kind, serial));
  if (found == entries_.end()) return 0;
  const Entry& entry = found->second;
  std::int32_t own = 0;
  if (entry.direct != nullptr) {
    // Fields were entered only after ValueTextOf gave a text for them, so the result is
    // dereferenced without a test.
    const vcl::WideString& text = *ValueTextOf(*entry.direct, own);
    if (!text.IsEmpty()) return Parsed(text);
  }
  // Backwards, because the last chart with a value wins: with cell texts 3 and then empty, and an
  // empty direct field, the empty cell is passed over and the 3 is used. A text that is no number
  // counts as a value of 0 and ends the search.
  for (auto cell = entry.chartCells.rbegin(); cell != entry.chartCells.rend(); ++cell) {
    const vcl::WideString& text = *ValueTextOf(**cell, own);
    if (!text.IsEmpty()) return Parsed(text);
  }
  return 0;
}

}  // namespace kelvra
