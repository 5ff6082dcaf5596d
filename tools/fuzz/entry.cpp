// The libFuzzer entry of one target; FUZZ_ENTRY names the target's function.
#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FUZZ_ENTRY(data, size);
}
