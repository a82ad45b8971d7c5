// kelvra_test_peak_memory PROGRAM ARGS...: runs the program and prints its peak resident
// memory in KiB on the last line of standard error, exiting with its status. A process of
// its own, so the figure is the program's alone and not the test's that forked it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const pid_t child = fork();
  if (child == 0) {
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return 126;
  std::fprintf(stderr, "peak KiB: %ld\n", usage.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 125;
}
