// The command line the forms see: the line less the program's name and the
// blanks after it.
#include "check.h"
#include "runtime/win32/command_line.h"

CHECK_CASE(CommandTailDropsTheProgramNameAndTheBlanksAfterIt) {
  struct Line {
    const char* line;
    const char* tail;
  };
  const Line lines[] = {
      {"\"C:\\Windows\\Lumra Saver.scr\" /s", "/s"},
      {"C:\\WINDOWS\\LUMRAS~1.SCR /c:1234", "/c:1234"},
      {"\"My Saver.scr\" /p 540", "/p 540"},
      {"saver.scr  /s", "/s"},
      {"saver.scr\t/s", "/s"},
      {"\"My Saver.scr\" \t \t/a 12", "/a 12"},
      {"saver.scr /p  12 ", "/p  12 "},      // inner and trailing blanks stay
      {"saver.scr /c \"x y\"", "/c \"x y\""},  // quotes after the name stay
      {"\"a.scr\"/s", "/s"},                  // the quote ends the name
      {"saver.scr", ""},
      {"\"My Saver.scr\"", ""},
      {"saver.scr   ", ""},
      {"\"My Saver.scr /s", ""},  // an unclosed quote takes the whole line
      {" /s", "/s"},              // no name before the first blank
      {"", ""},
  };
  for (const Line& row : lines) {
    check::Row name(row.line);
    CHECK_EQ(win32::CommandTail(row.line), std::string(row.tail));
  }
  CHECK_EQ(win32::CommandTail(nullptr), std::string());
}
