// A small check harness for the Windows test program (GoogleTest is not
// built for mingw here). A case is a function registered by CHECK_CASE; a
// failed check reports and the case goes on. ROW names the table row the
// checks below it belong to, so that a failure says which one.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace check {

struct Case {
  const char* name;
  void (*run)();
};

std::vector<Case>& Cases();

struct Registration {
  Registration(const char* name, void (*run)()) { Cases().push_back({name, run}); }
};

void Fail(const char* file, int line, const std::string& message);

// The row (or step) the following checks belong to, until the next one or
// the end of the enclosing scope.
class Row {
 public:
  explicit Row(std::string name);
  ~Row();
  Row(const Row&) = delete;
  Row& operator=(const Row&) = delete;
};

template <class T>
void Print(std::ostream& out, const T& value) {
  out << value;
}

template <class T>
void Print(std::ostream& out, const std::optional<T>& value) {
  if (value) {
    Print(out, *value);
  } else {
    out << "nothing";
  }
}

template <class A, class B>
void Equal(const char* file, int line, const char* expression, const A& actual,
           const B& expected) {
  if (actual == expected) return;
  std::ostringstream message;
  message << expression << ": got ";
  Print(message, actual);
  message << ", expected ";
  Print(message, expected);
  Fail(file, line, message.str());
}

}  // namespace check

#define CHECK_CASE(name)                                                 \
  static void name();                                                    \
  static const check::Registration name##Registration(#name, name);      \
  static void name()

#define CHECK(condition) \
  ((condition) ? static_cast<void>(0) : check::Fail(__FILE__, __LINE__, #condition))

#define CHECK_EQ(actual, expected) \
  check::Equal(__FILE__, __LINE__, #actual " == " #expected, (actual), (expected))
