#pragma once
// The list sorter's main window: the list box, the commands beside it and the tray
// icon. Handlers keep the form's names; the sort and print work lives in ListSort and
// ListPrint. Neither runs a nested event loop, so no command can start inside another.

#include "ListSort.h"

#include <QWidget>

class QLabel;
class QMouseEvent;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSystemTrayIcon;

namespace list_sorter {

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    QWidget* dxContainer1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* dxButton1 = nullptr; // &Ascending
    QPushButton* dxButton2 = nullptr; // &Descending
    QPushButton* dxButton3 = nullptr; // C&opy List
    QPushButton* dxButton4 = nullptr; // &Paste List
    QPushButton* dxButton5 = nullptr; // C&lear List
    QPushButton* dxButton7 = nullptr; // P&rint List
    QPushButton* dxButton6 = nullptr; // &Exit
    QRadioButton* chkString = nullptr;
    QRadioButton* chkInteger = nullptr;
    QRadioButton* chkFloat = nullptr;
    QLabel* Label2 = nullptr; // the number of elements
    QSystemTrayIcon* TrayIcon = nullptr; // null where the desktop has no tray

    list_sorter::ElementType elementType() const;

public slots:
    void Button2Click(); // sort ascending
    void Button3Click(); // sort descending
    void Button1Click(); // copy the list
    void Button4Click(); // paste into the list
    void dxButton5Click(); // clear the list
    void dxButton7Click(); // print the list
    void dxButton6Click(); // exit

protected:
    void FormActivate();
    void FormClose();
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dxContainer1MouseDown(const QMouseEvent& press);

private:
    // The list box's text exactly as typed (non-breaking spaces kept), lines split by
    // line feeds.
    QString memoText() const;
    void sortList(list_sorter::SortOrder order);

    bool busy_ = false;
    bool closing_ = false;
    // The button of a drag that is not the left one, and the mouse's place in the frame.
    Qt::MouseButton dragButton_ = Qt::NoButton;
    QPoint dragOffset_;
};

} // namespace list_sorter
