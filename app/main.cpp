#include "app/winmain.h"

// The game reads no command line: a kiosk is configured by what it ships.
int main(void)
{
    return WinMain(nullptr, nullptr, "", 1);
}
