// The names the desktop knows the program by: the application's, as its desktop entry is
// named, and the full-screen saver's own, so that a compositor's rules can tell them apart
// (Wayland app_id, or the namespace of the saver's layer surfaces).
#pragma once

namespace backend {

inline constexpr char kApplicationId[] = "org.ravelon.Ravelon";
inline constexpr char kSaverApplicationId[] = "org.ravelon.Ravelon.Saver";

} // namespace backend
