/*
 * Without GAME_INSPECTOR, Open yields null and Available false; with it, only Available is defined
 * here.
 */
#include "platform/inspector/inspector.h"

namespace platform {

#ifndef GAME_INSPECTOR
std::unique_ptr<Inspector> Inspector::Open(Window&, Runtime&) {
    return nullptr;
}

bool Inspector::Available() {
    return false;
}
#else
bool Inspector::Available() {
    return true;
}
#endif

}  // namespace platform
