#include "NotesBox.h"

namespace address_book {

NotesBox::NotesBox(QWidget* parent) : platform::RichEdit(parent) {}

void NotesBox::loadRtf(const QByteArray& rtf)
{
    clear();
    if (!rtf.isEmpty())
        (void)streamIn(rtf, StreamFormat::Rtf);
}

QByteArray NotesBox::saveRtf() const
{
    return streamOut(StreamFormat::Rtf);
}

bool NotesBox::isEmptyText() const
{
    return toPlainText().trimmed().isEmpty();
}

} // namespace address_book
