#pragma once

#include <QIcon>
#include <QImage>

// The GO! button's picture: 32 x 16 in the 16 standard colours, two 16 x 16 cells. The first, for
// the normal and pressed button, is a strip of film with a red running figure in each of its two
// frames; the second, for the disabled button, is the same in white and grey. The olive
// background, the colour of the bottom-left pixel, is transparent.
QImage GoGlyphImage();
// The two cells as a button icon, the olive background made transparent.
QIcon GoGlyphIcon();
