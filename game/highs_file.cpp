#include "highs_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

static int posix_open(const char* name)
{
    int fd;
    do {
        fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

static int posix_write(int fd, const void* bytes, size_t count)
{
    const char* p = static_cast<const char*>(bytes);
    while (count > 0) {
        ssize_t n = write(fd, p, count);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return 0;
        }
        // A write that makes no progress would spin the kiosk forever.
        if (n == 0) {
            return 0;
        }
        p += n;
        count -= (size_t)n;
    }
    return 1;
}

static int posix_flush(int fd)
{
    return fsync(fd) == 0;
}

static int posix_close(int fd)
{
    // After EINTR the descriptor is gone on Linux; retrying could close
    // someone else's.
    return close(fd) == 0 || errno == EINTR;
}

static int posix_rename(const char* from, const char* to)
{
    return rename(from, to) == 0;
}

static int posix_sync_folder(const char* name)
{
    char folder[4096];
    const char* slash = strrchr(name, '/');
    if (!slash) {
        snprintf(folder, sizeof folder, ".");
    } else if (slash == name) {
        snprintf(folder, sizeof folder, "/");
    } else {
        snprintf(folder, sizeof folder, "%.*s", (int)(slash - name), name);
    }
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    int ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

static int posix_remove(const char* name)
{
    return unlink(name) == 0;
}

const highs_file_ops highs_file_posix = {
    posix_open, posix_write, posix_flush, posix_close, posix_rename, posix_sync_folder, posix_remove,
};

static const highs_file_ops* s_ops = &highs_file_posix;

void highs_file_set_ops(const highs_file_ops* ops)
{
    s_ops = ops ? ops : &highs_file_posix;
}

int highs_file_replace(const char* name, const void* bytes, size_t count)
{
    char tmp[4096];
    int len = snprintf(tmp, sizeof tmp, "%s.tmp", name);
    if (len < 0 || (size_t)len >= sizeof tmp) {
        return 0;
    }
    int fd = s_ops->open(tmp);
    if (fd < 0) {
        return 0;
    }
    // The data must be on the disk before the rename makes it the table,
    // or a power cut could leave the name pointing at an empty file.
    int ok = s_ops->write(fd, bytes, count) && s_ops->flush(fd);
    ok = s_ops->close(fd) && ok;
    if (ok) {
        ok = s_ops->rename(tmp, name);
    }
    if (!ok) {
        s_ops->remove(tmp);
        return 0;
    }
    // Makes the rename itself survive a power cut.
    s_ops->sync_folder(name);
    return 1;
}
