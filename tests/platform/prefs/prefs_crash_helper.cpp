// Child process for the preference store's crash tests. Opens a store and runs the commands given
// on the command line in order, so a test can die (or run out of disk) at a chosen point and then
// inspect what a restart finds.
//
//   prefs_crash_helper <database path> <command>...
//     set-int KEY VALUE        set-string KEY TEXT     set-large KEY BYTES (a text of BYTES 'x')
//     delete KEY               delete-all              flush
//     limit-file-size BYTES    files may not grow past BYTES, as on a full disk
//     expect-absent KEY        exit 3 unless KEY is missing
//     expect-error             exit 3 unless an error has been logged
//     kill                     die at once by SIGKILL, without unwinding
//
// Exits 0 after closing the store normally, 2 on bad usage, 3 when an expectation fails.

#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/log/log.h"
#include "platform/prefs/preference_store.h"

namespace {

int Usage(std::string_view problem) {
    std::fprintf(stderr, "prefs_crash_helper: %.*s\n", static_cast<int>(problem.size()),
                 problem.data());
    return 2;
}

int Failed(std::string_view problem) {
    std::fprintf(stderr, "prefs_crash_helper: expectation failed: %.*s\n",
                 static_cast<int>(problem.size()), problem.data());
    return 3;
}

// Makes writes past `bytes` fail with EFBIG instead of killing the process.
void LimitFileSize(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Number of arguments `command` takes.
int Arity(std::string_view command) {
    if (command == "set-int" || command == "set-string" || command == "set-large") {
        return 2;
    }
    if (command == "delete" || command == "limit-file-size" || command == "expect-absent") {
        return 1;
    }
    return 0;
}

int Run(int argc, char** argv) {
    if (argc < 2) {
        return Usage("missing database path");
    }
    platform::LogCapture log;
    platform::PreferenceStore store(argv[1]);
    for (int i = 2; i < argc; ++i) {
        std::string_view command = argv[i];
        int arity = Arity(command);
        if (i + arity >= argc) {
            return Usage(std::string("missing argument for ") + argv[i]);
        }
        char** args = argv + i + 1;
        i += arity;
        if (command == "set-int") {
            store.SetInt(args[0], std::strtoll(args[1], nullptr, 10));
        } else if (command == "set-string") {
            store.SetString(args[0], args[1]);
        } else if (command == "set-large") {
            store.SetString(args[0], std::string(std::strtoull(args[1], nullptr, 10), 'x'));
        } else if (command == "delete") {
            store.DeleteKey(args[0]);
        } else if (command == "delete-all") {
            store.DeleteAll();
        } else if (command == "flush") {
            store.Flush();
        } else if (command == "limit-file-size") {
            LimitFileSize(std::strtoull(args[0], nullptr, 10));
        } else if (command == "expect-absent") {
            if (store.HasKey(args[0])) {
                return Failed(std::string(args[0]) + " is present");
            }
        } else if (command == "expect-error") {
            if (log.Count(platform::LogLevel::Error, "") == 0) {
                return Failed("no error was logged");
            }
        } else if (command == "kill") {
            raise(SIGKILL);
        } else {
            return Usage(std::string("unknown command ") + argv[i - arity]);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return Run(argc, argv);
}
