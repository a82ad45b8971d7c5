// The colour pickers as a form loader sees them: on the palette page "Kelvra" once the
// units' register procedures run, their published properties in order, and a form text
// that sets every property and binds every event, read, driven and written back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "controls/kvcmy.h"
#include "controls/kvcolorgrid.h"
#include "controls/kvhls.h"
#include "platform/vcl/formtext.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/registry.h"
#include "support/test_data.h"

namespace kelvra {
namespace {

// The published names from Align on (the framework's own come first).
std::vector<std::string> Published(vcl::TClass meta) {
  std::vector<std::string> names;
  for (const vcl::TPropInfo& p : meta->Properties()) names.push_back(p.Name);
  // Without an "Align" in the list, find returns the end and everything is erased, so the
  // comparison fails on an empty list instead of passing by chance.
  names.erase(names.begin(), std::find(names.begin(), names.end(), "Align"));
  return names;
}

TEST(PickerPalette, TheUnitsRegisterOnKelvra) {
  vcl::RunRegisterProcs();
  const std::vector<vcl::TComponentClass> page = vcl::PaletteClasses("Kelvra");
  // The lookup by name has to give the same meta object, not just one with an equal name, since
  // the pointers are compared.
  for (vcl::TClass meta : {&KvCMY::MetaClass(), &KvHLS::MetaClass(), &KvColorGrid::MetaClass()}) {
    EXPECT_NE(std::find(page.begin(), page.end(), meta), page.end()) << meta->ClassName();
    EXPECT_EQ(vcl::FindComponentClass(meta->ClassName()), meta);
  }
  EXPECT_EQ(Published(&KvCMY::MetaClass()),
            (std::vector<std::string>{"Align", "Kind", "Color", "Font", "Cyan", "Magenta", "Yellow", "OnCyanChange",
                                      "OnMagentaChange", "OnYellowChange", "OnColorChange"}));
  EXPECT_EQ(Published(&KvHLS::MetaClass()),
            (std::vector<std::string>{"Align", "Color", "Hue", "Lig", "Sat", "Kind", "OnHueChange", "OnLigChange",
                                      "OnSatChange", "OnColorChange"}));
  EXPECT_EQ(Published(&KvColorGrid::MetaClass()),
            (std::vector<std::string>{"Align", "BackColor", "ColorCount", "Pos", "Outline", "OnMouseDown",
                                      "OnMouseMove"}));
}

// Serves both as the input and as the expected output, so spacing and the order of properties must
// be exactly what the writer produces. The values agree with each other: 8421631 is 0x8080FF, red
// 255 with green and blue 128, which matches Cyan 0, Magenta 127 and Yellow 127. clLime likewise
// matches Hue 120, Lig 50, Sat 100.
const char kForm[] =
    "object Form1: TForm\n"
    "  Left = 0\n"
    "  Top = 0\n"
    "  Width = 640\n"
    "  Height = 480\n"
    "  Font.Charset = DEFAULT_CHARSET\n"
    "  Font.Color = clWindowText\n"
    "  Font.Height = -11\n"
    "  Font.Name = 'MS Sans Serif'\n"
    "  Font.Style = []\n"
    "  object Cmy1: KvCMY\n"
    "    Left = 8\n"
    "    Top = 8\n"
    "    Width = 300\n"
    "    Height = 150\n"
    "    Kind = Horizontal\n"
    "    Color = 8421631\n"
    "    Cyan = 0\n"
    "    Magenta = 127\n"
    "    Yellow = 127\n"
    "    OnCyanChange = Changed\n"
    "    OnColorChange = ColorChanged\n"
    "  end\n"
    "  object Hls1: KvHLS\n"
    "    Left = 320\n"
    "    Top = 8\n"
    "    Width = 300\n"
    "    Height = 200\n"
    "    Color = clLime\n"
    "    Hue = 120\n"
    "    Lig = 50\n"
    "    Sat = 100\n"
    "    Kind = Union\n"
    "    OnHueChange = Changed\n"
    "  end\n"
    "  object Grid1: KvColorGrid\n"
    "    Left = 8\n"
    "    Top = 220\n"
    "    Width = 200\n"
    "    Height = 100\n"
    "    BackColor = clBtnFace\n"
    "    ColorCount = 16\n"
    "    Pos = 0\n"
    "    Outline = True\n"
    "    OnMouseDown = GridDown\n"
    "  end\n"
    "end\n";

TEST(PickerFormText, PropertiesAndEventsReadAndWriteBack) {
  vcl::RunRegisterProcs();
  vcl::TForm form(nullptr);
  std::vector<std::string> log;
  // The handlers are added under the names used in the text before it is read, so that the reader
  // can bind them. They capture the log by reference, so the log has to outlive the input fed
  // below.
  form.AddMethod("Changed", vcl::TNotifyEvent([&](vcl::TObject*) { log.push_back("changed"); }));
  form.AddMethod("ColorChanged", vcl::TNotifyEvent([&](vcl::TObject*) { log.push_back("color"); }));
  form.AddMethod("GridDown", vcl::TMouseEvent([&](vcl::TObject* sender, vcl::TMouseButton, vcl::TShiftState, int x,
                                                  int y) {
                   log.push_back("cell " + std::to_string(dynamic_cast<KvColorGrid*>(sender)->GetColorIndex(x, y)));
                 }));
  vcl::AnsiString error;
  ASSERT_TRUE(vcl::ReadComponentText(kForm, form, &error)) << error.str();

  auto* cmy = dynamic_cast<KvCMY*>(form.FindComponent("Cmy1"));
  auto* hls = dynamic_cast<KvHLS*>(form.FindComponent("Hls1"));
  auto* grid = dynamic_cast<KvColorGrid*>(form.FindComponent("Grid1"));
  ASSERT_TRUE(cmy && hls && grid);
  EXPECT_EQ(cmy->Color(), 0x8080FF);
  EXPECT_EQ(cmy->Magenta(), 127);
  EXPECT_EQ(hls->Kind(), TKindHLS::Union);
  EXPECT_EQ(hls->Color(), vcl::clLime);
  EXPECT_EQ(grid->ColorCount(), 16);
  EXPECT_EQ(grid->BackColor(), vcl::clBtnFace);

  // The bound handlers run on input: a drag on the cyan bar, a press on the grid.
  log.clear();
  form.Update();
  form.FeedMouseDown(vcl::mbLeft, 8 + 100, 8 + 10);
  form.FeedMouseMove(8 + 150, 8 + 10);
  form.FeedMouseUp(vcl::mbLeft, 8 + 150, 8 + 10);
  form.FeedMouseDown(vcl::mbLeft, 8 + 30, 220 + 60);
  // Press, move and release give a single pair of events, and here the colour event comes before
  // the component's, the reverse of KvHLS. The press at (30, 60) in a grid of 200 by 100 fits 8
  // columns of 25 and 2 rows of 50: column 1 of row 1, so 8 + 1 = 9.
  EXPECT_EQ(log, (std::vector<std::string>{"color", "changed", "cell 9"}));
  EXPECT_EQ(grid->Selected(), 9);

  // Written back as read, apart from what the drag changed.
  std::string expected = kForm;
  // 28 is the length of the text searched for, line break and indent included, so both must change
  // together. The drag ended at 150 of 300, giving Cyan 127 and thus red 128, equal to green and
  // blue, which is clGray. Pos is still expected as 0 although Selected is 9.
  expected.replace(expected.find("Color = 8421631\n    Cyan = 0"), 28, "Color = clGray\n    Cyan = 127");
  EXPECT_EQ(vcl::WriteComponentText(form).str(), expected);
}

// kelvra-render draws the same form text as the form in this process shows it.
TEST(PickerFormText, TheRendererDrawsThePickers) {
#ifdef _WIN32
  GTEST_SKIP() << "kelvra-render is built on Linux only";
#endif
  // The process id keeps test processes that run at the same time from overwriting each other's
  // files.
  const std::string text = testing::TempDir() + "pickers_form_" + std::to_string(getpid()) + ".txt";
  const std::string picture = testing::TempDir() + "pickers_form_" + std::to_string(getpid()) + ".ppm";
  // The stream is a temporary, destroyed at the end of this statement, so the text is flushed and
  // the file closed before the command reads it.
  std::ofstream(text) << kForm;
  const std::string command = test::ToolPath("kelvra-render") + " " + text + " -o " + picture;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  vcl::RunRegisterProcs();
  vcl::TForm form(nullptr);
  for (const char* name : {"Changed", "ColorChanged"}) form.AddMethod(name, vcl::TNotifyEvent([](vcl::TObject*) {}));
  form.AddMethod("GridDown", vcl::TMouseEvent([](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {}));
  vcl::AnsiString error;
  ASSERT_TRUE(vcl::ReadComponentText(kForm, form, &error)) << error.str();
  form.Update();

  std::ifstream in(picture, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, max = 0;
  in >> magic >> width >> height >> max;
  // Extraction stops right behind the maximum value, so the one whitespace byte that ends the PPM
  // header has to be skipped, or every colour byte would be read one place off.
  in.get();
  ASSERT_EQ(width, form.Width());
  ASSERT_EQ(height, form.Height());
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
  in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
  // Differences are counted and checked once, as a shifted picture could otherwise report up to
  // 640 * 480 = 307200 failures.
  int differing = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
      differing += form.Pixel(x, y) != vcl::TColor(p[0] | p[1] << 8 | p[2] << 16);
    }
  EXPECT_EQ(differing, 0);
  // Guards against two equally blank pictures: the point is the middle of the ring at 3 o'clock,
  // from the control's origin plus the margin of 2, the radius 98 and the ring's middle radius 88.
  EXPECT_NE(form.Pixel(320 + 2 + 98 + 88, 8 + 2 + 98), form.Color());  // the ring is there
  std::remove(text.c_str());
  std::remove(picture.c_str());
}

}  // namespace
}  // namespace kelvra
