/*
 * Replays each target's stored inputs through its entry function as an ordinary test, without
 * needing libFuzzer.
 */
#include "tests/fuzz/FuzzTargets.h"

#include "core/Config.h"
#include "core/GameData.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <sstream>

// The fuzz targets' committed corpus, fed to the same entry points as the libFuzzer programs:
// none of the inputs may crash or trip a sanitizer.
class FuzzCorpus : public EngineFixture {
protected:
    // Drops the two game singletons before the engine fixture takes down what lies beneath them.
    void TearDown() override {
        GameData::resetForTests();
        Config::resetForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(FuzzCorpus, EveryInputOfEveryTargetIsHandled) {
    // Keeps whatever the inputs make the game print out of the test's output.
    testing::internal::CaptureStdout();
    fuzz::prepare(testpaths::resDir(), testpaths::freshTempDir());
    for (const fuzz::Target& target : fuzz::targets()) {
        const std::filesystem::path folder = testpaths::sourceDir() + "tests/fuzz/corpus/" + target.name;
        int inputs = 0;
        for (const auto& file : std::filesystem::directory_iterator(folder)) {
            SCOPED_TRACE(file.path().string());
            std::ostringstream bytes;
            // Read as binary so that the bytes arrive unchanged. An empty file just sets the
            // stream's fail bit, and the input is then an empty string.
            bytes << std::ifstream(file.path(), std::ios::binary).rdbuf();
            const std::string input = bytes.str();
            target.entry(reinterpret_cast<const uint8_t*>(input.data()), input.size());
            ++inputs;
        }
        // Without this, an empty folder would pass without having tested anything.
        EXPECT_GT(inputs, 0) << target.name << " has no corpus";
    }
    testing::internal::GetCapturedStdout();
}
