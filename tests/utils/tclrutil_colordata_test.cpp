// TColorData in memory: kinds and flags, the Pantone conversions, TKelColor, comparison,
// copying and text ownership; TSearchColor; the StandardPage table.
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "utils/tclrutil.h"

namespace kelvra {
namespace {

// An absent text reads "<absent>" and an empty one reads "", so the checks below can tell a null
// pointer from an empty string without dereferencing null.
std::string Text(const std::unique_ptr<char[]>& t) { return t ? t.get() : "<absent>"; }

// The position matters as much as the value, because the Pantone conversion turns a code into its
// 1-based entry number. The two zeros at the end fill entries 149 and 150 and must not match a
// code of 0.
TEST(StandardPage, HoldsTheWholeTable) {
  const std::int32_t expected[150] = {
        11,   12,   13,   20,   30,   40,   50,   55,   60,   70,   75,   80,   90,   95,  100,
       105,  110,  115,  120,  130,  135,  137,  140,  150,  155,  160,  170,  180,  190,  200,
       210,  220,  225,  230,  240,  250,  252,  253,  257,  260,  265,  270,  275,  276,  277,
       278,  280,  290,  300,  305,  310,  315,  320,  330,  335,  340,  350,  352,  355,  358,
       360,  370,  375,  380,  390,  400,  410,  420,  430,  440,  450,  455,  460,  470,  480,
       490,  500,  510,  520,  521,  522,  523,  524,  530,  535,  540,  550,  555,  560,  565,
       570,  580,  590,  600,  605,  610,  620,  625,  630,  635,  640,  645,  650,  660,  665,
       670,  673,  677,  680,  685,  690,  695,  700,  710,  713,  717,  720,  725,  730,  740,
       750,  760,  770,  780,  790,  800,  810,  820,  830,  840,  850,  860,  870,  880,  890,
       900,  910,  920,  930,  940,  950,  960,  970,  980,  990, 1000, 1010, 1020,    0,    0};
  for (int i = 0; i < 150; ++i) EXPECT_EQ(StandardPage[i], expected[i]) << "entry " << i + 1;
}

TEST(TColorData, SettersStoreKindCodeAndColour) {
  TColorData c;
  // The OR of the fields is 0 only when each of them is 0, so one check covers a freshly built
  // colour.
  EXPECT_EQ(c.Flags | c.Code | c.SubCode | c.Red | c.Green | c.Blue | c.Spare, 0);

  // The five setters share one signature, so a pointer to member runs them through the same
  // checks. The kind is the only thing that differs between them.
  const struct {
    const char* name;
    void (TColorData::*set)(std::uint16_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t);
    std::uint16_t kind;
  } setters[] = {
      {"printer", &TColorData::SetPrinterColor, 0},     {"pantone 1000", &TColorData::SetPantone1000, 1},
      {"pantone textile", &TColorData::SetPantoneTextile, 2}, {"standard", &TColorData::SetKvStandardColor, 3},
      {"textile", &TColorData::SetKvTextileColor, 4},
  };
  for (const auto& s : setters) {
    SCOPED_TRACE(s.name);
    // A nonzero Spare before each call shows that the setter clears it rather than leaving it
    // alone.
    c.Spare = 9;
    (c.*s.set)(321, 7, 10, 20, 30);
    EXPECT_EQ(c.GetKind(), s.kind);
    EXPECT_EQ(c.Code, 321);
    EXPECT_EQ(c.SubCode, 7);
    EXPECT_EQ(c.GetColor(), RGB2TColor(10, 20, 30));
    EXPECT_EQ(c.Spare, 0);
  }
  // SetNormal takes no code. The last loop pass left 321 and 7 behind, so the zeros below show
  // that it resets both. The packed value 0x030201 has red in the low byte.
  c.SetNormal(1, 2, 3);
  EXPECT_EQ(c.GetKind(), 0);
  EXPECT_EQ(c.Code, 0);
  EXPECT_EQ(c.SubCode, 0);
  EXPECT_EQ(c.GetColor(), 0x030201);
}

TEST(TColorData, KindAndProtectShareTheFlags) {
  TColorData c;
  c.SetKvTextileColor(5, 0, 0, 0, 0);
  c.SetProtect(1);
  EXPECT_EQ(c.GetKind(), 4);
  EXPECT_EQ(c.GetProtect(), 1);
  // Flags are 0x84 here (kind 4 plus the protect bit 0x80) and become 0xFFE4. SetKind(3) then
  // replaces the low five bits and drops the high byte, which leaves 0xE3.
  c.Flags = 0xFF00 | c.Flags | 0x60;  // bits 5-6 are kept by SetKind, 8-15 cleared
  c.SetKind(3);
  EXPECT_EQ(c.Flags, 0x80 | 0x60 | 3);
  c.Flags |= 0xFF00;
  // Clearing protection also drops the high byte: 0xFFE3 becomes 0x63, with the kind and bits 5-6
  // untouched.
  c.SetProtect(0);
  EXPECT_EQ(c.Flags, 0x60 | 3);
  EXPECT_EQ(c.GetProtect(), 0);
}

// A code found in StandardPage becomes its 1-based entry number plus 20: 30 is the fifth entry,
// giving 25, and 1020 is entry 148, giving 168. A code that is not found stays as it is, yet the
// kind still changes from 1 to 3. Textile codes gain 1000 modulo 65536, so 65000 gives 66000 -
// 65536 = 464.
TEST(TColorData, PantoneConversion) {
  const struct {
    const char* name;
    std::uint16_t flags, code;
    std::uint16_t expectedFlags, expectedCode;
  } cases[] = {
      {"pantone 1000 on the page", 1, 30, 3, 25},
      {"pantone 1000 first entry", 1, 11, 3, 21},
      {"pantone 1000 last entry", 1, 1020, 3, 168},
      {"pantone 1000 not on the page", 1, 31, 3, 31},
      {"pantone 1000 code 0 is not entry 149", 1, 0, 3, 0},
      {"pantone textile", 2, 25, 4, 1025},
      {"pantone textile code wraps at 16 bits", 2, 65000, 4, 464},
      {"user pantone 1000 keeps the user bit", 17, 30, 19, 25},
      {"protected pantone textile keeps protect", 0x82, 1, 0x84, 1001},
      {"standard stays", 3, 30, 3, 30},
      {"user plain stays", 16, 30, 16, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TColorData d;
    // The fields are written directly so that the conversion starts from exactly these flags, with
    // no setter involved.
    d.Flags = c.flags;
    d.Code = c.code;
    d.PantoneToKvColor();
    EXPECT_EQ(d.Flags, c.expectedFlags);
    EXPECT_EQ(d.Code, c.expectedCode);
  }
}

TEST(TColorData, SetKelColor) {
  // The expected components follow (v << 2) | (v >> 4), cut to 8 bits: 32 gives 128 | 2 = 130 and
  // 63 gives 255, so full intensity stays full. For 200 the result is 812, whose low byte is 44.
  // An unknown kind loses its code and sub-code but keeps its colour.
  const struct {
    const char* name;
    TKelColor in;
    std::uint16_t flags, code;
    std::uint8_t subCode, red, green, blue;
  } cases[] = {
      {"plain with a code", {0, 63, 0, 32, 77, 5, 0xEE}, 0, 77, 5, 255, 0, 130},
      {"pantone 1000 converts", {1, 1, 2, 3, 30, 4, 0}, 3, 25, 4, 4, 8, 12},
      {"pantone textile converts", {2, 16, 17, 62, 3, 0, 0}, 4, 1003, 0, 65, 69, 251},
      {"unknown kind is plain without code", {9, 63, 63, 63, 500, 9, 0}, 0, 0, 0, 255, 255, 255},
      {"components beyond 6 bits keep 8 bits", {0, 200, 255, 64, 0, 0, 0}, 0, 0, 0, 44, 255, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TColorData d;
    // The target starts as a user colour with texts and a nonzero Spare, so the checks also prove
    // that nothing of the earlier state survives.
    d.SetUserColor(0, 1, 1, 1, 1, 1, "a", "b");
    d.Spare = 3;
    d.SetKelColor(c.in);
    EXPECT_EQ(d.Flags, c.flags);
    EXPECT_EQ(d.Code, c.code);
    EXPECT_EQ(d.SubCode, c.subCode);
    EXPECT_EQ(d.Red, c.red);
    EXPECT_EQ(d.Green, c.green);
    EXPECT_EQ(d.Blue, c.blue);
    EXPECT_EQ(d.Spare, 0);
    EXPECT_EQ(d.UserText1, nullptr);
    EXPECT_EQ(d.UserText2, nullptr);
  }
}

TEST(TColorData, UserColourOwnsCopiesOfItsTexts) {
  char first[] = "Sea";
  TColorData c;
  c.SetUserColor(3, 40, 2, 1, 2, 3, first, "Lagoon");
  // Changing the caller's buffer after the call must not reach the stored text.
  first[0] = 'X';
  EXPECT_EQ(c.GetKind(), 19);
  EXPECT_TRUE(c.IsUserColor());
  EXPECT_EQ(Text(c.UserText1), "Sea");
  EXPECT_EQ(Text(c.UserText2), "Lagoon");

  // The source of the new second text is the object's own first text, so the copy has to be made
  // before the old texts are released. A null argument is stored as an empty text, not as an
  // absent one.
  c.SetUserColor(0, 1, 0, 0, 0, 0, nullptr, c.UserText1.get());  // its own text as the source
  EXPECT_EQ(Text(c.UserText1), "");
  EXPECT_EQ(Text(c.UserText2), "Sea");

  c.SetNormal(4, 5, 6);  // any setter drops the texts
  EXPECT_EQ(c.UserText1, nullptr);
  EXPECT_EQ(c.UserText2, nullptr);
  EXPECT_FALSE(c.IsUserColor());

  // Texts left behind when the flags lose the user bit are freed by the next setter.
  c.SetUserColor(0, 1, 0, 0, 0, 0, "p", "q");
  // SetKind overwrites the user bit too, so the flags no longer tell that texts may exist.
  // DeleteUserColor must still leave the pointer null, and it must not disturb the kind.
  c.SetKind(3);
  c.DeleteUserColor();
  EXPECT_EQ(c.UserText1, nullptr);
  EXPECT_EQ(c.GetKind(), 3);
}

TEST(TColorData, Compare) {
  TColorData a, b;
  a.SetKvStandardColor(10, 1, 1, 2, 3);
  b.SetKvStandardColor(10, 1, 1, 2, 3);
  b.Spare = 7;
  // Compare answers -1 for equal and 0 for different. It gives no ordering, and -1 does not mean
  // "less".
  EXPECT_EQ(a.Compare(b), -1) << "Spare is not compared";

  const struct {
    const char* name;
    void (*change)(TColorData&);
  } differences[] = {
      {"flags", [](TColorData& d) { d.SetProtect(1); }}, {"code", [](TColorData& d) { d.Code++; }},
      {"sub-code", [](TColorData& d) { d.SubCode++; }},  {"red", [](TColorData& d) { d.Red++; }},
      {"green", [](TColorData& d) { d.Green++; }},       {"blue", [](TColorData& d) { d.Blue++; }},
  };
  for (const auto& d : differences) {
    // Each case starts from a new copy of a, so exactly one field differs.
    TColorData changed(a);
    d.change(changed);
    EXPECT_EQ(a.Compare(changed), 0) << d.name;
  }

  TColorData u1, u2;
  u1.SetUserColor(4, 9, 0, 1, 1, 1, "name", "one");
  u2.SetUserColor(4, 9, 0, 1, 1, 1, "name", "two");
  EXPECT_EQ(u1.Compare(u2), 0) << "user colours differing only in text 2";
  u2.SetUserColor(4, 9, 0, 1, 1, 1, "name", "one");
  EXPECT_EQ(u1.Compare(u2), -1);

  // An absent text (a user colour from an old record) equals an empty one.
  TColorData old;
  // Setting the fields by hand leaves both text pointers null, which SetUserColor would not do,
  // since it stores even a missing text as "". Both directions are compared because either side
  // may hold the null.
  old.Flags = 16 + 4;
  old.Code = 9;
  old.Red = old.Green = old.Blue = 1;
  u2.SetUserColor(4, 9, 0, 1, 1, 1, "", "");
  EXPECT_EQ(old.Compare(u2), -1);
  EXPECT_EQ(u2.Compare(old), -1);
}

TEST(TColorData, CopyDuplicatesTextsOnlyForUserColours) {
  TColorData user;
  user.SetUserColor(1, 2, 3, 4, 5, 6, "t1", "t2");
  user.Spare = 8;

  TColorData target;
  target.SetUserColor(0, 0, 0, 0, 0, 0, "old", "old");
  target.Copy(user);
  EXPECT_EQ(target.Compare(user), -1);
  EXPECT_EQ(target.Spare, 8);
  // Each object owns its texts through a unique_ptr, so a copy needs buffers of its own; a shared
  // one would be freed twice.
  EXPECT_NE(target.UserText1.get(), user.UserText1.get());
  EXPECT_EQ(Text(target.UserText2), "t2");

  // Releasing the target's texts before duplicating the source's would destroy both here, as they
  // are the same object.
  target.Copy(target);  // copying onto itself keeps the texts
  EXPECT_EQ(Text(target.UserText1), "t1");

  TColorData plain;
  plain.SetKvTextileColor(1, 1, 1, 1, 1);
  target.Copy(plain);
  EXPECT_EQ(target.UserText1, nullptr);
  EXPECT_EQ(target.Compare(plain), -1);

  TColorData assigned;
  assigned = user;  // value semantics go through Copy
  EXPECT_EQ(assigned.Compare(user), -1);
  TColorData constructed(user);
  EXPECT_EQ(Text(constructed.UserText1), "t1");
}

// Search ranks candidates by the sum of the absolute component differences, then by the largest
// single difference. It returns 1 for a new best, 0 for no improvement and 2 for an exact match.
TEST(TSearchColor, KeepsTheNearestCandidate) {
  // The starting values lie just above the largest possible distances, 3 * 255 = 765 and 255, so
  // the first candidate is always accepted.
  TSearchColor s(0, 0, 0);
  EXPECT_EQ(s.BestSum, 768);
  EXPECT_EQ(s.BestMax, 256);
  EXPECT_EQ(s.Search(10, 10, 10), 1);  // sum 30
  EXPECT_EQ(s.Search(5, 0, 0), 1);     // sum 5
  EXPECT_EQ(s.Search(0, 5, 0), 0);     // equal sum, equal largest difference
  // The differences 2, 2 and 1 add up to 5 like the current best, but the largest is 2 instead of
  // 5, which decides the tie.
  EXPECT_EQ(s.Search(2, 2, 1), 1);     // equal sum, smaller largest difference
  EXPECT_EQ(s.BestSum, 5);
  EXPECT_EQ(s.BestMax, 2);
  // The caller has to act on the 2 itself, because BestSum and BestMax still describe the earlier
  // candidate.
  EXPECT_EQ(s.Search(0, 0, 0), 2);
  EXPECT_EQ(s.BestSum, 5) << "an exact match leaves the state";

  TSearchColor far(255, 255, 255);
  EXPECT_EQ(far.Search(0, 0, 0), 1) << "the first candidate always wins, even the farthest";
  EXPECT_EQ(far.BestSum, 765);
  TSearchColor mid(100, 200, 50);
  EXPECT_EQ(mid.Search(110, 190, 60), 1);  // differences in both directions
  EXPECT_EQ(mid.BestSum, 30);
  EXPECT_EQ(mid.BestMax, 10);
}

}  // namespace
}  // namespace kelvra
