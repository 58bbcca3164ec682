// These tests write their bitmaps and waves under fixed names.
#include "tests/support/scratch.h"

static const int s_scratch = support_scratch_folder_per_test();
