#include "NotesBox.h"

namespace address_book {

NotesBox::NotesBox(QWidget* parent) : platform::RichEdit(parent)
{
    // Tab goes on to the editor's buttons, as in its edit boxes, instead of staying here.
    setTabChangesFocus(true);
}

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
