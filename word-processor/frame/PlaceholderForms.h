#pragma once
// The long-lived dialog forms whose own windows have not been built yet: each is a
// small placeholder form of its class. A form's own issue replaces its class here
// with the real one (and its include in ApplicationForms.h).
#include <QDialog>
#include <QStringList>

class PlaceholderForm : public QDialog {
    Q_OBJECT
public:
    PlaceholderForm(const char* className, const char* title, QWidget* parent);
};

#define SCRIVORA_PLACEHOLDER_FORM(Class, Title)                                   \
    class Class : public PlaceholderForm {                                        \
    public:                                                                       \
        explicit Class(QWidget* parent = nullptr) : PlaceholderForm(#Class, Title, parent) {} \
    };


#undef SCRIVORA_PLACEHOLDER_FORM
