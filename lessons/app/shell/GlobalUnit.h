// Names the whole program shares.
#pragma once

namespace lessons {

// The main window's class: also the key that keeps a second copy from
// starting.
inline constexpr char MainClassName[] = "PardovelkinVelmorax92";
inline constexpr char ApplicationTitle[] = "Velmorax 9";

}  // namespace lessons
