/*
 * Turns the command line into one of three outcomes, the help text, an asset check or a game run,
 * and returns its exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/asset_check.h"
#include "app/options.h"
#include "app/runner.h"
#include "platform/analytics/analytics.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::Options options;
    try {
        options = app::ParseOptions(args);
    } catch (const app::UsageError& error) {
        std::cerr << error.what() << "\n\n" << app::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << app::Usage();
        return 0;
    }
    if (options.checkAssets) {
        return app::RunAssetCheck(options, argv[0]);
    }
    int status = app::RunGame(options, argv[0]);
    // Reached only after RunGame has returned, so the session it owned is already destroyed.
    platform::Analytics::Flush();
    return status;
}
