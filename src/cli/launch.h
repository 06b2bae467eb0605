// Starting other programs: the desktop front end and the web browser.
// Both take an argument vector; no shell is ever involved.
#pragma once

#include <string>

namespace varnel::cli {

// True when a window can be shown: DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM is set.
bool HasDisplay();

// Replaces this process with the desktop front end ("varnel-gui" beside this
// program, or in the build tree below it), passing `argv` on unchanged.
// Returns only when the front end is missing or cannot be started.
void StartFrontEnd(char** argv);

// Opens `url` with the user's browser (xdg-open) without waiting for it.
// Does nothing without a graphical session or without xdg-open.
void OpenInBrowser(const std::string& url);

}  // namespace varnel::cli
