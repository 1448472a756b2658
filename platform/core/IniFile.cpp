#include "IniFile.h"

#include "AtomicSave.h"
#include "LineList.h"

#include <QFileInfo>
#include <limits>

namespace platform {
namespace {

bool isSectionLine(QStringView line, QStringView* name = nullptr)
{
    const QStringView t = line.trimmed();
    if (!t.startsWith(u'['))
        return false;
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return false;
    if (name)
        *name = t.mid(1, close - 1).trimmed();
    return true;
}

bool keyOf(QStringView line, QStringView* key, QStringView* value)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    const QStringView k = line.left(eq).trimmed();
    if (k.isEmpty() || k.startsWith(u';'))
        return false;
    *key = k;
    *value = line.mid(eq + 1).trimmed();
    return true;
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(QString path)
    : path_(std::move(path))
{
    if (QFileInfo::exists(path_)) {
        auto loaded = LineList::load(path_);
        if (loaded)
            lines_ = loaded.value();
        else
            readError_ = loaded.error();
    }
}

IniFile::Located IniFile::locate(QStringView section, QStringView key) const
{
    Located at;
    for (int i = 0; i < lines_.size(); ++i) {
        QStringView name;
        if (isSectionLine(lines_[i], &name)) {
            if (at.sectionLine >= 0) {
                at.sectionEnd = i;
                break;
            }
            if (sameName(name, section))
                at.sectionLine = i;
            continue;
        }
        if (at.sectionLine < 0 || at.keyLine >= 0 || key.isNull())
            continue;
        QStringView k, v;
        if (keyOf(lines_[i], &k, &v) && sameName(k, key))
            at.keyLine = i;
    }
    if (at.sectionLine >= 0 && at.sectionEnd < 0)
        at.sectionEnd = int(lines_.size());
    return at;
}

std::optional<QString> IniFile::rawValue(QStringView section, QStringView key) const
{
    const Located at = locate(section, key);
    if (at.keyLine < 0)
        return std::nullopt;
    QStringView k, v;
    keyOf(lines_[at.keyLine], &k, &v);
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v.toString();
}

QString IniFile::readString(QStringView section, QStringView key, const QString& defaultValue) const
{
    return rawValue(section, key).value_or(defaultValue);
}

std::optional<int> IniFile::parseInteger(QStringView text)
{
    // The profile reader turns a leading "0x" into "$" before converting.
    QString s = text.trimmed().toString();
    if (s.size() > 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X'))
        s = QLatin1Char('$') + s.mid(2);
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (i < s.size() && s[i] == u'$') {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    if (i >= s.size())
        return std::nullopt;
    quint64 value = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        value = value * (hex ? 16 : 10) + quint64(digit);
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (hex) {
        // Hex fills the 32 bits: $FFFFFFFF is -1.
        qint32 v = qint32(quint32(value));
        return negative ? -v : v;
    }
    if (negative) {
        if (value > quint64(std::numeric_limits<qint32>::max()) + 1)
            return std::nullopt;
        return int(-qint64(value));
    }
    if (value > quint64(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return int(value);
}

int IniFile::readInteger(QStringView section, QStringView key, int defaultValue) const
{
    const auto raw = rawValue(section, key);
    if (!raw)
        return defaultValue;
    return parseInteger(*raw).value_or(defaultValue);
}

bool IniFile::readBool(QStringView section, QStringView key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

Status IniFile::writeString(QStringView section, QStringView key, const QString& value)
{
    const QStringList before = lines_;
    const Located at = locate(section, key);
    const QString line = key.toString() + QLatin1Char('=') + value;
    if (at.keyLine >= 0) {
        QStringView k, v;
        keyOf(lines_[at.keyLine], &k, &v);
        lines_[at.keyLine] = k.toString() + QLatin1Char('=') + value;
    } else if (at.sectionLine >= 0) {
        // After the section's last non-blank line, so blank separators stay below it.
        int insertAt = at.sectionEnd;
        while (insertAt - 1 > at.sectionLine && lines_[insertAt - 1].trimmed().isEmpty())
            --insertAt;
        lines_.insert(insertAt, line);
    } else {
        lines_.append(QLatin1Char('[') + section.toString() + QLatin1Char(']'));
        lines_.append(line);
    }
    Status saved = save();
    if (!saved)
        lines_ = before;
    return saved;
}

Status IniFile::writeInteger(QStringView section, QStringView key, int value)
{
    return writeString(section, key, QString::number(value));
}

Status IniFile::writeBool(QStringView section, QStringView key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::valueExists(QStringView section, QStringView key) const
{
    return locate(section, key).keyLine >= 0;
}

QStringList IniFile::readSection(QStringView section) const
{
    QStringList keys;
    const Located at = locate(section, QStringView());
    if (at.sectionLine < 0)
        return keys;
    for (int i = at.sectionLine + 1; i < at.sectionEnd; ++i) {
        QStringView k, v;
        if (keyOf(lines_[i], &k, &v))
            keys.append(k.toString());
    }
    return keys;
}

Status IniFile::save()
{
    if (!readError_.isEmpty())
        return Status::failure(readError_);
    return LineList::save(path_, lines_);
}

} // namespace platform
