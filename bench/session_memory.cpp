// bourselo_session_bench: the memory and time a replay's reading of a large
// session takes. Writes legal sessions of the given size (64 MiB unless
// given) in several shapes, and in a child process of its own for each
// reads one as the replayer does (the whole file, then every window of its
// frames in turn), and prints the child's peak resident memory against the
// file's size.
//   bourselo_session_bench [MiB] [FOLDER]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/session.h"

struct shape {
    const char* name;
    // The line of frame n, without its number and end.
    std::string (*line)(uint32_t n);
    uint32_t tokens;  // how many times the line's tokens repeat
};

static std::string closes(uint32_t)
{
    return " X";
}

static std::string steps(uint32_t n)
{
    return n % 2 ? ",0" : ",1";
}

static std::string keys(uint32_t n)
{
    return ",+" + std::to_string(n % 256);
}

static std::string recorded(uint32_t n)
{
    return " t0,2,14,1 c0" + std::string(n % 60 ? "" : " L320,240 p320,240");
}

static const shape SHAPES[] = {
    {"a close request a line", closes, 1},
    {"a line of 2000 close requests", closes, 2000},
    {"clock steps, 20000 a line", steps, 20000},
    {"key changes, 10000 a line", keys, 10000},
    {"lines as a recording writes them", recorded, 1},
};

// The session: frame lines until it is bytes long (a comment fills the rest).
static int write_session(const char* path, const shape& sh, size_t bytes)
{
    FILE* f = fopen(path, "wb");
    if (!f) {
        return 0;
    }
    std::string head = "bourselo-session 1\nseed 1766282400\nclock 0\n";
    size_t size = head.size();
    fputs(head.c_str(), f);
    uint32_t budget = session_frame_budget(bytes);
    std::string line;
    for (uint32_t n = 1; n < budget; n++) {
        line = std::to_string(n);
        for (uint32_t i = 0; i < sh.tokens; i++) {
            std::string t = sh.line(n + i);
            if (i == 0 && t[0] == ',') {
                t[0] = ' ';
                t.insert(1, sh.line == steps ? "t" : "k");
            }
            line += t;
        }
        line += "\n";
        if (size + line.size() + 16 > bytes) {
            break;
        }
        fputs(line.c_str(), f);
        size += line.size();
    }
    std::string end = "end " + std::to_string(budget) + "\n";
    size += end.size();
    if (size < bytes) {
        fputs(("#" + std::string(bytes - size - 2, '.') + "\n").c_str(), f);
    }
    fputs(end.c_str(), f);
    return fclose(f) == 0;
}

// In a child: reads the session and walks its windows; prints the seconds.
static int read_session(const char* path)
{
    auto start = std::chrono::steady_clock::now();
    session s;
    char err[200];
    if (!session_load_frames(path, SESSION_MAX_FRAME, &s, err, sizeof err)) {
        fprintf(stderr, "%s: %s\n", path, err);
        return 1;
    }
    uint32_t windows = 0;
    for (uint32_t frame = 0; frame <= s.end; frame++) {
        uint32_t before = s.windows;
        if (!session_window(&s, frame)) {
            return 1;
        }
        windows += s.windows != before;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printf("%8.2f s %7u windows", seconds, windows);
    fflush(stdout);
    session_free(&s);
    return 0;
}

int main(int argc, char** argv)
{
    size_t mib = argc > 1 ? strtoul(argv[1], nullptr, 10) : 64;
    std::string folder = argc > 2 ? argv[2] : "/tmp";
    size_t bytes = mib * 1024 * 1024 - 1;
    std::string path = folder + "/bourselo_session_bench.session";
    printf("sessions of %zu bytes: reading and every window, peak resident memory\n", bytes);
    for (const shape& sh : SHAPES) {
        if (!write_session(path.c_str(), sh, bytes)) {
            fprintf(stderr, "%s: can't be written\n", path.c_str());
            return 1;
        }
        fflush(stdout);
        pid_t child = fork();
        if (child == 0) {
            _exit(read_session(path.c_str()));
        }
        int status = 0;
        rusage usage = {};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            fprintf(stderr, "%s: the reading failed\n", sh.name);
            unlink(path.c_str());
            return 1;
        }
        double peak = static_cast<double>(usage.ru_maxrss) * 1024.0;
        printf("  %7.1f MiB, %.2f x the file   %s\n", peak / 1048576.0, peak / static_cast<double>(bytes),
               sh.name);
    }
    unlink(path.c_str());
    return 0;
}
