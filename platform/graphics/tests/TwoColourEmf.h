#pragma once
// A 200 × 100 enhanced metafile: red left half, blue right half.
#include "EmfDevice.h"

#include <QPainter>

inline QByteArray twoColourEmf()
{
    platform::EmfDevice emf(QSize(200, 100));
    QPainter p(&emf);
    p.fillRect(QRect(0, 0, 100, 100), Qt::red);
    p.fillRect(QRect(100, 0, 100, 100), Qt::blue);
    p.end();
    return emf.data();
}
