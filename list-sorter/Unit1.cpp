#include "Unit1.h"

#include "ApplicationPrinter.h"
#include "Dialogs.h"
#include "FadeOut.h"
#include "ListPrint.h"
#include "WindowDrag.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTextDocument>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcutEvent>
#include <QSystemTrayIcon>
#include <QTextCursor>

namespace list_sorter {

namespace {

constexpr int kHeaderHeight = 45;

QIcon trayPicture()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 70, 140));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    painter.setBrush(Qt::white);
    for (int k = 0; k < 4; ++k)
        painter.drawRect(QRectF(7, 6 + k * 6, 6 + k * 4.5, 3));
    return QIcon(pixmap);
}

// Releases the guard when the command ends, on every path.
class BusyScope {
public:
    explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = false; }

private:
    bool& flag_;
};

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("The Rankelo"));
    setFixedSize(600, kHeaderHeight + 455);

    auto* header = new QLabel(QStringLiteral("The Rankelo"), this);
    header->setGeometry(0, 0, 600, kHeaderHeight);
    header->setAlignment(Qt::AlignCenter);
    QFont headerFont(QStringLiteral("Arial"));
    headerFont.setPixelSize(29);
    headerFont.setBold(true);
    header->setFont(headerFont);
    header->setAutoFillBackground(true);
    QPalette headerPalette = header->palette();
    headerPalette.setColor(QPalette::Window, QColor(0, 70, 140));
    headerPalette.setColor(QPalette::WindowText, Qt::white);
    header->setPalette(headerPalette);

    dxContainer1 = new QWidget(this);
    dxContainer1->setObjectName(QStringLiteral("dxContainer1"));
    dxContainer1->setGeometry(0, kHeaderHeight, 600, 455);
    dxContainer1->setAutoFillBackground(true);
    QPalette containerPalette = dxContainer1->palette();
    containerPalette.setColor(QPalette::Window, QColor(225, 232, 242));
    dxContainer1->setPalette(containerPalette);

    Memo1 = new QPlainTextEdit(dxContainer1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(23, 25, 402, 408);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab goes on to the commands: a tab typed into the list would become part of an element.
    Memo1->setTabChangesFocus(true);
    QFont memoFont(QStringLiteral("MS Sans Serif")); // a sans-serif face stands in where it is missing
    memoFont.setStyleHint(QFont::SansSerif);
    memoFont.setPixelSize(13);
    Memo1->setFont(memoFont);

    auto* panel = new QWidget(dxContainer1);
    panel->setObjectName(QStringLiteral("CommandPanel"));
    panel->setGeometry(444, 25, 135, 408);
    panel->setAutoFillBackground(true);
    QPalette panelPalette = panel->palette();
    panelPalette.setColor(QPalette::Window, QColor(192, 192, 192));
    panel->setPalette(panelPalette);
    QFont panelFont(QStringLiteral("Arial"));
    panelFont.setPixelSize(12);
    panel->setFont(panelFont);
    // Presses on the panel's labels must not reach the container and move the window.
    panel->setAttribute(Qt::WA_NoMousePropagation);

    int y = 10;
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, panel);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(12, y, 111, 26);
        y += 32;
        return b;
    };
    dxButton1 = button("dxButton1", QStringLiteral("&Ascending"));
    dxButton2 = button("dxButton2", QStringLiteral("&Descending"));
    dxButton3 = button("dxButton3", QStringLiteral("C&opy List"));
    dxButton4 = button("dxButton4", QStringLiteral("&Paste List"));
    dxButton5 = button("dxButton5", QStringLiteral("C&lear List"));
    dxButton7 = button("dxButton7", QStringLiteral("P&rint List"));

    auto* typeLabel = new QLabel(QStringLiteral("Type of Element"), panel);
    typeLabel->setGeometry(12, y + 4, 115, 18);
    y += 24;
    const auto radio = [&](const char* name, const QString& caption) {
        auto* r = new QRadioButton(caption, panel);
        r->setObjectName(QLatin1String(name));
        r->setGeometry(12, y, 118, 20);
        y += 21;
        return r;
    };
    chkString = radio("chkString", QStringLiteral("String Value"));
    chkInteger = radio("chkInteger", QStringLiteral("Integer Value"));
    chkFloat = radio("chkFloat", QStringLiteral("Float Value"));
    chkString->setChecked(true);

    auto* countCaption = new QLabel(QStringLiteral("Number of Elements"), panel);
    countCaption->setGeometry(12, y + 6, 118, 18);
    Label2 = new QLabel(QStringLiteral("0 "), panel);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(12, y + 26, 111, 18);
    QFont countFont = Label2->font();
    countFont.setBold(true);
    Label2->setFont(countFont);

    dxButton6 = new QPushButton(QStringLiteral("&Exit"), panel);
    dxButton6->setObjectName(QStringLiteral("dxButton6"));
    dxButton6->setGeometry(12, 408 - 38, 111, 26);

    // A left-button press on the container's free area moves the window;
    // dxContainer1MouseDown moves it for the other buttons.
    platform::installWindowDrag(dxContainer1);
    dxContainer1->installEventFilter(this);

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        TrayIcon = new QSystemTrayIcon(trayPicture(), this);
        TrayIcon->setToolTip(QStringLiteral("The Rankelo"));
        TrayIcon->show();
    }

    for (QPushButton* command : {dxButton1, dxButton2, dxButton3, dxButton4, dxButton5, dxButton7, dxButton6})
        command->installEventFilter(this);

    connect(dxButton1, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(dxButton2, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(dxButton3, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(dxButton4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(dxButton5, &QPushButton::clicked, this, &TForm1::dxButton5Click);
    connect(dxButton7, &QPushButton::clicked, this, &TForm1::dxButton7Click);
    connect(dxButton6, &QPushButton::clicked, this, &TForm1::dxButton6Click);
}

list_sorter::ElementType TForm1::elementType() const
{
    if (chkInteger->isChecked())
        return list_sorter::ElementType::Integer;
    if (chkFloat->isChecked())
        return list_sorter::ElementType::Float;
    return list_sorter::ElementType::String;
}

QString TForm1::memoText() const
{
    // toPlainText() and the editor's own copy turn non-breaking spaces into blanks and
    // so would change the list.
    QString text = Memo1->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

void TForm1::sortList(list_sorter::SortOrder order)
{
    if (busy_ || closing_)
        return;
    BusyScope busy(busy_);
    const QString text = memoText();
    const std::vector<QStringView> lines = list_sorter::lineViews(text);
    Label2->setText(QString::number(lines.size()));
    const QString separator = QLocale().decimalPoint();
    const auto sorted = list_sorter::sortList(lines, elementType(), order,
                                              separator.isEmpty() ? QChar(u'.') : separator.front());
    if (!sorted) {
        platform::showError(sorted.error());
        return;
    }
    Memo1->setUpdatesEnabled(false);
    // Every element ends its line, as each was added as one, and the caret stands on the
    // empty line after them: what the user types or pastes next is a new element instead
    // of a tail glued to the last one.
    Memo1->setPlainText(lines.empty() ? *sorted : *sorted + u'\n');
    Memo1->moveCursor(QTextCursor::End);
    Memo1->setUpdatesEnabled(true);
    Memo1->setFocus();
}

void TForm1::Button2Click()
{
    sortList(list_sorter::SortOrder::Ascending);
}

void TForm1::Button3Click()
{
    sortList(list_sorter::SortOrder::Descending);
}

void TForm1::Button1Click()
{
    Memo1->selectAll();
    QGuiApplication::clipboard()->setText(memoText());
    Memo1->setFocus();
}

void TForm1::Button4Click()
{
    Memo1->paste();
    Memo1->setFocus();
}

void TForm1::dxButton5Click()
{
    if (busy_)
        return;
    Label2->setText(QStringLiteral("0"));
    Memo1->clear();
    Memo1->setFocus();
}

void TForm1::dxButton7Click()
{
    if (busy_ || closing_)
        return;
    BusyScope busy(busy_);
    const platform::Status printed =
        list_sorter::printLines(list_sorter::listLines(memoText()), platform::ApplicationPrinter::instance());
    if (!printed)
        platform::showError(printed.error());
}

void TForm1::dxButton6Click()
{
    close();
}

void TForm1::FormActivate()
{
    Memo1->setFocus();
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QWidget::changeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        // A button's own Alt key only starts a click animation that clicks a tenth of a
        // second later, so keys typed at once went into the list before the command ran:
        // a sort took them in, a clear wiped them out.
        if (auto* command = qobject_cast<QPushButton*>(watched)) {
            command->click();
            return true;
        }
    }
    if (watched != dxContainer1)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::LeftButton) {
            dxContainer1MouseDown(*press);
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        if (dragButton_ != Qt::NoButton) {
            move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - dragOffset_);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (dragButton_ != Qt::NoButton && static_cast<QMouseEvent*>(event)->button() == dragButton_) {
            dragButton_ = Qt::NoButton;
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::dxContainer1MouseDown(const QMouseEvent& press)
{
    // The window manager's own move (the left button's drag) ends only when the left
    // button is released, so with any other button the window follows the mouse here
    // until that button is released.
    dragButton_ = press.button();
    dragOffset_ = press.globalPosition().toPoint() - frameGeometry().topLeft();
}

void TForm1::FormClose()
{
    // The fade runs its own short event loop; a second close meanwhile only waits.
    if (closing_)
        return;
    closing_ = true;
    if (TrayIcon)
        TrayIcon->hide();
    platform::fadeOutWindow(this, 600);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (busy_) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

} // namespace list_sorter
