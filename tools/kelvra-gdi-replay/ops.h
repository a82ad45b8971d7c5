#pragma once
// The op language of the GDI reference pictures: one GDI call (or a small group) per
// line, played on a DC with the project's GDI. See docs/gdi.md for the list.
#include <cstdio>
#include <string>

#include "platform/win32/gdi.h"

namespace kelvra::replay {

class OpsPlayer {
 public:
  // dc: the DC to draw on (its bitmap is the canvas); info receives textinfo lines.
  OpsPlayer(win32::HDC dc, std::FILE* info);
  ~OpsPlayer();
  OpsPlayer(const OpsPlayer&) = delete;
  OpsPlayer& operator=(const OpsPlayer&) = delete;

  // Runs one line. false with error() set for a malformed or unsupported line.
  bool Run(const std::string& line);
  const std::string& error() const { return error_; }

 private:
  bool Fail(const std::string& message);
  void SelectPen(win32::HPEN pen);
  void SelectBrush(win32::HBRUSH brush, bool owned);

  win32::HDC dc_;
  std::FILE* info_;
  win32::HGDIOBJ oldPen_, oldBrush_, oldFont_;
  win32::HPEN pen_ = nullptr;
  win32::HBRUSH brush_ = nullptr;
  win32::HFONT font_ = nullptr;
  std::string error_;
};

}  // namespace kelvra::replay
