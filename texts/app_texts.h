#pragma once
// The program's own texts: the About window, the desktop entry's id and the refusal of a
// second copy. The windows' texts come with it.

#include "texts/windows_texts.h"

#include <string_view>

namespace torvanel::texts {

// The About window.
inline constexpr std::string_view kAboutCaption = " О программе";
inline constexpr std::string_view kAboutName = "Torvanel";
inline constexpr std::string_view kAboutVersion = "ver. 1.1";
inline constexpr std::string_view kAboutCopyright = "© 2026 Torvanel";
inline constexpr std::string_view kAboutOk = "OK";
inline constexpr std::string_view kAboutGoToSite = " Перейти на сайт "; // followed by the address

// The desktop entry's id.
inline constexpr std::string_view kDesktopFileName = "org.torvanel.Torvanel";

// ---- the program's start-up -----------------------------------------------------------

// The message of a copy started while another one runs; %1 is the program with its
// version (version::kProgram). The trailing blank belongs to it.
inline constexpr std::string_view kAlreadyRunning = "Программа \"%1\" уже загружена ! ";

} // namespace torvanel::texts
