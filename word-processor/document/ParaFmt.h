#pragma once
// TParaFormatDlg: the paragraph dialog. Every change of a field is applied at once to
// the paragraphs of the editor's selection; the caller puts them back on Cancel.
// ParagraphFields is what the dialog shows, as plain values, with the conversions
// from and to the editor's paragraph attributes.

#include "platform/richtext/Formats.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QLabel;
namespace platform {
class RichEdit;
class SpinEdit;
} // namespace platform

struct ParagraphFields {
    // Points; the alignment is the index 0 left, 1 right, 2 centre, 3 justify.
    int firstIndent = 0;
    int leftIndent = 0; // the hanging indent
    int rightIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;
    int alignment = 0;
    int tabStop = 36;

    // Bounds that keep every length in twips, and the 32nd tab stop, inside an int.
    static constexpr int kMaxPoints = 107374182;    // INT_MAX / 20
    static constexpr int kMaxTabStop = 3355443;     // INT_MAX / (32 × 20)
    static constexpr int kTabCount = 32;
    static constexpr int kDefaultTabStop = 36;

    static ParagraphFields fromParagraph(const platform::ParaAttributes& paragraph);
    // Every field, as one write: 32 equally spaced tab stops, the at-least rule for a
    // positive line spacing and single spacing otherwise. Values are held to the
    // bounds first.
    platform::ParaAttributes toParagraph() const;
};

// "0.5 Inch / 12.7 mm" for 36 points: one or two decimals, the locale's separator.
QString conversionText(int points);

class TParaFormatDlg : public QDialog {
    Q_OBJECT
public:
    explicit TParaFormatDlg(QWidget* parent = nullptr);

    QPointer<platform::RichEdit> ParaAttributes; // the editor whose paragraphs are edited

    void LoadFromParagraph(const platform::ParaAttributes& paragraph);
    void ApplyToParagraph();
    ParagraphFields fields() const;

    platform::SpinEdit* FirstIndent = nullptr;
    platform::SpinEdit* LeftIndent = nullptr;
    platform::SpinEdit* RightIndent = nullptr;
    platform::SpinEdit* SpaceBefore = nullptr;
    platform::SpinEdit* SpaceAfter = nullptr;
    platform::SpinEdit* LineSpacing = nullptr;
    platform::SpinEdit* TabStops = nullptr;
    QButtonGroup* Alignment = nullptr;
    QLabel* Label9 = nullptr;  // tab size conversion
    QLabel* Label11 = nullptr; // indentation conversion
    QLabel* Label14 = nullptr; // spacing conversion

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showConversion(QLabel* label, const platform::SpinEdit* field);
    QLabel* conversionLabelOf(const QObject* field) const;
    QGroupBox* indentation_ = nullptr;
    QGroupBox* spacing_ = nullptr;
    QWidget* RbPanel3 = nullptr;
    bool loading_ = false;
};

// Makes the dialog over `editor`, loads it from the paragraph at the selection, shows
// it and applies it on OK; true when it closed with OK.
bool ShowParagraphDialog(platform::RichEdit& editor);
