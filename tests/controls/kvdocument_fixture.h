#pragma once
// Test helpers for the document view: probe elements that log the calls the view makes,
// and a headless form holding a view and a host sheet.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "controls/kvdocument.h"
#include "docobject/kvdocarrow.h"
#include "host/kvhostchart.h"
#include "host/kvhostsheet.h"
#include "platform/vcl/forms.h"

namespace kelvra::test {

// The calls made on probes, in order, as "name.Operation", with "*" after paint calls
// whose selected argument was true.
struct CallLog {
  std::vector<std::string> calls;
  void Add(const std::string& s) { calls.push_back(s); }
  std::string Joined() const {
    std::string out;
    for (const std::string& c : calls) out += (out.empty() ? "" : " ") + c;
    return out;
  }
};

// An element of any base class that logs its paint and track calls. A probe can be told
// to raise from Paint, and to report a fixed handle code.
template <typename Base>
class Probe : public Base {
 public:
  template <typename... Args>
  Probe(CallLog* log, std::string name, Args&&... args) : Base(std::forward<Args>(args)...), log_(log), name_(name) {}

  void Paint(win32::HDC dc, const TViewStatus& view, int fixedDashes) override {
    Log("Paint");
    if (raiseInPaint) throw std::runtime_error("paint failed");
    Base::Paint(dc, view, fixedDashes);
  }
  void DesignPaint(KvDocSheet*, win32::HDC, const TViewStatus& view, bool, bool selected, int, bool) override {
    Log(selected ? "DesignPaint*" : "DesignPaint");
    lastView = view;
  }
  void PaintValue(KvDocSheet*, win32::HDC, const TViewStatus& view, bool, bool selected, int, int) override {
    Log(selected ? "PaintValue*" : "PaintValue");
    lastView = view;
  }
  bool LoadFromFile(win32::HANDLE, std::int32_t) override { return true; }
  bool SaveToFile(win32::HANDLE) override { return true; }
  std::uint8_t HandleAt(std::int32_t x, std::int32_t y) override {
    return fixedHandle >= 0 ? static_cast<std::uint8_t>(fixedHandle) : Base::HandleAt(x, y);
  }
  void BeginTrack(vcl::TShiftState shift, std::int32_t x, std::int32_t y) override {
    Log("BeginTrack");
    Base::BeginTrack(shift, x, y);
  }
  void Track(win32::HDC dc, const TViewStatus& view, std::int32_t x, std::int32_t y) override {
    Log("Track(" + std::to_string(x) + "," + std::to_string(y) + ")");
    Base::Track(dc, view, x, y);
  }
  void EndTrack() override {
    Log("EndTrack");
    Base::EndTrack();
  }

  bool raiseInPaint = false;
  int fixedHandle = -1;  // the code HandleAt gives everywhere, or -1 for the base's
  TViewStatus lastView;

 private:
  void Log(const std::string& op) {
    if (log_) log_->Add(name_ + "." + op);
  }
  CallLog* log_;
  std::string name_;
};

// A plain element of any kind: Probe<ProbeBase>(log, "a", kind, l, t, r, b).
class ProbeBase : public KvDocElement {
 public:
  ProbeBase(std::uint8_t kind, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
      : KvDocElement(kind, 1, vcl::clBlack, l, t, r, b) {}
};
using ProbeElement = Probe<ProbeBase>;

// An arrow with a rectangle hit test; its selection flag is set by the test.
class ProbeArrowBase : public KvDocArrow {
 public:
  ProbeArrowBase(KvDocObject* owner, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
      : KvDocArrow(owner, 0, l, t, r, b) {}
};
using ProbeArrow = Probe<ProbeArrowBase>;

// A form of 200 x 150 with a view over all of it in design mode, and a host sheet.
class ViewFixture : public ::testing::Test {
 protected:
  ViewFixture() : form(nullptr), sheet(0, 0, 1000, 1000) {
    form.SetBounds(0, 0, 200, 150);
    doc = new KvDocument(&form);
    doc->SetParent(&form);
    doc->SetBounds(0, 0, 200, 150);
  }

  ProbeElement* AddProbe(const std::string& name, std::uint8_t kind, std::int32_t l, std::int32_t t, std::int32_t r,
                         std::int32_t b) {
    auto* e = new ProbeElement(&log, name, kind, l, t, r, b);
    sheet.AddElement(e);
    return e;
  }
  ProbeArrow* AddArrow(const std::string& name, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b,
                       bool selected) {
    auto* e = new ProbeArrow(&log, name, &sheet, l, t, r, b);
    e->ArrowSelected = selected;
    sheet.AddElement(e);
    return e;
  }

  // The control's pixel on the form as a COLORREF-like TColor (red in the low byte).
  vcl::TColor Pixel(int x, int y) const { return form.Pixel(x, y); }

  CallLog log;
  vcl::TForm form;
  KvHostSheet sheet;
  KvDocument* doc;  // owned by the form
};

}  // namespace kelvra::test
