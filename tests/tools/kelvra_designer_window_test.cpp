// The designer's window under a display server of its own (Xvfb, started here), driven
// by real input events (xdotool) and read back with xwd: every picture the window shows
// equals the headless session's after the same input, and a drag undone with Ctrl+Z
// gives back the picture from before the drag, pixel for pixel.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "../imagefile/imagefile_fixtures.h"
#include "session.h"
#include "support/test_data.h"

extern char** environ;

namespace kelvra {
namespace {

using Clock = std::chrono::steady_clock;

std::string Designer(const char* name) { return std::string(KELVRA_DESIGNER_SOURCE_DIR) + "/" + name; }

// A child process started with extra environment entries; killed if still running.
class Child {
 public:
  Child(const std::vector<std::string>& args, const std::vector<std::string>& env, int stdoutFd = -1) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envCopy = env;
    for (char** e = environ; *e != nullptr; ++e) envCopy.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : envCopy) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // The exit status, or -1 when it has not ended within `timeout`.
  int Wait(std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
};

// The output of a shell command, and whether it exited with 0.
bool Shell(const std::string& command, std::string* out = nullptr) {
  std::FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return false;
  std::string text;
  char buf[65536];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
  const int status = pclose(p);
  if (out != nullptr) *out = std::move(text);
  return status == 0;
}

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
  bool operator==(const Picture&) const = default;
};

std::uint32_t Big32(const std::string& s, std::size_t at) {
  const auto* b = reinterpret_cast<const unsigned char*>(s.data()) + at;
  return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}

// An xwd dump of a 24-bit TrueColor window (32 bits a pixel, as Xvfb keeps it).
bool ParseXwd(const std::string& s, Picture& picture) {
  if (s.size() < 100) return false;
  const std::uint32_t headerSize = Big32(s, 0), format = Big32(s, 8), width = Big32(s, 16), height = Big32(s, 20);
  const std::uint32_t byteOrder = Big32(s, 28), bitsPerPixel = Big32(s, 44), bytesPerLine = Big32(s, 48);
  const std::uint32_t colors = Big32(s, 76);
  const std::size_t data = headerSize + std::size_t{colors} * 12;
  if (format != 2 || bitsPerPixel != 32 || width > 8192 || height > 8192 ||
      s.size() < data + std::size_t{bytesPerLine} * height) {
    return false;
  }
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.pixels.resize(std::size_t{width} * height);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const auto* b = reinterpret_cast<const unsigned char*>(s.data()) + data + std::size_t{y} * bytesPerLine + x * 4;
      const std::uint32_t v = byteOrder == 0 ? std::uint32_t{b[0]} | b[1] << 8 | b[2] << 16
                                             : std::uint32_t{b[3]} | b[2] << 8 | b[1] << 16;
      picture.pixels[std::size_t{y} * width + x] = v & 0xFFFFFF;
    }
  }
  return true;
}

Picture Headless(vcl::TForm& form) {
  Picture p{form.Width(), form.Height(), {}};
  for (int y = 0; y < p.height; ++y) {
    const std::uint32_t* row = form.ScanLine(y);
    for (int x = 0; x < p.width; ++x) p.pixels.push_back(row[x] & 0xFFFFFF);
  }
  return p;
}

// How many pixels differ, and the first that does.
std::string Difference(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height) {
    return std::to_string(a.width) + "x" + std::to_string(a.height) + " against " + std::to_string(b.width) + "x" +
           std::to_string(b.height);
  }
  std::size_t count = 0, first = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    if (a.pixels[i] != b.pixels[i] && count++ == 0) first = i;
  }
  return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first % a.width) + ", " +
         std::to_string(first / a.width) + ")";
}

class DesignerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Xvfb picks a free display and writes its number to the pipe once it serves.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    xvfb_ = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen",
                                                             "0", "1280x800x24", "-nolisten", "tcp"},
                                    std::vector<std::string>{});
    close(fds[1]);
    std::string number;
    if (xvfb_->started()) {
      char c;
      const auto end = Clock::now() + std::chrono::seconds(30);
      while (Clock::now() < end && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    }
    close(fds[0]);
    if (number.empty()) GTEST_SKIP() << "the display server (Xvfb) could not start; the window is not tested";
    display_ = ":" + number;
  }

  std::string X(const std::string& command) { return "DISPLAY=" + display_ + " " + command; }

  // Polls the window until it shows `expected` (the window paints after its input
  // arrives); the last difference when it does not in time. The wait is long because a
  // loaded machine (a CI run with every test at once on two cores) can hold the window's
  // input and paint back for seconds; a passing check returns at its first match.
  std::string Shows(const Picture& expected) {
    Picture shown;
    const auto end = Clock::now() + std::chrono::seconds(30);
    do {
      std::string dump;
      if (Shell(X("xwd -silent -id " + window_), &dump) && ParseXwd(dump, shown) && shown == expected) return "";
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (Clock::now() < end);
    return Difference(shown, expected);
  }

  void Do(const std::string& xdotool) { ASSERT_TRUE(Shell(X("xdotool " + xdotool))) << xdotool; }

  std::unique_ptr<Child> xvfb_;
  std::string display_;
  std::string window_;
};

