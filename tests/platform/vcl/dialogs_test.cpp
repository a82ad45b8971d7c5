/*
 * Checks that ShowMessage hands its text to the installed hook, and that once the earlier hook is
 * put back the text goes to stderr with a newline added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/dialogs.h"

namespace vcl {
namespace {

TEST(Dialogs, TheHookReceivesTheMessageAndCanBeRestored) {
  std::vector<std::string> shown;
  TShowMessageHook previous = SetShowMessageHook([&](const AnsiString& m) { shown.push_back(m.str()); });
  ShowMessage("Image Copy fail //s");
  SetShowMessageHook(previous);
  EXPECT_EQ(shown, (std::vector<std::string>{"Image Copy fail //s"}));

  ::testing::internal::CaptureStderr();
  ShowMessage("to stderr");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "to stderr\n");
}

}  // namespace
}  // namespace vcl
