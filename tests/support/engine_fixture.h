#pragma once
// A fresh engine on the headless backend for every test, with every class-wide field back at
// its process-start value and the log captured.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/house_ads.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/type_registry.h"

class EngineFixture : public ::testing::Test {
protected:
    explicit EngineFixture(eng::HeadlessOptions options = {}) : backend(std::move(options)) {}

    void SetUp() override {
        eng::TypeRegistry::Instance().ResetAllStatics();
        eng::random::Seed(12345);
        eng::SetLogToStderr(false);
        sink_ = eng::AddLogSink([this](const std::string& line) { logLines.push_back(line); });
        engine = std::make_unique<eng::Engine>(backend, ads);
        engine->SetOverlay(&ads);
    }
    void TearDown() override {
        engine.reset();
        eng::RemoveLogSink(sink_);
        eng::SetLogToStderr(true);
        eng::TypeRegistry::Instance().ResetAllStatics();
    }

    // Runs frames of a fixed length.
    void RunFrames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) {
            backend.QueueFrameTimes({dt});
            engine->RunOneFrame();
        }
    }
    bool Logged(const std::string& needle) const {
        for (const auto& l : logLines)
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }

    eng::HeadlessBackend backend;
    eng::HouseAdService ads;
    std::unique_ptr<eng::Engine> engine;
    std::vector<std::string> logLines;

private:
    int sink_ = 0;
};
