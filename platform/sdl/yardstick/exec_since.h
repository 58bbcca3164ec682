#pragma once
// The monotonic clock in ms, and where it stood at the exec when the
// program was started through exec_clock (EXEC_CLOCK_NS), else -1.
double exec_since_now_ms(void);
double exec_since_exec_ms(void);
