// libFuzzer target for the INI reader and editor, the file encodings and the typed value scans:
// no crash or UB on any text, an edit that changes exactly the one value it is asked to, and a
// file's bytes that come back unchanged from their text.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile/inicoding.h"
#include "platform/profile/inifile.h"
#include "settings/profilevaluetext.h"

namespace {

// Few names, in both cases, so that fuzzed texts often hold them.
const char *const kSections[] = {"S", "s", "T", "CurrentSettings", ""};
const char *const kKeys[] = {"k", "K", "a", "BallCount", ""};

void Check(bool ok) {
  if (!ok)
    std::abort();
}

void ScanEverything(const std::string &text) {
  (void)wzvalue::ScanDWORD(text.c_str());
  (void)wzvalue::ScanLONG(text.c_str());
  (void)wzvalue::ScanFLOAT(text.c_str());
  (void)wzvalue::ScanDOUBLE(text.c_str());
}

// Every probe reads the same before and after the edit, except the edited one.
void EditKnownNames(const std::string &text, size_t sectionAt, size_t keyAt, unsigned seed) {
  using platform::ini::FindValue;
  std::vector<std::optional<std::string>> before;
  for (const char *s : kSections)
    for (const char *k : kKeys) {
      std::optional<std::string_view> v = FindValue(text, s, k);
      before.push_back(v ? std::optional<std::string>(std::string(*v)) : std::nullopt);
    }

  const std::string section = kSections[sectionAt];
  const std::string key = kKeys[keyAt];
  const std::string value = "v" + std::to_string(seed);
  std::optional<std::string> edited = platform::ini::SetValue(text, section, key, value);
  Check(edited.has_value());
  Check(FindValue(*edited, section, key) == std::optional<std::string_view>(value));

  size_t probe = 0;
  for (const char *s : kSections)
    for (const char *k : kKeys) {
      std::optional<std::string_view> v = FindValue(*edited, s, k);
      if (!(platform::ini::SameName(s, section) && platform::ini::SameName(k, key)))
        Check(before[probe] ? v && *v == *before[probe] : !v);
      ++probe;
    }

  // Storing the same value again changes nothing.
  Check(platform::ini::SetValue(*edited, section, key, value) == edited);
}

// Arbitrary names and value: whatever the editor accepts must be found again.
void EditRawNames(const std::string &text, const std::string &section, const std::string &key,
                  const std::string &value) {
  (void)platform::ini::FindValue(text, section, key);
  std::optional<std::string> edited = platform::ini::SetValue(text, section, key, value);
  if (edited)
    Check(platform::ini::FindValue(*edited, section, key).has_value());
}

// Whatever bytes decode give the same bytes back, and an edit of the text can be encoded again
// and read back from the bytes.
void RoundTripEncoding(const std::string &bytes, unsigned seed) {
  std::optional<platform::ini::FileText> file = platform::ini::Decode(bytes);
  // Decoding bytes taken over gives the same as decoding a view of them.
  std::optional<platform::ini::FileText> taken = platform::ini::Decode(std::string(bytes));
  Check(file.has_value() == taken.has_value() &&
        (!file || (file->encoding == taken->encoding && file->text == taken->text)));
  if (!file)
    return;
  Check(platform::ini::Encode(file->encoding, file->text) == bytes);
  const std::string value = "v" + std::to_string(seed);
  std::optional<std::string> edited = platform::ini::SetValue(file->text, "S", "k", value);
  Check(edited.has_value());
  std::optional<std::string> written = platform::ini::Encode(file->encoding, *edited);
  Check(written.has_value());
  std::optional<platform::ini::FileText> again = platform::ini::Decode(*written);
  Check(again && again->encoding == file->encoding &&
        platform::ini::FindValue(again->text, "S", "k") == std::optional<std::string_view>(value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  const bool raw = in.ConsumeBool();
  if (raw) {
    std::string section = in.ConsumeRandomLengthString(32);
    std::string key = in.ConsumeRandomLengthString(32);
    std::string value = in.ConsumeRandomLengthString(64);
    std::string text = in.ConsumeRemainingBytesAsString();
    ScanEverything(value);
    EditRawNames(text, section, key, value);
  } else {
    size_t sectionAt = in.ConsumeIntegralInRange<size_t>(0, std::size(kSections) - 1);
    size_t keyAt = in.ConsumeIntegralInRange<size_t>(0, std::size(kKeys) - 1);
    unsigned seed = in.ConsumeIntegral<uint16_t>();
    std::string text = in.ConsumeRemainingBytesAsString();
    ScanEverything(text);
    EditKnownNames(text, sectionAt, keyAt, seed);
    RoundTripEncoding(text, seed);
  }
  return 0;
}
