#pragma once
// The program body of Scrivora: names the application, shows the splash window
// until its timer fires, creates the frame (the main window) and the twenty
// long-lived dialog forms in order, frees the splash window and shows the frame.
// finish() destroys the forms in the reverse order of their creation, the frame last.
#include "ApplicationForms.h"

#include <QObject>
#include <QStringList>
#include <functional>

class ScrivoraProgram {
public:
    ~ScrivoraProgram() { finish(); }

    // Observes the start-up and end ("create TFrameForm", "destroy TfrmOnlineStorage",
    // "splash shown", "splash freed"); for tests.
    std::function<void(const QString&)> log;

    void start(const QStringList& arguments);
    void finish();

    TFrameForm* frame() const;
    const ApplicationForms& forms() const { return forms_; }

private:
    void watch(QObject* form);

    ApplicationForms forms_;
    bool started_ = false;
};
