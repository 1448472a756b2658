#pragma once
// THeaderFooterForm (unit HeaderF): the header and footer dialog of the print
// preview. It only collects the six caption texts, their font, the line type and
// colour and whether each band shows its line; the preview reads them after Apply.
#include <QColor>
#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class THeaderFooterForm : public QDialog {
    Q_OBJECT
public:
    explicit THeaderFooterForm(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr; // header left, centre, right
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr; // footer left, centre, right
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QComboBox* ComboBox1 = nullptr; // line type
    QCheckBox* dxCheckBox1 = nullptr; // "Show Header Line"
    QCheckBox* dxCheckBox2 = nullptr; // "Show Footer Line"
    QPushButton* RbButton4 = nullptr; // "    Font"
    QPushButton* RbButton3 = nullptr; // "Line Colour"
    QToolButton* SpeedButton1 = nullptr; // "?"
    QPushButton* btnApply = nullptr;
    QPushButton* btnClose = nullptr;

    QColor LineColour = Qt::black;

    // The pen style of the line-type box: solid, dotted, dash-dot, dash-dot-dot;
    // nothing when no item is chosen.
    std::optional<Qt::PenStyle> lineStyle() const;

    void FormActivate();
    void dxButton3Click(); // font
    void dxButton4Click(); // line colour
    void SpeedButton1Click(); // help

    static const QString kHelpText;

protected:
    void showEvent(QShowEvent* event) override;
};
