#include "FontDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

namespace {

QIcon swatch(const QColor& colour)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

} // namespace

FontDialog::FontDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(QStringLiteral("Font"));

    // The toolkit's font chooser, without its own buttons, inside this dialog.
    fonts_ = new QFontDialog(this);
    fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts_->setWindowFlags(Qt::Widget);
    // The chooser is a dialog of its own: Esc (or Enter) in it would close only the
    // chooser and leave this dialog as an empty shell for the rest of the run. Its
    // ending ends this dialog the same way, and it stays in place for the next showing.
    connect(fonts_, &QDialog::finished, this, [this](int result) {
        fonts_->setVisible(true);
        done(result == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
    });

    colours_ = new QComboBox(this);
    for (const auto& [name, colour] : colourList())
        colours_->addItem(swatch(colour), name, colour);
    auto* colourRow = new QHBoxLayout;
    auto* colourLabel = new QLabel(QStringLiteral("&Color:"), this);
    colourLabel->setBuddy(colours_);
    colourRow->addWidget(colourLabel);
    colourRow->addWidget(colours_);
    colourRow->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    apply_ = buttons->addButton(QDialogButtonBox::Apply);
    apply_->setText(QStringLiteral("&Apply"));
    apply_->setVisible(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(apply_, &QPushButton::clicked, this, [this] { emit applied(chosenFont(), chosenColor()); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fonts_);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);

    QFont initial(QStringLiteral("Arial"));
    initial.setPixelSize(13);
    initial.setBold(true);
    setChosenFont(initial, Qt::black);
}

const QList<QPair<QString, QColor>>& FontDialog::colourList()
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

void FontDialog::setApplyButtonVisible(bool visible)
{
    apply_->setVisible(visible);
}

void FontDialog::setChosenFont(const QFont& font, const QColor& color)
{
    // The chooser lists installed families only and would show another one (without
    // its style) for a name that is not installed, such as "Arial": it is given the
    // family that the name really stands for, and a font left as it was shown comes
    // back unchanged, under its own name.
    QFont resolved = font;
    resolved.setFamily(QFontInfo(font).family());
    fonts_->setCurrentFont(resolved);
    given_ = font;
    shown_ = fonts_->currentFont();
    // A colour outside the list (one the font came with) is kept as an extra entry.
    const int custom = colours_->findText(QStringLiteral("Custom"));
    if (custom >= 0)
        colours_->removeItem(custom);
    int index = colours_->findData(color.isValid() ? color : QColor(Qt::black));
    if (index < 0) {
        colours_->addItem(swatch(color), QStringLiteral("Custom"), color);
        index = colours_->count() - 1;
    }
    colours_->setCurrentIndex(index);
}

QFont FontDialog::chosenFont() const
{
    const QFont current = fonts_->currentFont();
    return current == shown_ ? given_ : current;
}

QColor FontDialog::chosenColor() const
{
    return colours_->currentData().value<QColor>();
}

} // namespace platform
