#pragma once

#include "engine/platform/Image.h"

#include <gtest/gtest.h>

#include <string>

/// Compares a rendered frame with tests/host/golden/<name>.png: a pixel counts as different when
/// a channel is off by more than 48, and at most 0.1% of the pixels may differ (font rasterisers
/// and filtering vary a little between versions). With CINNABAR_UPDATE_GOLDENS=1 in the
/// environment it writes the golden instead; a failure writes <name>.actual.png into the working
/// directory to look at.
::testing::AssertionResult matchesGolden(const engine::Image& image, const std::string& name);
