#pragma once

#include <filesystem>
#include <string>

#include "app/options.h"

namespace app {

// Runs the game as the command line asks and returns the process exit status: 0 at the end of
// the run; 2 when an input file, a recording's name or the data folder the command line names
// cannot be used (the folder is another running game's); 1 for a fatal setup error, content the
// game cannot run with, a screenshot or dump the run ended without, or a recording that could
// not be written at the end (after logging the reason).
int RunGame(const Options& options, const std::string& executablePath);

// The assets folder: the given one, else "assets" beside the executable or one level up,
// else the source tree's.
std::filesystem::path FindAssetsDir(const std::string& given, const std::string& executablePath);
// $XDG_DATA_HOME/morvane, else ~/.local/share/morvane, else ./morvane-data.
std::filesystem::path DefaultDataDir();

// Every class designers can place, registered once per process.
void RegisterAllTypes();

}  // namespace app
