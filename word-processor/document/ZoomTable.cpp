#include "ZoomTable.h"

#include <QtGlobal>
#include <array>
#include <cmath>

namespace ZoomTable {
namespace {

// The factors are the binary values of these decimals, multiplied in extended
// precision: 1000 * 0.355 truncates to 354, which the panel widths depend on.
const std::array<Step, 11> kWide = {{
    {0.0, 0, 0, "Zoom Factor: 100% - Minimum"},
    {0.1, 11, 10, "Zoom Factor: 110%"},
    {0.15, 6, 5, "Zoom Factor: 120%"},
    {0.2, 13, 10, "Zoom Factor: 130%"},
    {0.25, 7, 5, "Zoom Factor: 140%"},
    {0.3, 3, 2, "Zoom Factor: 150%"},
    {0.355, 8, 5, "Zoom Factor: 160%"},
    {0.45, 17, 10, "Zoom Factor: 170%"},
    {0.5, 9, 5, "Zoom Factor: 180%"},
    {0.6, 19, 10, "Zoom Factor: 190%"},
    {0.65, 2, 1, "Zoom Factor: 200% - Maximum"},
}};

const std::array<Step, 6> kNarrow = {{
    {0.0, 0, 0, "Zoom Factor: 100% - Minimum"},
    {0.2, 11, 10, "Zoom Factor: 110%"},
    {0.3, 6, 5, "Zoom Factor: 120%"},
    {0.42, 13, 10, "Zoom Factor: 130%"},
    {0.56, 7, 5, "Zoom Factor: 140%"},
    {0.68, 3, 2, "Zoom Factor: 150% - Maximum"},
}};

} // namespace

bool isWideScreen(int screenWidth, int screenHeight)
{
    if (screenHeight <= 0)
        return true;
    return double(screenWidth) / double(screenHeight) >= 1.5;
}

int stepCount(bool wide)
{
    return wide ? int(kWide.size()) : int(kNarrow.size());
}

const Step& step(bool wide, int index)
{
    index = qBound(1, index, stepCount(wide));
    return wide ? kWide[size_t(index - 1)] : kNarrow[size_t(index - 1)];
}

int panelWidth(int sidePanelWidth, bool wide, int index)
{
    const qint64 total = sidePanelWidth;
    if (index <= 1)
        return int(total / 2);
    const qint64 shrunk = qint64(std::trunc(static_cast<long double>(total) * step(wide, index).shrink));
    return int((total - shrunk) / 2);
}

bool clampStep(int& zoomStep, bool wide)
{
    if (zoomStep < 1) {
        zoomStep = 1;
        return false;
    }
    if (zoomStep > stepCount(wide)) {
        zoomStep = stepCount(wide);
        return false;
    }
    return true;
}

int toolBarIndent(int screenWidth, bool zoomAvailable, int spare)
{
    return zoomAvailable ? qMax(0, qMin((screenWidth - 1007) / 2, spare)) : 0;
}

} // namespace ZoomTable
