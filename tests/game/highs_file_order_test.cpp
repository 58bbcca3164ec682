// The order of the file operations of a table's rewrite, recorded through
// the steps' seam around the real ones: the new bytes reach the disk before
// the rename makes them the table, and the folder is synced after it, so a
// power cut at any moment leaves the old table or the new one.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "game/highs_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch.h"

namespace {

std::vector<std::string> g_calls;
bool g_rename_fails;

std::string with_fd(const char* what, int fd)
{
    return std::string(what) + (fd >= 0 ? " fd" : " -1");
}

int rec_open(const char* name)
{
    int fd = highs_file_posix.open(name);
    g_calls.push_back(std::string("open ") + name + (fd >= 0 ? "" : " failed"));
    return fd;
}
int rec_write(int fd, const void* bytes, size_t count)
{
    g_calls.push_back(with_fd("write", fd));
    return highs_file_posix.write(fd, bytes, count);
}
int rec_flush(int fd)
{
    g_calls.push_back(with_fd("flush", fd));
    return highs_file_posix.flush(fd);
}
int rec_close(int fd)
{
    g_calls.push_back(with_fd("close", fd));
    return highs_file_posix.close(fd);
}
int rec_rename(const char* from, const char* to)
{
    g_calls.push_back(std::string("rename ") + from + " " + to);
    return g_rename_fails ? 0 : highs_file_posix.rename(from, to);
}
int rec_sync_folder(const char* name)
{
    g_calls.push_back(std::string("sync folder of ") + name);
    return highs_file_posix.sync_folder(name);
}
int rec_remove(const char* name)
{
    g_calls.push_back(std::string("remove ") + name);
    return highs_file_posix.remove(name);
}

// The reads, moves and locks are not part of a rewrite: the real ones.
const highs_file_ops k_recording = {
    rec_open,   rec_write,  rec_flush,  rec_close, rec_rename, rec_sync_folder, rec_remove,
    highs_file_posix.read,  highs_file_posix.move_aside,  highs_file_posix.lock,
    highs_file_posix.unlock,
};

struct order_case {
    const char* what;
    const char* name;
    bool rename_fails;
    int result;
    std::vector<std::string> calls;
};

TEST(HighsFileOrder, TheBytesReachTheDiskBeforeTheRenameAndTheFolderAfterIt)
{
    const order_case cases[] = {
        {"a table beside the program",
         "table.txt",
         false,
         1,
         {"remove table.txt.tmp", "open table.txt.tmp", "write fd", "flush fd", "close fd",
          "rename table.txt.tmp table.txt", "sync folder of table.txt"}},
        {"a table in a folder of its own",
         "tables/table.txt",
         false,
         1,
         {"remove tables/table.txt.tmp", "open tables/table.txt.tmp", "write fd", "flush fd",
          "close fd", "rename tables/table.txt.tmp tables/table.txt",
          "sync folder of tables/table.txt"}},
        // Nothing was renamed, so there is no change of the folder to sync;
        // the temporary file goes.
        {"a rename that fails",
         "table.txt",
         true,
         0,
         {"remove table.txt.tmp", "open table.txt.tmp", "write fd", "flush fd", "close fd",
          "rename table.txt.tmp table.txt", "remove table.txt.tmp"}},
    };
    for (const order_case& k : cases) {
        test_scratch scratch;
        ASSERT_TRUE(test_scratch_enter(&scratch, 0));
        ASSERT_EQ(mkdir("tables", 0755), 0);
        const char bytes[] = "the new table";
        g_calls.clear();
        g_rename_fails = k.rename_fails;
        highs_file_set_ops(&k_recording);
        int result = highs_file_replace(k.name, bytes, sizeof bytes);
        highs_file_set_ops(nullptr);
        g_rename_fails = false;
        EXPECT_EQ(result, k.result) << k.what;
        EXPECT_EQ(g_calls, k.calls) << k.what;
        std::vector<uint8_t> now(bytes, bytes + (k.result ? sizeof bytes : 0));
        EXPECT_EQ(test_file_bytes(k.name, 64), now) << k.what;
        std::string tmp = std::string(k.name) + ".tmp";
        EXPECT_TRUE(test_file_bytes(tmp.c_str(), 64).empty()) << k.what << ": temporary file left";
        EXPECT_TRUE(test_scratch_leave(&scratch));
    }
}

}  // namespace
