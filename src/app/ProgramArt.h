#pragma once
// The program's own pictures, drawn at run time so that the program needs
// no image files: the splash picture and the program icon.

#include <QPixmap>

// The splash picture, 300 x 225 pixels.
QPixmap SplashPicture();

// The program icon at the given size in pixels (square).
QPixmap ProgramIcon(int size);
