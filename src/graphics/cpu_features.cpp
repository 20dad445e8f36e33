/*
 * Answers whether AVX-512 kernels may run: the processor is asked once during static
 * initialisation, and a relaxed atomic switch can turn the answer off or back on.
 */
#include "graphics/cpu_features_internal.h"

#include <atomic>

namespace dravo::platform {

namespace {

bool ProcessorHasAvx512() {
#if defined(DRAVO_X86_KERNELS)
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vl");
#else
  return false;
#endif
}

const bool HasAvx512 = ProcessorHasAvx512();
std::atomic<bool> Allowed{true};

}  // namespace

bool UseWideKernels() {
  return HasAvx512 && Allowed.load(std::memory_order_relaxed);
}

void AllowWideKernels(bool Allow) {
  Allowed.store(Allow, std::memory_order_relaxed);
}

}  // namespace dravo::platform
