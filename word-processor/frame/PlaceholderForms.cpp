#include "PlaceholderForms.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderForm::PlaceholderForm(const char* className, const char* title, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(className));
    setWindowTitle(QString::fromLatin1(title));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("This window is not available yet."), this));
    resize(320, 120);
}

