// Which vector unit the drawing kernels may use, asked of the processor once.
// Kernels built for a wider unit carry a target attribute and are only called
// when it is there, so one build runs on any x86-64.
#pragma once

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define DRAVO_X86_KERNELS 1
#include <immintrin.h>
#endif

namespace dravo::platform {

// AVX-512 with its byte and 128/256-bit forms (F, BW, VL), unless turned off.
bool UseWideKernels();
// Turns the AVX-512 kernels off (or back on where the processor has them),
// so the narrower paths can be tried on any machine.
void AllowWideKernels(bool Allowed);

}  // namespace dravo::platform
