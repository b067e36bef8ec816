#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The entry points of the fuzz targets: each feeds one input to a reader of outside data. The
// libFuzzer programs (CINNABAR_FUZZ) and the corpus replay in game_tests call the same ones.

namespace fuzz {

using Entry = void (*)(const uint8_t* data, size_t size);

struct Target {
    const char* name; ///< also the folder of its corpus below tests/fuzz/corpus
    Entry entry;
};

/// Every target.
const std::vector<Target>& targets();

/// The headless platform, the built resources as search path and the scratch directory as the
/// writable one; once per process, before the first input.
void prepare(const std::string& resourceDir, const std::string& scratchDir);

void json(const uint8_t* data, size_t size);
void spriteSheet(const uint8_t* data, size_t size);
void layout(const uint8_t* data, size_t size);
void roster(const uint8_t* data, size_t size);
void equipment(const uint8_t* data, size_t size);
void settings(const uint8_t* data, size_t size);
void journal(const uint8_t* data, size_t size);
void automationScript(const uint8_t* data, size_t size);
void png(const uint8_t* data, size_t size);

} // namespace fuzz
