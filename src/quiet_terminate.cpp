// What ends the .scr when an exception finds no handler. The C++ library's
// own terminate handler writes the exception's demangled type to standard
// error first: a screen saver has no console to show it on, and that handler
// links the library's whole demangler, about 75 KB, into a file that must
// stay lean. Linked into the .scr, this definition stands in for the
// library's, so the demangler stays out; the end is the same abort.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
