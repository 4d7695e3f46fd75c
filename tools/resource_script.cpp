// ravelon-resource-script: writes the program's resources for the Windows build, from the same
// tables in res/ that the Linux build registers at start-up: a resource script (menu, dialog
// templates, string table, icon) and the icon file it names.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "res/restables.h"

namespace {

constexpr const char *kUsage =
    "usage: ravelon-resource-script DIR\n"
    "Writes DIR/ravelon.rc and DIR/ravelon.ico: the program's menu, dialog templates, string\n"
    "table and icon (every size, 32-bit images) for the Windows build, from the tables that\n"
    "the Linux build registers. Compile and link them into the Windows executable:\n"
    "  x86_64-w64-mingw32-windres DIR/ravelon.rc -O coff -o ravelon.res.o\n"
    "(windres finds ravelon.ico beside the script). Styles are written as numbers, so the\n"
    "script includes no header; each control's style includes WS_CHILD | WS_VISIBLE, and\n"
    "FONT adds DS_SETFONT to the dialog's.\n";

// A quoted text of a resource script: a quote is doubled, a backslash and control bytes are
// escaped; other bytes pass unchanged.
std::string Quoted(const char *psz) {
  std::string s = "\"";
  // A null text is written like an empty one, as a pair of quotes.
  for (const char *p = psz ? psz : ""; *p; ++p) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control bytes below
    // 0x20; unsigned keeps them as they are.
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == '"')
      s += "\"\"";
    else if (c == '\\')
      s += "\\\\";
    else if (c < 0x20 || c == 0x7F) {
      char escape[8];
      // Always three octal digits, so a tab becomes \011 and a digit that follows in the text
      // cannot be read as part of the escape.
      std::snprintf(escape, sizeof escape, "\\%03o", c);
      s += escape;
    } else
      s += char(c);
  }
  return s + "\"";
}

std::string Hex(DWORD dw) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", unsigned(dw));
  return text;
}

// The flags WriteMenuLevel() can express. Any other bit makes it fail, so that no property of a
// menu is dropped silently.
constexpr UINT kKnownMenuFlags = MF_POPUP | MF_SEPARATOR | MF_CHECKED | MF_END;

// One level of a menu from `at`, leaving `at` past its last item.
bool WriteMenuLevel(std::ostream &out, std::span<const ResMenuItem> items, size_t &at,
                    const std::string &indent) {
  out << indent << "BEGIN\n";
  // The items form one flat list in which a popup is followed directly by its children. `at` is
  // shared by all the nested calls, so after a popup's call returns, this level goes on behind the
  // last child. Take popup A, item B with MF_END, item C with MF_END: A opens a level, B closes
  // it, and C ends the outer one.
  while (at < items.size()) {
    const ResMenuItem &item = items[at++];
    if (item.uFlags & ~kKnownMenuFlags)
      return false;
    if (item.uFlags & MF_POPUP) {
      out << indent << "    POPUP " << Quoted(item.pszText) << "\n";
      if (!WriteMenuLevel(out, items, at, indent + "    "))
        return false;
    } else if (item.uFlags & MF_SEPARATOR) {
      out << indent << "    MENUITEM SEPARATOR\n";
    } else {
      out << indent << "    MENUITEM " << Quoted(item.pszText) << ", " << item.uId
          << ((item.uFlags & MF_CHECKED) ? ", CHECKED" : "") << "\n";
    }
    // Tested after the item is written, because the flag sits on the last item itself. A popup
    // that carries it ends this level only once its own children are out.
    if (item.uFlags & MF_END)
      break;
  }
  out << indent << "END\n";
  return true;
}

void WriteDialog(std::ostream &out, const ResDialog &dialog) {
  out << dialog.uId << " DIALOGEX " << dialog.x << ", " << dialog.y << ", " << dialog.cx << ", "
      << dialog.cy << "\n"
      << "STYLE " << Hex(dialog.dwStyle) << "\n"
      << "CAPTION " << Quoted(dialog.pszCaption) << "\n"
      << "FONT " << dialog.wPointSize << ", " << Quoted(dialog.pszFont) << "\n"
      << "BEGIN\n";
  for (const ResDialogControl &c : dialog.controls)
    out << "    CONTROL " << Quoted(c.pszText) << ", " << c.nId << ", " << Quoted(c.pszClass)
        << ", " << Hex(c.dwStyle | WS_CHILD | WS_VISIBLE) << ", " << c.x << ", " << c.y << ", "
        << c.cx << ", " << c.cy << "\n";
  out << "END\n\n";
}

// Both the script's ICON lines and the files written by main() take their names from here, so they
// agree. The first icon gets the name that the usage text promises, and later ones carry their id.
std::string IconFileName(size_t i, UINT uId) {
  return i == 0 ? "ravelon.ico" : "ravelon-" + std::to_string(uId) + ".ico";
}

// Low byte first, as icon files require, whatever the byte order of the machine: 0x0128 becomes 28
// 01.
void Put16(std::string &s, unsigned v) {
  s += char(v & 0xFF);
  s += char((v >> 8) & 0xFF);
}

