#pragma once
// TfrmPresentation: the options of the presentation export, kept between uses: the
// page size (Full Page, Half Page or a 4:3 screen size of 800 x 600, 900 x 675 or
// 1000 x 750), the viewing time per page (5 to 60 seconds, 15 at first) and an
// optional coloured frame around each page. "Save" closes it with OK; closing it any
// other way cancels the export that asked.

#include "ExportPages.h"

#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QLabel>
#include <QStringList>

class QCheckBox;
class QFrame;
class QSpinBox;
class QToolButton;
class QPushButton;

enum class PresentationSize { FullPage, HalfPage, Screen43 };

// The page-size choice apart from the window.
class PresentationChoice {
public:
    static const QStringList& screenSizes(); // "800 x 600", "900 x 675", "1000 x 750"

    PresentationSize selected = PresentationSize::FullPage;
    int screenIndex = 0;

    QString screenLabel() const { return screenSizes()[screenIndex]; }
    // The arrow buttons step the screen size and stop at either end; they do not
    // select the 4:3 choice.
    void larger() { screenIndex = std::min(screenIndex + 1, int(screenSizes().size()) - 1); }
    void smaller() { screenIndex = std::max(screenIndex - 1, 0); }
    // The page bitmap of the choice.
    QSize pageSize() const;
};

// A panel of the dialog that reports clicks and the pointer entering it.
class ChoicePanel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();
    void entered();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
};

class TfrmPresentation : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPresentation(QWidget* parent = nullptr);

    static inline const QColor kSelectedColour{0, 128, 192};   // COLORREF 0xC08000
    static inline const QColor kUnselectedColour{255, 210, 94}; // COLORREF 0x5ED2FF

    PresentationChoice choice;

    QWidget* RbPanel1 = nullptr; // title bar
    QWidget* RbPanel3 = nullptr; // the size panel
    ChoicePanel* Panel1 = nullptr;
    ChoicePanel* Panel2 = nullptr;
    ChoicePanel* Panel3 = nullptr;
    ChoicePanel* Panel4 = nullptr;
    ChoicePanel* Label3 = nullptr;
    QFrame* Bevel1 = nullptr;
    QFrame* Bevel2 = nullptr;
    QFrame* Bevel3 = nullptr;
    QToolButton* dxToolButton1 = nullptr; // "Smaller"
    QToolButton* dxToolButton2 = nullptr; // "Larger"
    QSpinBox* RxSpinEdit1 = nullptr;
    QCheckBox* chkFrame = nullptr;
    QLabel* Panel5 = nullptr; // the frame colour swatch
    QPushButton* RbButton3 = nullptr;
    QPushButton* btnClose = nullptr;

    QColor frameColour() const { return frameColour_; }
    // What the export takes from the dialog.
    ExportPages::AnimationSettings settings() const;

    void FormShow();
    void Panel1Click();
    void Panel2Click();
    void Panel4Click();
    void Panel1MouseMove();
    void Panel2MouseMove();
    void Panel4MouseMove();
    void RbPanel3MouseMove();
    void dxToolButton1Click();
    void dxToolButton2Click();
    void RbButton3Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showBevel(QFrame* bevel);
    void paintChoices();
    void setFrameColour(const QColor& colour);
    QColor frameColour_ = kSelectedColour;
};

// The one instance, made at start-up with the other long-lived forms.
extern QPointer<TfrmPresentation> frmPresentation;
