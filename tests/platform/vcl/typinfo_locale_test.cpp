// Property values in form texts have a full stop as their decimal point whatever the
// process's locale: a program that runs with LC_NUMERIC=de_DE reads and writes them as any
// other does.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "platform/vcl/typinfo.h"

namespace vcl {
namespace {

// Switches LC_NUMERIC to a locale whose decimal point is a comma for its lifetime: one the
// system has, or else (glibc) German compiled from the system's locale sources with
// localedef into a scratch folder named by LOCPATH. Active() is false when neither works.
class CommaLocale {
 public:
  CommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "German_Germany.1252"})
      if (Use(name)) return;
#if defined(__GLIBC__)
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() / ("kelvra-locale-" + std::to_string(random()));
    std::error_code ec;
    if (!std::filesystem::create_directory(folder_, ec)) return;
    const std::string compile = "localedef -i de_DE -f UTF-8 '" + (folder_ / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(compile.c_str()) != 0) return;
    setenv("LOCPATH", folder_.c_str(), 1);
    Use("de_DE.UTF-8");
#endif
  }
  ~CommaLocale() {
    std::setlocale(LC_NUMERIC, "C");
#if defined(__GLIBC__)
    if (!folder_.empty()) {
      unsetenv("LOCPATH");
      std::error_code ec;
      std::filesystem::remove_all(folder_, ec);
    }
#endif
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  bool Active() const { return active_; }

 private:
  bool Use(const char* name) {
    active_ = std::setlocale(LC_NUMERIC, name) != nullptr && std::strcmp(std::localeconv()->decimal_point, ",") == 0;
    return active_;
  }

  bool active_ = false;
  std::filesystem::path folder_;
};

TEST(PropertyTextLocale, FloatValuesKeepTheFullStopUnderACommaLocale) {
  CommaLocale comma;
  if (!comma.Active()) GTEST_SKIP() << "no locale with a decimal comma here, and none could be compiled";

  EXPECT_EQ(PropValueToText(TypeInfoDouble(), TPropValue(1.5)), "1.5");
  EXPECT_EQ(PropValueToText(TypeInfoDouble(), TPropValue(0.1)), "0.10000000000000001");
  EXPECT_EQ(PropValueToText(TypeInfoDouble(), TPropValue(-2.5e-300)), "-2.5e-300");

  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {{"1.5", 1.5}, {"-0.25", -0.25}, {"2.5E3", 2500.0}, {"7", 7.0}, {"0.1", 0.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto read = PropValueFromText(TypeInfoDouble(), c.text);
    ASSERT_TRUE(read);
    EXPECT_EQ(std::get<double>(*read), c.value);
  }
  EXPECT_FALSE(PropValueFromText(TypeInfoDouble(), "1,5"));  // the locale's form is no form text
}

}  // namespace
}  // namespace vcl
