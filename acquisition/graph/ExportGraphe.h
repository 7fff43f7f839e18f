#pragma once

// The graph as a file: a picture (PNG and the other image formats), a
// drawing (SVG) or a printed page (PDF), by the file's suffix.

#include <QSize>
#include <QString>

class Tgraphe;

// `taille`: the picture's or the drawing's size in pixels (a PDF is one A4
// landscape page). False when the suffix names no known format or the file
// cannot be written; an existing file is only replaced by a complete one.
bool exporteGraphe(Tgraphe &g, const QString &fichier, const QSize &taille);
