#pragma once

#include "engine/base/Geometry.h"

#include <gtest/gtest.h>

/// A fresh engine for every test: the headless platform, a reset Director (no scene, timers,
/// delegates, observers or sounds), empty resource caches and missing-resource record, the built
/// resources as search path, a new empty writable directory with fresh settings, system clock,
/// seeded random numbers.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Advances game time by whole frames of 1/60 s (seconds rounded to the nearest frame).
    void step(float seconds);
    void stepFrames(int frames);
    /// A touch that begins and ends at the point (design units).
    void tapAt(engine::Vec2 point);
};
