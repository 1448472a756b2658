#pragma once
// The document window's zoom steps: how wide the two side panels are and how much
// the text is scaled at each step. Wide screens (ratio >= 1.5) have eleven steps,
// others six. Pure arithmetic, so it can be checked for any screen.

#include <QString>

namespace ZoomTable {

struct Step {
    double shrink;        // share of the panel width given to the text (0 at step 1)
    int numerator;        // view scale numerator/denominator; 0/0 is "off"
    int denominator;
    const char* text;     // status panel text
};

bool isWideScreen(int screenWidth, int screenHeight);
int stepCount(bool wide);
// Step 1..stepCount(wide).
const Step& step(bool wide, int index);

// Width of each side panel at a step: (total - trunc(total * f)) div 2, truncating
// toward zero in 64-bit integers, with f in extended precision.
int panelWidth(int sidePanelWidth, bool wide, int index);

// Clamps a step into the table. Returns true when the step was already valid (and
// so is to be applied); false when it was moved back into range (nothing applied).
bool clampStep(int& zoomStep, bool wide);

// Indent of a tool bar: (screen width - 1007) div 2 while zoom is available, so that
// the buttons stand centred; 0 otherwise and never below 0. It never takes more than
// `spare`, the bar's width beyond its buttons, so no button is pushed out of sight.
int toolBarIndent(int screenWidth, bool zoomAvailable, int spare);

} // namespace ZoomTable
