#pragma once
// The two picker windows' common frame: a borderless window with its title panel,
// a white picture panel, a bottom bar with "Close", clickable pictures that name
// themselves by Tag, and the InsertRequested flag, which a click sets only when the
// clipboard really holds the item.
#include <QDialog>

#include <functional>

class QLabel;
class QPainter;
class QPushButton;

class PickerItem : public QWidget {
public:
    using Draw = std::function<void(QPainter&, QSizeF)>;
    PickerItem(int tag, Draw draw, QWidget* parent);
    int tag() const { return tag_; }
    std::function<void(int)> hovered;
    std::function<void(int)> clicked;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    int tag_;
    Draw draw_;
};

class PickerWindow : public QDialog {
public:
    PickerWindow(const QString& title, QSize size, QWidget* owner);

    bool InsertRequested = false;

    QWidget* RbPanel1 = nullptr; // the picture panel
    QPushButton* btnClose = nullptr;

    PickerItem* item(int tag) const;
    // Clicks the item of `tag` as the mouse would.
    void click(int tag);

protected:
    PickerItem* addItem(int tag, const char* name, QRect geometry, PickerItem::Draw draw);
    // Puts the item on the clipboard; true when it is there.
    virtual bool putOnClipboard(int tag) = 0;
    virtual void hover(int tag) {}
    void showEvent(QShowEvent* event) override;

private:
    void Image2Click(int tag);
};
