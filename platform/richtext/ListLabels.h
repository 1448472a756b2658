#pragma once
// The labels of numbered paragraphs as the control draws them, on screen and on pages
// alike: the text ListCounter gives, in the label's own face or else in the
// paragraph's first run. Qt's list formats cannot show a start value, a prefix or
// suffix, a level template ("1.1.") or any bullet character, so the control draws
// every label itself.

#include "RichTextProperties.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <vector>

class QTextDocument;

namespace platform {

struct DrawnListLabel {
    QString text;            // empty: the paragraph shows no label
    QTextCharFormat format;  // what the label is drawn in
};

// The character format a numbered paragraph's label is drawn in.
QTextCharFormat listLabelFormat(const QTextBlock& block, const ListLabel& label);

// Where a label `width` wide starts, for text at `textX` with a first-line indent of
// `firstIndent` (negative: hanging) and a space `gap` wide: in the hanging indent when
// it has room, else just before the text.
inline qreal listLabelX(qreal textX, qreal firstIndent, qreal width, qreal gap)
{
    return firstIndent <= -(width + gap) ? textX + firstIndent : textX - gap - width;
}

// The labels of a document's paragraphs, counted as far as they are asked for and kept
// until an edit at or before them: a repaint costs the paragraphs it shows, not the
// document.
class ListLabelCache {
public:
    DrawnListLabel labelOf(const QTextBlock& block);
    // The text changed from `position` on (in `document`).
    void invalidateFrom(const QTextDocument& document, int position);

private:
    static constexpr int kCheckpointEvery = 128;
    std::vector<QString> labels_;         // by block number, for blocks before labels_.size()
    std::vector<ListCounter> checkpoints_; // the counter before block k * kCheckpointEvery
    ListCounter counter_;                  // after block labels_.size() - 1
};

} // namespace platform
