#include "SymbolFont.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QStringList>

#include <cstddef>

extern const unsigned char kSymbolStandInFont[];
extern const std::size_t kSymbolStandInFontSize;

bool installSymbolFont()
{
    static const bool installed = [] {
        const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(kSymbolStandInFont),
                                                        qsizetype(kSymbolStandInFontSize));
        const int id = QFontDatabase::addApplicationFontFromData(data);
        return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Symbol"));
    }();
    return installed;
}

QStringList symbolFontFamilies()
{
    QStringList families = QFontDatabase::families(QFontDatabase::Symbol);
    if (installSymbolFont() && !families.contains(QStringLiteral("Symbol")))
        families.append(QStringLiteral("Symbol"));
    return families;
}
