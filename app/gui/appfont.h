// The application font: the windows are laid out in pixels for 8-point Tahoma.
#pragma once

#include <thread>

// Reads the system's font configuration and list on a second thread while the application object
// connects to the display: the first text the program draws needs them, and they take longer than
// all of the main window's frame. Made before the application object, finished (joined) after it.
class FontCatalogueWarmUp {
public:
    FontCatalogueWarmUp();
    ~FontCatalogueWarmUp() { finish(); }
    FontCatalogueWarmUp(const FontCatalogueWarmUp&) = delete;
    FontCatalogueWarmUp& operator=(const FontCatalogueWarmUp&) = delete;
    void finish();

private:
    std::thread worker_;
};

// Registers a Tahoma-compatible font when the system has none under that name (Debian's
// fonts-wine ships one outside the font path) and makes Tahoma, 11 pixels, the application font.
// False when no Tahoma could be found; the toolkit's substitute is used then.
bool installApplicationFont();
