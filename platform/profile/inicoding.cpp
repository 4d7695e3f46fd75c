/*
 * Text passes through here twice: Decode looks at the first bytes, drops a mark it knows and hands
 * back the text with the encoding it found, and Encode takes that encoding to rebuild the file.
 * Only the two UTF-16 forms are converted, one code point at a time through UTF-8. The other two
 * pass their bytes on unchecked, so text that is not UTF-8 survives there but makes a UTF-16
 * Encode fail.
 */
#include "platform/profile/inicoding.h"

#include <cstdint>

namespace platform::ini {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

bool IsHighSurrogate(uint32_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}

bool IsLowSurrogate(uint32_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

// Expects at most 0x10FFFF and does not refuse surrogates. 0x20AC takes the three-byte branch and
// gives E2 82 AC.
void AppendUtf8(std::string &out, uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

void AppendUnit(std::string &out, uint32_t unit, bool bigEndian) {
  const char high = char(unit >> 8), low = char(unit & 0xFF);
  out += bigEndian ? high : low;
  out += bigEndian ? low : high;
}

// The mark must already be cut off; a file holding nothing else gives empty text.
std::optional<std::string> DecodeUtf16(std::string_view bytes, bool bigEndian) {
  if (bytes.size() % 2 != 0)
    return std::nullopt;
  auto unitAt = [&](size_t i) {
    const uint32_t first = uint8_t(bytes[i]), second = uint8_t(bytes[i + 1]);
    return bigEndian ? (first << 8 | second) : (second << 8 | first);
  };
  std::string text;
  text.reserve(bytes.size() / 2);
  for (size_t i = 0; i < bytes.size(); i += 2) {
    uint32_t unit = unitAt(i);
    // The size is even, so a unit starting before the end has both its bytes. A high half without
    // a low one after it falls through unchanged.
    if (IsHighSurrogate(unit) && i + 2 < bytes.size() && IsLowSurrogate(unitAt(i + 2))) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      unit = 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00);
      i += 2;
    }
    AppendUtf8(text, unit);
  }
  return text;
}

// One code point of UTF-8 at `at`, moving past it; nothing for bytes that are not one in its
// shortest form. Surrogates are taken, since Decode carries lone ones that way.
std::optional<uint32_t> NextCodePoint(std::string_view text, size_t &at) {
  const uint8_t lead = uint8_t(text[at]);
  // Length 0 refuses continuation bytes, C0 and C1 (which could only start an overlong form) and
  // leads from F5 up, which lie beyond 0x10FFFF.
  size_t length = lead < 0x80                   ? 1
                  : lead >= 0xC2 && lead < 0xE0 ? 2
                  : lead >= 0xE0 && lead < 0xF0 ? 3
                  : lead >= 0xF0 && lead < 0xF5 ? 4
                                                : 0;
  if (length == 0 || at + length > text.size())
    return std::nullopt;
  // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    const uint8_t next = uint8_t(text[at + k]);
    if ((next & 0xC0) != 0x80)
      return std::nullopt;
    cp = cp << 6 | (next & 0x3F);
  }
  // Indexed by length: E0 80 80 decodes to 0, below 0x800, and is refused. The upper bound is
  // still needed, as F4 90 80 80 gives 0x110000.
  const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < smallest[length] || cp > 0x10FFFF)
    return std::nullopt;
  at += length;
  return cp;
}

std::optional<std::string> EncodeUtf16(std::string_view text, bool bigEndian) {
  std::string out(bigEndian ? kUtf16BEMark : kUtf16LEMark);
  // Enough for the whole result, since no UTF-8 byte yields more than two bytes of UTF-16.
  out.reserve(out.size() + text.size() * 2);
  for (size_t at = 0; at < text.size();) {
    std::optional<uint32_t> cp = NextCodePoint(text, at);
    if (!cp)
      return std::nullopt;
    if (*cp >= 0x10000) {
      // 0x1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
      AppendUnit(out, 0xD800 + ((*cp - 0x10000) >> 10), bigEndian);
      AppendUnit(out, 0xDC00 + ((*cp - 0x10000) & 0x3FF), bigEndian);
    } else {
      AppendUnit(out, *cp, bigEndian);
    }
  }
  return out;
}

} // namespace

std::optional<FileText> Decode(std::string_view bytes) {
  auto decoded = [](Encoding encoding, std::optional<std::string> text) {
    return text ? std::optional<FileText>(FileText{encoding, std::move(*text)}) : std::nullopt;
  };
  if (bytes.starts_with(kUtf8Mark))
    return FileText{Encoding::Utf8WithMark, std::string(bytes.substr(kUtf8Mark.size()))};
  if (bytes.starts_with(kUtf16LEMark))
    return decoded(Encoding::Utf16LE, DecodeUtf16(bytes.substr(2), false));
  if (bytes.starts_with(kUtf16BEMark))
    return decoded(Encoding::Utf16BE, DecodeUtf16(bytes.substr(2), true));
  return FileText{Encoding::Bytes, std::string(bytes)};
}

std::optional<FileText> Decode(std::string &&bytes) {
  // The erase shifts the text down in its own buffer, which is then moved out.
  if (std::string_view(bytes).starts_with(kUtf8Mark))
    return FileText{Encoding::Utf8WithMark, std::move(bytes.erase(0, kUtf8Mark.size()))};
  if (std::string_view(bytes).starts_with(kUtf16LEMark) ||
      std::string_view(bytes).starts_with(kUtf16BEMark))
    return Decode(std::string_view(bytes));
  return FileText{Encoding::Bytes, std::move(bytes)};
}

std::optional<std::string> Encode(Encoding encoding, std::string_view text) {
  switch (encoding) {
  case Encoding::Utf8WithMark:
    return std::string(kUtf8Mark).append(text);
  case Encoding::Utf16LE:
    return EncodeUtf16(text, false);
  case Encoding::Utf16BE:
    return EncodeUtf16(text, true);
  case Encoding::Bytes:
    break;
  }
  return std::string(text);
}

} // namespace platform::ini
