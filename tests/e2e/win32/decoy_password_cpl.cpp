// A password.cpl that must never be used: it sits beside the test program
// and in its working folder, where a library search that is not limited to
// the system directory would find it.
#include <windows.h>

extern "C" BOOL WINAPI VerifyScreenSavePwd(HWND) { return 4242; }
