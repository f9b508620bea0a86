#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <functional>

// An icon whose pictures are made the first time they are asked for, not when it is created: the
// program's icon decoded its four PNG files at start-up (6.7 million instructions of 125 million,
// offscreen), though offscreen nothing ever shows them and on X they are wanted only once the
// window is shown.
//
// `make` returns the picture of one of `sizes` for a mode, or a null pixmap for a mode it has no
// picture of: then Active shows the Normal picture and Disabled and Selected the Normal picture
// as the style shows such a mode, as for an icon of image files.
using MakeIconPixmap = std::function<QPixmap(const QSize& size, QIcon::Mode mode)>;
QIcon DeferredIcon(const QList<QSize>& sizes, MakeIconPixmap make);
