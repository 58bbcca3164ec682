#include <cstdio>
#include <cstring>

#include "plat_internal.h"

static uint32_t le32(const uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

int plat_wav_read_info(const char* path, plat_wav_info* info)
{
    memset(info, 0, sizeof *info);
    FILE* f = fopen(path, "rb");
    if (!f) {
        return PLAT_FAIL;
    }
    uint8_t riff[12];
    int have_format = 0;
    int result = PLAT_FAIL;
    if (fread(riff, 1, 12, f) == 12 && memcmp(riff, "RIFF", 4) == 0 &&
        memcmp(riff + 8, "WAVE", 4) == 0) {
        // Walk the chunks: the format must come before the data, as every
        // writer puts it.
        uint8_t chunk[8];
        while (fread(chunk, 1, 8, f) == 8) {
            uint32_t size = le32(chunk + 4);
            if (memcmp(chunk, "fmt ", 4) == 0) {
                uint8_t fmt[16];
                if (size < 16 || fread(fmt, 1, 16, f) != 16) {
                    break;
                }
                uint16_t tag = static_cast<uint16_t>(fmt[0] | (fmt[1] << 8));
                info->channels = static_cast<uint16_t>(fmt[2] | (fmt[3] << 8));
                info->rate = le32(fmt + 4);
                info->bits = static_cast<uint16_t>(fmt[14] | (fmt[15] << 8));
                if ((tag != 1 && tag != 0xFFFE) || info->channels == 0 || info->rate == 0 ||
                    (info->bits != 8 && info->bits != 16 && info->bits != 24 &&
                     info->bits != 32)) {
                    break;
                }
                have_format = 1;
                size -= 16;
            } else if (memcmp(chunk, "data", 4) == 0) {
                if (!have_format) {
                    break;
                }
                // A file cut short keeps the samples it has; one with none
                // left is no sound at all.
                long here = ftell(f);
                if (here < 0 || fseek(f, 0, SEEK_END) != 0) {
                    break;
                }
                long end = ftell(f);
                uint64_t present = end > here ? static_cast<uint64_t>(end - here) : 0;
                if (size > present) {
                    if (present == 0) {
                        break;
                    }
                    size = static_cast<uint32_t>(present);
                }
                info->data_bytes = size;
                uint64_t frame = static_cast<uint64_t>(info->channels) * (info->bits / 8);
                uint64_t frames = size / frame;
                info->length_ms = static_cast<uint32_t>(frames * 1000 / info->rate);
                result = PLAT_OK;
                break;
            }
            // Chunks are padded to an even size.
            if (fseek(f, static_cast<long>(size + (size & 1)), SEEK_CUR) != 0) {
                break;
            }
        }
    }
    fclose(f);
    return result;
}
