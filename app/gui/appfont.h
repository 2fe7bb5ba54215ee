// The application font: the windows are laid out in pixels for 8-point Tahoma.
#pragma once

// Registers a Tahoma-compatible font when the system has none under that name (Debian's
// fonts-wine ships one outside the font path) and makes Tahoma, 11 pixels, the application font.
// False when no Tahoma could be found; the toolkit's substitute is used then.
bool installApplicationFont();
