// exec_clock: runs a program with the moment of its exec on the monotonic
// clock in EXEC_CLOCK_NS, so a start-up probe can count from the exec
// itself (the dynamic loader's work included) rather than from main.
//   exec_clock PROGRAM [ARGS...]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: exec_clock PROGRAM [ARGS...]\n");
        return 2;
    }
    // Set once with a placeholder of the final length, then overwritten in
    // place, so nothing but the exec itself lies between reading and exec.
    if (setenv("EXEC_CLOCK_NS", "00000000000000000000", 1) != 0) {
        return 127;
    }
    char* slot = getenv("EXEC_CLOCK_NS");
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    snprintf(slot, 21, "%020llu",
             static_cast<unsigned long long>(ts.tv_sec) * 1000000000ull +
                 static_cast<unsigned long long>(ts.tv_nsec));
    execvp(argv[1], argv + 1);
    perror(argv[1]);
    return 127;
}
