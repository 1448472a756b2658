#include "ApplicationTitle.h"

namespace platform {

ApplicationTitle& ApplicationTitle::instance()
{
    static ApplicationTitle title;
    return title;
}

QString ApplicationTitle::get()
{
    return instance().title_;
}

void ApplicationTitle::set(const QString& title)
{
    ApplicationTitle& self = instance();
    if (self.title_ == title)
        return;
    self.title_ = title;
    emit self.changed(title);
}

} // namespace platform
