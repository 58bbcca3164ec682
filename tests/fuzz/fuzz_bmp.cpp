// The bitmap reader over arbitrary bytes: a picture or nothing, and a
// picture is then stretched, copied onto a surface and drawn keyed, the
// way every sprite of the game is made.
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/fuzz_check.h"
#include "platform/common/plat_internal.h"
#include "platform/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int ready = (headless_reset(), plat_video_open(nullptr, 640, 480) == PLAT_OK);
    if (!ready) {
        abort();
    }
    int w = 0;
    int h = 0;
    uint32_t* pixels = plat_bmp_decode(data, size, &w, &h);
    if (!pixels) {
        return 0;
    }
    if (w <= 0 || h <= 0) {
        abort();
    }
    // Stretched to a size the file's last bytes choose, as a load at a
    // requested size does.
    int dw = 1 + data[size - 1] % 64;
    int dh = 1 + data[size - 2] % 64;
    uint32_t* stretched = plat_bmp_stretch(pixels, w, h, dw, dh);
    if (stretched) {
        plat_surface* sprite = plat_surface_create(dw, dh);
        uint32_t* to = nullptr;
        int pitch = 0;
        if (sprite && plat_surface_lock(sprite, &to, &pitch) == PLAT_OK) {
            for (int y = 0; y < dh; y++) {
                for (int x = 0; x < dw; x++) {
                    to[y * (pitch / 4) + x] = stretched[y * dw + x];
                }
            }
            plat_surface_unlock(sprite);
            plat_surface_blit(plat_backbuffer(), 3, 5, sprite, 1, stretched[0]);
        }
        plat_surface_destroy(sprite);
    }
    free(stretched);
    free(pixels);
    return 0;
}
