// The command line on any bytes, split into arguments at each zero byte. Seeds: the command
// lines of the program's own tests (scripts/fuzz).
#include "app/common/Options.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    drenchwick::app::ParseResult r = drenchwick::app::ParseOptions(args);
    if (r.error.empty() && r.options.maxSeconds > 1e7) {
        __builtin_trap(); // a run length the frame count cannot hold
    }
    return 0;
}