TEST_F(DesignerWindow, RealInputGivesTheHeadlessPictures) {
  test::ScratchDir dir;
  const std::string saved = dir.File("s.kvsheet");
  designer::DesignerSession headless;
  std::string error;
  ASSERT_TRUE(headless.Open(Designer("designer-form.txt"), Designer("sample-sheet.txt"), error)) << error;
  headless.Paint();

  Child window({test::ToolPath("kelvra-designer"), "--window", "--save", saved},
               {"DISPLAY=" + display_, "ASAN_OPTIONS=detect_leaks=0"});  // the X libraries keep some memory
  ASSERT_TRUE(window.started());
  ASSERT_TRUE(Shell(X("timeout 30 xdotool search --sync --name 'Kelvra designer'"), &window_));
  window_ = window_.substr(0, window_.find('\n'));
  Do("windowfocus --sync " + window_);

  auto move = [&](int x, int y) {
    Do("mousemove --sync --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y));
    headless.MouseMove(x, y, {});
  };
  auto press = [&](bool down, int x, int y) {
    Do(std::string(down ? "mousedown" : "mouseup") + " 1");
    if (down) {
      headless.MouseDown(vcl::mbLeft, x, y, {});
    } else {
      headless.MouseUp(vcl::mbLeft, x, y, {});
    }
  };
  auto key = [&](const char* keys) { Do(std::string("key --clearmodifiers ") + keys); };

  // Select the first number field (the view lies at 32, 32 in the form, at zoom 1).
  KvDocElement* warp = nullptr;
  for (int i = 0; i < headless.Host().Sheet().Elements.Count() && !warp; ++i) {
    auto* e = static_cast<KvDocElement*>(headless.Host().Sheet().Elements.Items(i));
    if (e->Kind == ElementKind::Number) warp = e;
  }
  ASSERT_NE(warp, nullptr);
  const int cx = 32 + (warp->Left + warp->Right) / 2, cy = 32 + (warp->Top + warp->Bottom) / 2;
  // The window opens under the pointer, wherever that is; from here on both views have
  // the ruler mark the same positions.
  move(cx, cy);
  headless.Paint();
  EXPECT_EQ(Shows(Headless(headless.Form())), "") << "the first picture";
  press(true, cx, cy);
  press(false, cx, cy);
  headless.Paint();
  const Picture selected = Headless(headless.Form());
  ASSERT_EQ(headless.Host().Document().Selected(), warp);
  EXPECT_EQ(Shows(selected), "") << "after selecting";

  // Drag it by its top edge, where the move handle is.
  int hx = warp->Left + 1;
  while (hx < warp->Right && warp->HandleAt(hx, warp->Top) != TrackHandle::Move) ++hx;
  ASSERT_LT(hx, warp->Right);
  const int gx = 32 + hx, gy = 32 + warp->Top;
  const vcl::TRect before(warp->Left, warp->Top, warp->Right, warp->Bottom);
  move(gx, gy);
  press(true, gx, gy);
  ASSERT_TRUE(headless.Dragging());
  for (int step = 1; step <= 4; ++step) move(gx + 12 * step, gy + 9 * step);
  press(false, gx + 48, gy + 36);
  headless.Paint();
  const Picture dragged = Headless(headless.Form());
  EXPECT_EQ(warp->Left, before.left + 48);  // 36 down snaps to 32 on the grid of 8
  EXPECT_EQ(warp->Top, before.top + 32);
  ASSERT_FALSE(dragged == selected);
  EXPECT_EQ(Shows(dragged), "") << "after the drag";

  // Ctrl+Z with the pointer back where it was: the picture from before the drag.
  move(cx, cy);
  key("ctrl+z");
  headless.Undo();
  headless.Paint();
  EXPECT_TRUE(Headless(headless.Form()) == selected) << Difference(Headless(headless.Form()), selected);
  EXPECT_EQ(Shows(selected), "") << "after Ctrl+Z";
  key("ctrl+y");
  headless.Redo();
  headless.Paint();
  EXPECT_EQ(Shows(Headless(headless.Form())), "") << "after Ctrl+Y";

  // A value typed into the selected field, then run mode: the formulas follow it.
  Do("type --delay 20 75");
  headless.Type('7');
  headless.Type('5');
  key("Return F2");
  headless.EndTyping();
  headless.ToggleDesign();
  headless.Paint();
  EXPECT_EQ(Shows(Headless(headless.Form())), "") << "after typing and F2";

  // Zoom in and scroll, then save, undo the typing and reopen what was saved.
  key("ctrl+plus Down Right");
  headless.Zoom(1);
  headless.Scroll(0, 32);
  headless.Scroll(32, 0);
  headless.Paint();
  EXPECT_EQ(Shows(Headless(headless.Form())), "") << "after zooming and scrolling";
  key("ctrl+s ctrl+z ctrl+o");
  ASSERT_TRUE(headless.Reopen(saved, error)) << error;  // the file the window saved
  headless.Paint();
  EXPECT_EQ(Shows(Headless(headless.Form())), "") << "after saving and reopening";

  key("ctrl+q");
  EXPECT_EQ(window.Wait(std::chrono::seconds(30)), 0);
}

}  // namespace
}  // namespace kelvra
