#pragma once
// Pieces every tool window shares: the gradient title panel that drags its
// borderless window, gradient panels, the owner-drawn list look of the history,
// template and phrases lists, their icons, and the one "let pending messages run".
#include <QColor>
#include <QList>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

void pumpMessages();

// Centres a tool window on the main window (its parent), or on the screen.
void centreOnOwner(QWidget* window);

class GradientPanel : public QWidget {
public:
    GradientPanel(QList<QColor> colors, QWidget* parent);
    void setColors(QList<QColor> colors) { colors_ = std::move(colors); update(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<QColor> colors_;
};

// A caption centred in white bold Arial on a two-tone gradient; pressing the
// mouse on it moves the window.
class TitlePanel : public GradientPanel {
public:
    TitlePanel(const QString& caption, int pixelSize, QWidget* parent);
    QString caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
    int pixelSize_;
};

// The owner-drawn list look: item height 35, gradient selection in a rounded frame,
// the icon at (left + 2, top + 1), one line of text with an ellipsis in the middle.
class ToolListDelegate : public QStyledItemDelegate {
public:
    struct Look {
        std::function<QPixmap(const QString&)> icon;
        std::function<QString(const QString&)> text;
        int textLeft = 40;   // from the item's left
        int widthInset = 40; // text width = item right - widthInset
    };
    ToolListDelegate(Look look, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int kItemHeight = 35;

private:
    Look look_;
};

// The green bottom bar, 45 high, with its buttons 25 high at the right.
class QHBoxLayout;
class QPushButton;
class ButtonBar : public GradientPanel {
public:
    explicit ButtonBar(QWidget* parent, bool stretchFirst = true);
    QPushButton* add(const char* caption);
    QHBoxLayout* row() const { return row_; }

private:
    QHBoxLayout* row_;
};

// A borderless tool window of the given size with its title panel on top; the
// returned layout takes the rest.
class QDialog;
class QVBoxLayout;
QVBoxLayout* buildToolWindow(QDialog* window, const QString& caption, QSize size, int titlePixels = 24);

// Document windows a tool opened and owns: they go when the tool goes.
class OwnedDocuments {
public:
    ~OwnedDocuments();
    void add(QObject* window);
    QWidget* last() const;

private:
    QList<QObject*> windows_;
    QObject* last_ = nullptr;
    QList<QMetaObject::Connection> watches_;
};

// Applies the shared look (white, Arial 16 px, no border, multiple selection).
class QListWidget;
void styleToolList(QListWidget* list, ToolListDelegate::Look look);
// Selected rows in order, and "select the current item" of the list commands.
QList<int> selectedRows(const QListWidget* list);
void selectCurrentItem(QListWidget* list);

// 32 x 32 list icons drawn here: a page with a coloured band (by picture index,
// as the history numbers them), the template page and the phrase balloon.
enum class ListIcon { PlainText = 0, Other = 1, RichText = 2, WordDoc = 3, Web = 4, Compressed = 6, Template = 10, Phrase = 11 };
QPixmap listIcon(ListIcon icon);
