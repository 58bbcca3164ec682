#pragma once
// The high-score tables' files: read without ever blocking or following a
// link, replaced whole (a crash or power cut at any moment leaves either the
// complete old file or the complete new one), damaged ones moved aside, and
// one lock per folder so several kiosks can share it.
#include <cstddef>

// What a name in the folder turned out to be when it was read.
enum highs_file_kind {
    HIGHS_FILE_REGULAR,  // a regular file, read
    HIGHS_FILE_MISSING,  // nothing by that name
    HIGHS_FILE_OTHER,    // a folder, link, FIFO, device or socket: never opened
    HIGHS_FILE_FAILED,   // a regular file that could not be read (permissions, I/O)
};

// The steps the tables go through. Write steps return 1 on success; open
// and lock return a descriptor, or -1. A test swaps in its own table to make
// any one step fail.
struct highs_file_ops {
    // A new file for writing: fails when anything, a link too, has the name.
    int (*open)(const char* name);
    int (*write)(int fd, const void* bytes, size_t count);  // all or failure
    int (*flush)(int fd);  // to the disk, not only to the kernel
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*sync_folder)(const char* name);  // the folder holding name
    int (*remove)(const char* name);
    // Reads at most count bytes of a regular file into bytes, *got of them;
    // returns a highs_file_kind.
    int (*read)(const char* name, void* bytes, size_t count, size_t* got);
    // Renames from to to unless to exists: 1 moved, 0 to is taken, -1 failed.
    int (*move_aside)(const char* from, const char* to);
    // An exclusive lock on the file name, made when missing, held until
    // unlock; -1 when none could be had.
    int (*lock)(const char* name);
    void (*unlock)(int fd);
};

extern const highs_file_ops highs_file_posix;

// Null puts the POSIX steps back.
void highs_file_set_ops(const highs_file_ops* ops);
const highs_file_ops* highs_file_ops_now(void);

// Writes bytes to name + ".tmp", made new so that no link is followed (a
// stale one is removed first, a folder in its way moved aside), flushes it
// to the disk, renames it over name and syncs the folder. 1 when name holds
// the new bytes; 0 when a step before the rename failed, leaving name as it
// was and no temporary file. A failed folder sync after the rename still
// returns 1: name already shows the new bytes, and a crash can at worst
// bring back the whole old file.
int highs_file_replace(const char* name, const void* bytes, size_t count);

// Moves name aside to the first free one of name + ".damaged",
// ".damaged.2" ... ".damaged.99", whose name goes to moved; an earlier
// copy is never replaced. 1 when moved.
int highs_file_move_aside(const char* name, char* moved, size_t size);

// The lock every change to the tables of name's folder is made under; the
// wait for another kiosk is bounded. -1 when it could not be had, said once
// on stderr unless the folder takes no new files at all.
int highs_file_lock(const char* name);
void highs_file_unlock(int fd);

// Name with the current folder before it when it has none of its own, for
// operators' lines.
const char* highs_file_where(const char* name, char* out, size_t size);
