#pragma once
// One list file of the word processor (history, phrases, categories, template
// records). It remembers how its last read went: a file that exists but could not
// be read is never written over, so a passing read error cannot empty it. A file
// that was missing is created by the next write.
#include "platform/core/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class ListFile {
public:
    enum class State { NotRead, Loaded, Missing, Unreadable };

    explicit ListFile(QString path = {}) : path_(std::move(path)) {}

    const QString& path() const { return path_; }
    void setPath(const QString& path) { path_ = path; state_ = State::NotRead; }
    State state() const { return state_; }

    platform::Result<QByteArray> readBytes();
    // Windows-1252 lines; CR, LF or CR LF end a line.
    platform::Result<QStringList> readLines();

    // Atomic replacement; refused while the last read found the file unreadable.
    platform::Status writeBytes(QByteArrayView bytes);
    platform::Status writeLines(const QStringList& lines);

private:
    QString path_;
    State state_ = State::NotRead;
};
