#include "EnvelopeFontDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

TEnvelopeFontDialog::TEnvelopeFontDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(QStringLiteral("Font"));

    // The toolkit's font chooser, without its own buttons, inside this dialog.
    fonts = new QFontDialog(this);
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts->setWindowFlags(Qt::Widget);

    colours = new QComboBox(this);
    for (const auto& [name, colour] : colourList()) {
        QPixmap swatch(16, 12);
        swatch.fill(colour);
        colours->addItem(QIcon(swatch), name, colour);
    }
    auto* colourRow = new QHBoxLayout;
    auto* colourLabel = new QLabel(QStringLiteral("&Color:"), this);
    colourLabel->setBuddy(colours);
    colourRow->addWidget(colourLabel);
    colourRow->addWidget(colours);
    colourRow->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fonts);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);

    QFont initial(QStringLiteral("Arial"));
    initial.setPixelSize(13);
    initial.setBold(true);
    setChosenFont(initial, Qt::black);
}

const QList<QPair<QString, QColor>>& TEnvelopeFontDialog::colourList()
{
    static const QList<QPair<QString, QColor>> list = {
        {QStringLiteral("Black"), QColor(0, 0, 0)},       {QStringLiteral("Maroon"), QColor(128, 0, 0)},
        {QStringLiteral("Green"), QColor(0, 128, 0)},     {QStringLiteral("Olive"), QColor(128, 128, 0)},
        {QStringLiteral("Navy"), QColor(0, 0, 128)},      {QStringLiteral("Purple"), QColor(128, 0, 128)},
        {QStringLiteral("Teal"), QColor(0, 128, 128)},    {QStringLiteral("Gray"), QColor(128, 128, 128)},
        {QStringLiteral("Silver"), QColor(192, 192, 192)}, {QStringLiteral("Red"), QColor(255, 0, 0)},
        {QStringLiteral("Lime"), QColor(0, 255, 0)},      {QStringLiteral("Yellow"), QColor(255, 255, 0)},
        {QStringLiteral("Blue"), QColor(0, 0, 255)},      {QStringLiteral("Fuchsia"), QColor(255, 0, 255)},
        {QStringLiteral("Aqua"), QColor(0, 255, 255)},    {QStringLiteral("White"), QColor(255, 255, 255)},
    };
    return list;
}

void TEnvelopeFontDialog::setChosenFont(const QFont& font, const QColor& color)
{
    // The chooser lists installed families only and would show another one (without
    // its style) for a name that is not installed, such as "Arial": it is given the
    // family that the name really stands for, and a font left as it was shown comes
    // back unchanged, under its own name.
    QFont resolved = font;
    resolved.setFamily(QFontInfo(font).family());
    fonts->setCurrentFont(resolved);
    given_ = font;
    shown_ = fonts->currentFont();
    // A colour outside the list (one the font came with) is kept as an extra entry.
    const int custom = colours->findText(QStringLiteral("Custom"));
    if (custom >= 0)
        colours->removeItem(custom);
    int index = colours->findData(color.isValid() ? color : QColor(Qt::black));
    if (index < 0) {
        QPixmap swatch(16, 12);
        swatch.fill(color);
        colours->addItem(QIcon(swatch), QStringLiteral("Custom"), color);
        index = colours->count() - 1;
    }
    colours->setCurrentIndex(index);
}

QFont TEnvelopeFontDialog::chosenFont() const
{
    const QFont current = fonts->currentFont();
    return current == shown_ ? given_ : current;
}

QColor TEnvelopeFontDialog::chosenColor() const
{
    return colours->currentData().value<QColor>();
}
