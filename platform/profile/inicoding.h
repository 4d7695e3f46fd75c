// How a settings file's bytes become the 8-bit text that the INI functions edit, and back: a
// UTF-8 byte-order mark is set aside, and a UTF-16 file (with its mark, either byte order) is
// read as UTF-8 and written back in UTF-16, so that an edit keeps the file's encoding.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::ini {

enum class Encoding { Bytes, Utf8WithMark, Utf16LE, Utf16BE };

struct FileText {
  Encoding encoding = Encoding::Bytes;
  std::string text; // without the mark
};

// The text of the file's bytes. A UTF-16 unit that pairs with no other (a lone surrogate) is
// carried as its three-byte UTF-8 form, so that Encode gives the same bytes back. Nothing for
// UTF-16 with an odd number of bytes, which no text can be written back as.
std::optional<FileText> Decode(std::string_view bytes);
// The same, taking the bytes over where the text is the bytes themselves (no copy of a large
// file).
std::optional<FileText> Decode(std::string &&bytes);

// The bytes of `text` in `encoding`, its mark first. Nothing when the text is not UTF-8 (in the
// form Decode makes) and the encoding is UTF-16.
std::optional<std::string> Encode(Encoding encoding, std::string_view text);

} // namespace platform::ini
