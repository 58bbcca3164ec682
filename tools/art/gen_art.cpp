// Writes every bitmap the game loads into the folder named on the command
// line, then a stamp file that tells the build the folder is complete.
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "tools/art/art_font.h"
#include "tools/art/art_pictures.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: gen_art <art folder> [-v]\n");
        return 2;
    }
    const char* dir = argv[1];
    int verbose = argc > 2 && strcmp(argv[2], "-v") == 0;
    mkdir(dir, 0777);
    int failed = 0;
    for (const art_font_desc* f = g_art_fonts; f->file; f++) {
        double size = 0;
        if (!art_font_write(dir, f, &size)) {
            failed++;
        } else if (verbose) {
            printf("%-40s %s %.2f px\n", f->file, f->family, size);
        }
    }
    for (int i = 0; i < art_picture_count(); i++) {
        if (!art_picture_write(dir, i)) {
            failed++;
        }
    }
    if (failed) {
        fprintf(stderr, "gen_art: %d pictures failed\n", failed);
        return 1;
    }
    char stamp[512];
    snprintf(stamp, sizeof(stamp), "%s/.stamp", dir);
    FILE* out = fopen(stamp, "w");
    if (!out) {
        return 1;
    }
    fprintf(out, "complete\n");
    fclose(out);
    return 0;
}
