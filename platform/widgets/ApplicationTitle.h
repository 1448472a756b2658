#pragma once
// The application's title: what the desktop's window list shows for the program and
// what plain message boxes carry as their caption. The main window follows it.

#include <QObject>
#include <QString>

namespace platform {

class ApplicationTitle : public QObject {
    Q_OBJECT
public:
    static ApplicationTitle& instance();
    static QString get();
    static void set(const QString& title);

signals:
    void changed(const QString& title);

private:
    QString title_;
};

} // namespace platform
