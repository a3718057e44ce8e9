#pragma once
// TestWorld with the real libcurl web requests installed (short stall
// limits so a misbehaving server ends a request quickly) and a loopback
// server of the test's own.
#include <chrono>
#include <functional>
#include <thread>

#include "TestWorld.h"
#include "engine/Web.h"
#include "net/LoopbackServer.h"
#include "platform/net/CurlWeb.h"

inline platform::CurlWeb::Limits TestLimits() {
  platform::CurlWeb::Limits l;
  l.connectTimeoutSeconds = 3;
  l.lowSpeedBytesPerSecond = 1000;
  l.lowSpeedSeconds = 1;
  return l;
}

class WebTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Web::SetBackend(&web);
  }
  void TearDown() override {
    engine::Web::SetBackend(nullptr);
    TestWorld::TearDown();
  }
  bool Finish(const std::shared_ptr<engine::WebRequest>& r, double seconds = 20) {
    r->Send();
    return FramesUntil([&] { return r->isDone(); }, seconds);
  }

  LoopbackServer server;
  platform::CurlWeb web{TestLimits()};
};
