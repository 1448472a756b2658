#include "ListLabels.h"

#include <QTextDocument>
#include <QTextFragment>

namespace platform {

QTextCharFormat listLabelFormat(const QTextBlock& block, const ListLabel& label)
{
    // The first run, not the paragraph's own character format: a paragraph started
    // after a heading keeps the heading's there.
    QTextCharFormat format = block.charFormat();
    if (auto it = block.begin(); !it.atEnd())
        format = it.fragment().charFormat();
    format.setFontUnderline(false);
    format.setUnderlineStyle(QTextCharFormat::NoUnderline);
    format.setFontStrikeOut(false);
    format.clearProperty(RichTextProperty::UnderlineKind);
    if (!label.font.isEmpty())
        format.setFontFamilies({label.font});
    return format;
}

DrawnListLabel ListLabelCache::labelOf(const QTextBlock& block)
{
    const int number = block.blockNumber();
    if (number < 0)
        return {};
    if (number >= int(labels_.size())) {
        // Count on from the last paragraph counted.
        QTextBlock b = labels_.empty() ? block.document()->begin() : block.document()->findBlockByNumber(int(labels_.size()));
        for (; b.isValid() && b.blockNumber() <= number; b = b.next()) {
            if (b.blockNumber() % kCheckpointEvery == 0)
                checkpoints_.push_back(counter_);
            labels_.push_back(counter_.next(b).label);
        }
    }
    DrawnListLabel drawn;
    drawn.text = labels_[size_t(number)];
    if (!drawn.text.isEmpty())
        drawn.format = listLabelFormat(block, listLabel(block));
    return drawn;
}

void ListLabelCache::invalidateFrom(const QTextDocument& document, int position)
{
    const QTextBlock changed = document.findBlock(position);
    // An edit in a paragraph can end the run the next one continues: start over from
    // the checkpoint before the paragraph before it.
    const int first = changed.isValid() ? std::max(changed.blockNumber() - 1, 0) : 0;
    if (first >= int(labels_.size()))
        return;
    const size_t checkpoint = size_t(first / kCheckpointEvery);
    labels_.resize(checkpoint * kCheckpointEvery);
    counter_ = checkpoint < checkpoints_.size() ? checkpoints_[checkpoint] : ListCounter();
    checkpoints_.resize(std::min(checkpoints_.size(), checkpoint));
}

} // namespace platform
