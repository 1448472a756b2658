#include "ThemeIcons.h"

#include <QFile>
#include <QHash>

namespace platform {
namespace {

QString resourcePath(const QString& name)
{
    return QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
}

QIcon cachedIcon(const QString& name)
{
    // Icons are loaded once; menus and tool bars ask for the same names again and again.
    static QHash<QString, QIcon> cache;
    const auto found = cache.constFind(name);
    if (found != cache.constEnd())
        return *found;
    const QString path = resourcePath(name);
    const QIcon icon = QFile::exists(path) ? QIcon(path) : QIcon();
    cache.insert(name, icon);
    return icon;
}

} // namespace

QIcon themeIcon(const QString& name)
{
    return cachedIcon(name);
}

bool hasThemeIcon(const QString& name)
{
    return QFile::exists(resourcePath(name));
}

QIcon programIcon(ProgramIcon program)
{
    switch (program) {
    case ProgramIcon::Scrivora:
        return cachedIcon(QStringLiteral("x-office-document-64"));
    case ProgramIcon::Contavo:
        return cachedIcon(QStringLiteral("office-address-book-48"));
    case ProgramIcon::Posterra:
        return cachedIcon(QStringLiteral("internet-mail-48"));
    case ProgramIcon::Rankelo:
        return cachedIcon(QStringLiteral("view-sort-ascending-32"));
    }
    return QIcon();
}

} // namespace platform
