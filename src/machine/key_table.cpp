/*
 * Looks keys up in the DosKeys table by name or by function-key number, and queues them on the
 * keyboard. The static asserts pin F1's place and the table's length, which FunctionKey's index
 * arithmetic relies on.
 */
#include "machine/key_table.h"

#include <cctype>
#include <iterator>

namespace dravo::platform {

namespace {
// The entry of F1: F2..F10 follow it in order.
constexpr size_t FirstFunctionKey = 11;
static_assert(DosKeys[FirstFunctionKey].Scan == ScanF1);
static_assert(std::size(DosKeys) == FirstFunctionKey + 10);

bool SameName(std::string_view A, const char* B) {
  const std::string_view Bv(B);
  if (A.size() != Bv.size()) return false;
  for (size_t I = 0; I < A.size(); ++I)
    if (std::toupper(static_cast<unsigned char>(A[I])) != Bv[I]) return false;
  return true;
}
}  // namespace

const DosKey* FindDosKey(std::string_view Name) {
  for (const DosKey& Key : DosKeys)
    if (SameName(Name, Key.Name)) return &Key;
  return nullptr;
}

const DosKey* FunctionKey(int N) {
  if (N < 1 || N > 10) return nullptr;
  return &DosKeys[FirstFunctionKey + static_cast<size_t>(N - 1)];
}

bool PushDosKey(const DosKey& Key) {
  return Key.Code != 0 ? KeyboardPush(Key.Code) : KeyboardPushExtended(Key.Scan);
}

}  // namespace dravo::platform
