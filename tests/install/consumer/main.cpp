// A separate project using the installed library.
#include "kelvraversion.h"

#include <cstdio>
#include <cstring>

int main() {
  const char* v = kelvra::Version();
  std::printf("kelvra %s\n", v);
  return std::strlen(v) > 0 ? 0 : 1;
}
