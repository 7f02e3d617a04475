// A fresh runtime and test double for each test, and the scripted inputs
// the tests share.
#pragma once

#include <gtest/gtest.h>

#include "call_table.h"
#include "fake_system.h"
#include "runtime/app.h"

namespace fake {

class ProgramTest : public ::testing::Test {
 protected:
  void TearDown() override { rt::ResetRuntime(); }

  rt::Handle handleOf(const std::string& name) const {
    const Window* window = system.windowNamed(name);
    if (!window) throw std::logic_error("no window named " + name);
    return window->handle;
  }

  // Actions for a scripted batch; they find their windows when they run.
  FakeSystem::Action keyTo(const std::string& name, int16_t keyCode = 32, int16_t shift = 0) {
    return [=, this] {
      system.send({.kind = rt::EventKind::KeyDown, .window = handleOf(name), .keyCode = keyCode,
                   .shift = shift});
    };
  }
  FakeSystem::Action clickOn(const std::string& name) {
    return [=, this] { system.send({.kind = rt::EventKind::Click, .window = handleOf(name)}); };
  }
  FakeSystem::Action moveOver(const std::string& name, int32_t x, int32_t y, int16_t button = 0,
                              int16_t shift = 0) {
    return [=, this] {
      system.send({.kind = rt::EventKind::MouseMove, .window = handleOf(name), .shift = shift,
                   .button = button, .x = x, .y = y});
    };
  }
  FakeSystem::Action closeRequestTo(const std::string& name) {
    return [=, this] { system.send({.kind = rt::EventKind::CloseRequest, .window = handleOf(name)}); };
  }
  FakeSystem::Action tick(int64_t ms) {
    return [=, this] { system.advanceClock(ms); };
  }

  FakeSystem system;
};

}  // namespace fake
