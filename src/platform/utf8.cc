// SPDX-License-Identifier: MIT
#include "platform/utf8.h"

#include <cstdint>

namespace platform {

namespace {

// What a lead byte starts: how many bytes follow it, the bits it holds, and
// the range its first follower must lie in. The narrower ranges after E0,
// ED, F0 and F4 keep out overlong forms, surrogates and code points above
// U+10FFFF.
struct Lead {
  size_t followers = 0;  // 0: the byte begins no character
  uint8_t bits = 0;
  uint8_t first_low = 0x80, first_high = 0xBF;
};

Lead LeadOf(uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) return {1, 0x1F};
  if (b == 0xE0) return {2, 0x0F, 0xA0, 0xBF};
  if (b == 0xED) return {2, 0x0F, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {2, 0x0F};
  if (b == 0xF0) return {3, 0x07, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {3, 0x07};
  if (b == 0xF4) return {3, 0x07, 0x80, 0x8F};
  return {};
}

}  // namespace

Utf8Character DecodeUtf8(std::string_view bytes) {
  using Status = Utf8Character::Status;
  const auto b0 = static_cast<uint8_t>(bytes[0]);
  if (b0 < 0x80) return {Status::kValid, b0, 1};
  const Lead lead = LeadOf(b0);
  if (lead.followers == 0) return {Status::kInvalid, 0, 1};
  char32_t code_point = b0 & lead.bits;
  for (size_t k = 1; k <= lead.followers; ++k) {
    if (k >= bytes.size()) return {Status::kCutShort, 0, k};
    const auto b = static_cast<uint8_t>(bytes[k]);
    const uint8_t low = k == 1 ? lead.first_low : 0x80;
    const uint8_t high = k == 1 ? lead.first_high : 0xBF;
    if (b < low || b > high) return {Status::kInvalid, 0, k};
    code_point = (code_point << 6) | (b & 0x3F);
  }
  return {Status::kValid, code_point, lead.followers + 1};
}

void AppendUtf8(std::string& out, char32_t code_point) {
  if (code_point < 0x80) {
    out.push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else if (code_point < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
}

}  // namespace platform