void Put32(std::string &s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// An icon file of 32-bit device-independent bitmaps, one per size, all opaque: each image is
// the bitmap's header (twice the height: colour, then mask), its rows bottom up as blue, green,
// red, alpha, then an all-clear AND mask of 32-bit aligned rows.
std::string IconFile(const ResIcon &icon) {
  // Images and directory grow side by side, because each directory entry needs the size and the
  // place of its image; they are joined at the end.
  std::string images;
  std::string directory;
  Put16(directory, 0);
  Put16(directory, 1); // an icon, not a cursor
  Put16(directory, unsigned(icon.sides.size()));
  // The images start behind the 6-byte header and one 16-byte entry per size, so three sizes put
  // the first at 54.
  const uint32_t firstOffset = uint32_t(6 + 16 * icon.sides.size());
  for (int iSide : icon.sides) {
    const std::vector<COLORREF> pixels = icon.pfnDraw(iSide);
    const uint32_t side = uint32_t(iSide);
    // The mask takes one bit per pixel, rounded up to whole 32-bit units: 4 bytes a row for side
    // 16, and 8 for side 48.
    const uint32_t maskRow = (side + 31) / 32 * 4;
    std::string image;
    Put32(image, 40);
    Put32(image, side);
    Put32(image, side * 2);
    Put16(image, 1);
    Put16(image, 32);
    Put32(image, 0); // uncompressed
    // Colour and mask bytes together; for side 16 that is 1024 + 64 = 1088.
    Put32(image, side * side * 4 + maskRow * side);
    // The header's last four fields, the two resolutions and the two colour counts, may be zero
    // here. They complete the 40 bytes announced above.
    for (int i = 0; i < 4; ++i)
      Put32(image, 0);
    // The test comes before the decrement, so the unsigned y runs from side - 1 down to 0 and the
    // body never sees it wrapped.
    for (uint32_t y = side; y-- > 0;)
      for (uint32_t x = 0; x < side; ++x) {
        const COLORREF c = pixels[size_t(y) * side + x];
        image += char(GetBValue(c));
        image += char(GetGValue(c));
        image += char(GetRValue(c));
        image += char(0xFF);
      }
    image.append(size_t(maskRow) * side, '\0');

    directory += char(side >= 256 ? 0 : side); // 0 stands for 256
    directory += char(side >= 256 ? 0 : side);
    directory += char(0); // no palette
    directory += char(0);
    Put16(directory, 1);
    Put16(directory, 32);
    Put32(directory, uint32_t(image.size()));
    // Must be worked out before the image is appended below: images.size() is then the length of
    // all earlier images, which is where this one starts.
    Put32(directory, firstOffset + uint32_t(images.size()));
    images += image;
  }
  return directory + images;
}

// An empty result means that a menu has a flag the script cannot express. It cannot be mistaken
// for a script without resources, which still holds the heading line.
std::string Script() {
  std::ostringstream out;
  out << "// The program's resources, written by ravelon-resource-script from res/.\n\n";
  for (const ResMenu &menu : ResMenus()) {
    out << menu.uId << " MENU\n";
    size_t at = 0;
    if (!WriteMenuLevel(out, menu.items, at, ""))
      return {};
    out << "\n";
  }
  for (const ResDialog &dialog : ResDialogs())
    WriteDialog(out, dialog);
  out << "STRINGTABLE\nBEGIN\n";
  for (const ResString &string : ResStrings())
    out << "    " << string.uId << ", " << Quoted(string.pszText) << "\n";
  out << "END\n\n";
  for (size_t i = 0; i < ResIcons().size(); ++i)
    out << ResIcons()[i].uId << " ICON " << Quoted(IconFileName(i, ResIcons()[i].uId).c_str())
        << "\n";
  return out.str();
}

bool WriteFile(const std::filesystem::path &path, const std::string &content) {
  // Binary mode keeps the icon's bytes and the script's line ends from being translated on systems
  // that do so.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(content.data(), std::streamsize(content.size()));
  // Closing flushes the buffer, so a full disk may show only now; the stream is tested after it
  // for that reason.
  file.close();
  if (file)
    return true;
  std::fprintf(stderr, "ravelon-resource-script: cannot write %s\n", path.c_str());
  return false;
}

} // namespace

int main(int argc, char **argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // A leading dash is refused, so a mistyped option does not become a folder name.
  if (argc != 2 || argv[1][0] == '-') {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  // The error is not looked at here: if the folder cannot be made, the first WriteFile() fails and
  // reports the path.
  std::filesystem::create_directories(folder, error);
  // The whole script is built before a file is opened, so a menu that cannot be expressed leaves
  // no half-written output.
  const std::string script = Script();
  if (script.empty()) {
    std::fputs("ravelon-resource-script: a menu item has a flag a script cannot hold\n", stderr);
    return 1;
  }
  if (!WriteFile(folder / "ravelon.rc", script))
    return 1;
  for (size_t i = 0; i < ResIcons().size(); ++i)
    if (!WriteFile(folder / IconFileName(i, ResIcons()[i].uId), IconFile(ResIcons()[i])))
      return 1;
  return 0;
}
