// The command-line parser: each input line is one argument. Any argument list gives options or
// a UsageError; options given back hold the ranges the parser promises.
#include <cmath>

#include "app/options.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args = fuzz::Split(fuzz::Text(data, size), "\n");
    if (args.size() > 64) {
        return 0;
    }
    try {
        const app::Options options = app::ParseOptions(args);
        if (options.dt) {
            fuzz::Require(std::isfinite(*options.dt) && *options.dt > 0, "--dt is positive");
        }
        if (options.seconds) {
            fuzz::Require(std::isfinite(*options.seconds) && *options.seconds >= 0,
                          "--seconds is not negative");
        }
        for (const app::FrameFile& request : options.screenshots) {
            fuzz::Require(request.frame >= 0, "screenshot frames are not negative");
        }
        for (const app::FrameFile& request : options.dumps) {
            fuzz::Require(request.frame >= 0, "dump frames are not negative");
        }
    } catch (const app::UsageError&) {
    }
    return 0;
}
