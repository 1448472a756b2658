#pragma once
// The notes box of the contact editor: the suite's rich-text control, streaming the
// notes in and out as RTF, the form the store keeps them in.

#include "platform/richedit/RichEdit.h"

#include <QByteArray>

namespace address_book {

class NotesBox : public platform::RichEdit {
public:
    explicit NotesBox(QWidget* parent = nullptr);

    void loadRtf(const QByteArray& rtf);
    QByteArray saveRtf() const;
    // No line holds text: the notes were emptied.
    bool isEmptyText() const;
};

} // namespace address_book
