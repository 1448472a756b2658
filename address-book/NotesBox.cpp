#include "NotesBox.h"

#include "RichTextStreams.h"

namespace address_book {

NotesBox::NotesBox(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
}

void NotesBox::loadRtf(const QByteArray& rtf)
{
    clear();
    if (!rtf.isEmpty())
        (void)platform::readRichText(rtf, *document(), platform::StreamFormat::Rtf);
    document()->setModified(false);
}

QByteArray NotesBox::saveRtf() const
{
    return platform::writeRichText(*document(), platform::StreamFormat::Rtf);
}

bool NotesBox::isEmptyText() const
{
    return toPlainText().trimmed().isEmpty();
}

} // namespace address_book
