#pragma once
// The frame's settings in "Halvorn.ini" (read once at start, in the order below),
// the frame's transparency, the window placement file and the browser-emulation
// marker. The registry value of the marker has no meaning on this platform; a
// stand-in records it in a file in the program folder so the marker logic stays.
#include "DocumentHost.h"

#include "platform/core/IniFile.h"

#include <QRect>
#include <QString>
#include <optional>

class QWidget;

struct FrameSettings {
    int Transparency = 0; // the raw "Transparency"/"Value" integer
    FrameViewSettings View;
};

inline const char* const kDefaultCloudAddress = "https://www.";
inline const char* const kEmulationMarker = "IE9Word";

FrameSettings readFrameSettings(const platform::IniFile& ini);

// Alpha of the frame for a "Transparency" value: its low 8 bits T are a
// percentage; nullopt (opaque, no blending) for T = 0. A percentage of 100 or more
// would make the frame invisible or wrap around, so the alpha never drops below
// kMinimumFrameAlpha.
constexpr int kMinimumFrameAlpha = 51; // 20 % opacity
std::optional<int> frameAlpha(int transparencyValue);

// Where the browser-emulation value goes. The default writes it to
// "BrowserEmulation.ini" in the program folder; false when it could not be written.
class BrowserEmulationStore {
public:
    virtual ~BrowserEmulationStore() = default;
    virtual bool writeValue(const QString& programName, int value);
    static BrowserEmulationStore& instance();
    static void setInstance(BrowserEmulationStore* store); // nullptr: the default
};

constexpr int kBrowserEmulationValue = 9000;
inline const char* const kBrowserEmulationProgram = "Scrivora.exe";

// Writes the value once per installation: nothing when the marker already reads
// exactly "IE9Word"; otherwise the value and then the marker, unless the value
// could not be written (then the next start tries again).
void EnableBrowserEmulation(platform::IniFile& ini, BrowserEmulationStore& store);

// The frame's window placement: state and normal rectangle, kept in "Scrivora.INI"
// in the program folder, section "TFrameForm".
struct FramePlacement {
    bool maximised = true;
    QRect normal;
};
std::optional<FramePlacement> readFramePlacement();
void saveFramePlacement(const QWidget& frame);
