// A fixture that runs the platform layer on the in-memory backend, with a message pump that
// lets virtual time pass.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/api/windows.h"
#include "platform/backend/headless/headless_backend.h"

class HeadlessTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  backend::HeadlessBackend &screen() { return *screen_; }

  // Dispatches messages until none waits (timers not yet due stay), at most `limit`;
  // returns how many were dispatched.
  int Pump(int limit = 100000);
  // Dispatches messages, letting virtual time pass, until `ms` milliseconds have gone by.
  void RunFor(uint32_t ms, int limit = 1000000);
  // Dispatches until the predicate holds (checked before every message); false if it never
  // did within `limit` messages.
  bool PumpUntil(const std::function<bool()> &done, int limit = 100000);

private:
  std::unique_ptr<backend::HeadlessBackend> screen_;
};

// Whether this is the message the fixture's pump is dispatching now, not yet claimed by a window
// procedure; claims it if so. A test's window procedure tells by it what came through the queue
// from what was sent to it meanwhile (the platform's own modal loops are not the fixture's: what
// they dispatch reads as sent).
bool ClaimDispatchedMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// A generator sequence given by the test: the values in order, then `fill` for ever. When it
// goes, the fixture's fixed sequence comes back.
class ScriptedRand {
public:
  explicit ScriptedRand(std::vector<int> values = {}, int fill = 0);
  ~ScriptedRand();
  ScriptedRand(const ScriptedRand &) = delete;
  ScriptedRand &operator=(const ScriptedRand &) = delete;

  void Push(int value) { values_.push_back(value); }
  size_t Drawn() const { return drawn_; }

private:
  static int Next(void *self);
  std::vector<int> values_;
  int fill_;
  size_t drawn_ = 0;
};
