// The main job's placeholder: the document image entry and its tool are not built yet,
// so this says so plainly instead of pretending.
#include "kelvraversion.h"

#include <cstdio>

int main() {
  std::printf("kelvra %s\n", kelvra::Version());
  std::printf("The document image tool is not built yet; this demo only shows that the\n"
              "library builds and links. Run ./test.sh to build and run the tests.\n");
  return 0;
}
