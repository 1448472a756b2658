#include "SymbolFont.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QStringList>

#include <cstddef>

extern const unsigned char kSymbolStandInFont[];
extern const std::size_t kSymbolStandInFontSize;
extern const unsigned char kWingdingsStandInFont[];
extern const std::size_t kWingdingsStandInFontSize;

namespace {

struct StandIn {
    const char* face;
    const unsigned char* data;
    std::size_t size;
};

const StandIn kStandIns[] = {{"Symbol", kSymbolStandInFont, kSymbolStandInFontSize},
                             {"Wingdings", kWingdingsStandInFont, kWingdingsStandInFontSize}};

bool install(const StandIn& standIn)
{
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(standIn.data), qsizetype(standIn.size));
    const int id = QFontDatabase::addApplicationFontFromData(data);
    return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(QLatin1StringView(standIn.face));
}

} // namespace

bool installSymbolFont()
{
    static const bool installed = [] {
        bool all = true;
        for (const StandIn& standIn : kStandIns)
            all = install(standIn) && all; // each face registers even when another fails
        return all;
    }();
    return installed;
}

QStringList symbolFontFamilies()
{
    QStringList families = QFontDatabase::families(QFontDatabase::Symbol);
    if (installSymbolFont())
        for (const StandIn& standIn : kStandIns)
            if (!families.contains(QLatin1StringView(standIn.face)))
                families.append(QLatin1StringView(standIn.face));
    return families;
}
