// One libFuzzer program per target (CINNABAR_FUZZ_TARGET names it): run it with a copy of its
// corpus folder, e.g. build-fuzz/tests/fuzz_json -max_total_time=180 corpus-copy/.
#include "tests/fuzz/FuzzTargets.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {
fuzz::Entry s_entry = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char scratch[] = "/tmp/cinnabar-fuzz-XXXXXX";
    if (!::mkdtemp(scratch)) std::abort();
    fuzz::prepare(CINNABAR_RES_DIR, scratch);
    for (const fuzz::Target& target : fuzz::targets())
        if (std::strcmp(target.name, CINNABAR_FUZZ_TARGET) == 0) s_entry = target.entry;
    if (!s_entry) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    s_entry(data, size);
    return 0;
}
