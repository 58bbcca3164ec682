#include "highs_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "si/si_util.h"

// The name the lock lives under, beside the tables: the tables themselves
// are replaced by rename, so a lock on one would be lost with its file.
#define HIGHS_LOCK_FILE "hs_tables.lock"

// A kiosk holds the lock for one read and rewrite, a few milliseconds even
// on a network disk; one that died holding it is released by the server.
// Waiting longer would only freeze the screen.
static const long LOCK_WAIT_MS = 3000;

static int posix_open(const char* name)
{
    int fd;
    do {
        fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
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

// The folder part of name, "." when it has none.
static void folder_of(const char* name, char* folder, size_t size)
{
    const char* slash = strrchr(name, '/');
    if (!slash) {
        snprintf(folder, size, ".");
    } else if (slash == name) {
        snprintf(folder, size, "/");
    } else {
        snprintf(folder, size, "%.*s", (int)(slash - name), name);
    }
}

static int posix_sync_folder(const char* name)
{
    char folder[PATH_MAX];
    folder_of(name, folder, sizeof folder);
    // O_DIRECTORY refuses anything but a folder before opening it, so a
    // FIFO in its place can't hold the kiosk.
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

static int posix_read(const char* name, void* bytes, size_t count, size_t* got)
{
    *got = 0;
    struct stat st;
    if (lstat(name, &st) != 0) {
        return errno == ENOENT ? HIGHS_FILE_MISSING : HIGHS_FILE_FAILED;
    }
    // Nothing but a regular file is ever opened: a FIFO would wait for a
    // writer, a device could be anything, a link leads out of the folder.
    if (!S_ISREG(st.st_mode)) {
        return HIGHS_FILE_OTHER;
    }
    int fd;
    do {
        fd = open(name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // Swapped for something else since the look: a link or gone.
        if (errno == ELOOP) {
            return HIGHS_FILE_OTHER;
        }
        return errno == ENOENT ? HIGHS_FILE_MISSING : HIGHS_FILE_FAILED;
    }
    int kind = HIGHS_FILE_REGULAR;
    if (fstat(fd, &st) != 0) {
        kind = HIGHS_FILE_FAILED;
    } else if (!S_ISREG(st.st_mode)) {
        kind = HIGHS_FILE_OTHER;
    }
    char* p = static_cast<char*>(bytes);
    while (kind == HIGHS_FILE_REGULAR && *got < count) {
        ssize_t n = read(fd, p + *got, count - *got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            kind = HIGHS_FILE_FAILED;
        } else if (n == 0) {
            break;
        } else {
            *got += (size_t)n;
        }
    }
    close(fd);
    return kind;
}

static int posix_move_aside(const char* from, const char* to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
        return 1;
    }
    if (errno == EEXIST) {
        return 0;
    }
    // Network file systems may not offer the no-replace rename. The look
    // and the rename are then two steps, made safe against the other
    // kiosks by the tables' lock.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        return -1;
    }
    struct stat st;
    if (lstat(to, &st) == 0) {
        return 0;
    }
    if (errno != ENOENT) {
        return -1;
    }
    return rename(from, to) == 0 ? 1 : -1;
}

static void sleep_ms(long ms)
{
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

static int posix_lock(const char* name)
{
    int fd;
    do {
        fd = open(name, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    struct flock lock;
    memset(&lock, 0, sizeof lock);
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    for (long waited = 0;; waited += 2) {
        if (fcntl(fd, F_SETLK, &lock) == 0) {
            return fd;
        }
        if ((errno != EACCES && errno != EAGAIN && errno != EINTR) || waited >= LOCK_WAIT_MS) {
            int error = errno == EACCES || errno == EAGAIN ? ETIMEDOUT : errno;
            close(fd);
            errno = error;
            return -1;
        }
        sleep_ms(2);
    }
}

static void posix_unlock(int fd)
{
    // Closing the one descriptor of the lock file drops the lock.
    close(fd);
}

const highs_file_ops highs_file_posix = {
    posix_open, posix_write,  posix_flush,      posix_close, posix_rename, posix_sync_folder,
    posix_remove, posix_read, posix_move_aside, posix_lock,  posix_unlock,
};

static const highs_file_ops* s_ops = &highs_file_posix;

void highs_file_set_ops(const highs_file_ops* ops)
{
    s_ops = ops ? ops : &highs_file_posix;
}

const highs_file_ops* highs_file_ops_now(void)
{
    return s_ops;
}

const char* highs_file_where(const char* name, char* out, size_t size)
{
    char here[PATH_MAX];
    if (name[0] == '/' || !getcwd(here, sizeof here) || snprintf(out, size, "%s/%s", here, name) >= (int)size) {
        si_copy_text(out, size, name);
    }
    return out;
}

int highs_file_move_aside(const char* name, char* moved, size_t size)
{
    for (int n = 1; n < 100; n++) {
        int len = n == 1 ? snprintf(moved, size, "%s.damaged", name) : snprintf(moved, size, "%s.damaged.%d", name, n);
        if (len < 0 || (size_t)len >= size) {
            return 0;
        }
        int got = s_ops->move_aside(name, moved);
        if (got != 0) {
            return got == 1;
        }
    }
    return 0;
}

// A stale temporary file of a killed rewrite, or anything else by its name,
// must go before the new one is made without following a link.
static int make_temporary(const char* tmp)
{
    s_ops->remove(tmp);
    int fd = s_ops->open(tmp);
    if (fd >= 0 || errno != EEXIST) {
        return fd;
    }
    // Only a folder survives the remove; it may hold what someone wants.
    // Anything else there now is another writer's, which the lock should
    // have kept away: left alone.
    struct stat st;
    if (lstat(tmp, &st) != 0 || !S_ISDIR(st.st_mode)) {
        return -1;
    }
    char moved[PATH_MAX];
    char where[PATH_MAX];
    if (!highs_file_move_aside(tmp, moved, sizeof moved)) {
        return -1;
    }
    si_report("highs:highs_file_replace:%s was in the way of the tables' rewrite; moved aside to %s",
              highs_file_where(tmp, where, sizeof where), moved);
    return s_ops->open(tmp);
}

int highs_file_replace(const char* name, const void* bytes, size_t count)
{
    char tmp[PATH_MAX];
    int len = snprintf(tmp, sizeof tmp, "%s.tmp", name);
    if (len < 0 || (size_t)len >= sizeof tmp) {
        return 0;
    }
    int fd = make_temporary(tmp);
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

// Something other than a file in the lock's name (a folder, a FIFO, a link)
// is moved aside, so the lock can be made again. Kiosks that find it at
// once take turns through a second lock beside it, and each looks again
// in its turn: only one moves it, and a lock file another has made since
// is never moved. Nothing else renames the lock, and nobody else can
// replace what is not a file by a file, so the look holds until the move.
static bool highs_lock_mend(const char* lock)
{
    char turn[PATH_MAX];
    if (snprintf(turn, sizeof turn, "%s.mend", lock) >= (int)sizeof turn) {
        return false;
    }
    int fd = s_ops->lock(turn);
    if (fd < 0) {
        return false;
    }
    bool ok = true;
    struct stat st;
    if (lstat(lock, &st) == 0 && !S_ISREG(st.st_mode)) {
        char moved[PATH_MAX];
        char where[PATH_MAX];
        ok = highs_file_move_aside(lock, moved, sizeof moved);
        if (ok) {
            si_report("highs:highs_file_lock:%s was not a regular file; kept as %s and made again",
                      highs_file_where(lock, where, sizeof where), moved);
        }
    }
    s_ops->unlock(fd);
    return ok;
}

int highs_file_lock(const char* name)
{
    char lock[PATH_MAX];
    const char* slash = strrchr(name, '/');
    snprintf(lock, sizeof lock, "%.*s%s", slash ? (int)(slash + 1 - name) : 0, name, HIGHS_LOCK_FILE);
    int fd = s_ops->lock(lock);
    // Refused as no file (a folder, a link, a FIFO): another kiosk may have
    // mended it since, so the lock is tried again either way.
    struct stat st;
    if (fd < 0 && (errno == EISDIR || errno == ELOOP || errno == EINVAL ||
                   (lstat(lock, &st) == 0 && !S_ISREG(st.st_mode)))) {
        int error = errno;
        if (highs_lock_mend(lock)) {
            fd = s_ops->lock(lock);
        } else {
            errno = error;
        }
    }
    if (fd >= 0) {
        return fd;
    }
    int error = errno;
    // A folder that takes no new files is said once at start-up; nothing
    // can be written there anyway.
    char folder[PATH_MAX];
    folder_of(lock, folder, sizeof folder);
    if (error == EROFS || (lstat(lock, &st) != 0 && errno == ENOENT) || access(folder, W_OK) != 0) {
        return -1;
    }
    char where[PATH_MAX];
    highs_file_where(lock, where, sizeof where);
    if (lstat(lock, &st) == 0 && !S_ISREG(st.st_mode)) {
        si_report("highs:highs_file_lock:%s is not a regular file; the tables are changed without a lock", where);
    } else if (error == ETIMEDOUT) {
        si_report("highs:highs_file_lock:%s stayed locked by another kiosk for %ld s; the tables are changed without it",
                  where, LOCK_WAIT_MS / 1000);
    } else {
        si_report("highs:highs_file_lock:%s can't be locked (%s); the tables are changed without it", where,
                  strerror(error));
    }
    return -1;
}

void highs_file_unlock(int fd)
{
    if (fd >= 0) {
        s_ops->unlock(fd);
    }
}
