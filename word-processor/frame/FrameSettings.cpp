#include "FrameSettings.h"

#include "platform/core/ProgramFolder.h"

#include <QStringList>
#include <QWidget>

namespace {

BrowserEmulationStore* g_store = nullptr;

constexpr const char* kPlacementSection = "TFrameForm";

QString placementFile()
{
    return platform::ProgramFolder::file(QStringLiteral("Scrivora.INI"));
}

} // namespace

FrameSettings readFrameSettings(const platform::IniFile& ini)
{
    FrameSettings s;
    FrameViewSettings& v = s.View;
    s.Transparency = ini.readInteger(u"Transparency", u"Value", 0);
    v.FullWidth = ini.readBool(u"View Layout", u"View", false);
    v.FullHeight = ini.readBool(u"View Layout", u"Screen", false);
    v.PrintThumbnails = ini.readBool(u"ThumbNails", u"Print View", false);
    v.PdfThumbnails = ini.readBool(u"ThumbNails", u"PDF View", false);
    v.ImageThumbnails = ini.readBool(u"ThumbNails", u"Image View", false);
    v.NoMouseRepositioning = ini.readBool(u"ThumbNails", u"Mouse Position", false);
    v.TabbedDocuments = ini.readBool(u"InterFace", u"Tabbed Document", false);
    v.ShowRulers = ini.readBool(u"Interface", u"View Rulers", true);
    v.PhysicalPage = ini.readBool(u"View Layout", u"Physical Page", false);
    v.CustomCloudAddress = ini.readString(u"Custom Cloud Storage", u"Website", QString::fromLatin1(kDefaultCloudAddress));
    return s;
}

std::optional<int> frameAlpha(int transparencyValue)
{
    const int percent = transparencyValue & 0xFF;
    if (percent == 0)
        return std::nullopt;
    const int alpha = 255 - (std::min(percent, 100) * 255) / 100;
    return std::max(alpha, kMinimumFrameAlpha);
}

bool BrowserEmulationStore::writeValue(const QString& programName, int value)
{
    platform::IniFile file(platform::ProgramFolder::file(QStringLiteral("BrowserEmulation.ini")));
    return file.writeInteger(u"FEATURE_BROWSER_EMULATION", programName, value).ok();
}

BrowserEmulationStore& BrowserEmulationStore::instance()
{
    static BrowserEmulationStore fallback;
    return g_store ? *g_store : fallback;
}

void BrowserEmulationStore::setInstance(BrowserEmulationStore* store)
{
    g_store = store;
}

void EnableBrowserEmulation(platform::IniFile& ini, BrowserEmulationStore& store)
{
    const QString marker = ini.readString(u"Internet Explorer Emulation", u"LorvaneWord", QStringLiteral("None"));
    if (marker == QLatin1String(kEmulationMarker))
        return;
    if (!store.writeValue(QString::fromLatin1(kBrowserEmulationProgram), kBrowserEmulationValue))
        return;
    (void)ini.writeString(u"Internet Explorer Emulation", u"LorvaneWord", QString::fromLatin1(kEmulationMarker));
}

std::optional<FramePlacement> readFramePlacement()
{
    const platform::IniFile ini(placementFile());
    const QString section = QString::fromLatin1(kPlacementSection);
    if (!ini.valueExists(section, u"NormPos"))
        return std::nullopt;
    const QStringList parts = ini.readString(section, u"NormPos", QString()).split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> value = platform::IniFile::parseInteger(parts[i].trimmed());
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    FramePlacement placement;
    placement.normal = QRect(QPoint(values[0], values[1]), QPoint(values[2] - 1, values[3] - 1));
    placement.maximised = ini.readInteger(section, u"ShowCmd", 3) == 3;
    if (!placement.normal.isValid())
        return std::nullopt;
    return placement;
}

void saveFramePlacement(const QWidget& frame)
{
    platform::IniFile ini(placementFile());
    const QString section = QString::fromLatin1(kPlacementSection);
    const QRect r = frame.normalGeometry().isValid() ? frame.normalGeometry() : frame.geometry();
    // The placement component's keys, in its order; minimised and maximised
    // positions are not kept, so they stay at "-1,-1,-1,-1".
    (void)ini.writeInteger(section, u"Flags", 0);
    (void)ini.writeInteger(section, u"ShowCmd", frame.isMaximized() ? 3 : 1);
    (void)ini.writeInteger(section, u"PixelsPerInch", frame.logicalDpiY());
    (void)ini.writeString(section, u"MinMaxPos", QStringLiteral("-1,-1,-1,-1"));
    (void)ini.writeString(section, u"NormPos",
                          QStringLiteral("%1,%2,%3,%4").arg(r.left()).arg(r.top()).arg(r.right() + 1).arg(r.bottom() + 1));
    (void)ini.writeBool(section, u"Visible", true);
}
