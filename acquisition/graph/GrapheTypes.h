#pragma once

#include <QRect>

// Rectangle with exclusive right/bottom edges: Right - Left is the width.
struct Trect
{
    int Left = 0, Top = 0, Right = 0, Bottom = 0;

    static Trect depuis(const QRect &r)
    {
        return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    }
    int largeur() const { return Right - Left; }
    int hauteur() const { return Bottom - Top; }
};
