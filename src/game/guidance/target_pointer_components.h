#pragma once

namespace Modules::MV {

// A target that gets no on-screen pointer any more (a used item source, an escaping civilian).
struct TargetPointerDisabledTag {};

}  // namespace Modules::MV
