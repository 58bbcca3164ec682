// Compares a screenshot of the real program with the art it must show: the
// art's pixels (all but its colour key) against the screen at the place the
// game draws it, through the scaling that fits the 640 x 480 picture on the
// screen with bars. Both images come as binary PPM (ImageMagick's convert
// writes one from a screenshot or a bitmap).
//   picture_check SHOT.ppm ART.ppm X Y KEY [--part SX,SY,W,H] [--min PERCENT]
//       prints the share of the art's pixels the screen shows and exits 0
//       when it is at least PERCENT (90 unless given), 1 otherwise
//   picture_check SHOT.ppm --bars
//       exits 0 when everything outside the picture is black
// KEY is the art's colour key as RRGGBB, or "none".
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

struct image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    unsigned at(int x, int y) const
    {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
        return (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
    }
};

static bool read_ppm(const char* path, image* out)
{
    FILE* f = fopen(path, "rb");
    if (!f) {
        return false;
    }
    int maxval = 0;
    bool ok = fscanf(f, "P6 %d %d %d", &out->w, &out->h, &maxval) == 3 && maxval == 255 &&
              out->w > 0 && out->h > 0 && out->w <= 8192 && out->h <= 8192 && fgetc(f) != EOF;
    if (ok) {
        out->rgb.resize(static_cast<size_t>(out->w) * out->h * 3);
        ok = fread(out->rgb.data(), 1, out->rgb.size(), f) == out->rgb.size();
    }
    fclose(f);
    return ok;
}

// Where the picture sits on the screen: the largest scale that fits, centred.
struct placement {
    double scale;
    int x, y, w, h;
};

static placement place(const image& shot)
{
    placement p;
    p.scale = std::min(shot.w / 640.0, shot.h / 480.0);
    p.w = static_cast<int>(640 * p.scale);
    p.h = static_cast<int>(480 * p.scale);
    p.x = (shot.w - p.w) / 2;
    p.y = (shot.h - p.h) / 2;
    return p;
}

// The screen's colour at the middle of a picture pixel.
static unsigned shown(const image& shot, const placement& p, int px, int py)
{
    int sx = p.x + static_cast<int>((px + 0.5) * p.scale);
    int sy = p.y + static_cast<int>((py + 0.5) * p.scale);
    return shot.at(std::min(sx, shot.w - 1), std::min(sy, shot.h - 1));
}

static bool close_to(unsigned a, unsigned b)
{
    for (int shift = 0; shift <= 16; shift += 8) {
        int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > 48 || d < -48) {
            return false;
        }
    }
    return true;
}

static int bars(const image& shot)
{
    placement p = place(shot);
    long bad = 0;
    long all = 0;
    for (int y = 0; y < shot.h; y++) {
        for (int x = 0; x < shot.w; x++) {
            if (x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h) {
                continue;
            }
            all++;
            bad += (shot.at(x, y) & 0xF0F0F0) != 0;
        }
    }
    printf("%ld of %ld pixels beside the picture are not black\n", bad, all);
    return bad == 0 ? 0 : 1;
}

int main(int argc, char** argv)
{
    image shot;
    if (argc < 3 || !read_ppm(argv[1], &shot)) {
        fprintf(stderr, "picture_check: %s can't be read\n", argc > 1 ? argv[1] : "(no screenshot)");
        return 2;
    }
    if (strcmp(argv[2], "--bars") == 0) {
        return bars(shot);
    }
    image art;
    if (argc < 6 || !read_ppm(argv[2], &art)) {
        fprintf(stderr, "picture_check: %s can't be read\n", argv[2]);
        return 2;
    }
    int x = atoi(argv[3]);
    int y = atoi(argv[4]);
    bool keyed = strcmp(argv[5], "none") != 0;
    unsigned key = static_cast<unsigned>(strtoul(argv[5], nullptr, 16));
    int sx = 0, sy = 0, w = art.w, h = art.h;
    double min = 90;
    for (int i = 6; i + 1 < argc; i += 2) {
        if (strcmp(argv[i], "--part") == 0 && sscanf(argv[i + 1], "%d,%d,%d,%d", &sx, &sy, &w, &h) == 4) {
            continue;
        }
        if (strcmp(argv[i], "--min") == 0) {
            min = atof(argv[i + 1]);
            continue;
        }
        fprintf(stderr, "picture_check: %s not understood\n", argv[i]);
        return 2;
    }
    placement p = place(shot);
    long matched = 0;
    long counted = 0;
    for (int j = std::max(sy, 0); j < std::min(sy + h, art.h); j++) {
        for (int i = std::max(sx, 0); i < std::min(sx + w, art.w); i++) {
            unsigned want = art.at(i, j);
            int px = x + i;
            int py = y + j;
            if ((keyed && want == key) || px < 0 || py < 0 || px >= 640 || py >= 480) {
                continue;
            }
            counted++;
            matched += close_to(shown(shot, p, px, py), want);
        }
    }
    double percent = counted ? 100.0 * matched / counted : 0.0;
    printf("%.1f\n", percent);
    return counted && percent >= min ? 0 : 1;
}
