#pragma once
// Whole-file replacement for the high-score tables: a crash or power cut at
// any moment leaves either the complete old file or the complete new one.
#include <cstddef>

// The steps a replacement goes through, each returning 1 on success (open
// returns a descriptor, or -1). A test swaps in its own table to make any
// one step fail.
struct highs_file_ops {
    int (*open)(const char* name);  // create or truncate for writing
    int (*write)(int fd, const void* bytes, size_t count);  // all or failure
    int (*flush)(int fd);  // to the disk, not only to the kernel
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*sync_folder)(const char* name);  // the folder holding name
    int (*remove)(const char* name);
};

extern const highs_file_ops highs_file_posix;

// Null puts the POSIX steps back.
void highs_file_set_ops(const highs_file_ops* ops);

// Writes bytes to name + ".tmp", flushes it to the disk, renames it over
// name and syncs the folder. 1 when name holds the new bytes; 0 when a step
// before the rename failed, leaving name as it was and no temporary file.
// A failed folder sync after the rename still returns 1: name already shows
// the new bytes, and a crash can at worst bring back the whole old file.
int highs_file_replace(const char* name, const void* bytes, size_t count);
