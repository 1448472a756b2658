#pragma once
// Settings files of sections and keys with the behaviour of the Windows profile
// functions the programs were written against:
// - section and key names compare without regard to letter case; the first
//   matching section and key win;
// - names and values are trimmed; a value in matching quotes loses them on read;
// - a write changes only its own line: every other line, comment and blank line
//   stays where it was; a new key goes after the last key of its section, a new
//   section at the end of the file;
// - every write reaches the disk at once (atomically); a missing file reads as
//   defaults and is created by the first write; a file that exists but cannot be
//   read also reads as defaults, and is never written (that would replace it);
// - integers read like StrToIntDef: decimal or hex ("$1F", "0x1F"), sign allowed,
//   anything else (trailing text, overflow) gives the default.
// The file is Windows-1252 text with CR LF line ends.

#include "Result.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

class IniFile {
public:
    explicit IniFile(QString path);

    const QString& fileName() const { return path_; }

    QString readString(QStringView section, QStringView key, const QString& defaultValue) const;
    int readInteger(QStringView section, QStringView key, int defaultValue) const;
    bool readBool(QStringView section, QStringView key, bool defaultValue) const;

    // Each write saves the file; a failure is returned and the file is untouched.
    Status writeString(QStringView section, QStringView key, const QString& value);
    Status writeInteger(QStringView section, QStringView key, int value);
    Status writeBool(QStringView section, QStringView key, bool value);

    bool valueExists(QStringView section, QStringView key) const;
    QStringList readSection(QStringView section) const; // key names in file order

    // StrToIntDef with the profile reader's "0x" hex prefix.
    static std::optional<int> parseInteger(QStringView text);

private:
    struct Located {
        int sectionLine = -1; // index of the "[section]" line
        int sectionEnd = -1;  // first line after the section
        int keyLine = -1;
    };
    Located locate(QStringView section, QStringView key) const;
    std::optional<QString> rawValue(QStringView section, QStringView key) const;
    Status save();

    QString path_;
    QStringList lines_;
    QString readError_; // the file exists but could not be read

};

} // namespace platform
