#include "platform/profile/inifile.h"

namespace platform::ini {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// One line: its content is [begin, end), its line end [end, next).
struct Line {
  size_t begin = 0;
  size_t end = 0;
  size_t next = 0;
};

// The line starting at `at`; CR LF, LF and a lone CR each end a line.
Line LineAt(std::string_view text, size_t at) {
  Line line{at, text.size(), text.size()};
  // A plain scan: find_first_of looks each byte up in the set, which dominates on large files.
  size_t stop = at;
  while (stop < text.size() && text[stop] != '\r' && text[stop] != '\n')
    ++stop;
  if (stop == text.size())
    return line;
  line.end = stop;
  line.next = stop + 1;
  if (text[stop] == '\r' && line.next < text.size() && text[line.next] == '\n')
    ++line.next;
  return line;
}

enum class Kind { Other, Section, Key };

struct Parsed {
  Kind kind = Kind::Other;
  std::string_view name;  // section or key name, trimmed
  std::string_view value; // raw text after the first '=' of a key line
};

Parsed Parse(std::string_view content) {
  std::string_view t = Trim(content);
  if (t.empty() || t.front() == ';')
    return {};
  if (t.front() == '[') {
    std::string_view inner = t.substr(1);
    inner = inner.substr(0, inner.find(']'));
    return {Kind::Section, Trim(inner), {}};
  }
  size_t eq = t.find('=');
  if (eq == std::string_view::npos)
    return {};
  return {Kind::Key, Trim(t.substr(0, eq)), t.substr(eq + 1)};
}

std::string_view CleanValue(std::string_view raw) {
  raw = Trim(raw.substr(0, raw.find('\0')));
  if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') && raw.back() == raw.front())
    raw = raw.substr(1, raw.size() - 2);
  return raw;
}

bool EndsLine(std::string_view text) {
  return !text.empty() && (text.back() == '\r' || text.back() == '\n');
}

bool IsBlankLine(std::string_view content) {
  return Trim(content).empty();
}

// What an edit needs to know about where the key is, or where it goes.
struct Place {
  bool keyFound = false;
  Line keyLine; // the first matching key line
  bool sectionFound = false;
  size_t insertAt = 0; // after the last line of the first section that is not blank
};

Place Locate(std::string_view text, std::string_view section, std::string_view key) {
  Place place;
  bool inSection = false;
  bool inFirstSection = false;
  for (size_t at = 0; at < text.size();) {
    Line line = LineAt(text, at);
    std::string_view content = text.substr(line.begin, line.end - line.begin);
    Parsed p = Parse(content);
    if (p.kind == Kind::Section) {
      inSection = SameName(p.name, section);
      inFirstSection = inSection && !place.sectionFound;
      if (inFirstSection) {
        place.sectionFound = true;
        place.insertAt = line.next;
      }
    } else {
      if (p.kind == Kind::Key && inSection && SameName(p.name, key)) {
        place.keyFound = true;
        place.keyLine = line;
        return place;
      }
      // Comments at the section's end stay with it; blank lines before the next one stay apart.
      if (inFirstSection && !IsBlankLine(content))
        place.insertAt = line.next;
    }
    at = line.next;
  }
  return place;
}

// The part of a key line that its value occupies, as FindValue reads it: what lies before it
// (the key as spelt, blanks, '=', an opening quote) and after it stays as it is.
std::string_view ValueIn(std::string_view text, Line line) {
  return CleanValue(Parse(text.substr(line.begin, line.end - line.begin)).value);
}

bool HasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

std::optional<std::string_view> FindValue(std::string_view text, std::string_view section,
                                          std::string_view key) {
  Place place = Locate(text, Trim(section), Trim(key));
  if (!place.keyFound)
    return std::nullopt;
  return ValueIn(text, place.keyLine);
}

std::optional<std::string> SetValue(std::string_view text, std::string_view section,
                                    std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
      section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos ||
      (!key.empty() && (key.front() == '[' || key.front() == ';')))
    return std::nullopt;

  Place place = Locate(text, section, key);
  std::string out;
  out.reserve(text.size() + key.size() + value.size() + section.size() + 8);
  if (place.keyFound) {
    std::string_view old = ValueIn(text, place.keyLine);
    size_t at = size_t(old.data() - text.data());
    out.append(text.substr(0, at)).append(value).append(text.substr(at + old.size()));
    return out;
  }
  std::string keyLine;
  keyLine.reserve(key.size() + value.size() + 3);
  keyLine.append(key).append("=").append(value).append("\r\n");
  if (place.sectionFound) {
    std::string_view before = text.substr(0, place.insertAt);
    out.append(before);
    if (!EndsLine(before))
      out.append("\r\n"); // the line before had no line end: it was the file's last
    out.append(keyLine).append(text.substr(place.insertAt));
  } else {
    out.append(text);
    if (!text.empty() && !EndsLine(text))
      out.append("\r\n");
    out.append("[").append(section).append("]\r\n").append(keyLine);
  }
  return out;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i]))
      return false;
  return true;
}

} // namespace platform::ini
