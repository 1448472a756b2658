#pragma once
// The notes box of the contact editor: rich text that streams in and out as RTF, the
// form the store keeps the notes in.

#include <QByteArray>
#include <QTextEdit>

namespace address_book {

class NotesBox : public QTextEdit {
public:
    explicit NotesBox(QWidget* parent = nullptr);

    void loadRtf(const QByteArray& rtf);
    QByteArray saveRtf() const;
    // No line holds text: the notes were emptied.
    bool isEmptyText() const;
};

} // namespace address_book
